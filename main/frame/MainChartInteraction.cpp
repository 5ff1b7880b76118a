// The chart interaction of the diagram page: the mouse handlers of the eight history charts,
// the edge rule and the groups that follow a pan step, the zoom pair, undo zoom, the date label
// format before each drawing, the 3D switch and the axis setup of the constructor.
#include <QApplication>
#include <QCheckBox>
#include <optional>
#include <vector>

#include "DiagramChartAccess.h"
#include "UnitVelto_Main.h"
#include "main/chart/ChartAxisTicks.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/ChartSeries.h"
#include "main/chart/ChartView.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/ChartEdgeDrag.h"
#include "main/views/ChartHandlerTable.h"
#include "main/views/ChartPens3D.h"
#include "main/views/DateAxisFormat.h"
#include "main/views/HistoryAxisHome.h"
#include "main/window/HistoryChartInteraction.h"

namespace {

TChartAxes AxesOf(const TChartView& view) {
    TChartAxes axes;
    view.BottomRange(axes.Bottom.Min, axes.Bottom.Max);
    view.LeftRange(axes.Left.Min, axes.Left.Max);
    return axes;
}

TPlotRect PlotOf(const TChartView& view) {
    const QRectF r = view.PlotRect();
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// The chart of the diagram page with that view; Temperature for a view that is none of them.
TDiagramChart IdOf(const TFormVeltoMain& window, const TChartView* view) {
    TDiagramChart chart = TDiagramChart::Temperature;
    DiagramChartOf(window, view, chart);
    return chart;
}

Qt::CursorShape CursorShape(TDragCursor cursor) {
    switch (cursor) {
        case TDragCursor::SizeNWSE: return Qt::SizeFDiagCursor;
        case TDragCursor::SizeNESW: return Qt::SizeBDiagCursor;
        case TDragCursor::SizeWE: return Qt::SizeHorCursor;
        case TDragCursor::SizeNS: return Qt::SizeVerCursor;
        case TDragCursor::SizeAll: return Qt::SizeAllCursor;
        case TDragCursor::Unchanged: break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

void TFormVeltoMain::ConnectChartInteraction() {
    for (int i = 0; i < kDiagramChartCount; ++i) {
        const auto id = static_cast<TDiagramChart>(i);
        TChartView* view = HistoryChartView(*this, id);
        if (view == nullptr) continue;
        if (ChartBehaviour(id).DateFormat != TDateFormatHook::None) {
            view->BeforeDrawHook = [this, view] { SetDateAxisFormat(view); };
            // Also as soon as the range changes, so the labels are laid out before the drawing.
            connect(view, &TChartView::BottomRangeChanged, this,
                    [this, view] { SetDateAxisFormat(view); });
        }
        if (!ChartBehaviour(id).ZoomAndPan) continue;
        auto* interaction = new THistoryChartInteraction(view, id);
        interaction->MouseDown = [this, view](Qt::MouseButton button, int x, int y) {
            ChartMouseDown(view, button, x, y);
        };
        interaction->MouseUp = [this, view](Qt::MouseButton) { ChartMouseUp(view); };
        interaction->Scroll = [this, view] { ChartScroll(view); };
        interaction->Zoom = [this, view] { ChartZoom(view); };
        interaction->UndoZoom = [this, view] { ChartUndoZoom(view); };
    }
    connect(CheckBox3D, &QCheckBox::clicked, this, [this] { CheckBox3DClick(); });
}

void TFormVeltoMain::ChartMouseDown(TChartView* chart, Qt::MouseButton button, int X, int Y) {
    if (button == Qt::RightButton) BeginChartEdgeDrag(chart, X, Y);
}

void TFormVeltoMain::ChartMouseUp(TChartView* chart) { chart->setCursor(Qt::ArrowCursor); }

void TFormVeltoMain::BeginChartEdgeDrag(TChartView* chart, int X, int Y) {
    if (::BeginChartEdgeDrag(ChartDragState, AxesOf(*chart), PlotOf(*chart), X, Y)) {
        SetChartDragCursor(chart);
        QApplication::processEvents();
    }
}

void TFormVeltoMain::SetChartDragCursor(QWidget* control) {
    const TDragCursor cursor = ChartDragCursor(ChartDragState);
    if (cursor != TDragCursor::Unchanged) control->setCursor(CursorShape(cursor));
}

void TFormVeltoMain::ChartScrollKeepEdge(TChartView* chart) {
    SetChartDragCursor(chart);
    const TChartAxes before = AxesOf(*chart);
    const TChartAxes kept = ::ChartScrollKeepEdge(ChartDragState, before);
    if (kept.Bottom != before.Bottom) chart->SetBottomRange(kept.Bottom.Min, kept.Bottom.Max);
    if (kept.Left != before.Left) chart->SetLeftRange(kept.Left.Min, kept.Left.Max);
}

void TFormVeltoMain::ChartScroll(TChartView* chart) {
    ChartScrollKeepEdge(chart);
    const TDiagramChart id = IdOf(*this, chart);
    HistoryAxisHold.Hold(id, true, true);
    double min = 0, max = 0;
    switch (ChartBehaviour(id).Scroll) {
        case TScrollSync::ClimateGroup:
            GetBottomAxisRange(chart, min, max);
            SyncClimateChartAxes(min, max);
            for (TDiagramChart other : ClimateGroup()) HistoryAxisHold.Hold(other, true, false);
            break;
        case TScrollSync::WindGroup:
            GetBottomAxisRange(chart, min, max);
            SyncWindChartAxes(min, max);
            for (TDiagramChart other : WindGroup()) HistoryAxisHold.Hold(other, true, false);
            break;
        case TScrollSync::None:
            break;
    }
}

void TFormVeltoMain::ChartZoom(TChartView* chart) {
    const TDiagramChart id = IdOf(*this, chart);
    HistoryAxisHold.Hold(id, true, true);
    const auto partner = ZoomPartner(id);
    if (!partner) return;
    double min = 0, max = 0;
    GetBottomAxisRange(chart, min, max);
    if (TChartView* other = HistoryChartView(*this, *partner)) {
        other->SetBottomRange(min, max);
        HistoryAxisHold.Hold(*partner, true, false);
    }
}

void TFormVeltoMain::ChartUndoZoom(TChartView* chart) {
    // The gesture has made the chart's own axes automatic; they go home, which is the designed
    // fixed range on the direction chart and the slice when the time axis is fixed. The
    // pressure chart's undo ends its fixed range.
    const TDiagramChart id = IdOf(*this, chart);
    if (id == TDiagramChart::Pressure) HistoryAxisHold.EndFixedLeft(id);
    HistoryAxisHold.Release(id, true, true);
    HomeChartAxes(id, true, true);
    if (ChartBehaviour(id).UndoResetsWindPair) ResetWindChartAxes();
}

void TFormVeltoMain::GetBottomAxisRange(TChartView* chart, double& min, double& max) {
    chart->BottomRange(min, max);
}

void TFormVeltoMain::SyncClimateChartAxes(double min, double max) {
    for (TDiagramChart id : ClimateGroup())
        if (TChartView* view = HistoryChartView(*this, id)) view->SetBottomRange(min, max);
}

void TFormVeltoMain::SyncWindChartAxes(double min, double max) {
    for (TDiagramChart id : WindGroup())
        if (TChartView* view = HistoryChartView(*this, id)) view->SetBottomRange(min, max);
}

void TFormVeltoMain::ResetWindChartAxes() {
    // The wind-chill chart keeps its range.
    for (TDiagramChart id : {TDiagramChart::WindGustSpeed, TDiagramChart::WindDir}) {
        HistoryAxisHold.Release(id, true, false);
        HomeChartAxes(id, true, false);
    }
}

void TFormVeltoMain::HomeChartAxes(TDiagramChart chart, bool bottom, bool left) {
    TChartView* view = HistoryChartView(*this, chart);
    if (view == nullptr) return;
    static const TConvertUnits kPlainUnits;
    const TDiagramTimeSlice& s = DiagramTimeSlice;
    std::optional<TAxisSpan> slice;
    if (ShowEmptySections) slice = TAxisSpan{s.SliceStart, s.SliceEnd};
    // The values the chart shows, which a fixed range must hold.
    std::optional<TAxisSpan> values;
    const TAxisRange shown = SeriesYRange(view->Series());
    if (shown.Valid) values = TAxisSpan{shown.Min, shown.Max};
    const TAxisHome home = HistoryAxisHome(chart, HistoryAxisHold.FixedLeft(chart), slice,
                                           ConvertUnits ? *ConvertUnits : kPlainUnits, values);
    if (bottom && !HistoryAxisHold.HoldsBottom(chart)) {
        if (home.Bottom)
            view->SetBottomRange(home.Bottom->Min, home.Bottom->Max);
        else
            view->SetBottomAutomatic();
    }
    if (left && !HistoryAxisHold.HoldsLeft(chart)) {
        if (home.Left)
            view->SetLeftRange(home.Left->Min, home.Left->Max);
        else
            view->SetLeftAutomatic();
    }
}

void TFormVeltoMain::HomeAllChartAxes(bool all) {
    if (all) HistoryAxisHold.ReleaseAll();
    for (int i = 0; i < kInteractiveChartCount; ++i)
        HomeChartAxes(static_cast<TDiagramChart>(i), true, true);
}

void TFormVeltoMain::SetDateAxisFormat(TChartView* chart) {
    double min = 0, max = 0;
    chart->BottomRange(min, max);
    chart->SetDateLabelFormat(DateAxisLabelFormat(min, max));
    chart->SetBottomIncrement(DateAxisIncrement(chart->BottomIncrement()));
}

void TFormVeltoMain::CheckBox3DClick() {
    const bool on = CheckBox3D->isChecked();
    for (TDiagramChart id : Charts3D())
        SetChartDepth(DiagramChartView(*this, id), on,
                      id != TDiagramChart::WindSpeedPie && id != TDiagramChart::WindDirPie);
    for (const TPenSetting& pen : PenSettings3D(on)) {
        TChartView* view = HistoryChartView(*this, pen.Chart);
        if (view == nullptr || pen.Series >= static_cast<int>(view->Series().size())) continue;
        if (pen.Width) view->Series()[pen.Series].PenWidth = *pen.Width;
    }
    for (TDiagramChart id : Charts3D())
        if (TChartView* view = HistoryChartView(*this, id)) view->SeriesChanged();
}

void TFormVeltoMain::InitChartAxes(int mode) {
    // Both axes of the eight line charts automatic, except the designed fixed value axes of
    // the direction and the pressure chart, which hold until the time-slice dialog (or the
    // pressure chart's undo zoom) makes them automatic.
    (void)mode;
    HistoryAxisHold.Reset();
    for (int i = 0; i < kInteractiveChartCount; ++i) HomeChartAxes(static_cast<TDiagramChart>(i), true, true);
}
