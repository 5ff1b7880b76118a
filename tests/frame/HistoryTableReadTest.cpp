// The history table page through a read that appends records: the grid keeps the user's current
// cell, selection and the records in view, and the new records come in as new rows, for a slice
// that grows (all records) and for one that moves on (the last day).
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTabWidget>
#include <set>

#include "HistoryPageFixture.h"
#include "support/EventWait.h"

namespace {

// Appends n records behind record from - 1, five minutes apart, as a read does.
bool AppendRecords(const std::string& path, int from, int n, double start) {
    TDBF t;
    t.ReadStructure(path);
    if (t.OpenAppend() < 0) return false;
    for (int k = from; k < from + n; ++k) {
        t.BlankRecordText();
        t.SetFieldValue(fiDATE_TIME, start + k * historysample::kFiveMinutes);
        for (int c = 0; c < 6; ++c) t.SetFieldValue(HistoryChannelDeg(c), 30.0 + c);
        t.SetFieldValue(fiERR_CODE, 0);
        if (!t.AppendRecord(false)) return false;
    }
    const bool ok = t.WriteRecordCount() && t.WriteEofMarker();
    t.Close();
    return ok;
}

class HistoryTableReadTest : public HistoryPageTest {
  protected:
    // A record as the grid shows it: date and time.
    std::string RecordAt(int row) const {
        return (Cell(row, 0) + " " + Cell(row, 1)).toStdString();
    }
    std::set<std::pair<std::string, int>> Selected() const {
        std::set<std::pair<std::string, int>> cells;
        for (const QModelIndex& i : window->StringGridDbf->selectionModel()->selectedIndexes())
            cells.insert({RecordAt(i.row()), i.column()});
        return cells;
    }

    // The user works in the grid, a read appends records, the slice is applied again.
    void ReadWhileTheUserWorks(bool relative) {
        Open();
        window->show();
        // The first paint starts the program (offline here, no station) before the user works.
        ASSERT_TRUE(RunEventsUntil([this] { return window->FirstPaintDone && !window->ReadBusy; }));
        QApplication::processEvents();
        window->PageControl1->setCurrentWidget(window->TabSheetGrid);
        TDiagramTimeSlice& s = window->DiagramTimeSlice;
        s.IsRelative = relative ? 1 : 0;
        s.RelativeCount = 24;
        s.SliceStart = kStart;
        s.SliceEnd = kStart + 30;  // far behind the newest record: every record
        const double span = relative ? 1.0 : s.SliceEnd - s.SliceStart;
        window->ApplyTimeSlice(span);
        QApplication::processEvents();
        THistoryGrid* grid = window->StringGridDbf;
        THistoryTableModel* model = window->HistoryTableModel;
        const int rowsBefore = model->rowCount();
        ASSERT_EQ(rowsBefore, relative ? 289 : kRecords);

        const int row = rowsBefore - 120;
        grid->setCurrentIndex(model->index(row, 5));
        grid->selectionModel()->select(
            QItemSelection(model->index(row, 4), model->index(row + 2, 6)),
            QItemSelectionModel::ClearAndSelect);
        grid->verticalScrollBar()->setValue((row - 10) * 18 + 7);
        QApplication::processEvents();
        const std::string current = RecordAt(grid->currentIndex().row());
        const auto selected = Selected();
        const std::string top = RecordAt(grid->rowAt(0));
        const int topOffset = grid->rowViewportPosition(grid->rowAt(0));
        ASSERT_EQ(selected.size(), 9u);
        Picture(relative ? "TablePage_before_read_day" : "TablePage_before_read_all");

        ASSERT_TRUE(AppendRecords(dir.File("Data/VeltoOrg.dbf"), kRecords, 12, kStart));
        window->ApplyTimeSlice(span);
        QApplication::processEvents();
        Picture(relative ? "TablePage_after_read_day" : "TablePage_after_read_all");

        EXPECT_EQ(model->rowCount(), rowsBefore + (relative ? 0 : 12));
        ASSERT_TRUE(grid->currentIndex().isValid());
        EXPECT_EQ(RecordAt(grid->currentIndex().row()), current);
        EXPECT_EQ(grid->currentIndex().column(), 5);
        EXPECT_EQ(Selected(), selected);
        EXPECT_EQ(RecordAt(grid->rowAt(0)), top) << "the same records in view";
        EXPECT_EQ(grid->rowViewportPosition(grid->rowAt(0)), topOffset);
        // The newest record is the last row, with its values.
        const int last = model->rowCount() - 1;
        EXPECT_EQ(RecordAt(last), "08.07.2009 02:55");  // record 611
        EXPECT_EQ(Cell(last, 2), Dec("30.0"));
        EXPECT_EQ(Cell(last - 12, 2), Dec("29.9"));  // record 599, as before
    }
};

TEST_F(HistoryTableReadTest, ASliceOfAllRecordsGrows) { ReadWhileTheUserWorks(false); }

TEST_F(HistoryTableReadTest, ASliceOfTheLastDayMovesOn) { ReadWhileTheUserWorks(true); }

}  // namespace
