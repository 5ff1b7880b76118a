// The table view keeps record number and time in view while the user scrolls to the last field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include "check/UnitFormShowTable.h"
#include "check_fixture.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// The left strip of the grid as the user sees it, header row and cells.
QImage LeftStrip(QTableView* grid, int width) {
    // Down to the last cell row in view: the scroll bar below moves its thumb.
    return grid->grab().toImage().copy(0, 0, width, grid->viewport()->geometry().bottom() + 1);
}

}  // namespace

TEST(ShowTableFixedColumns, RecordNumberAndTimeStayInViewAtTheLastField) {
    EnsureTestApplication();
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 60);
    TFormShowTable form;
    form.DbfFileName = path;
    form.FillGrid();
    form.FillGrid();  // a check run again fills the grid anew: the fixed columns follow
    form.FormActivate();
    form.show();
    QApplication::processEvents();

    QTableView* grid = form.StringGridDbf;
    const int fixedWidth = grid->columnWidth(0) + grid->columnWidth(1);
    ASSERT_GT(fixedWidth, 60);
    const QImage before = LeftStrip(grid, fixedWidth);

    // The thumb dragged to the right end: the last field, ERR_CODE, comes fully into view.
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);  // the fields are far wider than the window
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const int last = grid->model()->columnCount() - 1;
    EXPECT_EQ(grid->model()->headerData(last, Qt::Horizontal).toString(), "ERR_CODE");
    EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last),
              grid->viewport()->width());
    EXPECT_LT(grid->columnViewportPosition(1), 0);  // the grid itself has scrolled them away

    // ...and the two columns at the left edge show the same pixels as before the scroll.
    EXPECT_TRUE(LeftStrip(grid, fixedWidth) == before);
    form.grab().save(ScreenPath("zev_check_showtable_last_field.png"));

    // Going back to a value column under the fixed ones brings it out beside them.
    grid->scrollTo(grid->model()->index(0, 2));
    QApplication::processEvents();
    EXPECT_GE(grid->columnViewportPosition(2), fixedWidth);
    EXPECT_TRUE(LeftStrip(grid, fixedWidth) == before);
}
