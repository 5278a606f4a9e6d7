/*
 * Checks the base layer: conversion between civil dates and day counts, the replaceable shared
 * clock, seeded random ranges, and the log with its capture, threshold and escaping. The clock and
 * the log threshold are shared by the whole process, so a test that changes one sets it again
 * before it ends. Log output is read back through a LogCapture, which has to be in scope before
 * the line is logged.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace {

TEST(Clock, CivilDatesRoundTrip) {
    struct Case {
        int y, m, d, doy;
        // Day 0 is 1 January of year 1. With -1 no count is given, and the date is checked by the
        // round trip alone.
        int64_t days;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0},         {1970, 1, 1, 1, 719162}, {2024, 2, 29, 60, -1},
        {2024, 12, 31, 366, -1}, {2026, 12, 27, 361, -1}, {2100, 3, 1, 60, -1},  // 2100 is not a leap year
    };
    for (const Case& c : cases) {
        const int64_t days = eng::DaysFromCivil(c.y, c.m, c.d);
        if (c.days >= 0) {
            EXPECT_EQ(days, c.days);
        }
        // 3723 seconds is 1 h + 2 min + 3 s, so a time within the day must not shift the date.
        eng::LocalDateTime t = eng::DateTimeFromSeconds(days * 86400 + 3723);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.m);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.dayOfYear, c.doy) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.hour, 1);
        EXPECT_EQ(t.minute, 2);
        EXPECT_EQ(t.second, 3);
    }
}

TEST(Clock, ManualClockDrivesTheSharedClock) {
    auto manual = std::make_shared<eng::ManualClock>();
    manual->Set({2026, 2, 8, 23, 59, 59, 0});
    eng::SetClock(manual);
    EXPECT_EQ(eng::Clock().DayOfYear(), 39);
    // 8 February is day 31 + 8 = 39; one second past 23:59:59 has to carry into day 40.
    manual->AdvanceSeconds(1);
    EXPECT_EQ(eng::Clock().DayOfYear(), 40);
    EXPECT_EQ(eng::Clock().TimeStamp(), eng::SecondsFromDateTime({2026, 2, 9, 0, 0, 0, 0}));
    eng::SetClock(nullptr);
    EXPECT_GT(eng::Clock().Now().year, 2000);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    eng::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(-3, 4);
        EXPECT_EQ(x, b.Range(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        const float f = a.Range(0.5f, 1.5f);
        // Drawn to keep b in step with a; without it the next integer comparison would look at
        // different points of the sequence.
        b.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // Equal bounds give the lower bound, although the upper one is otherwise excluded for
    // integers.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Log, CaptureSeesLinesWhileAlive) {
    {
        eng::LogCapture capture;
        eng::Log("first line");
        eng::LogError("broken level");
        EXPECT_TRUE(capture.Contains("first line"));
        EXPECT_EQ(capture.Count("[error] broken level"), 1u);
    }
    eng::LogCapture later;
    EXPECT_TRUE(later.Lines().empty());
}

TEST(Log, OnlyWarningsAndErrorsReachStderrByDefault) {
    ASSERT_EQ(eng::LogThreshold(), eng::LogLevel::Warning);
    eng::LogCapture capture(/*quiet=*/false);  // captures still see every level
    testing::internal::CaptureStderr();
    eng::LogDebug("debug line");
    eng::Log("info line");
    eng::LogWarning("warning line");
    eng::LogError("error line");
    eng::SetLogThreshold(eng::LogLevel::Debug);
    eng::LogDebug("verbose debug line");
    eng::SetLogThreshold(eng::LogLevel::Warning);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[warn] warning line\n[error] error line\n[debug] verbose debug line\n");
    // All five calls are captured, including the debug and info lines that stderr left out.
    EXPECT_EQ(capture.Lines().size(), 5u);
}

TEST(Log, EscapeKeepsTextPrintable) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain Name_1", "plain Name_1"},
        {"line\nbreak\ttab\rcr", "line\\nbreak\\ttab\\rcr"},
        {"esc\x1b[2Jbell\x07"
         "del\x7f",
         "esc\\x1b[2Jbell\\x07del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xe4\xb8\xad\xe6\x96\x87 stays", "\xe4\xb8\xad\xe6\x96\x87 stays"},
        {"bad utf8 \xc3(", "bad utf8 \\xc3("},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(eng::EscapeForLog(c.in), c.out);
    }
    // Ten characters are kept and an ellipsis marks the cut.
    EXPECT_EQ(eng::EscapeForLog(std::string(1000, 'a'), 10), std::string(10, 'a') + "\u2026");
}

}  // namespace
