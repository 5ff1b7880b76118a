// The period of the time-slice dialog, its section flags and the slice captions.
#include <gtest/gtest.h>

#include "main/views/TimeSliceArithmetic.h"
#include "platform/DateTime.h"
#include "views/ViewsTableSupport.h"

namespace {
std::string Text(TDateTime t) { return FormatDateTime("dd'.'mm'.'yyyy hh':'nn", t); }
}  // namespace

TEST(TimeSliceArithmetic, RelativePeriodsCountBackFromNow) {
    const TDateTime now = Day(2026, 12, 18, 14, 30);
    struct Case {
        int count, unit;
        double days;
    } cases[] = {{24, 1, 1.0}, {30, 0, 30.0 / 1440}, {3, 4, 93}, {2, 5, 730}, {1, 3, 7},
                 {5, 2, 5},    {7, 9, 0}};
    for (const Case& c : cases) {
        TSliceDialogValues v;
        v.Relative = true;
        v.Count = c.count;
        v.UnitIndex = c.unit;
        TDateTime from = 0, to = 0;
        ComputeSlicePeriod(v, now, from, to);
        EXPECT_DOUBLE_EQ(to, now);
        EXPECT_NEAR(to - from, c.days, 1e-9) << c.count << " of unit " << c.unit;
    }
}

TEST(TimeSliceArithmetic, SectionPeriods) {
    struct Case {
        int section;
        bool span;
        int from[5], to[5];
        const char *first, *last;
    } cases[] = {
        {0, false, {2008, 5, 7, 1, 2}, {2010, 1, 1, 0, 0}, "01.01.2008 00:00", "31.12.2008 23:59"},
        {0, true, {2008, 5, 7, 1, 2}, {2010, 1, 1, 0, 0}, "01.01.2008 00:00", "31.12.2010 23:59"},
        // Leap year and a common year; a month of 30 days.
        {1, false, {2008, 2, 9, 0, 0}, {2008, 2, 9, 0, 0}, "01.02.2008 00:00", "29.02.2008 23:59"},
        {1, false, {2007, 2, 9, 0, 0}, {2007, 2, 9, 0, 0}, "01.02.2007 00:00", "28.02.2007 23:59"},
        {1, false, {2007, 4, 9, 0, 0}, {2007, 4, 9, 0, 0}, "01.04.2007 00:00", "30.04.2007 23:59"},
        {1, true, {2007, 1, 9, 0, 0}, {2007, 3, 1, 0, 0}, "01.01.2007 00:00", "31.03.2007 23:59"},
        {2, false, {2006, 3, 1, 8, 0}, {2006, 3, 1, 0, 0}, "01.03.2006 00:00", "01.03.2006 23:59"},
        // A day beyond the month's end moves to its last day.
        {2, true, {2006, 2, 31, 0, 0}, {2006, 4, 31, 0, 0}, "28.02.2006 00:00", "30.04.2006 23:59"},
        // With the time: the hour that ends at the from time, or the span to the to row.
        {3, false, {2006, 3, 1, 14, 30}, {2000, 1, 1, 0, 0}, "01.03.2006 13:30", "01.03.2006 14:30"},
        {3, false, {2006, 3, 1, 0, 30}, {2000, 1, 1, 0, 0}, "28.02.2006 23:30", "01.03.2006 00:30"},
        {3, true, {2006, 3, 1, 14, 30}, {2006, 3, 2, 9, 15}, "01.03.2006 14:30", "02.03.2006 09:15"},
        // A to row before the from row is swapped.
        {2, true, {2006, 3, 10, 0, 0}, {2006, 3, 5, 0, 0}, "05.03.2006 23:59", "10.03.2006 00:00"},
        // Under one minute.
        {3, true, {2006, 3, 1, 14, 30}, {2006, 3, 1, 14, 30}, "01.03.2006 14:30", "01.03.2006 14:30"},
    };
    for (const Case& c : cases) {
        TSliceDialogValues v;
        v.Relative = false;
        v.SectionIndex = c.section;
        v.Span = c.span;
        std::copy(c.from, c.from + 5, v.From);
        std::copy(c.to, c.to + 5, v.To);
        TDateTime from = 0, to = 0;
        ComputeSlicePeriod(v, 0, from, to);
        EXPECT_EQ(Text(from), c.first) << c.section << " " << c.span << " " << c.first;
        EXPECT_EQ(Text(to), c.last) << c.section << " " << c.span << " " << c.first;
    }
}

TEST(TimeSliceArithmetic, FlagsThresholdsAndCaptions) {
    EXPECT_EQ(SectionFlagsOf(0), 8);
    EXPECT_EQ(SectionFlagsOf(1), 12);
    EXPECT_EQ(SectionFlagsOf(2), 14);
    EXPECT_EQ(SectionFlagsOf(3), 15);
    EXPECT_EQ(SectionFlagsOf(7), 15);  // no index outside the four items
    EXPECT_TRUE(OffersFullResolution(7.0));
    EXPECT_FALSE(OffersFullResolution(6.99));
    EXPECT_FALSE(BeforeFirstData(Day(2005, 1, 1)));
    EXPECT_TRUE(BeforeFirstData(Day(2004, 12, 31, 23, 59)));
    EXPECT_EQ(RelativeSliceCaption("letzte", 24, "Stunden"), "(letzte 24 Stunden)");
    const std::string absolute = AbsoluteSliceCaption(Day(2006, 3, 1), Day(2006, 3, 2));
    EXPECT_EQ(absolute, FormatDateTime("(dd.mm.yyyy", Day(2006, 3, 1)) + " 00:00 ... " +
                            FormatDateTime("dd.mm.yyyy", Day(2006, 3, 2)) + " 00:00) ");
}

TEST(TimeSliceArithmetic, PeriodListHoursAsRelativeCounts) {
    // The hours of the period list's items, as the dialog's count and unit.
    struct Case {
        int hours, count, unit;
    } cases[] = {
        {1, 1, 1},    {12, 12, 1},   {24, 24, 1},    {168, 7, 2},   {720, 30, 2},
        {2160, 90, 2}, {8760, 1, 5}, {876000, 100, 5}, {101, 101, 1},  // no unit fits: hours
    };
    for (const Case& c : cases) {
        const TRelativeCount r = RelativeCountOfHours(c.hours);
        EXPECT_EQ(r.Count, c.count) << c.hours;
        EXPECT_EQ(r.UnitIndex, c.unit) << c.hours;
        EXPECT_NEAR(r.Count * SliceUnitDays(r.UnitIndex), c.hours / 24.0, 1e-9) << c.hours;
    }
}
