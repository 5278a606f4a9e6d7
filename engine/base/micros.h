#pragma once
// Playback time in whole microseconds, so that sums of frame steps are exact;
// the frame loop may hand over seconds or microseconds.
#include <cmath>
#include <cstdint>

namespace eng {

using Micros = std::int64_t;

// Far beyond any clip; keeps the arithmetic away from overflow.
inline constexpr Micros kMaxMicros = Micros{1'000'000} * 60 * 60 * 24 * 365;

// Seconds to microseconds, rounded; negative or NaN gives 0, huge values saturate.
inline Micros SecondsToMicros(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double micros = std::round(seconds * 1e6);
    return micros >= double(kMaxMicros) ? kMaxMicros : Micros(micros);
}

inline double MicrosToSeconds(Micros micros) {
    return double(micros) / 1e6;
}

}  // namespace eng
