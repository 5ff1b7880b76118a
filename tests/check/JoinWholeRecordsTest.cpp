// The join copies every record of a source whole and byte for byte, reading where the table
// module places the records: also a source whose header count is 0 while records stand behind
// it (a crash between a new table's first records and its count), and a source whose first
// record flag became 0x00, whatever stands where the end marker belongs.
#include <gtest/gtest.h>

#include "check/TableJoin.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

std::vector<std::string> RecordsOf(const std::string& bytes, int count) {
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) records.push_back(RecordBytes(bytes, i));
    return records;
}

// The records of the joined table, as many as its header counts.
std::vector<std::string> JoinedRecords(const std::string& path) {
    const std::string bytes = ReadAll(path);
    TDBF joined;
    joined.Open(path);
    joined.Close();
    EXPECT_EQ(bytes.size(),
              static_cast<size_t>(kHeader + int64_t{joined.RecordCount} * kRecord + 1))
        << "the joined table is not header, counted records and end marker";
    return RecordsOf(bytes, static_cast<int>(joined.RecordCount));
}

// Another table joined behind the one under test: its records must follow whole too.
std::vector<std::string> MakeSecondTable(const std::string& path) {
    MakeTable(path, 5, [](int r, int f, double& v) { return DefaultValue(r + 100, f, v); });
    return RecordsOf(ReadAll(path), 5);
}

}  // namespace

TEST(JoinWholeRecords, CountZeroWithRecordsBehindIt) {
    TempFolder dir;
    const std::string a = dir / "crashed.dbf", b = dir / "later.dbf";
    MakeTable(a, 20);
    SetStoredCount(a, 0);
    const std::vector<std::string> madeA = RecordsOf(ReadAll(a), 20);
    const std::vector<std::string> madeB = MakeSecondTable(b);

    // The file list shows the records and the span the join takes.
    const TableSummary summary = GetFileSummary(a);
    EXPECT_EQ(summary.RecordCount, 20u);
    EXPECT_TRUE(summary.HasTimes);
    EXPECT_NEAR(summary.Earliest, RecordTime(0), 1e-6);
    EXPECT_NEAR(summary.Latest, RecordTime(19), 1e-6);
    const std::string line = FileSummaryLine("crashed.dbf", summary);
    EXPECT_EQ(line.find("--"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 10), "20 records") << line;

    const JoinResult r = Concatenate({a, b}, dir / "Concat.db$");
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.BehindCount, (std::vector<uint32_t>{20, 0}));
    std::vector<std::string> expected = madeA;
    expected.insert(expected.end(), madeB.begin(), madeB.end());
    EXPECT_EQ(JoinedRecords(dir / "Concat.db$"), expected);
}

// The first record's flag byte 0x00 and each kind of table end. Where the end marker belongs
// stands the marker, a blank, a 0x00, a torn record or nothing: the file's size proves no
// longer header in any of them, so the records lie where the header length puts them.
TEST(JoinWholeRecords, FirstFlagZeroWithEachKindOfEnd) {
    const struct {
        const char* name;
        std::string end;  // what replaces the end marker
    } cases[] = {
        {"end marker", "\x1A"},
        {"a blank", " "},
        {"a 0x00", std::string(1, '\0')},
        {"a torn record", std::string(60, '7')},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string a = dir / "flag0.dbf", b = dir / "later.dbf";
        MakeTable(a, 20);
        std::string bytes = ReadAll(a);
        bytes[kHeader] = '\0';
        ASSERT_EQ(bytes.back(), '\x1A');
        bytes.pop_back();
        bytes += c.end;
        WriteAll(a, bytes);
        const std::vector<std::string> madeA = RecordsOf(bytes, 20);
        const std::vector<std::string> madeB = MakeSecondTable(b);

        const JoinResult r = Concatenate({a, b}, dir / "Concat.db$");
        ASSERT_EQ(r.Status, JoinStatus::Joined);
        std::vector<std::string> expected = madeA;
        expected.insert(expected.end(), madeB.begin(), madeB.end());
        const std::vector<std::string> joined = JoinedRecords(dir / "Concat.db$");
        ASSERT_EQ(joined.size(), expected.size());
        int whole = 0;
        for (size_t i = 0; i < expected.size(); ++i) whole += joined[i] == expected[i];
        EXPECT_EQ(whole, 25) << "records copied whole of 25";
    }
}

// A record whose flag byte was overwritten by an end marker stays where it lies, as the repair
// reads it: stepping over that byte would move every record behind it one byte.
TEST(JoinWholeRecords, RecordFlagOverwrittenByAnEndMarkerKeepsItsPlace) {
    TempFolder dir;
    const std::string a = dir / "marked.dbf", b = dir / "later.dbf";
    MakeTable(a, 20);
    Patch(a, RecordOffset(5), "\x1A");
    const std::vector<std::string> madeA = RecordsOf(ReadAll(a), 20);
    const std::vector<std::string> madeB = MakeSecondTable(b);

    const JoinResult r = Concatenate({a, b}, dir / "Concat.db$");
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    std::vector<std::string> expected = madeA;
    expected.insert(expected.end(), madeB.begin(), madeB.end());
    EXPECT_EQ(JoinedRecords(dir / "Concat.db$"), expected);
    // Not a table to put in place before the repair has mended that record.
    EXPECT_EQ(FirstRecordOutOfTimeOrder(dir / "Concat.db$"), 6);
}
