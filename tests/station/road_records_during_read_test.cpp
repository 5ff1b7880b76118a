// A station that stores records while the program reads it completely: afterwards the mirror
// is the station's memory as it was at the end of the read, and every record is stored once.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

TEST(RoadRecordsDuringRead, MirrorIsTheStationAtTheEndOfACompleteRead) {
    struct Case {
        const char* model;
        int stored;
        int address;  // read request before whose answer the station stores
        int from, times;
    };
    // Kavra, full ring of 300 records: the oldest slot is 92 (address 257 + 38 * 92), read
    // once by the bounds search and once as the start of the ring; 0x40 is read with every
    // header; 0x100 starts the ring read of a ring that has not wrapped.
    const Case cases[] = {
        {"Kavra", 300, 257 + 38 * 92, 1, 2},  // twice while the ring is read
        {"Kavra", 300, 257 + 38 * 92, 1, 1},  // once, into the slot read first
        {"Kavra", 300, 0x40, 1, 2},           // before each header read
        {"Kavra", 300, 0, 2, 2},              // before the complete read's header read
        {"Kavra", 100, 0x100, 1, 2},          // a ring that has not wrapped
        {"Kavra", 100, 0x40, 1, 2},
        {"Velto", 4000, 0x40, 1, 2},
        {"Velto", 4000, 257 + 38 * (4000 - 3442), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.stored) + " at " +
                     std::to_string(c.address) + " " + std::to_string(c.from) + "/" +
                     std::to_string(c.times));
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario(c.model, c.stored, "2025-03-01 12:00",
                     "RecordOnReadOf=" + std::to_string(c.address) +
                         "\nRecordOnReadFrom=" + std::to_string(c.from) +
                         "\nRecordOnReadTimes=" + std::to_string(c.times) + "\n");
        const bool kavra = std::string(c.model) == "Kavra";
        RoadCore core(dir.Path());
        if (kavra) {
            core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
            core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        }
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        core.StartStationConnection();
        ASSERT_TRUE(core.Logged("All data successfully read ..."));
        EXPECT_EQ(
            FirstDifference(ReadAll(core.AppInfo.MirrorFile), ReadAll(dir / "StationEmulator.mem")),
            "");
        // Every record the station holds at the end, once, in order, and nothing else.
        std::string report;
        EXPECT_EQ(CheckHistory(core.AppInfo.DbfFile, dir / "StationEmulator.csv", 0, &report), 0)
            << report;
        // The next read starts after the newest record the station held at the end.
        const int pointer =
            static_cast<uint8_t>(ReadAll(dir / "StationEmulator.mem")[0xFF]) |
            (kavra ? 0 : static_cast<uint8_t>(ReadAll(dir / "StationEmulator.mem")[0xFD]) << 8);
        EXPECT_EQ((core.PreviousReadRecordPosition + 1) % core.RingRecordCount, pointer);
    }
}

// Records stored while an incremental read goes on lie ahead of the station's clock. The truth
// file keeps them, and every record before them, in its own year, also when the station is
// opened again (the next program start): it stays the oracle of the table.
TEST(RoadRecordsDuringRead, TruthKeepsItsYearsAfterRecordsStoredDuringAnIncrementalRead) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 176, "2025-03-01 12:00");
    { ProgramRun first(dir, dir.NewLibraryCopy()); }
    dir.Scenario("Kavra", 176, "2025-03-01 12:30",
                 "RecordOnReadOf=64\nRecordOnReadFrom=1\nRecordOnReadTimes=3\n");
    {
        ProgramRun second(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
    }
    std::string report;
    EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", 0, &report), 0) << report;
    const size_t stored = TableRecordCount(table);
    // Opened again at the same clock, without a new record: the same truth, in the same years.
    dir.Scenario("Kavra", 176, "2025-03-01 12:30");
    { ProgramRun third(dir, dir.NewLibraryCopy()); }
    int outsideTheYear = 0;
    for (const auto& row : TruthRows(dir / "StationEmulator.csv"))
        outsideTheYear += row.find(",2025-") == std::string::npos;
    EXPECT_EQ(outsideTheYear, 0);
    EXPECT_EQ(TableRecordCount(table), stored);
    EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", 0, &report), 0) << report;
}
