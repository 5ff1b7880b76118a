// A history table whose last DATE_TIME cannot be read (a garbled end after a crash or a bad
// sector): the newest readable record is still found, so the table is not taken for empty and
// the whole ring is not offered again; but with no valid record where the grid ends nothing can
// tell the garbled record from shifted ones, so nothing is appended until the check tool has
// repaired the table, and the records wait in the station.
#include <gtest/gtest.h>

#include <cmath>

#include "Unitdbf3.h"
#include "road_support.h"

using namespace roadtest;

namespace {
void RunProgram(ProgramDir& dir, bool stored = true) {
    RoadCore core(dir.Path());
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    ASSERT_EQ(core.Logged("All data successfully read ..."), stored);
}
}  // namespace

TEST(RoadGarbledTableEnd, WaitsForTheRepairAfterTheNewestReadableRecord) {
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

    // 50 minutes later: ten new records. They wait, and the table stays as it was.
    dir.Scenario("Kavra", 150, "2025-03-01 12:50");
    boxes.Boxes.clear();
    RunProgram(dir, false);
    EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
    EXPECT_TRUE(boxes.Shown("Die Datensätze der Datenbank-Datei " + table.string()));

    // The repair drops the garbled record; the next run stores the 12:00 record and the ten.
    bytes.erase(HistoryHeaderLength + 149 * HistoryRecordLength, HistoryRecordLength);
    bytes[4] = 149;
    WriteAll(table, bytes);
    RunProgram(dir);
    EXPECT_EQ(TableRecordCount(table), 150u + 10u);
    const std::string after = ReadAll(table);
    EXPECT_EQ(after.substr(12, HistoryHeaderLength + 149 * HistoryRecordLength - 12),
              bytes.substr(12, HistoryHeaderLength + 149 * HistoryRecordLength - 12))
        << "the stored records stay as they were";
}
