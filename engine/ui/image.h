#pragma once
// A picture (or a plain colour rectangle when `sprite` is empty) over the
// node's rect, tinted by `color`.
//
// Filled images draw only part of the picture: `fillMethod` Horizontal
// (`fillOrigin` 0 from the left, 1 from the right), Vertical (0 from the
// bottom, 1 from the top) or Radial360 (0 bottom, 1 right, 2 top, 3 left;
// clockwise unless `fillClockwise` is off), `fillAmount` from 0 to 1.
//
// Alpha hit test: with `alphaHitTestMinimumThreshold` above 0, a tap on a
// pixel of the picture whose alpha is below the threshold misses the image
// (it falls through to whatever is under it). Pixel alpha comes from the
// sampler the front end registers (sprite_alpha.h); where none can say
// (headless without a sampler, a missing picture), the whole rect counts.
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

class Image : public Cloneable<Image, Graphic> {
public:
    std::string sprite;  // resource path, e.g. "m3game/box/box_qiu"
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float alphaHitTestMinimumThreshold = 0;

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string path) { sprite = std::move(path); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);  // clamped to [0, 1]

    // Sizes the rect to the picture's native pixel size (one canvas unit a
    // pixel), anchors collapsed to a point. False (and the rect unchanged)
    // when there is no picture or it cannot be read.
    bool SetNativeSize();

    void AppendDraw(const UiState& state, DrawList& out) const override;
    bool HitTest(Vec3 world) const override;
};

}  // namespace eng
