// A station clock that steps (summer time ending, a clock set by hand): records before a step
// back keep their year, records that are not newer than the table's last are not appended,
// a step forward loses nothing, and a ring across New Year keeps December in the old year.
#include <gtest/gtest.h>

#include <cstdio>

#include "road_clock_step_support.h"

using namespace roadtest;

// A complete read of a ring that holds a step back of one hour: every record in its own year
// (not eleven years back), and only the repeated hour's records, which are not newer than the
// records before the step, are not stored.
TEST(RoadClockStep, CompleteReadAfterAStepBackKeepsEveryYear) {
    const struct {
        Ring ring;
        size_t notStored;
    } cases[] = {
        {{"Kavra", 208, 1, "2025-10-26 22:00"}, 12},
        {{"Kavra", 208, 5, "2025-10-30 12:00"}, 1},
        {{"Velto", 3442, 1, "2025-10-30 12:00"}, 12},
        {{"Velto", 3442, 5, "2025-10-31 18:00"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ring.model) + " interval code " +
                     std::to_string(c.ring.intervalCode));
        BoxRecorder boxes;
        ProgramDir dir;
        WriteScenario(dir, c.ring, -60);
        ProgramRun run(dir, dir.NewLibraryCopy(), std::string(c.ring.model) == "Kavra");
        ASSERT_TRUE(run.ok);
        ASSERT_TRUE(run.core.Logged("All data successfully read ..."));
        const auto truth = TruthRows(dir / "StationEmulator.csv");
        ASSERT_EQ(truth.size(), static_cast<size_t>(c.ring.stored));
        const auto expected = NewerThanAllBefore(truth);
        EXPECT_EQ(truth.size() - expected.size(), c.notStored);
        std::string report;
        EXPECT_EQ(CheckHistory(dir / TableOf(c.ring), ExpectedRows(dir, expected), 0, &report), 0)
            << report;
        EXPECT_EQ(CheckToolFlags(dir / TableOf(c.ring)), 0);
        EXPECT_FALSE(boxes.Shown("Die letzte Aufzeichnung")) << "no table-ahead message";
    }
}

// A clock set back by more than an hour (by hand: two hours, a day) dates the records before
// the step in their own year as well, never a weekday-matching year years back. The records
// not newer than those before them are not stored; when the station's newest record is older
// than the table's last, the next start says so.
TEST(RoadClockStep, LargeStepBackKeepsEveryYear) {
    const struct {
        Ring ring;
        int stepMinutes;
    } cases[] = {
        {{"Kavra", 208, 1, "2025-10-26 22:00"}, -120},
        {{"Kavra", 208, 1, "2025-10-26 22:00"}, -1440},
        {{"Kavra", 208, 5, "2025-10-31 22:00"}, -1440},
        {{"Velto", 3442, 1, "2025-10-31 22:00"}, -1440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ring.model) + " interval code " +
                     std::to_string(c.ring.intervalCode) + ", step " +
                     std::to_string(c.stepMinutes));
        BoxRecorder boxes;
        ProgramDir dir;
        WriteScenario(dir, c.ring, c.stepMinutes);
        ProgramRun run(dir, dir.NewLibraryCopy(), std::string(c.ring.model) == "Kavra");
        ASSERT_TRUE(run.ok);
        ASSERT_TRUE(run.core.Logged("All data successfully read ..."));
        const auto truth = TruthRows(dir / "StationEmulator.csv");
        const auto expected = NewerThanAllBefore(truth);
        std::string report;
        EXPECT_EQ(CheckHistory(dir / TableOf(c.ring), ExpectedRows(dir, expected), 0, &report), 0)
            << report;
        EXPECT_EQ(CheckToolFlags(dir / TableOf(c.ring)), 0);
        // An hour later the next start finds the table ahead of the station (a day back) and
        // says so.
        std::string later = c.ring.start;
        later.replace(11, 2, "23");
        WriteScenario(dir, {c.ring.model, c.ring.stored, c.ring.intervalCode, later.c_str()},
                      c.stepMinutes);
        boxes.Boxes.clear();  // what the next start says
        ProgramRun next(dir, dir.NewLibraryCopy(), std::string(c.ring.model) == "Kavra");
        EXPECT_EQ(boxes.Shown("Die letzte Aufzeichnung"),
                  TimeOf(truth.back()) < TimeOf(expected.back()));
    }
}

