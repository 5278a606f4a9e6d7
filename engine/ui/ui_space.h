#pragma once
// Where UI coordinates live, and the conversions between them.
//
//   screen pixels   origin top-left, y down (what the front ends report);
//   canvas units    the 1280 x 720 reference canvas, origin at the centre, y up
//                   (what the draw list holds);
//   world units     100 canvas units each: a root `Canvas` sits at the origin
//                   with scale 1/100, so UI nodes' local units are canvas units.
#include <array>

#include "engine/base/vec.h"
#include "engine/render/draw_list.h"

namespace eng {

class Node;

Vec2 WorldToCanvas(Vec3 world);
Vec3 CanvasToWorld(Vec2 canvas);
Vec3 ScreenToWorld(Vec2 pixels);
Vec2 WorldToScreen(Vec3 world);
// A screen point in `node`'s local space.
Vec2 ScreenToLocal(const Node* node, Vec2 pixels);

// The node's rect as a draw-list quad in canvas units (bl, br, tr, tl).
Quad CanvasQuad(const Node* node);
// The axis-aligned bounds of the node's rect in canvas units.
void CanvasBounds(const Node* node, Vec2& min, Vec2& max);
// True when the world point lies inside the node's rect. A node scaled to
// zero on an axis contains nothing.
bool RectContainsWorld(const Node* node, Vec3 world);

}  // namespace eng
