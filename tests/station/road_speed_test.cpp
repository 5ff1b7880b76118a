// Figures of the road's speed (printed, not judged): a complete read of a full Velto ring with
// the protocol's pauses at 0; with ZEV_MEASURE=1 also a complete Kavra read in real time against
// the pauses the protocol prescribes, and a time-slice query on a 1,000,000-record table.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Unitdbf3.h"
#include "road_support.h"

using namespace roadtest;

namespace {
// The steady clock never jumps with the system time, so a clock correction during a run cannot
// distort a figure.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
// A connection start of core with the protocol's pauses scaled by scale, in seconds.
double TimedStart(RoadCore& core, const char* scale) {
    const char* before = std::getenv("ZEV_TIME_SCALE");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards before
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("ZEV_TIME_SCALE", scale, 1);
    auto began = std::chrono::steady_clock::now();
    core.StartStationConnection();
    const double took = Seconds(began);
    // A variable that was unset is removed again, not left behind as an empty one, so later tests
    // in this process see the environment they started with.
    if (before)
        setenv("ZEV_TIME_SCALE", saved.c_str(), 1);
    else
        unsetenv("ZEV_TIME_SCALE");
    return took;
}
// Only the exact value 1 counts. The null check comes first because a std::string must not be
// built from a null pointer.
bool Measuring() {
    return std::getenv("ZEV_MEASURE") && std::string(std::getenv("ZEV_MEASURE")) == "1";
}
}  // namespace

TEST(RoadSpeed, CompleteVeltoReadWithoutPauses) {
    BoxRecorder boxes;
    ProgramDir dir;
    // Twice the ring's 3442 records, so the ring has wrapped and the read below yields one full
    // ring, not 6884 records.
    dir.Scenario("Velto", 2 * 3442, "2025-08-01 00:00");
    RoadCore core(dir.Path());
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    const double took = TimedStart(core, "0");
    ASSERT_TRUE(core.Logged("All data successfully read ..."));
    EXPECT_EQ(TableRecordCount(dir / "Data/VeltoOrg.dbf"), 3442u);
    std::printf(
        "[ figure ] complete read of a full Velto ring (3442 records, table and mirror): %.2f s\n",
        took);
}

// An incremental read of a full Velto ring that brings an hour's records, the protocol's pauses
// at 0: the continue search dates the whole ring once per read.
TEST(RoadSpeed, IncrementalVeltoReadWithoutPauses) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Velto", 2 * 3442, "2025-08-01 00:00");
    {
        // With kavra false the run keeps RoadCore's default Velto paths, so the timed core below
        // finds this run's table and mirror.
        ProgramRun first(dir, dir.NewLibraryCopy(), false);
        ASSERT_TRUE(first.core.Logged("All data successfully read ..."));
    }
    // Same memory file, one hour later: at 5-minute records the new library copy adds 60 / 5 = 12.
    dir.Scenario("Velto", 2 * 3442, "2025-08-01 01:00");
    RoadCore core(dir.Path());
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    const double took = TimedStart(core, "0");
    ASSERT_TRUE(core.Logged("TryToReadIncremental"));
    // The 12 go behind the 3442 stored before, although the ring itself holds no more than 3442.
    EXPECT_EQ(TableRecordCount(dir / "Data/VeltoOrg.dbf"), 3442u + 12u);
    std::printf("[ figure ] incremental read of a full Velto ring (12 new records): %.3f s\n",
                took);
}

TEST(RoadSpeed, CompleteKavraReadInRealTime) {
    if (!Measuring()) GTEST_SKIP() << "set ZEV_MEASURE=1 to measure in real time";
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 2 * 208, "2025-08-01 00:00");
    RoadCore core(dir.Path());
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    // Reset right before the timed start, so that ProtocolPauseMs covers this start alone.
    core.ResetProtocolPauses();
    const double took = TimedStart(core, "1");
    ASSERT_TRUE(core.Logged("All data successfully read ..."));
    const double pauses = core.ProtocolPauseMs / 1000.0;
    // The percentage is the time beyond the pauses: 12 s against 10 s prints +20.0 %.
    std::printf(
        "[ figure ] complete Kavra read in real time: %.3f s; prescribed pauses %.3f s; %+.1f %%\n",
        took, pauses, 100.0 * (took - pauses) / pauses);
}

TEST(RoadSpeed, TimeSliceQueryOnAMillionRecords) {
    if (!Measuring()) GTEST_SKIP() << "set ZEV_MEASURE=1 to build the 158 MB table";
    ProgramDir dir;
    const fs::path table = dir / "Data/Big.dbf";
    fs::create_directories(table.parent_path());
    ASSERT_TRUE(CreateHistoryTable(table.string()));
    const int count = 1000000;
    {
        std::string head = ReadAll(table).substr(0, HistoryHeaderLength);
        // The header holds the count in bytes 4 to 7, lowest byte first: 1,000,000 = 0x0F4240
        // becomes 40 42 0F 00.
        for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        FILE* f = std::fopen(table.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(head.data(), 1, head.size(), f);
        std::string record(HistoryRecordLength, ' ');
        char text[32];
        for (int i = 0; i < count; ++i) {
            // One record every five minutes, as a day has 288 of them; the text is exactly 18
            // characters, padded on the left.
            std::snprintf(text, sizeof text, "%18.9f", 38400.0 + i / 288.0);
            // Byte 0 is the record flag and stays blank; the terminating zero of text is not
            // copied.
            std::memcpy(&record[1], text, 18);
            std::fwrite(record.data(), 1, record.size(), f);
        }
        std::fputc(0x1A, f);
        std::fclose(f);
    }
    RoadCore core(dir.Path());
    core.AppInfo.DbfFile = table.string();
    int first = 0, last = 0, found = 0;
    const int queries = 200;
    auto began = std::chrono::steady_clock::now();
    // The start moves 4999 records per query, and the last slice ends at record 199 * 4999 + 288 =
    // 995089, still inside the table.
    for (int q = 0; q < queries; ++q)
        found = core.FindArchiveRangeByTime(first, last, 38400.0 + (q * 4999) / 288.0,
                                            38400.0 + (q * 4999 + 288) / 288.0);
    const double each = Seconds(began) / queries;
    // A slice of one day includes both ends: 288 steps, 289 records.
    EXPECT_EQ(found, 289);
    std::printf("[ figure ] FindArchiveRangeByTime on %d records: %.3f ms per query\n", count,
                each * 1000.0);
    // Removed here because ProgramDir keeps its folder when ZEV_KEEP_TEST_FOLDERS is set.
    fs::remove(table);
}
