// Incremental reads and restarts through the emulator, headless: the station adds records
// between two program runs, and the next run takes over exactly those.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

namespace {

void ExpectTableMatchesTruth(ProgramDir& dir, const fs::path& table, int prefixRows) {
    auto truth = TruthRows(dir / "StationEmulator.csv");
    EXPECT_EQ(TableRecordCount(table), truth.size() + static_cast<size_t>(prefixRows));
    std::string report;
    EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", prefixRows, &report), 0) << report;
}

int CountLines(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// k new records across the end of the ring and across New Year: the next run appends exactly
// those k, no earlier record twice.
TEST(RoadIncrementalRead, NewRecordsAcrossWrapAndNewYear) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    // A full ring whose newest record is four slots before the end.
    dir.Scenario("Kavra", 2 * 208 - 5, "2025-12-31 23:30");
    {
        ProgramRun first(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(first.ok);
        ASSERT_TRUE(first.core.Logged("All data successfully read ..."));
    }
    const uint32_t before = TableRecordCount(table);
    ASSERT_EQ(before, 208u);

    // 50 minutes later: ten records, six of them after the ring's end, most of them in 2026.
    dir.Scenario("Kavra", 2 * 208 - 5, "2026-01-01 00:20");
    ProgramRun second(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.core.Logged("TryToReadIncremental"));
    EXPECT_FALSE(second.core.Logged("Read Complete(Type1) To Buffer"));
    EXPECT_EQ(TableRecordCount(table), before + 10);
    ExpectTableMatchesTruth(dir, table, 10);
    EXPECT_EQ(
        FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), ReadAll(dir / "StationEmulator.mem")),
        "");
    std::string log = ReadAll(dir / "Data/UpdtMsgs.log");
    EXPECT_NE(log.find("(10)"), std::string::npos) << log;
}

// A restart without new records reads nothing completely and appends nothing.
TEST(RoadIncrementalRead, RestartWithMatchingMirrorAppendsNothing) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/VeltoOrg.dbf";
    dir.Scenario("Velto", 700, "2025-04-02 10:00");
    {
        ProgramRun first(dir, dir.NewLibraryCopy(), false);
        ASSERT_TRUE(first.ok);
    }
    const std::string tableBefore = ReadAll(table);
    ProgramRun second(dir, dir.NewLibraryCopy(), false);
    EXPECT_TRUE(second.core.Logged("No Changes To Dynamic Buffer"));
    EXPECT_FALSE(second.core.Logged("Read Complete(Type1) To Buffer"));
    EXPECT_EQ(FirstDifference(ReadAll(table), tableBefore), "");
    EXPECT_TRUE(second.core.Logged("All data successfully read ..."));
    EXPECT_EQ(boxes.Boxes.size(), 1u);  // only the first start asked its question
}

// A mirror that does not match the station leads to a complete read; the records the table
// already holds are not appended again.
TEST(RoadIncrementalRead, ForeignMirrorReadsCompletelyWithoutDuplicates) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 150, "2025-05-05 05:05");
    {
        ProgramRun first(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(first.ok);
    }
    // Spoil the mirror's copy of the newest record, then let the station record 3 more.
    std::string mirror = ReadAll(dir / "Mirror/KavraOrg.mem");
    mirror[257 + 38 * 149 + 5] ^= 0x11;
    WriteAll(dir / "Mirror/KavraOrg.mem", mirror);
    dir.Scenario("Kavra", 150, "2025-05-05 05:20");
    ProgramRun second(dir, dir.NewLibraryCopy());
    EXPECT_TRUE(second.core.Logged("Read Complete(Type1) To Buffer"));
    EXPECT_NE(ReadAll(dir / "Data/UpdtMsgs.log").find("No match in mirror file!"),
              std::string::npos);
    ExpectTableMatchesTruth(dir, table, 0);
    EXPECT_EQ(TableRecordCount(table), 153u);
    EXPECT_EQ(CountLines(ReadAll(dir / "Data/UpdtMsgs.log"), "Updated records"), 2);
}

// Within one run: the station records k more while the program waits (here across the end of
// the ring and into a new year); the next due read of the read cycle appends exactly those k.
TEST(RoadIncrementalRead, DueReadTakesOverTheNewRecords) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 2 * 208 - 3, "2025-12-31 23:40");  // newest record in slot 204
    SetNowForTests(46000.0);
    ProgramRun run(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(run.ok);
    run.core.LastReadTime = Now();
    ASSERT_EQ(TableRecordCount(table), 208u);

    // The same station seven records later (a second library image over its memory file).
    dir.Scenario("Kavra", 2 * 208 - 3, "2026-01-01 00:15");
    UsbLibrary later;
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), later));
    run.core.Usb.USBClose(run.core.UsbDeviceHandle, 0);
    run.core.Usb = later;
    run.core.UsbDeviceHandle = later.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);

    SetNowForTests(Now() + 1.5 / 1440);
    run.core.TimerCheckReadTimer();
    SetNowForTests(0);
    EXPECT_TRUE(run.core.Logged("Read Incremental Changes To Dynamic Buffer"));
    EXPECT_EQ(TableRecordCount(table), 208u + 7);
    ExpectTableMatchesTruth(dir, table, 7);
    EXPECT_NE(ReadAll(dir / "Data/UpdtMsgs.log").find("(7)"), std::string::npos);
    EXPECT_EQ(run.core.PanelLED, LedColor::Green);
}
