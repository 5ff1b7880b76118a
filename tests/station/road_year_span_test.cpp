// Record times in a ring that spans more years than the weekday of a date can tell apart.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

// One record a day fills the Velto ring with over nine years: the oldest records share date
// and weekday with records five or six years later. A complete read must still store every
// record once, under its own year, oldest first.
TEST(RoadYearSpan, DailyRecordsOverNineYearsKeepTheirYears) {
    BoxRecorder boxes;
    ProgramDir dir;
    WriteAll(dir / "StationEmulator.ini",
             "[Station]\nModel=Velto\nSeed=7\nStoredRecords=5000\nIntervalCode=11\n"
             "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n[Faults]\n"
             "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n");
    RoadCore core(dir.Path());
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    ASSERT_TRUE(core.Logged("All data successfully read ..."));

    const fs::path table = dir / "Data/VeltoOrg.dbf";
    auto truth = TruthRows(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), 3442u);
    ASSERT_EQ(truth.front().substr(truth.front().find(',') + 1, 4), "2015");
    EXPECT_EQ(TableRecordCount(table), truth.size());
    {
        std::string report;
        EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", 0, &report), 0) << report;
    }
}
