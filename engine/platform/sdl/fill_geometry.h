#pragma once
// The part of a sprite that a fill amount shows, in the sprite's own unit
// square: u from 0 (left) to 1 (right), v from 0 (bottom) to 1 (top).
//
// - Horizontal: from the left edge (from the right with `fromEnd`).
// - Vertical: from the bottom edge (from the top with `fromEnd`).
// - Radial360: a sector about the centre starting straight down (the bottom
//   edge's midpoint), sweeping counter-clockwise (clockwise with `fromEnd`).
//
// The region comes as a triangle fan: point 0 is the hub, the rest run along
// the boundary; the triangles are (0, i, i + 1).
#include <vector>

#include "engine/base/vec.h"
#include "engine/render/draw_list.h"

namespace eng {

struct FillRegion {
    std::vector<Vec2> fan;  // empty: nothing shows
    // True when the region is the rectangle [uMin, uMax] x [vMin, vMax]
    // (no fill, horizontal, vertical, or a full radial fill).
    bool isRect = false;
    float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
};

FillRegion ComputeFillRegion(FillMethod method, float amount, bool fromEnd);

}  // namespace eng
