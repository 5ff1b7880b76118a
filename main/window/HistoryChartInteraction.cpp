/*
 * Keeps one gesture at a time in drag_: a press starts it, moves feed it and the release of the
 * same button ends it. The other button cannot start a second gesture meanwhile, but its press and
 * release still reach MouseDown and MouseUp. After a change to the axes the view's signal goes out
 * first, then the window's callback.
 */
#include "HistoryChartInteraction.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>

#include "main/chart/ChartView.h"
#include "main/views/ChartHandlerTable.h"
#include "main/views/ChartZoomPan.h"

THistoryChartInteraction::THistoryChartInteraction(TChartView* view, TDiagramChart chart)
    : QObject(view), view_(view), chart_(chart) {
    band_ = new QRubberBand(QRubberBand::Rectangle, view->viewport());
    band_->hide();
    // Qt Charts' own rubber band is off, or it would zoom alongside band_.
    view->setRubberBand(QChartView::NoRubberBand);
    view->MousePressHook = [this](QMouseEvent* e) { return Press(e); };
    view->MouseMoveHook = [this](QMouseEvent* e) { return Move(e); };
    view->MouseReleaseHook = [this](QMouseEvent* e) { return Release(e); };
}

bool THistoryChartInteraction::Press(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const bool gestures = ChartBehaviour(chart_).ZoomAndPan;
    if (drag_ == TDrag::None && gestures && event->button() == Qt::LeftButton) {
        drag_ = TDrag::Zoom;
        origin_ = pos;
        band_->setGeometry(QRect(origin_, QSize()));
        band_->show();
    } else if (drag_ == TDrag::None && gestures && event->button() == Qt::RightButton) {
        drag_ = TDrag::Pan;
        last_ = pos;
    }
    // Called after drag_ is set, so a handler that asks Zooming() or Panning() gets the new state.
    if (MouseDown) MouseDown(event->button(), pos.x(), pos.y());
    return true;
}

bool THistoryChartInteraction::Move(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (drag_ == TDrag::Zoom) {
        band_->setGeometry(QRect(origin_, pos).normalized());
    } else if (drag_ == TDrag::Pan) {
        // Only the way since the last event counts: from x 100 to 112 the step is 12 and ScrollBy
        // gets -12.
        const QPoint step = pos - last_;
        last_ = pos;
        if (step.isNull()) return true;
        // The content follows the mouse: a step to the right shows earlier times.
        view_->ScrollBy(-step.x(), step.y());
        emit view_->Scrolled();
        if (Scroll) Scroll();
    }
    return true;
}

bool THistoryChartInteraction::Release(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (drag_ == TDrag::Zoom && event->button() == Qt::LeftButton) {
        // Reset before the handlers run, so they find Zooming() false.
        drag_ = TDrag::None;
        band_->hide();
        // The points go in unsorted, since the direction of the drag decides between zoom and
        // undo.
        switch (ClassifyZoomDrag(origin_.x(), origin_.y(), pos.x(), pos.y(),
                                 ChartBehaviour(chart_).MinimumZoomPixels,
                                 QApplication::startDragDistance())) {
            case TZoomGesture::Zoom: {
                // Clipped to the plot: a drag from x 50 to 300 over a plot that starts at 80 zooms
                // to 80..300. One wholly outside leaves nothing and zooms nothing.
                const QRectF rect =
                    QRectF(QPointF(origin_), QPointF(pos)).normalized().intersected(
                        view_->PlotRect());
                if (rect.width() > 0 && rect.height() > 0) {
                    view_->ZoomToRect(rect);
                    emit view_->Zoomed();
                    if (Zoom) Zoom();
                }
                break;
            }
            case TZoomGesture::UndoZoom:
                view_->SetBottomAutomatic();
                view_->SetLeftAutomatic();
                emit view_->UndoZoomed();
                if (UndoZoom) UndoZoom();
                break;
            case TZoomGesture::None:
                break;
        }
    } else if (drag_ == TDrag::Pan && event->button() == Qt::RightButton) {
        drag_ = TDrag::None;
    }
    if (MouseUp) MouseUp(event->button());
    return true;
}
