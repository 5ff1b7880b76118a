// Tables other writers made: GDAL's ogr2ogr (every empty number as asterisks, here sorted newest
// first) and python3-dbf (a record marked deleted), as the tools wrote them (tests/fixtures);
// a first record whose flag became 0x00. The check finds what there is, the repair mends it
// and keeps every stored byte that can stay, the table view and the join read the records
// where they lie.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "check/TableCheck.h"
#include "check/TableGrid.h"
#include "check/TableJoin.h"
#include "check/TableRepair.h"
#include "check/TextFill.h"
#include "check_fixture.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(ZEV_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// A copy of a fixture in the test's folder.
std::string CopyOf(const TempFolder& dir, const std::string& fixture, const std::string& name) {
    const std::string path = dir / name;
    WriteAll(path, ReadAll(Fixture(fixture)));
    return path;
}

std::vector<std::string> RecordsOfFile(const std::string& path, size_t count) {
    const std::string bytes = ReadAll(path);
    std::vector<std::string> records;
    for (size_t i = 0; i < count; ++i) records.push_back(RecordBytes(bytes, static_cast<int>(i)));
    return records;
}

struct CheckAndRepair {
    explicit CheckAndRepair(const std::string& path) : check(GermanTexts_(), events) {
        check.DbfFileName = path;
        check.Run();
        before = check.CheckFlags;
        offered = check.ButtonRepairEnabled;
        TTableRepair repair(check, events);
        repair.ButtonRepairClick();
        replaced = repair.Replaced;
        rebuild = repair.Rebuild;
    }
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check;
    std::array<uint8_t, 6> before{};
    bool offered = false;
    bool replaced = false;
    TRebuildResult rebuild;
};

}  // namespace

// Sorted newest first by ogr2ogr, whose empty numbers are asterisks: the check names only the
// order (no disallowed bytes, no values that are no numbers), the repair sorts the records and
// keeps each one byte for byte, asterisks included; the appender then takes the table, and the
// table view shows those fields empty.
TEST(OtherWritersTables, Ogr2ogrTableSortedNewestFirstIsRepairedWithItsBytes) {
    TempFolder dir;
    const std::string path = CopyOf(dir, "Ogr2ogrNewestFirst.dbf", "VeltoOrg.dbf");
    std::vector<std::string> made = RecordsOfFile(path, 4);
    ASSERT_NE(made[0].find("*****"), std::string::npos) << "the fixture holds asterisks";

    CheckAndRepair run(path);
    EXPECT_EQ(run.before[3], 0) << "asterisks are no disallowed bytes";
    EXPECT_EQ(run.before[4], 0) << "asterisks are a blank, not a value that is no number";
    EXPECT_EQ(run.before[5], 0x01) << "the order is the finding";
    EXPECT_TRUE(run.offered);
    EXPECT_TRUE(run.replaced);
    EXPECT_EQ(run.check.AllFlags(), 0);
    std::reverse(made.begin(), made.end());
    EXPECT_EQ(RecordsOfFile(path, 4), made) << "sorted, every byte kept";

    TDBF t;
    t.ReadStructure(path);
    ASSERT_GE(t.OpenAppend(), 0);
    EXPECT_EQ(t.RecordCount, 4u);
    t.Close();
    ASSERT_GE(t.Open(path), 0);
    ASSERT_TRUE(t.ReadRecord(0));
    double value = 0;
    EXPECT_FALSE(t.GetFieldNumber(fiCHN2_DEG, value));
    EXPECT_EQ(t.GetFieldValue(fiCHN2_DEG), "");
    EXPECT_TRUE(t.GetFieldNumber(fiCHN1_DEG, value));
    EXPECT_DOUBLE_EQ(value, -3.5);
    t.Close();

    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(path));
    EXPECT_EQ(grid.Cell(1 + fiCHN2_DEG, 1), "");
    EXPECT_EQ(grid.Cell(1 + fiCHN0_RF, 1), "50");
}

