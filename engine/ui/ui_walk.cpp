/*
 * Walks the UI nodes depth first and hands each one the alpha, input flags and clip gathered from
 * its ancestors and its own canvas groups. WalkUi does this for whole scenes from the roots down;
 * UiStateOf rebuilds the same state for one node from its parent chain. Both use ApplyGroups and
 * ChildState, so a rule changed there holds for both.
 */
#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

ClipRect Intersect(const ClipRect& a, Vec2 min, Vec2 max) {
    // With no clip yet, the mask's bounds stand alone. Otherwise x ranges 0..100 and 60..200 give
    // 60..100; disjoint ones such as 0..100 and 150..200 give min above max, meaning nothing is
    // visible.
    if (!a.enabled) return ClipRect{true, min, max};
    return ClipRect{true,
                    {std::max(a.min.x, min.x), std::max(a.min.y, min.y)},
                    {std::min(a.max.x, max.x), std::min(a.max.y, max.y)}};
}

// The node's own groups: applied to the node and everything below it.
void ApplyGroups(const Node* n, UiState& state) {
    // A node may hold several groups, and all active ones count: alphas 0.5 and 0.5 give 0.25. A
    // flag turned off here cannot be turned on again deeper down.
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const CanvasGroup*>(n->ComponentAt(i));
        if (!g || !g->IsActiveAndEnabled() || g->DestroyRequested()) continue;
        state.alpha *= g->alpha;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        state.interactable = state.interactable && g->interactable;
    }
}

// What the node's mask imposes on its children.
UiState ChildState(const Node* n, const UiState& state) {
    UiState child = state;
    const RectMask* mask = n->GetComponent<RectMask>();
    if (mask && mask->IsActiveAndEnabled() && n->HasRect()) {
        Vec2 min, max;
        CanvasBounds(n, min, max);
        child.clip = Intersect(state.clip, min, max);
    }
    return child;
}

void Visit(Node* n, UiState state, const std::function<void(Node*, const UiState&)>& visit) {
    if (!n->ActiveInHierarchy() || n->DestroyRequested()) return;
    ApplyGroups(n, state);
    visit(n, state);
    const UiState child = ChildState(n, state);
    const size_t count = n->ChildCount();
    // The count is fixed before the loop, so children appended during it wait for the next walk;
    // the second test guards against children removed by a callback.
    for (size_t i = 0; i < count && i < n->ChildCount(); ++i) Visit(n->Child(i), child, visit);
}

int SortOrderOf(const Node* root) {
    const Canvas* c = root->GetComponent<Canvas>();
    return c && c->Enabled() ? c->sortOrder : 0;
}

}  // namespace

void WalkUi(const std::function<void(Node*, const UiState&)>& visit) {
    SceneManager& scenes = App::Current().scenes();
    std::vector<Node*> roots;
    for (Scene* s : {&scenes.ActiveScene(), &scenes.KeptScene()}) {
        for (size_t i = 0; i < s->RootCount(); ++i) roots.push_back(s->Root(i));
    }
    // Stability matters: roots with equal sort order keep the active scene ahead of the kept one.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Node* a, const Node* b) { return SortOrderOf(a) < SortOrderOf(b); });
    for (Node* r : roots) Visit(r, UiState{}, visit);
}

UiState UiStateOf(const Node* node) {
    std::vector<const Node*> chain;
    for (const Node* n = node; n; n = n->Parent()) chain.push_back(n);
    UiState state;
    for (size_t i = chain.size(); i-- > 0;) {
        ApplyGroups(chain[i], state);
        // The node's own mask is left out at index 0, as it clips only children. A null node gives
        // an empty chain and the default state.
        if (i > 0) state = ChildState(chain[i], state);
    }
    return state;
}

}  // namespace eng
