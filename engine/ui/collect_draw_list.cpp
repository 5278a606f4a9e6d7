/*
 * Walks the UI once and lets each live graphic append its own commands, so the list keeps the
 * order of the walk.
 */
#include "engine/ui/collect_draw_list.h"

#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

namespace eng {

void CollectDrawList(DrawList& out) {
    WalkUi([&out](Node* n, const UiState& state) {
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const Graphic*>(n->ComponentAt(i));
            // A graphic already marked for destruction is left out, even while still enabled.
            if (g && g->IsActiveAndEnabled() && !g->DestroyRequested()) g->AppendDraw(state, out);
        }
    });
}

}  // namespace eng