// A record python3-dbf marked deleted: the check names its flag, the repair leaves it out and
// says so, the other records stay as they were; the join copies it with its flag.
TEST(OtherWritersTables, DeletedRecordStaysDeleted) {
    TempFolder dir;
    const std::string path = CopyOf(dir, "Python3DbfDeleted.dbf", "VeltoOrg.dbf");
    const std::vector<std::string> made = RecordsOfFile(path, 4);
    ASSERT_EQ(made[1][0], '*');

    // The join first, on a copy: byte for byte, the flag included.
    const std::string second = dir / "second.dbf";
    MakeTable(second, 2);
    const JoinResult joined = Concatenate({path, second}, dir / "Concat.db$");
    ASSERT_EQ(joined.Status, JoinStatus::Joined);
    EXPECT_EQ(RecordsOfFile(dir / "Concat.db$", 4), made);

    CheckAndRepair run(path);
    EXPECT_EQ(run.before[3] & 0x02, 0x02) << "the flag is named";
    EXPECT_TRUE(run.replaced);
    EXPECT_EQ(run.check.AllFlags(), 0);
    EXPECT_EQ(run.rebuild.RecordsDeleted, 1);
    EXPECT_TRUE(run.events.Has(FillText(GermanTexts_().msgRecordsDeleted, {"1"})));
    EXPECT_EQ(RecordsOfFile(path, 3), (std::vector<std::string>{made[0], made[2], made[3]}));
    TDBF t;
    t.ReadStructure(path);
    EXPECT_EQ(t.RecordCount, 3u);
}

// A first record whose flag byte became 0x00: the join copies every record from where it lies,
// as the table view and the repair read it, not one byte on.
TEST(OtherWritersTables, JoinReadsAFirstRecordWithFlagZeroWhereItLies) {
    TempFolder dir;
    const std::string a = dir / "a.dbf", b = dir / "b.dbf";
    MakeTable(a, 20);
    Patch(a, RecordOffset(0), std::string(1, '\0'));
    MakeTable(b, 3, [](int r, int f, double& v) { return DefaultValue(r + 100, f, v); });
    const std::vector<std::string> madeA = RecordsOfFile(a, 20);
    const std::vector<std::string> madeB = RecordsOfFile(b, 3);

    const JoinResult r = Concatenate({a, b}, dir / "Concat.db$");
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.RecordsWritten, 23u);
    std::vector<std::string> expected = madeA;
    expected.insert(expected.end(), madeB.begin(), madeB.end());
    EXPECT_EQ(RecordsOfFile(dir / "Concat.db$", 23), expected);

    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(a));
    EXPECT_EQ(grid.RowCount(), 21);
    EXPECT_EQ(
        grid.Cell(1 + fiCHN0_DEG, 1),
        DbfFormatFloat("##0.0", 10.5 + static_cast<int>(fiCHN0_DEG), LocaleDecimalSeparator()));
}

// A record behind a lagging count whose DATE_TIME is blank: the join names it as the first one
// it leaves out, not only the records behind it.
TEST(OtherWritersTables, JoinNamesTheRecordWithABlankDate) {
    TempFolder dir;
    const std::string a = dir / "a.dbf";
    MakeTable(a, 10);
    SetStoredCount(a, 7);
    Patch(a, RecordOffset(7) + FieldOffset(fiDATE_TIME), std::string(18, ' '));
    const JoinResult r = Concatenate({a}, dir / "Concat.db$");
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.RecordsWritten, 7u);
    ASSERT_EQ(r.LeftOut.size(), 1u);
    EXPECT_EQ(r.LeftOut[0].Records, 3u);
    EXPECT_EQ(r.LeftOut[0].FirstRecord, 8u);
    EXPECT_EQ(r.LeftOut[0].Reason, LeftOutReason::BlankDate);
    EXPECT_NE(LeftOutSummary({a}, r).find("a.dbf: 3 from record 8 on, record 8 without a date"),
              std::string::npos)
        << LeftOutSummary({a}, r);
    EnsureTestApplication();
    const auto shown = MakeMessageBox(
        {"Concatenate finished - check the result using the repair tool" + LeftOutSummary({a}, r),
         "", MsgIcon::Warning});
    shown->show();
    EXPECT_TRUE(shown->grab().save(ScreenPath("zev_check_join_blank_date_box.png")));
}

// The join's file list shows record times with the date separator of the table view.
TEST(OtherWritersTables, JoinListDatesUseTheTableViewsSeparator) {
    TempFolder dir;
    const std::string a = dir / "VeltoOrg.dbf";
    MakeTable(a, 3);
    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(a));
    const std::string viewed = grid.Cell(1, 1);  // dd?mm?yyyy hh?nn
    ASSERT_GE(viewed.size(), 16u);
    const char date = viewed[2], time = viewed[13];
    const std::string line = FileSummaryLine("VeltoOrg.dbf", GetFileSummary(a));
    EXPECT_EQ(line.substr(22, 14), viewed.substr(0, 6) + viewed.substr(8, 8)) << line;
    EXPECT_EQ(line.substr(38, 14), viewed.substr(0, 6) + viewed.substr(8, 8).replace(7, 1, "2"))
        << line;
    const std::string none = FileSummaryLine("empty.dbf", TableSummary{});
    EXPECT_EQ(none.substr(22, 14), std::string("--") + date + "--" + date + "-- --" + time + "--");
}
