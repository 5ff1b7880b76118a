// The column order of the history grid: moves, the inverse array, and section TableIndex.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "ViewsTestSupport.h"
#include "main/views/TableColumnOrder.h"

namespace {

// The tests start from the logical order, in which each grid position holds the column of the same
// number, and apply moves or changes to it. An order array gives the column at each grid position,
// and BuildColumnIndex turns it round to give the position of each column. The file tests store
// such an order in an ini file and read it back, and a damaged section has to come back as the
// logical order.
std::vector<int> Identity() {
    std::vector<int> v(kRecordGridColumns);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(TableColumnOrder, MovesCloseUpTheOtherColumnsAndKeepTheInverse) {
    struct Case {
        int from, to;
        std::vector<int> head;  // the first entries afterwards
    } cases[] = {
        {5, 2, {0, 1, 5, 2, 3, 4, 6}},
        {2, 5, {0, 1, 3, 4, 5, 2, 6}},
        {28, 27, {0, 1, 2}},
        {3, 28, {0, 1, 2, 4}},
    };
    // Only the first entries are compared; the permutation check and the inverse loop cover the
    // rest. For 5 to 2, column 5 is taken out and put in at position 2, so columns 2, 3 and 4 each
    // go one place to the right.
    for (const Case& c : cases) {
        std::vector<int> order = Identity(), position(kRecordGridColumns);
        ASSERT_TRUE(MoveColumn(order.data(), c.from, c.to)) << c.from << "->" << c.to;
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + c.head.size()), c.head);
        EXPECT_TRUE(IsUsableColumnOrder(order.data()));
        BuildColumnIndex(order.data(), position.data(), kRecordGridColumns);
        for (int g = 0; g < kRecordGridColumns; ++g) EXPECT_EQ(position[order[g]], g);
    }
    std::vector<int> order = Identity();
    MoveColumn(order.data(), 5, 2);
    std::vector<int> position(kRecordGridColumns);
    BuildColumnIndex(order.data(), position.data(), kRecordGridColumns);
    EXPECT_EQ(position[5], 2);
}

TEST(TableColumnOrder, NoOpAndFixedColumnMovesChangeNothing) {
    // Positions 0 and 1 can neither be moved (0 to 5, 1 to 0) nor be a target (5 to 1). Position
    // 29 and position -1 lie outside 0 to 28.
    for (auto [from, to] : {std::pair{4, 4}, {0, 5}, {5, 1}, {1, 0}, {2, 29}, {-1, 3}}) {
        std::vector<int> order = Identity();
        EXPECT_FALSE(MoveColumn(order.data(), from, to)) << from << "->" << to;
        EXPECT_EQ(order, Identity());
    }
}

TEST(TableColumnOrder, UsableOrdersArePermutationsWithDateAndTimeInPlace) {
    EXPECT_TRUE(IsUsableColumnOrder(Identity().data()));
    auto changed = [](int g, int v) {
        std::vector<int> o = Identity();
        o[g] = v;
        return o;
    };
    EXPECT_FALSE(IsUsableColumnOrder(changed(7, 8).data()));   // 8 twice, 7 missing
    EXPECT_FALSE(IsUsableColumnOrder(changed(7, 29).data()));  // outside
    EXPECT_FALSE(IsUsableColumnOrder(changed(7, -1).data()));
    std::vector<int> swappedDate = Identity();
    // The result is still a permutation, so only the rule that column 0 stays in place can refuse
    // it.
    std::swap(swappedDate[0], swappedDate[4]);
    EXPECT_FALSE(IsUsableColumnOrder(swappedDate.data()));
    EXPECT_EQ(ColumnOrderKey(0), "Pos_00");
    EXPECT_EQ(ColumnOrderKey(7), "Pos_07");
    EXPECT_EQ(ColumnOrderKey(28), "Pos_28");
}

class TableIndexFile : public ViewsTest {};

TEST_F(TableIndexFile, WrittenOrderReadsBackAndMissingKeysAreTheirOwnColumn) {
    std::vector<int> order = Identity();
    MoveColumn(order.data(), 5, 2);
    Write("Zev_Velto.ini", "[Units]\r\nUnitTemp=1\r\n");
    ASSERT_TRUE(WriteColumnOrder(Path("Zev_Velto.ini"), order.data()));
    const std::string text = Read("Zev_Velto.ini");
    EXPECT_EQ(text.find("[Units]\r\nUnitTemp=1\r\n"), 0u);  // other sections stay
    // The key carries the grid position and the value the column: position 2 now shows column 5,
    // and columns 2 to 4 follow one place later.
    EXPECT_NE(text.find("Pos_02=5\r\nPos_03=2\r\nPos_04=3\r\nPos_05=4\r\n"), std::string::npos);
    // No column is numbered -7, so an entry that the read leaves unset makes the comparison fail.
    std::vector<int> read(kRecordGridColumns, -7);
    EXPECT_TRUE(ReadColumnOrder(Path("Zev_Velto.ini"), read.data()));
    EXPECT_EQ(read, order);

    // A file without the section, and no file at all: the logical order.
    Write("Plain.ini", "[Units]\r\n");
    EXPECT_TRUE(ReadColumnOrder(Path("Plain.ini"), read.data()));
    // The array still held the moved order, so equality shows that the read replaced it.
    EXPECT_EQ(read, Identity());
    EXPECT_TRUE(ReadColumnOrder(Path("Missing.ini"), read.data()));
    EXPECT_FALSE(std::filesystem::exists(Path("Missing.ini")));
}

TEST_F(TableIndexFile, DamagedValuesGiveTheLogicalOrderAndLeaveTheFileAlone) {
    const std::string damaged[] = {
        "Pos_05=40\r\n",                       // outside 0 to 28
        "Pos_05=6\r\n",                        // 6 twice, 5 missing
        "Pos_00=3\r\nPos_03=0\r\n",            // date moved
        "Pos_01=2\r\nPos_02=1\r\n",            // time moved
        "Pos_04=-4\r\n",                       // negative
        "Pos_02=3\r\nPos_03=2\r\nPos_10=x\r\n",  // a text reads as its own column: usable
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        // Keys left out read as their own column. That is why Pos_05=6 alone gives 6 twice: the
        // absent Pos_06 reads as 6 too.
        const std::string content = "[TableIndex]\r\n" + damaged[i];
        Write("Zev_Velto.ini", content);
        std::vector<int> read(kRecordGridColumns, -7);
        const bool usable = ReadColumnOrder(Path("Zev_Velto.ini"), read.data());
        EXPECT_EQ(Read("Zev_Velto.ini"), content);
        // The last entry swaps columns 2 and 3, which keeps the order a permutation.
        if (i + 1 == std::size(damaged)) {
            EXPECT_TRUE(usable);
            EXPECT_EQ(read[2], 3);
            EXPECT_EQ(read[10], 10);
        } else {
            EXPECT_FALSE(usable) << damaged[i];
            EXPECT_EQ(read, Identity()) << damaged[i];
        }
    }
}

}  // namespace
