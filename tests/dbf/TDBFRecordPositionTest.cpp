// Record positioning: record 0's place is where the records begin in every table, also in one
// whose header counts no record while records stand behind it (what a crash leaves between a
// new table's first records and its count); other records only while the table counts them.
#include <gtest/gtest.h>

#include "DbfTestSupport.h"

using namespace dbftest;

class RecordPositionTest : public TableTest {};

TEST_F(RecordPositionTest, ReadingFromRecordZeroBeginsBehindTheHeaderWhateverTheCount) {
    const std::string path = Path("t.dbf");
    MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
    auto b = ReadBytes(path);
    SetLe32At(b, 4, 0);
    WriteBytes(path, b);

    TDBF t;
    t.Open(path);
    t.Close();
    ASSERT_GE(t.Reopen(0), 0);
    EXPECT_EQ(t.RecordCount, 0u);
    EXPECT_EQ(t.Position(), t.HeaderLength);
    EXPECT_EQ(t.RecordsBehindCount(), 3u);
    std::vector<char> buf(159, 0);
    std::vector<std::string> times;
    for (int j = 0; j < 3; ++j) {
        ASSERT_EQ(t.ReadNextDataRecord(buf.data()), 158);
        times.emplace_back(DbfTrim(t.FieldBytes(fiDATE_TIME, buf.data())));
    }
    EXPECT_EQ(times,
              (std::vector<std::string>{"45000.250000000", "45000.500000000", "45000.750000000"}));
    // No record but record 0 is placed while the table counts none, and a failed seek stays.
    EXPECT_FALSE(t.SeekRecord(1));
    EXPECT_FALSE(t.SeekRecord(-1));
    EXPECT_EQ(t.Position(), t.HeaderLength + 3 * 158);
    EXPECT_TRUE(t.SeekRecord(0));
    EXPECT_EQ(t.Position(), t.HeaderLength);
    t.Close();

    // A table just created: record 0's place is the 0x00 behind the terminator.
    const std::string empty = Path("empty.dbf");
    ASSERT_TRUE(CreateHistoryTable(empty));
    TDBF e;
    e.Open(empty);
    e.Close();
    ASSERT_GE(e.Reopen(0), 0);
    EXPECT_EQ(e.Position(), 961);
    EXPECT_LT(e.ReadNextDataRecord(buf.data()), 158);
    e.Close();
}
