/*
 * Converts an event's screen-pixel `position` to canvas, world or node-local coordinates on each
 * call, so nothing converted is stored in the event.
 */
#include "engine/ui/pointer_handlers.h"

#include "engine/render/screen.h"
#include "engine/ui/ui_space.h"

namespace eng {

Vec2 PointerEventData::CanvasPosition() const {
    return Screen::ScreenToCanvas(position);
}

Vec3 PointerEventData::WorldPosition() const {
    return ScreenToWorld(position);
}

Vec2 PointerEventData::LocalPosition(const Node* node) const {
    return ScreenToLocal(node, position);
}

}  // namespace eng
