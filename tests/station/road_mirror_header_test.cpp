// The mirror's header after the first header read of a program run.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

// A second run finds no new record: the station's clock has moved on, its ring pointer is the
// mirror's. The mirror's header must follow the station although the run's first header read
// compares with an empty previous header (which looks like a new ring pointer).
TEST(RoadMirrorHeader, FollowsTheStationWhenNoRecordIsNew) {
    BoxRecorder boxes;
    for (const char* model : {"Kavra", "Velto"}) {
        SCOPED_TRACE(model);
        const bool kavra = std::string(model) == "Kavra";
        ProgramDir dir;
        const fs::path mirror = dir / (kavra ? "Mirror/KavraOrg.mem" : "Mirror/Mirror.mem");
        // No record yet: the clock moves, the ring pointer stays.
        dir.Scenario(model, 0, "2025-03-01 12:00");
        {
            RoadCore first(dir.Path());
            first.AppInfo.MirrorFile = mirror.string();
            first.AppInfo.DbfFile =
                (dir / (kavra ? "Data/KavraOrg.dbf" : "Data/VeltoOrg.dbf")).string();
            ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), first.Usb));
            first.StartStationConnection();
            ASSERT_TRUE(first.MirrorValid);
        }
        dir.Scenario(model, 0, "2025-03-01 12:30");
        RoadCore second(dir.Path());
        second.AppInfo.MirrorFile = mirror.string();
        second.AppInfo.DbfFile =
            (dir / (kavra ? "Data/KavraOrg.dbf" : "Data/VeltoOrg.dbf")).string();
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), second.Usb));
        second.StartStationConnection();
        ASSERT_TRUE(second.Logged("All data successfully read ..."));
        const std::string station = ReadAll(dir / "StationEmulator.mem").substr(0, 256);
        ASSERT_NE(station[0], '\0');  // the minute byte of 12:30
        EXPECT_EQ(FirstDifference(ReadAll(mirror).substr(0, 256), station), "");
    }
}
