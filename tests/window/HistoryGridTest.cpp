// The record grids: the fixed date and time columns, column moves, the layout applier and the
// lazy model behind the history grid->
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "main/station/Unitconvertunits.h"
#include "main/views/RecordGridLayout.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "support/TestApplication.h"
#include "views/HistoryTableSample.h"

namespace {

// Lays out the record columns with fixed sample texts and checks the result on the history grid
// and on a plain table widget. The helper measures a text as 6 pixels per byte, which makes the
// expected widths independent of installed fonts. Its result goes through the layout applier,
// which writes captions, widths, hidden state and order to the grid; the tests then move header
// sections or load a slice and look at the logical columns, the move signal and the block counter.
std::vector<TRecordGridColumn> Layout(const int* position, bool channel3 = true) {
    TRecordGridTexts t;
    t.Date = "Datum";
    t.Time = "Zeit";
    for (int c = 0; c < 6; ++c) t.Channel[c] = "C" + std::to_string(c);
    TConvertUnits u;
    const bool shown[6] = {true, true, true, channel3, true, true};
    return DefineRecordGridColumns(
        t, u, shown, position, [](const std::string& s) { return static_cast<int>(s.size()) * 6; });
}

class HistoryGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        owned = std::make_unique<THistoryGrid>(nullptr, true);
        grid = owned.get();
        // The model comes before the layout, because the applied captions are stored in the
        // model's headers, where a test reads them back.
        grid->setModel(&model);
        grid->resize(600, 300);
        ApplyRecordGridLayout(grid, Layout(nullptr));
    }
    // Declared before the grid so that it is destroyed after it; the grid refers to it without
    // owning it.
    THistoryTableModel model;
    std::unique_ptr<THistoryGrid> owned;
    THistoryGrid* grid = nullptr;
};

TEST_F(HistoryGridTest, ValueColumnsMoveAndDateAndTimeStayInPlace) {
    std::vector<std::pair<int, int>> moved;
    QObject::connect(grid, &THistoryGrid::ColumnMoved, [&](int f, int t) {
        moved.push_back({f, t});
    });
    QHeaderView* header = grid->horizontalHeader();
    header->moveSection(5, 2);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(5, 2));
    EXPECT_EQ(grid->LogicalColumn(2), 5);
    // After the move the order is 0, 1, 5, 2, 3, 4: the columns from place 2 on shift right by
    // one.
    EXPECT_EQ(grid->LogicalColumn(3), 2);

    // Two drags take date or time away, two drop a value column onto their places. All four are
    // taken back, while column 5 stays at place 2 from the accepted move.
    for (auto [from, to] : {std::pair{0, 6}, {1, 4}, {7, 0}, {8, 1}}) {
        header->moveSection(from, to);
        EXPECT_EQ(grid->LogicalColumn(0), 0);
        EXPECT_EQ(grid->LogicalColumn(1), 1);
        EXPECT_EQ(grid->LogicalColumn(2), 5);
    }
    EXPECT_EQ(moved.size(), 1u);  // the undone drags are not reported
}

TEST_F(HistoryGridTest, TheLayoutSetsHeadersWidthsHiddenColumnsAndOrderSilently) {
    int moved = 0;
    QObject::connect(grid, &THistoryGrid::ColumnMoved, [&](int, int) { ++moved; });
    int position[29];
    for (int k = 0; k < 29; ++k) position[k] = k;
    // A swap is its own inverse, so the expectations hold whether the array maps logical columns
    // to places or places to columns.
    std::swap(position[2], position[9]);  // logical 2 at grid column 9 and back
    ApplyRecordGridLayout(grid, Layout(position, false));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(grid->LogicalColumn(9), 2);
    EXPECT_EQ(grid->LogicalColumn(2), 9);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("C0/°C"));
    EXPECT_EQ(grid->columnWidth(0), kDateColumnWidth);
    // The degree sign takes two bytes in UTF-8, so the caption has 6 bytes and the width is 6 * 6
    // + 4 = 40.
    EXPECT_EQ(grid->columnWidth(2), 6 * static_cast<int>(std::string("C0/°C").size()) + 4);
    // Columns 11 to 13 go with the switched-off channel 3; 22 is hidden even when all channels are
    // shown.
    for (int k : {11, 12, 13, 22}) EXPECT_TRUE(grid->isColumnHidden(k)) << k;
    EXPECT_FALSE(grid->isColumnHidden(14));
    EXPECT_EQ(grid->FixedColumns()->columnWidth(0), kDateColumnWidth);
}

TEST_F(HistoryGridTest, AStationMemoryTableWidgetTakesTheSameLayout) {
    // Starts with 5 columns to show that the layout brings the table to the full number itself.
    QTableWidget table(3, 5);
    ApplyRecordGridLayout(&table, Layout(nullptr));
    ASSERT_EQ(table.columnCount(), 29);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), "Zeit");
    EXPECT_EQ(table.horizontalHeaderItem(28)->text(), "/mm");  // no rain name given here
    EXPECT_TRUE(table.isColumnHidden(22));
    EXPECT_EQ(table.columnWidth(1), kTimeColumnWidth);
}

TEST_F(HistoryGridTest, ALongSliceOpensAndScrollsWithoutReadingItAll) {
    std::random_device rd;
    const auto path =
        std::filesystem::temp_directory_path() / ("zev_grid_" + std::to_string(rd()) + ".dbf");
    ASSERT_TRUE(historysample::WriteHistoryTable(path.string(), 3000, 40000.0));
    TConvertUnits units;
    model.ShowSlice(path.string(), 100, 2900, &units);
    grid->show();
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 2900);
    // Row 0 is record 100 of the file. At five minutes per record from midnight that is 500
    // minutes, or 08:20; the last row, record 2999, falls ten days after the start.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "08:20");
    EXPECT_LE(model.Source().BlockReads(), 2u);
    grid->scrollToBottom();
    QApplication::processEvents();
    // The limit covers opening and jumping to the end together: the records between are skipped,
    // not read.
    EXPECT_LE(model.Source().BlockReads(), 4u);
    EXPECT_EQ(model.data(model.index(2899, 0)).toString(), "16.07.2009");
    std::filesystem::remove(path);
}

}  // namespace
