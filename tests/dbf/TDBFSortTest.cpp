// The block sort: block split, ordering, duplicate marking, values that do not convert, and
// stray end markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "DbfTestSupport.h"

using namespace dbftest;

TEST(SortBlocks, SplitKeepsEveryBlockBelow4000) {
    struct Case {
        int n;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {3999, {3999}},
        {4000, {2000, 2000}},
        {7999, {2666, 2666, 2667}},
        {10000, {3333, 3333, 3334}},
        {1000000, {}},  // only the invariants below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto blocks = TDBF::SplitSortBlocks(c.n);
        int next = 0;
        std::vector<int> sizes;
        for (const auto& b : blocks) {
            EXPECT_EQ(b.First, next);
            EXPECT_LT(b.End - b.First, 4000);
            EXPECT_GT(b.End, b.First);
            sizes.push_back(b.End - b.First);
            next = b.End;
        }
        EXPECT_EQ(next, c.n);
        if (!c.sizes.empty() || c.n == 0) {
            EXPECT_EQ(sizes, c.sizes);
        }
    }
}

class SortTest : public TableTest {
  protected:
    // Sorts a table of the given DATE_TIME values; returns the (record, key) pairs.
    std::vector<std::pair<int, double>> SortTimes(const std::vector<double>& times) {
        MakeTimeTable(Path("s.dbf"), times);
        return SortFile(Path("s.dbf"));
    }
    std::vector<std::pair<int, double>> SortFile(const std::string& path) {
        TDBF t;
        t.Sort(path, fiDATE_TIME);
        EXPECT_TRUE(t.SortKeys.empty());
        EXPECT_TRUE(t.SortBlocks.empty());
        EXPECT_EQ(t.Handle, -1);
        std::vector<std::pair<int, double>> out;
        for (const auto& e : t.SortedKeys) out.emplace_back(e.RecordIndex, e.Key);
        return out;
    }
};

TEST_F(SortTest, OrderedInputKeepsFileOrderWithoutMarks) {
    std::vector<double> times;
    for (int i = 0; i < 10000; ++i) times.push_back(40000 + i / 288.0);
    const auto sorted = SortTimes(times);
    ASSERT_EQ(sorted.size(), 10000u);
    for (int i = 0; i < 10000; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)].first, i);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SortTest, EqualKeysKeepTheFirstRecordInFileOrder) {
    // Equal keys inside one block, and a run that spans a block boundary (4000 records: two
    // blocks of 2000, records 1999 and 2000 share their key with record 5).
    std::vector<double> times;
    for (int i = 0; i < 4000; ++i) times.push_back(41000 + i);
    times[1999] = times[5];
    times[2000] = times[5];
    times[7] = times[3];
    times[8] = times[3];
    const auto sorted = SortTimes(times);
    ASSERT_EQ(sorted.size(), 4000u);
    auto at = [&](double key) {
        std::vector<int> records;
        for (const auto& [record, k] : sorted)
            if (k == key) records.push_back(record);
        return records;
    };
    EXPECT_EQ(at(times[3]), (std::vector<int>{3, -1, -1}));
    EXPECT_EQ(at(times[5]), (std::vector<int>{5, -1, -1}));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
    EXPECT_EQ(
        std::count_if(sorted.begin(), sorted.end(), [](const auto& e) { return e.first == -1; }),
        4);
}

// Shuffled keys with many repeats over three blocks: the merge gives exactly the stable order,
// the first record of every run of equal keys keeps its number, and no message is shown.
TEST_F(SortTest, ShuffledKeysMergeToTheStableOrder) {
    const int n = 7999;
    std::vector<double> times;
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        times.push_back(40000 + static_cast<int>((seed >> 8) % 3000) / 96.0);
    }
    std::vector<std::pair<int, double>> expected;
    for (int i = 0; i < n; ++i) expected.emplace_back(i, times[static_cast<size_t>(i)]);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = expected.size() - 1; i > 0; --i)
        if (expected[i].second == expected[i - 1].second) expected[i].first = -1;

    const auto sorted = SortTimes(times);
    ASSERT_EQ(sorted.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(sorted[i].first, expected[i].first) << i;
        // Keys as the table holds them: rounded to the field's nine decimals.
        ASSERT_NEAR(sorted[i].second, expected[i].second, 1e-9) << i;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(SortTest, SmallestKeyInTheLastBlockComesFirst) {
    std::vector<double> times;
    for (int i = 0; i < 10000; ++i) times.push_back(42000 + i);
    times[9999] = 30000;
    const auto sorted = SortTimes(times);
    ASSERT_EQ(sorted.size(), 10000u);
    EXPECT_EQ(sorted[0].first, 9999);
    EXPECT_EQ(sorted[1].first, 0);
    EXPECT_EQ(sorted[9999].first, 9998);
}

// A record whose key is not a number gets no neighbour's key: it is kept, first, unmarked,
// and the record after it is not taken for its duplicate.
TEST_F(SortTest, KeyThatDoesNotConvertBorrowsNothing) {
    MakeTimeTable(Path("s.dbf"), {45000.5, 45000.25, 45000.75});
    auto b = ReadBytes(Path("s.dbf"));
    std::memcpy(&b[961 + 158 + 1], "      45000.2x5000", 18);  // record 1's DATE_TIME
    WriteBytes(Path("s.dbf"), b);
    TDBF t;
    t.Sort(Path("s.dbf"), fiDATE_TIME);
    ASSERT_EQ(t.SortedKeys.size(), 3u);
    EXPECT_EQ(t.SortedKeys[0].RecordIndex, 1);
    EXPECT_FALSE(t.SortedKeys[0].KeyValid);
    EXPECT_EQ(t.SortedKeys[1].RecordIndex, 0);
    EXPECT_EQ(t.SortedKeys[2].RecordIndex, 2);
    EXPECT_TRUE(t.SortedKeys[1].KeyValid);
}

// Stray end markers do not shift the records the sort points to: every entry's position
// holds the record whose key it carries.
TEST_F(SortTest, StrayMarkersDoNotShiftRecordPositions) {
    MakeTimeTable(Path("s.dbf"), {45000.75, 45000.25, 45000.5});
    auto b = ReadBytes(Path("s.dbf"));
    b.insert(b.begin() + 961 + 158, 0x1A);
    WriteBytes(Path("s.dbf"), b);
    TDBF t;
    t.Sort(Path("s.dbf"), fiDATE_TIME);
    ASSERT_EQ(t.SortedKeys.size(), 3u);
    EXPECT_EQ(t.SortedKeys[0].RecordIndex, 1);
    ASSERT_GE(t.Reopen(0), 3);
    std::vector<char> buf(159);
    for (const auto& e : t.SortedKeys) {
        ASSERT_TRUE(t.SeekFilePosition(e.FilePosition));
        ASSERT_EQ(t.ReadNextRecord(buf.data()), 158);
        double key = 0;
        ASSERT_TRUE(DbfTextToNumber(t.FieldBytes(fiDATE_TIME, buf.data()), key));
        EXPECT_EQ(key, e.Key);
    }
    t.Close();
}

TEST_F(SortTest, EmptyOrUnreadableTableGivesNoEntries) {
    CreateHistoryTable(Path("e.dbf"));
    EXPECT_TRUE(SortFile(Path("e.dbf")).empty());
    EXPECT_TRUE(SortFile(Path("missing.dbf")).empty());
    TDBF t;
    t.Sort(Path("e.dbf"), 40);  // no such field
    EXPECT_TRUE(t.SortedKeys.empty());
}
