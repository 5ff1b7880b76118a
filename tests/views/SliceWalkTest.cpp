// The slice walk: its step, the records it visits, and slices the time queries give for gaps,
// swapped ends and missing tables.
#include <gtest/gtest.h>

#include "main/station/VeltoCore.h"
#include "main/views/SliceWalk.h"
#include "views/ViewsTableSupport.h"

// The step is count / width but at least 1: 2000 / 800 = 2.5, while 500 / 800 would be 0.625 and
// becomes 1. A full walk has step 1 at any width, and width 0 counts as one pixel column, giving
// 30 / 1 = 30.
TEST(SliceWalk, StepIsRecordsPerPixelColumn) {
    struct Case {
        uint32_t count;
        int width;
        bool full;
        double step;
    } cases[] = {{2000, 800, false, 2.5}, {500, 800, false, 1.0}, {2000, 800, true, 1.0},
                 {105120, 1000, false, 105.12}, {30, 0, false, 30.0}, {0, 800, false, 1.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SliceStep(c.count, c.width, c.full), c.step) << c.count << "/" << c.width;
}

// A range is {count, first, last}. Visit k reads record first + k x step, cut to a whole number
// only after the multiplication, so the halves add up: 100, 102.5, 105, 107.5 give 100, 102, 105,
// 107. Visit 800 would be 2100, past the last record 2099.
TEST(SliceWalk, VisitsTheWholePartsOfTheSteps) {
    std::vector<uint32_t> seen;
    TSliceRange range{2000, 100, 2099};
    ForEachSliceIndex(range, 2.5, [&](uint32_t i) { seen.push_back(i); });
    ASSERT_GE(seen.size(), 6u);
    const uint32_t expected[] = {100, 102, 105, 107, 110, 112};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(seen[k], expected[k]);
    EXPECT_EQ(seen.back(), 2097u);  // 100 + 799 x 2.5 = 2097.5
    seen.clear();
    // The count decides: with 0 nothing is visited, although first and last still span 5 to 9.
    ForEachSliceIndex(TSliceRange{0, 5, 9}, 1.0, [&](uint32_t i) { seen.push_back(i); });
    EXPECT_TRUE(seen.empty());
}

// A missing file and a table without records both give NoTable, and in the second case the opening
// callback is not called either. That callback may be null.
TEST(SliceWalk, ReadsTheTableAndSkipsBlankTimes) {
    TempFolder dir;
    const std::string path = dir.File("h.dbf");
    EXPECT_EQ(WalkSlice(path, {3, 0, 2}, 1.0, nullptr, [](const THistoryRecord&, double) {}),
              TWalkResult::NoTable);
    MakeHistoryTable(path, {});
    bool opened = false;
    EXPECT_EQ(WalkSlice(path, {1, 0, 0}, 1.0, [&] { opened = true; },
                        [](const THistoryRecord&, double) {}),
              TWalkResult::NoTable);
    EXPECT_FALSE(opened);
    const double t = Day(2026, 5, 10, 10);
    // The second record has the time 0 and is left out even though its field 1 holds 99. The third
    // has a time but no field 1, so it is visited with a missing value.
    MakeHistoryTable(path, {{t, {{1, 12.0}}}, {0, {{1, 99}}}, {t + 2.0 / 1440, {}}, {t + 3.0 / 1440, {{1, 13.5}}}});
    std::vector<std::pair<double, double>> visits;
    EXPECT_EQ(WalkSlice(path, {4, 0, 3}, 1.0, [&] { opened = true; },
                        [&](const THistoryRecord& r, double x) {
                            double v = -1;
                            // Field returns false for a blank, which is recorded as -1, a value
                            // that no record here holds.
                            visits.push_back({x, r.Field(1, v) ? v : -1});
                        }),
              TWalkResult::Walked);
    EXPECT_TRUE(opened);
    ASSERT_EQ(visits.size(), 3u);  // the record without DATE_TIME is dropped
    EXPECT_NEAR(visits[0].first, t, 1e-6);
    EXPECT_DOUBLE_EQ(visits[0].second, 12.0);
    EXPECT_DOUBLE_EQ(visits[1].second, -1);  // blank: missing
    EXPECT_DOUBLE_EQ(visits[2].second, 13.5);
    // A range past the end of the table reads nothing that is not there.
    visits.clear();
    // The range claims ten records where the table has four, one of them without a time, so three
    // visits remain.
    WalkSlice(path, {10, 0, 9}, 1.0, nullptr, [&](const THistoryRecord&, double x) { visits.push_back({x, 0}); });
    EXPECT_EQ(visits.size(), 3u);
}

TEST(SliceWalk, RangesOfTheTimeQueries) {
    TempFolder dir;
    TVeltoCore core;
    core.AppInfo.DbfFile = dir.File("h.dbf");
    // Records every 5 minutes on 01.03.2006 0:00-2:00, then a gap to 03.03.2006 0:00-1:00.
    std::vector<TTestRecord> records;
    // Both loops include their end: 25 records with the indexes 0 to 24, then 13 with 25 to 37.
    for (int k = 0; k <= 24; ++k) records.push_back({Day(2006, 3, 1) + k * 5.0 / 1440, {}});
    for (int k = 0; k <= 12; ++k) records.push_back({Day(2006, 3, 3) + k * 5.0 / 1440, {}});
    MakeHistoryTable(core.AppInfo.DbfFile, records);
    // Both ends of a query are inclusive: 0:00 to 1:00 finds 13 records, not 12. The fourth case
    // spans the gap and finds the record on each side of it, 24 at 2:00 and 25 at 0:00. For a
    // count of 0 the indexes are not compared.
    struct Case {
        double start, end;
        int count, first, last;
    } cases[] = {
        {Day(2006, 3, 1), Day(2006, 3, 1, 1), 13, 0, 12},
        {Day(2006, 3, 1, 12), Day(2006, 3, 2, 12), 0, -1, -1},  // a slice in the gap
        {Day(2006, 2, 1), Day(2006, 2, 28), 0, -1, -1},          // before the first record
        {Day(2006, 3, 1, 1, 59), Day(2006, 3, 3, 0, 1), 2, 24, 25},
        {Day(2006, 3, 1, 0, 2), Day(2006, 3, 1, 0, 3), 0, -1, -1},  // under one interval
    };
    for (const Case& c : cases) {
        int first = -1, last = -1;
        const int n = core.FindArchiveRangeByTime(first, last, c.start, c.end);
        EXPECT_EQ(n, c.count) << FormatDateTime("dd.mm hh:nn", c.start);
        if (c.count > 0) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
    int first = 0, last = 0;
    // The hour is counted back from the last record and not from today's clock: 1:00 back to 0:00
    // on the third of March is 13 records, starting at 25.
    EXPECT_EQ(core.FindArchiveRangeLastDays(first, last, 1.0 / 24), 13);
    EXPECT_EQ(first, 25);
}
