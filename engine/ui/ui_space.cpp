#include "engine/ui/ui_space.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/units.h"

namespace eng {

Vec2 WorldToCanvas(Vec3 world) { return world.xy() * kCanvasUnitsPerWorldUnit; }

Vec3 CanvasToWorld(Vec2 canvas) { return Vec3(canvas / kCanvasUnitsPerWorldUnit); }

Vec3 ScreenToWorld(Vec2 pixels) { return CanvasToWorld(Screen::ScreenToCanvas(pixels)); }

Vec2 WorldToScreen(Vec3 world) { return Screen::CanvasToScreen(WorldToCanvas(world)); }

Vec2 ScreenToLocal(const Node* node, Vec2 pixels) {
    if (!node) return {};
    return node->WorldToLocal(ScreenToWorld(pixels)).xy();
}

Quad CanvasQuad(const Node* node) {
    // Node corners: lower-left, upper-left, upper-right, lower-right.
    const std::array<Vec3, 4> c = node->WorldCorners();
    return Quad{{WorldToCanvas(c[0]), WorldToCanvas(c[3]), WorldToCanvas(c[2]), WorldToCanvas(c[1])}};
}

void CanvasBounds(const Node* node, Vec2& min, Vec2& max) {
    const Quad q = CanvasQuad(node);
    min = max = q.corner[0];
    for (const Vec2& p : q.corner) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

bool RectContainsWorld(const Node* node, Vec3 world) {
    const Vec3 s = node->WorldScale();
    if (s.x == 0 || s.y == 0) return false;
    return node->LocalRect().Contains(node->WorldToLocal(world).xy());
}

}  // namespace eng
