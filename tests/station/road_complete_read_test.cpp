// Complete reads through the emulator, headless: mirror byte for byte, table row for row.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

namespace {

struct CompleteCase {
    const char* model;
    int stored;  // records at the emulator's fresh start
    const char* start;
    int ring;
};

// Runs one connection start on a fresh folder and checks mirror and table against the station.
void ExpectCleanCompleteRead(const CompleteCase& c, bool zeroMirror = false) {
    SCOPED_TRACE(std::string(c.model) + " stored " + std::to_string(c.stored));
    ProgramDir dir;
    dir.Scenario(c.model, c.stored, c.start);
    if (zeroMirror)
        WriteAll(dir / (c.ring == 208 ? "Mirror/KavraOrg.mem" : "Mirror/Mirror.mem"),
                 std::string(c.ring == 208 ? 8192 : 0x20000, '\0'));
    RoadCore core(dir.Path());
    BoxRecorder boxes(MsgResult::Yes);
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();

    ASSERT_EQ(core.RingRecordCount, c.ring);
    EXPECT_TRUE(core.Logged("All data successfully read ...")) << c.model << " " << c.stored;
    EXPECT_TRUE(core.MirrorValid);
    EXPECT_EQ(core.PanelLED, LedColor::Green);
    const fs::path mirror = c.ring == 208 ? dir / "Mirror/KavraOrg.mem" : dir / "Mirror/Mirror.mem";
    const fs::path table = c.ring == 208 ? dir / "Data/KavraOrg.dbf" : dir / "Data/VeltoOrg.dbf";
    EXPECT_EQ(FirstDifference(ReadAll(mirror), ReadAll(dir / "StationEmulator.mem")), "");
    auto truth = TruthRows(dir / "StationEmulator.csv");
    EXPECT_EQ(TableRecordCount(table), truth.size());
    {
        std::string report;
        EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", 0, &report), 0) << report;
    }
    EXPECT_NE(ReadAll(dir / "Data/UpdtMsgs.log").find("Updated records"), std::string::npos);
}

}  // namespace

// Full rings whose newest record lies at 0, N-2 and N-1, and part-filled rings.
TEST(RoadCompleteRead, KavraRings) {
    for (int stored : {209, 2 * 208 - 1, 208, 300, 57, 1})
        ExpectCleanCompleteRead({"Kavra", stored, "2025-03-01 12:00", 208});
}

TEST(RoadCompleteRead, VeltoRings) {
    for (int stored : {3443, 2 * 3442 - 1, 3442, 500})
        ExpectCleanCompleteRead({"Velto", stored, "2025-06-10 08:35", 3442});
}

// A mirror that is not the station's (all zeros) is answered with a complete read.
TEST(RoadCompleteRead, MirrorOfAnotherStationReadsCompletely) {
    ExpectCleanCompleteRead({"Kavra", 300, "2025-03-01 12:00", 208}, true);
    ExpectCleanCompleteRead({"Velto", 4000, "2025-03-01 12:00", 3442}, true);
}
