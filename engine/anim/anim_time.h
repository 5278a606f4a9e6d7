#pragma once
// Animation time is kept in whole microseconds so that sums of frame steps
// are exact; the frame loop may hand us seconds or microseconds.
#include <cmath>
#include <cstdint>

namespace eng {

using AnimMicros = std::int64_t;

// Far beyond any clip; keeps the arithmetic away from overflow.
inline constexpr AnimMicros kMaxAnimMicros = AnimMicros{1'000'000} * 60 * 60 * 24 * 365;

// Seconds to microseconds, rounded; negative or NaN gives 0, huge values saturate.
inline AnimMicros AnimSecondsToMicros(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double micros = std::round(seconds * 1e6);
    return micros >= double(kMaxAnimMicros) ? kMaxAnimMicros : AnimMicros(micros);
}

inline double AnimMicrosToSeconds(AnimMicros micros) { return double(micros) / 1e6; }

}  // namespace eng
