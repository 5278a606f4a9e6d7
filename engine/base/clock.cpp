/*
 * Converts between calendar dates and second counts, and holds the shared clock. Both directions
 * work in years that begin on 1 March, which puts the leap day last, and in eras of 400 years, or
 * 146,097 days. SystemClock passes the machine's local date through the same conversion, so its
 * ticks jump when the local offset changes.
 */
#include "engine/base/clock.h"

#include <ctime>

namespace eng {

int64_t DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's algorithm, shifted so that 0001-01-01 is day 0.
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Subtracting 399 rounds the division down for negative years: -1 falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // Here March is month 0. For 1 April mp is 1, and (153 + 2) / 5 = 31, the days of March.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t fromEpoch1970 = era * 146097 + doe - 719468;
    return fromEpoch1970 + 719162;  // days from 0001-01-01 to 1970-01-01
}

namespace {
bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

LocalDateTime DateTimeFromSeconds(int64_t s) {
    int64_t days = s / 86400;
    int64_t rem = s % 86400;
    // Keeps the time of day positive: -1 second becomes 23:59:59 of day -1.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const int64_t z = days - 719162 + 719468;  // back to the 1970-based algorithm
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so their calendar year is one higher.
    if (m <= 2) ++y;

    LocalDateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // In a leap year 1 March is 59 + 1 + 1 = 61.
    t.dayOfYear = kBefore[t.month - 1] + t.day + ((t.month > 2 && IsLeap(y)) ? 1 : 0);
    return t;
}

int64_t SecondsFromDateTime(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t SystemClock::Ticks() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return SecondsFromDateTime(t) * 10'000'000 + ts.tv_nsec / 100;
}

namespace {
std::shared_ptr<LocalClock>& Shared() {
    static std::shared_ptr<LocalClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

LocalClock& Clock() {
    return *Shared();
}

// References taken earlier from Clock() dangle once the old clock's last owner releases it.
void SetClock(std::shared_ptr<LocalClock> clock) {
    Shared() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace eng
