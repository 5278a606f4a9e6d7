#pragma once
// The simulated frame clock. Time is kept as integer ticks of one
// microsecond so that sums of delays are exact (0.1 s + 0.1 s == 0.2 s).
// Scaled time drives tweens, named calls and routines; unscaled time is for
// whoever needs the real pace of frames.
#include <cstdint>

namespace eng {

inline constexpr int64_t kTicksPerSecond = 1'000'000;
inline constexpr int64_t kNever = INT64_MAX;

// Seconds to ticks, rounded to the nearest tick; negative and NaN give 0.
int64_t SecondsToTicks(double seconds);
inline double TicksToSeconds(int64_t ticks) {
    return static_cast<double>(ticks) / kTicksPerSecond;
}

class FrameClock {
public:
    // Starts one frame that lasts `deltaSeconds` of unscaled time (negative or NaN count as 0).
    void Advance(double deltaSeconds);

    int64_t Now() const { return now_; }
    int64_t UnscaledNow() const { return unscaledNow_; }
    int64_t DeltaTicks() const { return deltaTicks_; }
    int64_t UnscaledDeltaTicks() const { return unscaledDeltaTicks_; }
    float DeltaTime() const { return static_cast<float>(TicksToSeconds(deltaTicks_)); }
    float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(unscaledDeltaTicks_)); }
    int FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative and NaN scales count as 0 (time stands still).
    void SetTimeScale(float scale);

    // Stored for the front end's frame pacing; -1 means "as fast as the platform likes".
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    int64_t now_ = 0;
    int64_t unscaledNow_ = 0;
    int64_t deltaTicks_ = 0;
    int64_t unscaledDeltaTicks_ = 0;
    int frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
};

}  // namespace eng
