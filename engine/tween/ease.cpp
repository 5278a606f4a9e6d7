/*
 * Maps progress to eased progress with one formula per curve. The Out curves mirror the In curves,
 * and the InOut curves join two half-size copies at 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// Dips below 0 while t < s / (s + 1): with s = 1, t = 0.25 gives -0.03125. It still reaches 1 at t
// = 1.
double InBack(double t, double s) {
    return t * t * ((s + 1) * t - s);
}

}  // namespace

// Input outside 0 to 1 is clamped, so every curve ends at exactly 0 and 1 without rounding error.
// Only the Back curves read `s`, and they may leave that range in between.
double EaseValue(Ease ease, double t, double s) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(std::numbers::pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const double u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            const double u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InBack: return InBack(t, s);
        case Ease::OutBack: return 1 - InBack(1 - t, s);
        case Ease::InOutBack: {
            const double k = s * 1.525;  // keeps the overshoot of each half like the plain curves
            return t < 0.5 ? InBack(2 * t, k) / 2 : 1 - InBack(2 - 2 * t, k) / 2;
        }
    }
    // Reached only by a value outside the listed cases, which then eases linearly.
    return t;
}

// Returns string literals, so the caller never frees them; an unlisted value gives "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
    }
    return "?";
}

}  // namespace eng
