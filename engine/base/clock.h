#pragma once
// Local date and time. Time stamps are whole seconds of local time counted
// from 0001-01-01 00:00 (clock ticks of 100 ns divided by 10,000,000).
#include <cstdint>
#include <memory>

namespace eng {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1..366
};

// Days since 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);
LocalDateTime DateTimeFromSeconds(int64_t secondsSinceYear1);
int64_t SecondsFromDateTime(const LocalDateTime& t);

class LocalClock {
public:
    virtual ~LocalClock() = default;
    // 100 ns ticks of local time since 0001-01-01.
    virtual int64_t Ticks() const = 0;

    int64_t TimeStamp() const { return Ticks() / 10'000'000; }
    LocalDateTime Now() const { return DateTimeFromSeconds(TimeStamp()); }
    int DayOfYear() const { return Now().dayOfYear; }
};

// Reads the machine's local time.
class SystemClock final : public LocalClock {
public:
    int64_t Ticks() const override;
};

// A clock tests set and move by hand.
class ManualClock final : public LocalClock {
public:
    explicit ManualClock(int64_t seconds = 0) : ticks_(seconds * 10'000'000) {}
    int64_t Ticks() const override { return ticks_; }
    void SetSeconds(int64_t seconds) { ticks_ = seconds * 10'000'000; }
    void Set(const LocalDateTime& t) { SetSeconds(SecondsFromDateTime(t)); }
    void AdvanceSeconds(int64_t s) { ticks_ += s * 10'000'000; }

private:
    int64_t ticks_;
};

// The clock every part of the game reads. Defaults to the system clock.
LocalClock& Clock();
// Replaces the shared clock (nullptr restores the system clock).
void SetClock(std::shared_ptr<LocalClock> clock);

}  // namespace eng
