#pragma once
// Easing curves: progress in [0, 1] to eased progress (the back curves
// overshoot outside [0, 1]). The engine's default ease is written here, once.
#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// Tweens use out-quad unless told otherwise. Sequences, shakes and delayed
// calls run on linear time.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The overshoot of the back curves (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

double EaseValue(Ease ease, double t, double overshoot = kDefaultOvershoot);
const char* EaseName(Ease ease);

}  // namespace eng
