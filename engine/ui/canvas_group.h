#pragma once
// A group over a subtree: its alpha multiplies into everything drawn at and
// below its node; with `blocksRaycasts` false, pointers pass through the
// subtree's graphics to what lies under them; with `interactable` false the
// subtree's widgets (buttons, toggles, ...) ignore taps, though they still
// catch them.
#include "engine/scene/component.h"

namespace eng {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// A node whose RectMask is on draws its descendants only inside its rect
// (as an axis-aligned box on the canvas) and takes no taps for them outside it.
class RectMask : public Cloneable<RectMask> {};

}  // namespace eng
