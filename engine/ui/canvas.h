#pragma once
// The root of a UI tree. A `Canvas` on a root node keeps that node over the
// whole visible canvas: at the origin, unrotated, at scale 1/100 (so its
// descendants' local units are canvas units and their world units are the
// game's world units), with a rect as large as the part of the 1280 x 720
// reference canvas the screen shows (screen.h). Children anchored to its
// edges follow the screen's shape.
//
// Roots are drawn (and hit) in scene order, kept-across-loads roots after
// the scene's; `sortOrder` on a root canvas moves its tree: higher draws
// later, on top. A canvas below the root only marks a subtree; it changes nothing.
#include "engine/scene/component.h"

namespace eng {

class Canvas : public Cloneable<Canvas> {
public:
    int sortOrder = 0;

    // Places a root canvas's node again (after a change of screen size; also run every frame).
    void Apply();
    bool IsRootCanvas() const;

protected:
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace eng
