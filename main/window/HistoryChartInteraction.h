#pragma once
// Turns the mouse on a history chart into the chart's gestures and the main window's
// handlers: the left button drags a zoom rectangle (dragged towards the left or upwards it
// undoes the zoom), the right button pans both axes step by step. Every press and release also
// goes to the window's handlers, which add the edge rule, the groups and the cursors.
#include <QObject>
#include <QPoint>
#include <functional>

#include "main/views/DiagramCharts.h"

class QMouseEvent;
class QRubberBand;
class TChartView;

class THistoryChartInteraction : public QObject {
    Q_OBJECT
  public:
    // Lives as long as the view (a child of it) and takes over its mouse hooks.
    THistoryChartInteraction(TChartView* view, TDiagramChart chart);

    TChartView* View() const { return view_; }
    TDiagramChart Chart() const { return chart_; }
    bool Zooming() const { return drag_ == TDrag::Zoom; }
    bool Panning() const { return drag_ == TDrag::Pan; }

    std::function<void(Qt::MouseButton button, int x, int y)> MouseDown;
    std::function<void(Qt::MouseButton button)> MouseUp;
    std::function<void()> Scroll;    // after each pan step
    std::function<void()> Zoom;      // after a zoom into the dragged rectangle
    std::function<void()> UndoZoom;  // after the axes became automatic again

  private:
    enum class TDrag { None, Zoom, Pan };
    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);

    TChartView* view_;
    TDiagramChart chart_;
    TDrag drag_ = TDrag::None;
    QPoint origin_;
    QPoint last_;
    QRubberBand* band_ = nullptr;
};
