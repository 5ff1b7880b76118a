// A history table whose last DATE_TIME cannot be read (a garbled end after a crash or a bad
// sector): the next read goes on after the newest readable record instead of taking the table
// for empty and appending the whole ring again.
#include <gtest/gtest.h>

#include <cmath>

#include "Unitdbf3.h"
#include "road_support.h"

using namespace roadtest;

namespace {
void RunProgram(ProgramDir& dir) {
    RoadCore core(dir.Path());
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    ASSERT_TRUE(core.Logged("All data successfully read ..."));
}
}  // namespace

TEST(RoadGarbledTableEnd, GoesOnAfterTheNewestReadableRecord) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 150, "2025-03-01 12:00");
    RunProgram(dir);
    ASSERT_EQ(TableRecordCount(table), 150u);

    // The last record's DATE_TIME becomes unreadable.
    std::string bytes = ReadAll(table);
    bytes.replace(HistoryHeaderLength + 149 * HistoryRecordLength + 1, 18, std::string(18, 'x'));
    WriteAll(table, bytes);
    {
        RoadCore probe(dir.Path());
        probe.AppInfo.DbfFile = table.string();
        // 11:55, the record before the garbled one.
        TDateTime expected = 0;
        ASSERT_TRUE(TryEncodeDate(2025, 3, 1, expected));
        expected += EncodeTime(11, 55, 0, 0);
        EXPECT_NEAR(probe.GetLastArchiveRecordTime(), expected, 1e-6);
    }

    // 50 minutes later: ten new records. Only the garbled 12:00 record is taken again.
    dir.Scenario("Kavra", 150, "2025-03-01 12:50");
    RunProgram(dir);
    EXPECT_EQ(TableRecordCount(table), 150u + 1u + 10u);
    const std::string after = ReadAll(table);
    EXPECT_EQ(after.substr(0, HistoryHeaderLength + 149 * HistoryRecordLength).substr(12),
              bytes.substr(12, HistoryHeaderLength + 149 * HistoryRecordLength - 12))
        << "the stored records stay as they were";
}
