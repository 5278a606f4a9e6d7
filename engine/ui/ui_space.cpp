/*
 * Converts points between screen pixels, canvas units and world units, and brings a node's rect
 * and scale into canvas units. Screen points reach a node through canvas and then world space.
 * Rects and scales instead climb the parent chain to the root, where a Canvas decides whether the
 * result is already in canvas units or still needs the world factor.
 */
#include "engine/ui/ui_space.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/units.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// One node's transform: its own space to its parent's.
Vec3 ApplyLocal(const Node* n, Vec3 p) {
    // The order is scale, rotation, position: with scale 2, 90 degrees and position (5, 5), the
    // point (10, 0) becomes (20, 0), then (0, 20), then (5, 25).
    const Vec3 s = n->LocalScale();
    Vec2 xy{p.x * s.x, p.y * s.y};
    if (const float deg = n->LocalRotation(); deg != 0) {
        const float r = deg * static_cast<float>(std::numbers::pi / 180.0);
        const float c = std::cos(r), sn = std::sin(r);
        xy = {c * xy.x - sn * xy.y, sn * xy.x + c * xy.y};
    }
    const Vec3 pos = n->LocalPosition();
    return {pos.x + xy.x, pos.y + xy.y, pos.z + p.z * s.z};
}

// A point of the node's local space on the canvas. Under a root canvas the
// root's own space is canvas units, so its 1/100 scale is never applied and
// undone (which would blur exact values).
Vec2 LocalToCanvas(const Node* n, Vec3 p) {
    const Node* m = n;
    // The loop stops at the root without applying its transform, which the Canvas test below
    // decides on.
    for (; m->Parent(); m = m->Parent()) p = ApplyLocal(m, p);
    if (m->GetComponent<Canvas>()) return p.xy();
    return WorldToCanvas(ApplyLocal(m, p));
}

}  // namespace

Vec2 WorldToCanvas(Vec3 world) {
    return world.xy() * kCanvasUnitsPerWorldUnit;
}

Vec3 CanvasToWorld(Vec2 canvas) {
    return Vec3(canvas / kCanvasUnitsPerWorldUnit);
}

Vec3 ScreenToWorld(Vec2 pixels) {
    return CanvasToWorld(Screen::ScreenToCanvas(pixels));
}

Vec2 WorldToScreen(Vec3 world) {
    return Screen::CanvasToScreen(WorldToCanvas(world));
}

Vec2 ScreenToLocal(const Node* node, Vec2 pixels) {
    if (!node) return {};
    return node->WorldToLocal(ScreenToWorld(pixels)).xy();
}

Vec2 CanvasScaleOf(const Node* node) {
    Vec2 s{1, 1};
    const Node* m = node;
    for (; m->Parent(); m = m->Parent()) s = Vec2::Scale(s, m->LocalScale().xy());
    if (m->GetComponent<Canvas>()) return s;
    return Vec2::Scale(s, m->LocalScale().xy()) * kCanvasUnitsPerWorldUnit;
}

Quad CanvasQuad(const Node* node) {
    const Rect r = node->LocalRect();
    return Quad{{LocalToCanvas(node, {r.x, r.y, 0}), LocalToCanvas(node, {r.x + r.width, r.y, 0}),
                 LocalToCanvas(node, {r.x + r.width, r.y + r.height, 0}),
                 LocalToCanvas(node, {r.x, r.y + r.height, 0})}};
}

void CanvasBounds(const Node* node, Vec2& min, Vec2& max) {
    const Quad q = CanvasQuad(node);
    // Starting from a corner and not from zero keeps the bounds right for rects away from the
    // origin. A 100 x 100 rect turned 45 degrees spans about 141 on both axes.
    min = max = q.corner[0];
    for (const Vec2& p : q.corner) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

bool RectContainsWorld(const Node* node, Vec3 world) {
    const Vec3 s = node->WorldScale();
    // A zero scale has no inverse, so it is caught before WorldToLocal.
    if (s.x == 0 || s.y == 0) return false;
    return node->LocalRect().Contains(node->WorldToLocal(world).xy());
}

}  // namespace eng
