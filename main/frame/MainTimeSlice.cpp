// The time slice of the history views: its application (the range of history records and the
// slice caption, then the refresh of what is visible) and the time-slice dialog's handling.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

#include "UnitVelto_Main.h"
#include "main/chart/ChartView.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/TimeSliceArithmetic.h"
#include "main/window/DemoScreens.h"
#include "main/window/UnitFormTimeSlice.h"
#include "platform/LanguageSelect.h"

namespace {

// Steps the dialog's acceptance and the period list share: the full-resolution box for the new
// span, the axes released from the user's zoom, then the slice applied.
void UseNewSlice(TFormVeltoMain& w) {
    TDiagramTimeSlice& s = w.DiagramTimeSlice;
    s.SpanDays = s.SliceEnd - s.SliceStart;
    if (OffersFullResolution(s.SpanDays)) {
        w.CheckBoxFullResolution->setVisible(true);
        w.CheckBoxFullResolution->setChecked(false);
    } else {
        w.CheckBoxFullResolution->setVisible(false);
    }
    w.HistoryAxisHold.ReleaseAll();
    w.ApplyTimeSlice(s.SpanDays);
}

// "(letzte 24 Stunden)", but "(letzte Stunde)" for one unit and "(Alle Daten)" for all data.
std::string RelativeCaption(const TFormVeltoMain& w) {
    const TDiagramTimeSlice& s = w.DiagramTimeSlice;
    const int unit = SliceUnitIndex(s.RelativeUnitText);
    if (SliceHoldsAllData(s.RelativeCount, unit))
        return NamedSliceCaption(
            SelectLanguageText(w.LanguageTexts.msgAllAvailableData, "Alle Daten"));
    if (s.RelativeCount == 1 && unit >= 0) return NamedSliceCaption(OneSliceUnitText(unit));
    return RelativeSliceCaption(w.LanguageTexts.msgLatest, s.RelativeCount, s.RelativeUnitText);
}

}  // namespace

void TFormVeltoMain::ApplyTimeSlice(double spanDays) {
    TDiagramTimeSlice& s = DiagramTimeSlice;
    // Values in other units: a zoom into the old ones would show nothing.
    if (ConvertUnits != nullptr && HistoryAxisHold.UnitsChanged(*ConvertUnits))
        HistoryAxisHold.ReleaseAll();
    int first = static_cast<int>(s.FirstRecord), last = static_cast<int>(s.LastRecord);
    int count = 0;
    if (s.IsRelative) {
        count = FindArchiveRangeLastDays(first, last, spanDays);
        StaticTextTimeSlice->setText(QString::fromStdString(RelativeCaption(*this)));
        // A relative slice ends at the newest stored record: a fixed time axis moves along, so
        // every read shows its new records at the right edge.
        const TDateTime newest = GetLastArchiveRecordTime();
        if (newest > 0) {
            s.SliceEnd = newest;
            s.SliceStart = newest - spanDays;
        }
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
    // Axes that no zoom or pan holds go home: a fixed time axis moves along with a relative
    // slice; a held axis stays where the user put it while the series take the new records.
    HomeAllChartAxes(false);
    RefreshDiagrams();
    ShowSliceInPeriodList();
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
    // The dialog makes every value axis automatic, the designed fixed ones included.
    HistoryAxisHold.EndFixedLeftAll();
    UseNewSlice(*this);
}

void TFormVeltoMain::ComboBoxDiagramsChange(int index) {
    const int hours = ComboBoxDiagrams->itemData(index).toInt();
    if (hours <= 0) return;
    const TRelativeCount relative = RelativeCountOfHours(hours);
    TDiagramTimeSlice& s = DiagramTimeSlice;
    s.IsRelative = 1;
    s.RelativeCount = relative.Count;
    // The unit word in the run's language, as the dialog shows it.
    s.RelativeUnitText = SliceUnitText(relative.UnitIndex);
    if (TFormTimeSlice* d = FormTimeSlice) {
        d->RadioButtonSliceNumbers->setChecked(true);
        d->RadioButtonSliceNumbersClick();
        d->UpDownSliceNumbers->setValue(relative.Count);
        d->TrackBar1->setValue(relative.Count);
        d->ComboBoxSliceUnit->setCurrentIndex(relative.UnitIndex);
    }
    const TDateTime newest = GetLastArchiveRecordTime();
    s.SliceEnd = newest > 0 ? newest : Now();
    s.SliceStart = s.SliceEnd - hours / 24.0;
    UseNewSlice(*this);
}

void TFormVeltoMain::ShowSliceInPeriodList() {
    if (ComboBoxDiagrams == nullptr) return;
    const TDiagramTimeSlice& s = DiagramTimeSlice;
    int match = -1;
    for (int i = 0; s.IsRelative && i < ComboBoxDiagrams->count(); ++i)
        if (std::abs(ComboBoxDiagrams->itemData(i).toInt() / 24.0 - s.SpanDays) < 1e-6) match = i;
    const QSignalBlocker quiet(ComboBoxDiagrams);
    ComboBoxDiagrams->setCurrentIndex(match);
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
