/*
 * Checks date-time values that count days from 30.12.1899, with the time of day as the fraction:
 * encoding, decoding, weekdays, pattern formatting and values beyond the calendar. Inputs mostly
 * come from At, which adds a time to an encoded date. Expected texts whose separators depend on
 * the locale pass through Local, so the tests do not rely on one regional setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/DateTime.h"
#include "platform/Locale.h"

namespace {

// An invalid date is recorded as a failure, but the helper still returns a value, because EXPECT
// does not end it.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    TDateTime date = 0;
    EXPECT_TRUE(TryEncodeDate(y, mo, d, date));
    return date + EncodeTime(h, mi, s, ms);
}

TEST(DateTime, EncodesDaysSince1899) {
    EXPECT_DOUBLE_EQ(At(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(At(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(At(2000, 1, 1), 36526.0);
    // Noon is half a day, hence the .5.
    EXPECT_DOUBLE_EQ(At(2024, 2, 29, 12), 45351.5);
    TDateTime d = 0;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, d));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, d));
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31, d));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, d));
}

TEST(DateTime, DecodesAndCountsWeekdays) {
    int y, m, d, h, mi, s, ms;
    DecodeDate(At(2031, 7, 15, 23, 59, 58, 250), y, m, d);
    DecodeTime(At(2031, 7, 15, 23, 59, 58, 250), h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, mi, s, ms}),
              (std::vector<int>{2031, 7, 15, 23, 59, 58, 250}));
    // A time a hair below midnight carries into the next day instead of showing 24:00.
    DecodeDate(At(2020, 12, 31) + 0.9999999999, y, m, d);
    // The gap to midnight is 1e-10 of a day, about 0.009 ms. Date and time have to carry together,
    // or the result would be a whole day off.
    DecodeTime(At(2020, 12, 31) + 0.9999999999, h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, mi}), (std::vector<int>{2021, 1, 1, 0, 0}));
    EXPECT_EQ(DayOfWeek(0.0), 7);                 // Saturday
    EXPECT_EQ(DayOfWeek(At(1900, 1, 1)), 2);      // Monday
    EXPECT_EQ(DayOfWeek(At(2024, 3, 3, 18)), 1);  // Sunday
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is one. A month outside
    // the year gives 0.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

// The expected text with '.' and ':' replaced by the locale's separators.
std::string Local(std::string text) {
    for (auto& c : text) {
        if (c == '.')
            c = LocaleDateSeparator();
        else if (c == ':')
            c = LocaleTimeSeparator();
    }
    return text;
}

TEST(DateTime, FormatsWithClassLibraryPatterns) {
    // Single-digit parts and 45 ms make the padding visible: d gives 7, dd gives 07 and zzz gives
    // 045.
    const TDateTime t = At(2009, 3, 7, 8, 5, 9, 45);
    struct Case {
        const char* pattern;
        std::string expected;
    } cases[] = {
        {"dd'.'mm'.'yyyy", "07.03.2009"},  // quoted dots stay dots
        {"hh':'nn", "08:05"},
        {"dd.mm.yyyy hh:nn", Local("07.03.2009 08:05")},
        {"d.m.yy h:n:s", Local("7.3.09 8:5:9")},
        {"hh:mm", Local("08:05")},     // mm right after hh means minutes
        {"hh\"h\" mm", "08h 05"},      // quoted text does not break that
        {"mm yyyy hh", "03 2009 08"},  // mm before any hour is the month
        {"n:ss", Local("5:09")},
        {"ss", "09"},
        {"yyyymmdd", "20090307"},
        {"HH'-'NN'-'SS zzz", "08-05-09 045"},
        {"\"Stand:\" dd'.'mm'.'", "Stand: 07.03."},
        {"hh'h'nn am/pm", "08h05 am"},
        {"mm/yy", Local("03.09")},  // '/' is the date separator too
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << c.pattern;
    // The marker at the end changes the hour before it: 0 becomes 12 and 13 becomes 1.
    EXPECT_EQ(FormatDateTime("h'h'nn am/pm", At(2009, 3, 7, 0, 30)), "12h30 am");
    EXPECT_EQ(FormatDateTime("h'h'nn a/p", At(2009, 3, 7, 13, 30)), "1h30 p");
}

TEST(DateTime, ValuesOutsideTheCalendarStayDefined) {
    // Values a damaged table can deliver: held to 01.01.0001 ... 31.12.9999, NaN as day 0.
    EXPECT_EQ(FormatDateTime("dd'.'mm'.'yyyy", 1e300), "31.12.9999");
    EXPECT_EQ(FormatDateTime("dd'.'mm'.'yyyy", -1e300), "01.01.0001");
    EXPECT_EQ(FormatDateTime("dd'.'mm'.'yyyy hh':'nn", std::nan("")), "30.12.1899 00:00");
    // Day 2958465 is 31.12.9999, the upper end to which infinity is held.
    EXPECT_EQ(DayOfWeek(std::numeric_limits<double>::infinity()), DayOfWeek(2958465.0));
}

TEST(DateTime, TestClockReplacesThePcClock) {
    SetNowForTests(At(2010, 5, 6, 7, 8));
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", Now()), "06.05.2010 07:08");
    // Zero brings the PC clock back; without it the fixed time would stay in force for later tests
    // in this process.
    SetNowForTests(0);
    EXPECT_GT(Now(), At(2020, 1, 1));
}

}  // namespace
