// The diagram page in the main window offscreen, offline on a history table made by the table
// creator: the slice caption, what is rebuilt after a read, the time-slice dialog's results,
// the fixed time axis of a relative slice, and slices without records.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "dbf/DbfTestSupport.h"
#include "frame/DiagramWindowFixture.h"
#include "main/chart/ChartView.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/window/UnitFormTimeSlice.h"
#include "platform/DateTime.h"

namespace {

using diagramwindow::Day;

// Three days of 5-minute records, 01.03.2006 00:00 to 03.03.2006 23:55, and a time-slice
// dialog of its own.
class DiagramPageTest : public diagramwindow::DiagramWindowTest {
  protected:
    void WindowMade() override {
        dialog = new TFormTimeSlice(window.get());
        FormTimeSlice = dialog;
    }
    int Builds(int page) const { return window->DiagramBuildCount[page]; }

    TFormTimeSlice* dialog = nullptr;
};

}  // namespace

TEST_F(DiagramPageTest, RelativeSliceAndItsCaption) {
    ASSERT_TRUE(window->FirstPaintDone);
    const TDiagramTimeSlice& s = window->DiagramTimeSlice;
    EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), "(letzte 24 Stunden)");
    // The last 24 hours before the newest record (03.03. 23:55): from 02.03. 23:55 on.
    EXPECT_EQ(s.LastRecord, 3u * 288 - 1);
    EXPECT_EQ(s.FirstRecord, 2u * 288 - 1);
    EXPECT_EQ(s.RecordCount, 289u);
    EXPECT_GE(Builds(0), 1);
    ASSERT_FALSE(window->ChartTemperature->Series()[0].Points.empty());
    EXPECT_FALSE(window->CheckBoxFullResolution->isVisible());
}

TEST_F(DiagramPageTest, AReadRebuildsOnlyTheActivePageAndTheTableWhenShown) {
    window->PageControl2->setCurrentWidget(window->TabSheetHumidity);
    int before[9];
    std::copy(std::begin(window->DiagramBuildCount), std::end(window->DiagramBuildCount), before);
    const int tableBefore = window->HistoryTableRefreshCount;
    // What the read cycle does after every read.
    window->ApplyTimeSlice(window->TimeSliceSpanDays());
    for (int page = 0; page < 9; ++page) EXPECT_EQ(Builds(page), before[page] + (page == 1 ? 1 : 0)) << page;
    EXPECT_EQ(window->HistoryTableRefreshCount, tableBefore);
    // Also while another main page is shown; the table page is filled only while shown.
    window->PageControl1->setCurrentWidget(window->TabSheetGrid);
    window->ApplyTimeSlice(window->TimeSliceSpanDays());
    EXPECT_EQ(Builds(1), before[1] + 2);
    EXPECT_EQ(Builds(0), before[0]);
    EXPECT_EQ(window->HistoryTableRefreshCount, tableBefore + 1);
    // A page that becomes active is rebuilt then.
    window->PageControl2->setCurrentWidget(window->TabSheetWindHistoDir);
    EXPECT_EQ(Builds(8), before[8] + 1);
    EXPECT_FALSE(window->PieSeriesDir.Points.empty());
    // Under one minute nothing is rebuilt.
    window->DiagramTimeSlice.SpanDays = 0.0005;
    window->RefreshDiagrams();
    EXPECT_EQ(Builds(8), before[8] + 1);
}

