/*
 * Converts seconds to whole ticks and moves scaled and unscaled time forward together, so a new
 * time scale first counts at the next Advance.
 */
#include "engine/time/frame_clock.h"

#include <cmath>

namespace eng {

int64_t SecondsToTicks(double seconds) {
    if (!(seconds > 0)) return 0;  // also catches NaN
    const double ticks = seconds * static_cast<double>(kTicksPerSecond);
    if (ticks >= 9.0e18) return kNever / 2;  // far future, still safe to add to
    return std::llround(ticks);
}

void FrameClock::Advance(double deltaSeconds) {
    unscaledDeltaTicks_ = SecondsToTicks(deltaSeconds);
    // Scale 1 keeps the ticks untouched; at 0.5, 16667 ticks become 8334.
    deltaTicks_ =
        timeScale_ == 1.0f ? unscaledDeltaTicks_ : std::llround(static_cast<double>(unscaledDeltaTicks_) * timeScale_);
    unscaledNow_ += unscaledDeltaTicks_;
    now_ += deltaTicks_;
    ++frameCount_;
}

void FrameClock::SetTimeScale(float scale) {
    timeScale_ = (scale > 0 && std::isfinite(scale)) ? scale : 0.0f;
}

}  // namespace eng
