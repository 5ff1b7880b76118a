// A mirror file that ends before the end of the station memory (cut off by a copy or a full
// disk) is not taken for the station's memory.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

namespace {
void RunKavra(ProgramDir& dir, RoadCore& core) {
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    ASSERT_TRUE(core.Logged("All data successfully read ..."));
}
}  // namespace

// The newest record lies in the part that is left, so the match check alone would accept the
// mirror; the records of the missing part must not come back as empty slots.
TEST(RoadShortMirror, IsReadCompletelyAndWrittenWhole) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path mirror = dir / "Mirror/KavraOrg.mem";
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 300, "2025-03-01 12:00");  // full ring, newest record in slot 91
    {
        RoadCore first(dir.Path());
        RunKavra(dir, first);
    }
    WriteAll(mirror, ReadAll(mirror).substr(0, 0x1000));

    dir.Scenario("Kavra", 300, "2025-03-01 12:50");  // ten more records
    RoadCore second(dir.Path());
    RunKavra(dir, second);
    EXPECT_TRUE(second.Logged("Read Complete(Type1) To Buffer"));
    EXPECT_EQ(FirstDifference(ReadAll(mirror), ReadAll(dir / "StationEmulator.mem")), "");
    EXPECT_EQ(TableRecordCount(table), 218u);
    {
        std::string report;
        EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", 10, &report), 0) << report;
    }
}
