#pragma once
// A dim over the whole screen with rectangular holes: the tutorial overlay.
// It is an Image (its colour is the dim's colour, faded like any image's),
// drawn over the full canvas whatever its rect, except inside the holes.
// The holes are the active rect children of `cutoutRoot`. A pointer inside
// a hole is not caught by the dim and reaches whatever lies under it (a
// board cell, a button); anywhere else the dim catches it, so a Button or a
// click handler on the dim's node takes taps outside the holes.
#include <vector>

#include "engine/ui/image.h"

namespace eng {

class DimLayer : public Cloneable<DimLayer, Image> {
public:
    DimLayer() { color = Color(0, 0, 0, 0.6f); }

    Handle<Node> cutoutRoot;

    // The holes as canvas quads (bl, br, tr, tl).
    std::vector<Quad> CanvasCutouts() const;
    // True when the world point lies inside a hole.
    bool InCutout(Vec3 world) const;

    void AppendDraw(const UiState& state, DrawList& out) const override;
    bool HitTest(Vec3 world) const override;
    void RemapReferences(const CloneMap& map) override { cutoutRoot = map.Map(cutoutRoot); }
};

}  // namespace eng
