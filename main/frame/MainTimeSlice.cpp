// The time slice of the history views: its application (the range of history records and the
// slice caption, then the refresh of what is visible) and the time-slice dialog's handling.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "UnitVelto_Main.h"
#include "main/chart/ChartView.h"
#include "main/views/TimeSliceArithmetic.h"
#include "main/window/DemoScreens.h"
#include "main/window/UnitFormTimeSlice.h"

void TFormVeltoMain::ApplyTimeSlice(double spanDays) {
    TDiagramTimeSlice& s = DiagramTimeSlice;
    int first = static_cast<int>(s.FirstRecord), last = static_cast<int>(s.LastRecord);
    int count = 0;
    if (s.IsRelative) {
        count = FindArchiveRangeLastDays(first, last, spanDays);
        StaticTextTimeSlice->setText(QString::fromStdString(
            RelativeSliceCaption(LanguageTexts.msgLatest, s.RelativeCount, s.RelativeUnitText)));
        // A relative slice ends at the newest stored record: a fixed time axis moves along, so
        // every read shows its new records at the right edge.
        const TDateTime newest = GetLastArchiveRecordTime();
        if (newest > 0) {
            s.SliceEnd = newest;
            s.SliceStart = newest - spanDays;
        }
        if (ShowEmptySections)
            for (TChartView* chart : HistoryCharts()) chart->SetBottomRange(s.SliceStart, s.SliceEnd);
    } else {
        count = FindArchiveRangeByTime(first, last, s.SliceStart, s.SliceEnd);
        StaticTextTimeSlice->setText(
            QString::fromStdString(AbsoluteSliceCaption(s.SliceStart, s.SliceEnd)));
    }
    s.RecordCount = count > 0 ? static_cast<uint32_t>(count) : 0;
    if (count > 0) {
        s.FirstRecord = static_cast<uint32_t>(first);
        s.LastRecord = static_cast<uint32_t>(last);
    }
    RefreshDiagrams();
}

void TFormVeltoMain::ButtonTimeSliceClick() {
    if (FormTimeSlice == nullptr) return;
    FormTimeSlice->exec();
    if (FormTimeSlice->Cancelled) return;
    TDiagramTimeSlice& s = DiagramTimeSlice;
    s.SliceStart = FormTimeSlice->SliceFrom;
    s.SliceEnd = FormTimeSlice->SliceTo;
    s.IsRelative = FormTimeSlice->RadioButtonSliceNumbers->isChecked() ? 1 : 0;
    s.RelativeCount = FormTimeSlice->UpDownSliceNumbers->value();
    s.RelativeUnitText = FormTimeSlice->ComboBoxSliceUnit->currentText().toStdString();
    ShowEmptySections = FormTimeSlice->CheckBoxShowEmptySections->isChecked();
    s.SpanDays = s.SliceEnd - s.SliceStart;
    if (OffersFullResolution(s.SpanDays)) {
        CheckBoxFullResolution->setVisible(true);
        CheckBoxFullResolution->setChecked(false);
    } else {
        CheckBoxFullResolution->setVisible(false);
    }
    for (TChartView* chart : HistoryCharts()) {
        chart->SetLeftAutomatic();
        if (ShowEmptySections)
            chart->SetBottomRange(s.SliceStart, s.SliceEnd);
        else
            chart->SetBottomAutomatic();
    }
    ApplyTimeSlice(s.SpanDays);
}

// The demo's pictures of the dialog in its two modes, in place of its plain picture.
void RegisterTimeSliceDemoScreens() {
    RegisterDemoScreen("FormTimeSlice", [](const TDemoShot& shot) {
        TFormTimeSlice* d = FormTimeSlice;
        if (d == nullptr) return;
        ShootDialog("FormTimeSlice_Relative", d, nullptr, shot);
        const int section = d->ComboBoxSliceSection->currentIndex();
        const bool span = d->CheckBoxSliceTo->isChecked();
        d->RadioButtonSliceSection->setChecked(true);
        d->RadioButtonSliceSectionClick();
        d->ComboBoxSliceSection->setCurrentIndex(3);
        d->CheckBoxSliceTo->setChecked(true);
        d->CheckBoxSliceToClick();
        d->EditFrom[1]->setValue(1);
        d->EditFrom[2]->setValue(1);
        ShootDialog("FormTimeSlice_Section", d, nullptr, shot);
        d->ComboBoxSliceSection->setCurrentIndex(section);
        d->CheckBoxSliceTo->setChecked(span);
        d->RadioButtonSliceNumbers->setChecked(true);
        d->RadioButtonSliceNumbersClick();
    });
}
