// Damage that once made the repair drop good records or never end: a count that lags while a
// record is overwritten by end markers and NULs, a repair or a join whose result holds no
// record, and a table path that names a folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "check/RecordScanner.h"
#include "check/TableCheck.h"
#include "check/TableJoin.h"
#include "check/TableRepair.h"
#include "check/TextFill.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

struct RepairRun {
    explicit RepairRun(const std::string& path)
        : check(GermanTexts_(), events), repair(check, events) {
        check.DbfFileName = path;
        check.Run();
        flagsBefore = check.CheckFlags;
        resultBefore = check.Result;
        if (check.Result == TCheckResult::Repairable) repair.ButtonRepairClick();
    }
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check;
    TTableRepair repair;
    std::array<uint8_t, 6> flagsBefore{};
    TCheckResult resultBefore = TCheckResult::NotRun;
};

// The records the file holds at their regular places.
std::vector<std::string> Records(const std::string& path) {
    const std::string bytes = ReadAll(path);
    std::vector<std::string> records;
    for (int64_t at = kHeader; at + kRecord <= static_cast<int64_t>(bytes.size()); at += kRecord)
        records.push_back(bytes.substr(static_cast<size_t>(at), static_cast<size_t>(kRecord)));
    return records;
}

}  // namespace

// A crash before the count was written leaves it at 1; one record is overwritten by a run of
// end markers (and NULs). Every other record lies at its place and must survive the repair.
TEST(RepairKeepsRecords, OverwrittenRecordBehindALaggingCount) {
    struct Case {
        const char* name;
        std::string run;
        size_t kept;  // a record whose time survives the markers is mended and kept
    };
    const std::vector<Case> cases = {
        {"33 markers and NULs", std::string(33, '\x1A') + std::string(kRecord - 33, '\0'), 29},
        {"a whole record of markers", std::string(kRecord, '\x1A'), 29},
        {"a few markers", std::string(3, '\x1A'), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 30);
        const auto made = Records(path);
        SetStoredCount(path, 1);
        Patch(path, RecordOffset(5), c.run);
        RepairRun run(path);
        // The damage is seen, whatever the header's count says.
        EXPECT_NE(run.flagsBefore[3], 0);
        if (run.resultBefore != TCheckResult::Repairable) {
            // Not offered: the table stays as it is.
            EXPECT_FALSE(run.check.ButtonRepairEnabled);
            continue;
        }
        EXPECT_TRUE(run.repair.Replaced);
        EXPECT_EQ(run.check.AllFlags(), 0);
        const auto result = Records(path);
        for (int r = 0; r < 30; ++r) {
            if (r == 5) continue;
            EXPECT_NE(std::find(result.begin(), result.end(), made[static_cast<size_t>(r)]),
                      result.end())
                << "record " << r << " was lost";
        }
        EXPECT_EQ(result.size(), c.kept);
        if (c.kept == 29) {
            // What it leaves out is said before the table is replaced.
            const std::string dropped = FillText(GermanTexts_().msgRecordsDropped, {"1"});
            bool told = false;
            for (const auto& b : run.boxes.boxes)
                if (b.text.find(dropped) != std::string::npos) told = true;
            EXPECT_TRUE(told);
        }
    }
}

// The scanner keeps to the regular places when a run of markers covers a record start, and
// still steps over markers that were inserted between records.
TEST(RepairKeepsRecords, ScannerTellsInsertedFromOverwrittenMarkers) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        std::vector<int64_t> positions;  // where the records after the damage are read
    };
    const auto at = [](int r, int shift) { return RecordOffset(r) + shift; };
    const std::vector<Case> cases = {
        {"overwritten by markers",
         [](const std::string& p) { Patch(p, RecordOffset(2), std::string(20, '\x1A')); },
         {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0)}},
        {"three markers inserted",
         [](const std::string& p) { Insert(p, RecordOffset(2), std::string(3, '\x1A')); },
         {at(0, 0), at(1, 0), at(2, 3), at(3, 3), at(4, 3), at(5, 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "t.dbf";
        MakeTable(path, 6);
        c.damage(path);
        TRecordScanner scanner;
        ASSERT_TRUE(scanner.Open(path));
        std::vector<char> record;
        int64_t position = 0;
        std::vector<int64_t> positions;
        while (scanner.Next(record, position)) positions.push_back(position);
        EXPECT_EQ(positions, c.positions);
    }
}

// A repair whose result holds no record, and a join of empty tables, give the table the
// creator makes: 962 bytes that the check finds sound, so a second repair is never needed.
TEST(RepairKeepsRecords, EmptyResultIsTheCreatorsTable) {
    TempFolder dir;
    const std::string empty = dir / "empty.dbf";
    ASSERT_TRUE(CreateHistoryTable(empty));
    const std::string created = ReadAll(empty);
    ASSERT_EQ(created.size(), 962u);

    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 1);
    Patch(path, RecordOffset(0) + FieldOffset(fiDATE_TIME), std::string(18, '0'));
    Patch(path, RecordOffset(0) + FieldOffset(fiDATE_TIME) + 17, "1");  // time 1: initialisation
    RepairRun run(path);
    ASSERT_EQ(run.resultBefore, TCheckResult::Repairable);
    EXPECT_TRUE(run.repair.Replaced);
    EXPECT_EQ(ReadAll(path).size(), 962u);
    EXPECT_EQ(ReadAll(path).substr(32), created.substr(32));  // all but the header's date
    EXPECT_EQ(run.check.AllFlags(), 0);

    // The module's writer leaves an empty table as the creator made it.
    TDBF t;
    t.ReadStructure(empty);
    ASSERT_GE(t.OpenAppend(), 0);
    EXPECT_TRUE(t.WriteRecordCount());
    EXPECT_TRUE(t.WriteEofMarker());
    t.Close();
    EXPECT_EQ(ReadAll(empty), created);
}

