/*
 * Turns the children of `cutoutRoot` into holes, for drawing and for hit tests alike. Both go
 * through ForEachHole, so the holes shown and the holes that let pointers through follow the same
 * rules. Nothing is cached: moving or hiding a child counts from the next call.
 */
#include "engine/ui/dim_layer.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

template <class F>
void ForEachHole(const Node* root, F&& f) {
    if (!root || !root->ActiveInHierarchy() || root->IsDestroying()) return;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        const Node* c = root->Child(i);
        if (c->ActiveInHierarchy() && !c->DestroyRequested() && c->HasRect()) f(c);
    }
}

}  // namespace

std::vector<Quad> DimLayer::CanvasCutouts() const {
    std::vector<Quad> out;
    ForEachHole(cutoutRoot.Get(), [&](const Node* hole) { out.push_back(CanvasQuad(hole)); });
    return out;
}

bool DimLayer::InCutout(Vec3 world) const {
    bool inside = false;
    ForEachHole(cutoutRoot.Get(), [&](const Node* hole) { inside = inside || RectContainsWorld(hole, world); });
    return inside;
}

void DimLayer::AppendDraw(const UiState& state, DrawList& out) const {
    const float alpha = color.a * state.alpha;
    // A clear dim adds no command, yet HitTest ignores alpha, so it still catches pointers; the
    // drop-down's blocker relies on this.
    if (alpha <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Dim;
    cmd.dim.color = color.WithAlpha(alpha);
    cmd.dim.cutouts = CanvasCutouts();
    out.push_back(std::move(cmd));
}

bool DimLayer::HitTest(Vec3 world) const {
    return GetNode() != nullptr && !InCutout(world);
}

}  // namespace eng
