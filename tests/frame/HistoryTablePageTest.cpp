// The history table page in the main window: the slice in the user's units, column moves and
// their saved order, the header popup and its reset, damaged saved orders, the row click.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "HistoryPageFixture.h"
#include "main/frame/ProgramFile.h"

namespace {

// Sends a lone button release straight to the widget, with at in that widget's own coordinates.
// sendEvent delivers it before it returns, so a caller can check the effect on its next line
// without running the event loop.
void Release(QWidget* w, Qt::MouseButton button, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The slice is the last 100 of 600 records, so row 0 is record 500 and row n is record 500 + n.
// The expected cells below follow from that.
TEST_F(HistoryPageTest, TheSliceShowsInTheUsersUnitsWithGermanHeaders) {
    Open();
    ShowSlice(100);
    // An assertion and not an expectation: the cells below are read by row, and with no rows those
    // failures would tell nothing more.
    ASSERT_EQ(window->HistoryTableModel->rowCount(), 100);
    // Record 500: 06.07.2009 + 500 x 5 min = 07.07.2009 17:40.
    EXPECT_EQ(Cell(0, 0), "07.07.2009");
    EXPECT_EQ(Cell(0, 1), "17:40");
    EXPECT_EQ(Cell(0, 2), Dec("20.0"));
    EXPECT_EQ(Cell(0, 3), "40");
    EXPECT_EQ(Cell(1, 6), "42");  // record 501, channel 1
    EXPECT_EQ(Cell(2, 6), "--");  // record 502: no humidity
    EXPECT_EQ(Header(2), QString::fromUtf8("Innen/°C"));
    EXPECT_EQ(Header(20), "Lokal/mBar/hPa");
    EXPECT_EQ(Header(25), "Böen/km/h");
    EXPECT_TRUE(window->StringGridDbf->isColumnHidden(22));
    // Gust 10 + k % 5 mph in km/h: record 500 holds 10 mph.
    EXPECT_EQ(Cell(0, 25), Dec("16.1"));
    // The pictures and scroll positions need a window that is laid out. The cell and header checks
    // above read the model and do without it.
    window->show();
    QApplication::processEvents();
    Picture("TablePage_de");
    // Scrolled to the last row and the last column: date and time stay in view.
    window->StringGridDbf->scrollToBottom();
    // The scroll bar's maximum comes from the laid-out column widths, so this has to follow the
    // show and the event run above.
    window->StringGridDbf->horizontalScrollBar()->setValue(
        window->StringGridDbf->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    Picture("TablePage_de_scrolled");
    EXPECT_TRUE(window->StringGridDbf->FixedColumns()->isVisible());
    EXPECT_LE(window->HistoryTableModel->Source().HeldRows(), 3u * 64u);
}

// moveSection takes places on screen, not logical columns. The first move has equal ends, the
// second takes the date away from the left edge, and the third would push a column between date
// and time.
TEST_F(HistoryPageTest, ColumnMovesAreSavedAndANoOpSavesNothing) {
    Open();
    ShowSlice(10);
    QHeaderView* header = window->StringGridDbf->horizontalHeader();
    header->moveSection(4, 4);
    header->moveSection(0, 5);  // date stays where it is
    header->moveSection(6, 1);
    // Nothing of the three moves may reach the settings file. The order must also be the plain one
    // again here, as the expected array below counts from it.
    EXPECT_EQ(Ini().find("TableIndex"), std::string::npos);

    // The column at place 5 goes to place 2, and those at places 2, 3 and 4 each shift one to the
    // right, which gives 0, 1, 5, 2, 3, 4, 6, 7.
    header->moveSection(5, 2);
    const int expected[8] = {0, 1, 5, 2, 3, 4, 6, 7};
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(window->TableColumnOrder[g], expected[g]);
        EXPECT_EQ(window->StringGridDbf->LogicalColumn(g), expected[g]);
    }
    // TableColumnPosition is the inverse of TableColumnOrder: order[2] = 5 says that place 2 shows
    // logical column 5, and position[5] = 2 says where that column stands.
    EXPECT_EQ(window->TableColumnPosition[5], 2);
    // The key holds the place in two digits and the value the logical column. One search over four
    // lines also checks that they follow each other in this order.
    EXPECT_NE(Ini().find("Pos_02=5\r\nPos_03=2\r\nPos_04=3\r\nPos_05=4\r\n"), std::string::npos);
    // The last entry did not move and is written all the same: a save stores the whole order, not
    // just the changed places.
    EXPECT_NE(Ini().find("Pos_28=28\r\n"), std::string::npos);
    // The header and width of the moved column went with it.
    EXPECT_EQ(Header(5), "Chn1/°C");
    // Both positions are asked by logical column. Column 5 now ends where column 2 begins, so its
    // left edge is that of column 2 less its own width.
    EXPECT_EQ(window->StringGridDbf->columnViewportPosition(5),
              window->StringGridDbf->columnViewportPosition(2) - window->StringGridDbf->columnWidth(5));
}

TEST_F(HistoryPageTest, TheSavedOrderComesBackAndDamagedOnesAreNotUsed) {
    std::string order = "[Language]\r\nLanguage=0\r\n[TableIndex]\r\n";
    // Each number from 0 to 28 occurs once, so this order is valid. It differs from the plain one
    // near the start (5 at place 2) and at the very end (28 before 27), so a load that stops early
    // is noticed.
    const int saved[29] = {0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 27};
    for (int g = 0; g < 29; ++g)
        order += "Pos_" + std::string(g < 10 ? "0" : "") + std::to_string(g) + "=" +
                 std::to_string(saved[g]) + "\r\n";
    Open(order);
    window->LoadTableColumnOrder(29);
    window->DefineStringGrids();
    EXPECT_EQ(window->StringGridDbf->LogicalColumn(2), 5);
    EXPECT_EQ(window->StringGridDbf->LogicalColumn(28), 27);

    // A single entry is no full order. If the missing places kept their own numbers, column 5
    // would stand at places 3 and 5 and column 3 nowhere.
    const std::string damaged = "[Language]\r\nLanguage=0\r\n[TableIndex]\r\nPos_03=5\r\n";
    dir.WriteAnsi(IniName(), damaged);
    // The grid still has the order loaded above, so the plain order expected below shows that a
    // refused order resets the arrays and the grid and does not leave the previous one standing.
    window->LoadTableColumnOrder(29);
    window->DefineStringGrids();
    for (int g = 0; g < 29; ++g) {
        EXPECT_EQ(window->TableColumnOrder[g], g);
        EXPECT_EQ(window->TableColumnPosition[g], g);
        EXPECT_EQ(window->StringGridDbf->LogicalColumn(g), g);
    }
    EXPECT_EQ(Ini(), damaged);  // nothing written until the user moves a column
}

TEST_F(HistoryPageTest, ARightClickOnTheHeaderOpensTheResetPopup) {
    Open();
    ShowSlice(50);
    window->show();
    QApplication::processEvents();
    // Gives the reset further down something to undo. Without a moved column its checks of the
    // order would pass even if it did nothing.
    window->StringGridDbf->horizontalHeader()->moveSection(7, 3);
    QMenu* popup = window->PopupMenuTableDefault;
    // A header view, like the table, gets its mouse events through its viewport, so the releases
    // go there and not to the header itself.
    QWidget* headerView = window->StringGridDbf->horizontalHeader()->viewport();
    QWidget* cells = window->StringGridDbf->viewport();
    Release(cells, Qt::RightButton, QPoint(200, 40));
    EXPECT_FALSE(popup->isVisible());
    Release(headerView, Qt::LeftButton, QPoint(200, 5));
    EXPECT_FALSE(popup->isVisible());
    Release(headerView, Qt::RightButton, QPoint(200, 5));
    // Checked right after the send, so the menu has to open without waiting for a choice. A menu
    // that blocks until it is closed would hold the test inside Release.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->actions()[0]->text(), QString::fromUtf8("Spaltenreihenfolge zurücksetzen"));
    EXPECT_EQ(popup->actions()[1]->text(), "&abbrechen");
    popup->hide();

    window->pmnuResetTable->trigger();
    for (int g = 0; g < 29; ++g) {
        EXPECT_EQ(window->TableColumnOrder[g], g);
        EXPECT_EQ(window->StringGridDbf->LogicalColumn(g), g);
        // The reset writes the plain order out as 29 entries, Pos_00=0 to Pos_28=28, and does not
        // just drop the section.
        const std::string key = "Pos_" + std::string(g < 10 ? "0" : "") + std::to_string(g) + "=" +
                                std::to_string(g) + "\r\n";
        EXPECT_NE(Ini().find(key), std::string::npos) << key;
    }
    EXPECT_EQ(Header(3), "Innen/%r.F.");
}

TEST_F(HistoryPageTest, ARowClickShowsTheRowNumberAndTheSliceControlsFollowThePage) {
    Open();
    ShowSlice(20);
    window->show();
    QApplication::processEvents();
    auto* grid = window->StringGridDbf;
    const QModelIndex seventh = window->HistoryTableModel->index(6, 4);
    // The signal is emitted by hand, so the test does not depend on where the cell lies on screen.
    // The model's row 6 counts from 0 and the status panel from 1, hence "7".
    emit grid->clicked(seventh);
    EXPECT_EQ(window->StatusPanelText(3), "7");
    // There is one period combo for both pages. It changes its parent when the page changes, so
    // its parent tells which page has it now.
    EXPECT_EQ(window->ComboBoxDiagrams->parentWidget(), window->TabSheetGrid);
    window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
    EXPECT_EQ(window->ComboBoxDiagrams->parentWidget(), window->TabSheetDiagram);
    // Back on the diagram page in their order: the period combo left of the slice button.
    QApplication::processEvents();
    // The geometry is valid once the layout of the new parent has run, which is why the events are
    // processed before this comparison.
    EXPECT_LT(window->ComboBoxDiagrams->geometry().left(), window->ButtonTimeSlice->geometry().left());
    window->PageControl1->setCurrentWidget(window->TabSheetGrid);
    EXPECT_EQ(window->ComboBoxDiagrams->parentWidget(), window->TabSheetGrid);
}

TEST_F(HistoryPageTest, EnglishHeaders) {
    // Language=1 alone is not enough for this test: the second argument also puts the language
    // file into the program folder before the window is made.
    Open("[Language]\r\nLanguage=1\r\n", true);
    ShowSlice(100);
    EXPECT_EQ(Header(0), "Date");
    EXPECT_EQ(Header(1), "Time");
    EXPECT_EQ(Header(2), QString::fromUtf8("Indoor/°C"));
    // Just the name before the first slash is translated. The unit text mBar/hPa is the same as in
    // the German header of column 20.
    EXPECT_EQ(Header(21), "Sea level/mBar/hPa");
    EXPECT_EQ(Header(27), QString::fromUtf8("Direction/°"));
    EXPECT_EQ(window->LabelTableDbf->text(), "History table");
    window->show();
    QApplication::processEvents();
    Picture("TablePage_en");
}

}  // namespace