// Read before the step, then across it: taken in recording order, every record newer than all
// stored before it is appended, with the values recorded under its time; the repeated hour is
// not. The table stays in time order and the check tool finds nothing wrong.
TEST(RoadClockStep, IncrementalReadAcrossAStepBackFollowsTheContinueRule) {
    BoxRecorder boxes;
    ProgramDir dir;
    const Ring before{"Kavra", 208, 1, "2025-10-26 11:30"};
    WriteScenario(dir, before, -60);
    {
        ProgramRun first(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(first.ok);
    }
    const auto held = TruthRows(dir / "StationEmulator.csv");
    ASSERT_EQ(TimeOf(held.back()), "2025-10-26 11:30");
    // 90 minutes later (12:00 on the stepped-back clock): 18 new records, five of them before
    // the step, twelve in the repeated hour 11:00 to 11:55 and the one of 12:00.
    WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 13:00"}, -60);
    ProgramRun second(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.core.Logged("TryToReadIncremental"));
    EXPECT_FALSE(second.core.Logged("Read Complete(Type1) To Buffer"));
    const auto truth = TruthRows(dir / "StationEmulator.csv");
    const std::vector<std::string> fresh(truth.end() - 18, truth.end());
    // Taken in recording order, every record newer than all stored before it: the five made
    // before the step with their own values, then the one of 12:00; the repeated hour is not
    // newer than 11:55.
    const auto taken = NewerThanAllBefore(fresh, TimeOf(held.back()));
    std::vector<std::string> expected = held;
    expected.insert(expected.end(), taken.begin(), taken.end());
    const size_t notAppended = fresh.size() - (expected.size() - held.size());
    EXPECT_EQ(notAppended, 12u);
    std::printf("[figures] one-hour step back at 5 minutes: %zu of %zu new records not appended\n",
                notAppended, fresh.size());
    const fs::path table = dir / "Data/KavraOrg.dbf";
    EXPECT_EQ(TableRecordCount(table), expected.size());
    std::string report;
    EXPECT_EQ(CheckHistory(table, ExpectedRows(dir, expected), 0, &report), 0) << report;
    EXPECT_EQ(CheckToolFlags(table), 0);
    EXPECT_FALSE(boxes.Shown("Die letzte Aufzeichnung"));
}

// A clock set back behind the table's last record (two hours, a day): the records the station
// stored before the step that are newer than the table's last are stored, none twice, and the
// following start says that the table is ahead of the station.
TEST(RoadClockStep, StepBackBehindTheTableKeepsTheRecordsBeforeTheStep) {
    for (const int step : {-120, -1440}) {
        SCOPED_TRACE(step);
        BoxRecorder boxes;
        ProgramDir dir;
        WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 11:30"}, step);
        { ProgramRun first(dir, dir.NewLibraryCopy()); }
        const auto held = TruthRows(dir / "StationEmulator.csv");
        // 90 minutes later: five records before the step (11:35 to 11:55), the others after
        // it, all of them older than 11:30.
        WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 13:00"}, step);
        {
            ProgramRun second(dir, dir.NewLibraryCopy());
            ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
        }
        const auto truth = TruthRows(dir / "StationEmulator.csv");
        std::vector<std::string> expected = held;
        const auto fresh = NewerThanAllBefore({truth.end() - 18, truth.end()}, TimeOf(held.back()));
        EXPECT_EQ(fresh.size(), 5u);
        expected.insert(expected.end(), fresh.begin(), fresh.end());
        const fs::path table = dir / "Data/KavraOrg.dbf";
        std::string report;
        EXPECT_EQ(CheckHistory(table, ExpectedRows(dir, expected), 0, &report), 0) << report;
        EXPECT_EQ(CheckToolFlags(table), 0);
        boxes.Boxes.clear();  // what the third start says
        WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 13:10"}, step);
        ProgramRun third(dir, dir.NewLibraryCopy());
        EXPECT_TRUE(boxes.Shown("Die letzte Aufzeichnung"));
        EXPECT_EQ(TableRecordCount(table), expected.size());
    }
}

// A step forward of one hour leaves a gap of an hour in the times and loses no record, in a
// complete read and in an incremental read across the step.
TEST(RoadClockStep, StepForwardLosesNothing) {
    for (const Ring& ring :
         {Ring{"Kavra", 208, 1, "2025-10-26 14:00"}, Ring{"Kavra", 208, 5, "2025-10-30 12:00"},
          Ring{"Velto", 3442, 1, "2025-10-30 12:00"}}) {
        SCOPED_TRACE(std::string(ring.model) + " interval code " +
                     std::to_string(ring.intervalCode));
        BoxRecorder boxes;
        ProgramDir dir;
        WriteScenario(dir, ring, 60);
        ProgramRun run(dir, dir.NewLibraryCopy(), std::string(ring.model) == "Kavra");
        ASSERT_TRUE(run.ok);
        std::string report;
        EXPECT_EQ(CheckHistory(dir / TableOf(ring), dir / "StationEmulator.csv", 0, &report), 0)
            << report;
    }
    BoxRecorder boxes;
    ProgramDir dir;
    WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 11:30"}, 60);
    { ProgramRun first(dir, dir.NewLibraryCopy()); }
    WriteScenario(dir, {"Kavra", 208, 1, "2025-10-26 13:00"}, 60);
    ProgramRun second(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
    // The 18 records the station recorded in between overwrote its 18 oldest.
    std::string report;
    EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf", dir / "StationEmulator.csv", 18, &report), 0)
        << report;
}

// A complete read of a ring from 31 December into 1 January stores the December records in
// the old year, also when the clock steps back an hour just after midnight, and the January
// records in the new year when it steps back a day, into the old year.
TEST(RoadClockStep, RingAcrossNewYearKeepsDecemberInTheOldYear) {
    const struct {
        int step;
        const char* at;
    } cases[] = {{0, "2026-01-01 01:00"}, {-60, "2026-01-01 01:00"}, {-1440, "2026-01-01 00:30"}};
    for (const auto& [step, at] : cases) {
        SCOPED_TRACE(step);
        BoxRecorder boxes;
        ProgramDir dir;
        const Ring ring{"Kavra", 208, 1, "2026-01-01 06:00"};
        WriteScenario(dir, ring, step, at);
        ProgramRun run(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(run.ok);
        const auto truth = TruthRows(dir / "StationEmulator.csv");
        ASSERT_EQ(TimeOf(truth.front()).substr(0, 10), "2025-12-31");
        std::string report;
        EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf",
                               ExpectedRows(dir, NewerThanAllBefore(truth)), 0, &report),
                  0)
            << report;
        EXPECT_EQ(CheckToolFlags(dir / "Data/KavraOrg.dbf"), 0);
    }
}