TEST(RepairKeepsRecords, JoinOfEmptyTablesIsSound) {
    TempFolder dir;
    const std::string a = dir / "a.dbf", b = dir / "b.dbf", joined = dir / "Concat.db$";
    ASSERT_TRUE(CreateHistoryTable(a));
    ASSERT_TRUE(CreateHistoryTable(b));
    EXPECT_EQ(Concatenate({a, b}, joined).Status, JoinStatus::Joined);
    EXPECT_EQ(ReadAll(joined).size(), 962u);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = joined;
    check.Run();
    EXPECT_EQ(check.AllFlags(), 0);
}

// A folder is no table: it is reported as missing.
TEST(RepairKeepsRecords, FolderAsTablePathIsMissing) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    fs::create_directories(path);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    EXPECT_EQ(check.CheckFlags, (std::array<uint8_t, 6>{0x80, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(check.FileFound);
    EXPECT_TRUE(boxes.Shown(path + " existiert nicht!"));
    EXPECT_TRUE(events.Has("!!!!! Datei nicht gefunden!"));
}

// Field decimals that differ are a repairable definition: the repair writes the standard
// layout, and a value appended afterwards keeps its decimal.
TEST(RepairKeepsRecords, DifferentDecimalsAreRepaired) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, 32 * 2 + 17, "\x02");  // CHN0_DEG N(5,2)
    RepairRun run(path);
    EXPECT_EQ(run.flagsBefore, (std::array<uint8_t, 6>{0, 0, 0x01, 0, 0, 0}));
    EXPECT_TRUE(run.repair.Replaced);
    EXPECT_EQ(run.check.AllFlags(), 0);
    TDBF t;
    t.ReadStructure(path);
    ASSERT_EQ(t.Fields.size(), static_cast<size_t>(HistoryFieldCount));
    EXPECT_EQ(t.Fields[fiCHN0_DEG].Decimals, 1);
    ASSERT_GE(t.OpenAppend(), 0);
    t.BlankRecordText();
    t.SetFieldValue(fiDATE_TIME, RecordTime(10));
    t.SetFieldValue(fiCHN0_DEG, -12.5);
    ASSERT_TRUE(t.AppendRecord(true));
    TDBF r;
    r.ReadStructure(path);
    ASSERT_GE(r.Reopen(3), 0);
    ASSERT_TRUE(r.ReadRecord(3));
    EXPECT_EQ(std::string(r.ReadBuffer.data() + FieldOffset(fiCHN0_DEG), 5), "-12.5");
}

// The records a repair must keep: at their places, nothing to mend, a time after the
// initialisation date. Shifted, mended and overwritten ones are not among them.
TEST(RepairKeepsRecords, SoundRecordsAreTheOnesAtTheirPlaces) {
    TempFolder dir;
    const std::string path = dir / "t.dbf";
    MakeTable(path, 8);
    Patch(path, RecordOffset(1), "#");                           // flag to mend
    Patch(path, RecordOffset(2) + 30, "\x01");                   // a byte to mend
    Patch(path, RecordOffset(3), std::string(kRecord, '\x1A'));  // overwritten
    Insert(path, RecordOffset(6), "\x1A");                       // shifts 6 and 7
    SetStoredCount(path, 1);
    std::vector<int64_t> indexes;
    for (const auto& r : SoundRecords(path)) indexes.push_back(r.Index);
    EXPECT_EQ(indexes, (std::vector<int64_t>{0, 4, 5}));
}