TEST_F(DiagramPageTest, DialogResultsReachTheSliceAndCancelChangesNothing) {
    // A section: 01.03.2006 (one day), accepted.
    QTimer::singleShot(0, dialog, [this] {
        dialog->RadioButtonSliceSection->click();
        dialog->ComboBoxSliceSection->setCurrentIndex(2);
        const int from[5] = {2006, 3, 1, 0, 0};
        for (int k = 0; k < 5; ++k) dialog->EditFrom[k]->setValue(from[k]);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    const TDiagramTimeSlice accepted = window->DiagramTimeSlice;
    EXPECT_EQ(accepted.IsRelative, 0);
    EXPECT_DOUBLE_EQ(accepted.SliceStart, Day(2006, 3, 1));
    EXPECT_NEAR(accepted.SliceEnd, Day(2006, 3, 1, 23, 59), 1e-9);
    EXPECT_NEAR(accepted.SpanDays, 1439.0 / 1440, 1e-9);
    EXPECT_EQ(accepted.FirstRecord, 0u);
    EXPECT_EQ(accepted.RecordCount, 288u);
    EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(),
              "(" + FormatDateTime("dd.mm.yyyy", Day(2006, 3, 1)) + " 00:00 ... " +
                  FormatDateTime("dd.mm.yyyy", Day(2006, 3, 1)) + " 23:59) ");

    // Changed and abandoned with the cancel button, then with the close box: nothing changes,
    // also at the next read.
    for (int way = 0; way < 2; ++way) {
        QTimer::singleShot(0, dialog, [this, way] {
            dialog->RadioButtonSliceNumbers->click();
            dialog->UpDownSliceNumbers->setValue(3);
            dialog->ComboBoxSliceUnit->setCurrentIndex(2);
            if (way == 0)
                dialog->ButtonCancel->click();
            else
                dialog->close();
        });
        window->ButtonTimeSliceClick();
        window->ApplyTimeSlice(window->TimeSliceSpanDays());
        const TDiagramTimeSlice& s = window->DiagramTimeSlice;
        EXPECT_EQ(s.IsRelative, 0) << way;
        EXPECT_DOUBLE_EQ(s.SliceStart, accepted.SliceStart) << way;
        EXPECT_DOUBLE_EQ(s.SpanDays, accepted.SpanDays) << way;
        EXPECT_EQ(s.RecordCount, 288u) << way;
    }

    // Relative, 7 days, with a fixed time axis: the full-resolution box is offered, and the axis
    // ends at the newest record.
    QTimer::singleShot(0, dialog, [this] {
        dialog->RadioButtonSliceNumbers->click();
        dialog->UpDownSliceNumbers->setValue(7);
        dialog->ComboBoxSliceUnit->setCurrentIndex(2);
        dialog->CheckBoxShowEmptySections->setChecked(true);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    const TDiagramTimeSlice& s = window->DiagramTimeSlice;
    EXPECT_EQ(s.IsRelative, 1);
    EXPECT_EQ(s.RelativeCount, 7);
    EXPECT_EQ(s.RelativeUnitText, "Tage");
    EXPECT_NEAR(s.SpanDays, 7.0, 1e-9);
    EXPECT_TRUE(window->CheckBoxFullResolution->isVisibleTo(window.get()));
    EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), "(letzte 7 Tage)");
    double min = 0, max = 0;
    window->ChartTemperature->BottomRange(min, max);
    EXPECT_NEAR(max, Day(2006, 3, 3, 23, 55), 1e-6);
    EXPECT_NEAR(max - min, 7.0, 1e-6);
    EXPECT_FALSE(window->ChartTemperature->BottomAutomatic());

    // A new record: the next application moves the fixed axis along to it.
    dbftest::AppendRecords(folder->File("Data/VeltoOrg.dbf"), 1, [&](TDBF& t, int) {
        t.SetFieldValue(fiDATE_TIME, Day(2006, 3, 4));
        t.SetFieldValue(HistoryChannelDeg(0), 30.0);
    });
    window->ApplyTimeSlice(window->TimeSliceSpanDays());
    window->ChartTemperature->BottomRange(min, max);
    EXPECT_NEAR(max, Day(2006, 3, 4), 1e-6);
    EXPECT_NEAR(window->ChartTemperature->Series()[0].Points.back().X, Day(2006, 3, 4), 1e-6);
}

TEST_F(DiagramPageTest, SliceWithoutRecordsEmptiesTheChannelCharts) {
    ASSERT_FALSE(window->ChartTemperature->Series()[0].Points.empty());
    QTimer::singleShot(0, dialog, [this] {
        dialog->RadioButtonSliceSection->click();
        dialog->ComboBoxSliceSection->setCurrentIndex(0);
        dialog->EditFrom[0]->setValue(2005);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    EXPECT_EQ(window->DiagramTimeSlice.RecordCount, 0u);
    EXPECT_TRUE(window->ChartTemperature->Series()[0].Points.empty());
    EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString().substr(0, 1), "(");
}
