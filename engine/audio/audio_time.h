#pragma once
// Playback time is kept in whole microseconds so that sums of frame steps
// are exact; the frame loop may hand us seconds or microseconds.
#include <cmath>
#include <cstdint>

namespace eng {

using AudioMicros = std::int64_t;

// Longer than any clip we will ever play; keeps the arithmetic far from overflow.
inline constexpr AudioMicros kMaxAudioMicros = AudioMicros{1'000'000} * 60 * 60 * 24 * 365;

// Seconds to microseconds, rounded; negative or NaN gives 0, huge values saturate.
inline AudioMicros AudioSecondsToMicros(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double micros = std::round(seconds * 1e6);
    return micros >= double(kMaxAudioMicros) ? kMaxAudioMicros : AudioMicros(micros);
}

inline double AudioMicrosToSeconds(AudioMicros micros) { return double(micros) / 1e6; }

}  // namespace eng
