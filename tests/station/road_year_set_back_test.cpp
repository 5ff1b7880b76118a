// The station's year set back by one (a clock set by hand a year wrong): the records the
// station stored before the step that are newer than the table's last are stored once, with
// their own values, and the next read says that later records cannot be stored behind the
// table.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/DateTime.h"
#include "road_clock_step_support.h"
#include "support/OutsideDbfReader.h"

using namespace roadtest;

TEST(RoadYearSetBack, RecordsBeforeTheStepAreStoredThenTheTableIsAhead) {
    constexpr int kYearBack = -525600;
    for (const char* model : {"Kavra", "Velto"}) {
        SCOPED_TRACE(model);
        const bool kavra = std::string(model) == "Kavra";
        const int stored = kavra ? 208 : 3442;
        const std::string stepAt = "2026-05-10 12:00";
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / (kavra ? "Data/KavraOrg.dbf" : "Data/VeltoOrg.dbf");
        WriteScenario(dir, {model, stored, 1, "2026-05-10 06:10"}, kYearBack, stepAt);
        {
            ProgramRun first(dir, dir.NewLibraryCopy(), kavra);
            ASSERT_TRUE(first.core.Logged("All data successfully read ..."));
        }
        const auto held = TruthRows(dir / "StationEmulator.csv");
        ASSERT_EQ(TimeOf(held.back()), "2026-05-10 06:10");

        // 15:15 on the clock as it would have run on: the station shows 10.05.2025 15:15 and
        // holds the records of 06:15 to 11:55 2026 from before the step.
        WriteScenario(dir, {model, stored, 1, "2026-05-10 15:15"}, kYearBack, stepAt);
        {
            ProgramRun second(dir, dir.NewLibraryCopy(), kavra);
            ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
        }
        const auto truth = TruthRows(dir / "StationEmulator.csv");
        ASSERT_EQ(TimeOf(truth.back()), "2025-05-10 15:15");
        const auto fresh = NewerThanAllBefore(truth, TimeOf(held.back()));
        EXPECT_EQ(fresh.size(), 69u);
        std::printf("[figures] %s, year set back: %zu records before the step stored\n", model,
                    fresh.size());
        std::vector<std::string> expected = held;
        expected.insert(expected.end(), fresh.begin(), fresh.end());
        std::string report;
        EXPECT_EQ(CheckHistory(table, ExpectedRows(dir, expected), 0, &report), 0) << report;
        EXPECT_EQ(CheckToolFlags(table), 0);
        EXPECT_FALSE(boxes.Shown("Die letzte Aufzeichnung"));
        const std::string log = ReadAll(dir / "Data/UpdtMsgs.log");
        TDateTime continueAt = 0;
        ASSERT_TRUE(TryEncodeDate(2026, 5, 10, continueAt));
        continueAt += EncodeTime(6, 15, 0, 0);
        EXPECT_NE(log.find("Continue record: " + DateTimeToStr(continueAt)), std::string::npos)
            << log;

        // 19:35: nothing newer than the table's last; the table is ahead of the station.
        BoxRecorder laterBoxes;  // the check tool's run above ended the first recorder
        WriteScenario(dir, {model, stored, 1, "2026-05-10 19:35"}, kYearBack, stepAt);
        {
            ProgramRun third(dir, dir.NewLibraryCopy(), kavra);
            EXPECT_TRUE(third.ok);
        }
        EXPECT_TRUE(laterBoxes.Shown("Die letzte Aufzeichnung"));
        EXPECT_EQ(TableRecordCount(table), expected.size());
        EXPECT_EQ(CheckHistory(table, ExpectedRows(dir, expected), 0, &report), 0) << report;
        size_t outside = 0;
        bool ascending = false;
        if (OutsideReader(table, outside, ascending)) {
            EXPECT_EQ(outside, expected.size());
            EXPECT_TRUE(ascending);
        }
    }
}
