/*
 * Writes the whole fixed layout of a root canvas's node on each call, so changes made to it
 * elsewhere last only until the next one.
 */
#include "engine/ui/canvas.h"

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/units.h"

namespace eng {

bool Canvas::IsRootCanvas() const {
    return GetNode() && GetNode()->Parent() == nullptr;
}

void Canvas::Apply() {
    Node* n = GetNode();
    if (!n || n->Parent()) return;
    n->EnableRect();
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetPivot({0.5f, 0.5f});
    n->SetLocalRotation(0);
    const float s = 1.0f / kCanvasUnitsPerWorldUnit;
    n->SetLocalScale({s, s, s});
    n->SetLocalPosition({0, 0, 0});
    // Read anew each time, so a changed screen size is picked up here.
    n->SetSizeDelta(Screen::VisibleCanvasSize());
}

}  // namespace eng
