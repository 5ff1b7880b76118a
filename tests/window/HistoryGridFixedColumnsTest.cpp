// The history grid keeps date and time in view while the user scrolls to the last value column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <filesystem>
#include <random>

#include "main/station/Unitconvertunits.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"
#include "views/HistoryTableSample.h"

namespace {

// Compares pictures of the grid's left edge before and after scrolling fully to the right. The
// grid shows a temporary table of 200 records through the lazy model, and the strip is as wide as
// the first two columns together. The grid has to be shown and its events processed before each
// picture, or the strip would not show the current scroll position.
QImage LeftStrip(QTableView* grid, int width) {
    // Down to the last cell row in view: the scroll bar below moves its thumb.
    return grid->grab().toImage().copy(0, 0, width, grid->viewport()->geometry().bottom() + 1);
}

}  // namespace

TEST(HistoryGridFixedColumns, DateAndTimeStayInViewAtTheLastColumn) {
    EnsureTestApplication();
    std::random_device rd;
    // The random number keeps test runs at the same time from writing to the same file.
    const auto path =
        std::filesystem::temp_directory_path() / ("zev_fixed_" + std::to_string(rd()) + ".dbf");
    ASSERT_TRUE(historysample::WriteHistoryTable(path.string(), 200, 40000.0));
    TConvertUnits units;
    THistoryTableModel model;
    model.ShowSlice(path.string(), 0, 200, &units);
    THistoryGrid grid(nullptr, true);
    grid.setModel(&model);
    grid.resize(600, 300);
    for (int c = 0; c < model.columnCount(); ++c) grid.setColumnWidth(c, c == 0 ? 80 : 60);
    for (int c = 0; c < model.columnCount(); ++c)
        model.setHeaderData(c, Qt::Horizontal, QString("F%1").arg(c));
    grid.show();
    QApplication::processEvents();

    const int fixedWidth = grid.columnWidth(0) + grid.columnWidth(1);
    const QImage before = LeftStrip(&grid, fixedWidth);
    QScrollBar* bar = grid.horizontalScrollBar();
    // Without anything to scroll, the two pictures would be equal for no reason.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const int last = model.columnCount() - 1;
    // The last column ends inside the viewport while the time column of the scrolled grid has
    // begun to leave it on the left, so an unchanged strip can only come from columns that do not
    // scroll along.
    EXPECT_LE(grid.columnViewportPosition(last) + grid.columnWidth(last), grid.viewport()->width());
    EXPECT_LT(grid.columnViewportPosition(1), 0);
    EXPECT_TRUE(LeftStrip(&grid, fixedWidth) == before);
    grid.grab().save(ScreenPath("zev_history_grid_last_column.png"));
    std::filesystem::remove(path);
}
