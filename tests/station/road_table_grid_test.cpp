// The history table in states the writer did not leave it in: stray bytes behind its end
// marker, records shifted inside it, an empty file, a damaged header, other field decimals.
// Every station record is stored once, on the record grid, or the table is left as it is with
// one message per run that names the check tool, and the records wait in the station.
#include <gtest/gtest.h>

#include "Unitdbf3.h"
#include "road_table_support.h"

using namespace roadtest;

// Stray bytes behind the end marker, then reads at restarts and in the read cycle: every
// station record once, in order, on the grid, and the file ends with the marker.
TEST(RoadTableGrid, StrayBytesBehindTheEndMarkerAreWrittenOver) {
    for (const std::string& stray : {std::string("\r\n\x1A"), std::string(500, ' ')}) {
        SCOPED_TRACE(stray.size());
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        ASSERT_EQ(TableRecordCount(table), 150u);
        const std::string stored = ReadAll(table);
        WriteAll(table, stored + stray);
        GridRun second(dir, "2025-03-01 12:20");
        ASSERT_TRUE(second.ok);
        EXPECT_EQ(TableRecordCount(table), 154u);
        ExpectTableIsTheTruth(dir, table, 0);
        second.DueRead(dir, "2025-03-01 12:40");
        EXPECT_EQ(TableRecordCount(table), 158u);
        ExpectTableIsTheTruth(dir, table, 0);
        {
            GridRun third(dir, "2025-03-01 13:00");
            ASSERT_TRUE(third.ok);
        }
        ExpectTableIsTheTruth(dir, table, 0);
        const size_t records = stored.size() - 1 - 12;  // behind the count, before the marker
        EXPECT_EQ(ReadAll(table).substr(12, records), stored.substr(12, records))
            << "the stored records stay as they were";
        size_t outside = 0;
        bool ascending = false;
        if (OutsideReader(table, outside, ascending)) {
            EXPECT_EQ(outside, 162u);
            EXPECT_TRUE(ascending);
        }
        EXPECT_EQ(BoxesNaming(boxes, "Zev_Check"), 0);
    }
}

// Records shifted inside the table: nothing is appended, one message per run names the table
// and the check tool, and the records wait in the station (the mirror is not written).
TEST(RoadTableGrid, ShiftedRecordsWaitInTheStation) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    ASSERT_TRUE(FirstRun(dir));
    std::string bytes = ReadAll(table);
    bytes.insert(HistoryHeaderLength + 100 * HistoryRecordLength + 30, "xyz");
    WriteAll(table, bytes);
    const std::string mirror = ReadAll(dir / "Mirror/KavraOrg.mem");
    boxes.Boxes.clear();

    GridRun second(dir, "2025-03-01 12:20");
    second.DueRead(dir, "2025-03-01 12:40");
    second.DueRead(dir, "2025-03-01 13:00");
    EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
    EXPECT_EQ(FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), mirror), "");
    EXPECT_EQ(
        BoxesStarting(boxes, "Die Datensätze der Datenbank-Datei " + second.core.AppInfo.DbfFile),
        1);
    EXPECT_EQ(BoxesNaming(boxes, kCheckTool), 1);
    // What the check tool will show: the file size that does not fit the count.
    EXPECT_EQ(BoxesNaming(boxes, " Die Datei ist 3 Bytes länger als ihre 150 Datensätze."), 1);
    EXPECT_EQ(BoxesNaming(boxes, "Prüfung 2: die Dateigröße"), 1);
    EXPECT_TRUE(second.core.Logged("Records update not complete!"));

    // Repaired (here: the stray bytes taken out again), the next run stores the waiting records.
    bytes.erase(HistoryHeaderLength + 100 * HistoryRecordLength + 30, 3);
    WriteAll(table, bytes);
    GridRun third(dir, "2025-03-01 13:00");
    ExpectTableIsTheTruth(dir, table, 0);
}

// An empty file is created again and takes the station's records as at the first start; a
// damaged header is left as it is, with one message per run that says the check tool repairs it.
TEST(RoadTableGrid, EmptyTableIsCreatedAgainDamagedHeaderIsLeftAlone) {
    {
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        WriteAll(table, "");
        boxes.Boxes.clear();
        GridRun second(dir, "2025-03-01 12:20");
        second.DueRead(dir, "2025-03-01 12:40");
        ExpectTableIsTheTruth(dir, table, 0);
        EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front().text;
    }
    {
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        std::string bytes = ReadAll(table);
        bytes[0] = 0x30;  // no dBase III version byte
        WriteAll(table, bytes);
        boxes.Boxes.clear();
        GridRun second(dir, "2025-03-01 12:20");
        for (int tick = 0; tick < 3; ++tick) second.DueRead(dir, "2025-03-01 12:40");
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
        EXPECT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(BoxesStarting(boxes, "Der Dateikopf der Datenbank-Datei " +
                                           second.core.AppInfo.DbfFile + " ist beschädigt"),
                  1);
        EXPECT_EQ(BoxesNaming(boxes, kCheckTool), 1);
        // The next run says it once again.
        GridRun third(dir, "2025-03-01 13:00");
        EXPECT_EQ(BoxesNaming(boxes, kCheckTool), 2);
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
    }
}

// A table whose fields have other decimals (or widths) than the history layout would get
// values it cannot hold: it is refused as a table with another field count is.
TEST(RoadTableGrid, OtherFieldDecimalsAreRefused) {
    struct Case {
        const char* what;
        size_t at;  // descriptor byte changed
        char value;
    };
    const Case cases[] = {
        {"CHN0_DEG with 2 decimals", 32 * 2 + 17, 2},
        {"RAIN_SUM with 0 decimals", 32 * 28 + 17, 0},
        {"FORECAST as a text field", 32 * 22 + 11, 'C'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        std::string bytes = ReadAll(table);
        bytes[c.at] = c.value;
        WriteAll(table, bytes);
        boxes.Boxes.clear();
        GridRun second(dir, "2025-03-01 12:20");
        second.DueRead(dir, "2025-03-01 12:40");
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
        EXPECT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(BoxesStarting(boxes, "Die Datenbank-Datei " + second.core.AppInfo.DbfFile +
                                           " hat nicht den Aufbau der Datenbank"),
                  1);
    }
}
