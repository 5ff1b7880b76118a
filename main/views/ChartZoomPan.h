#pragma once
// The basic gestures of a history chart as axis arithmetic: a rectangle dragged with the left
// button zooms in (dragged towards the left or upwards it undoes the zoom), a drag with the
// right button pans both axes by the mouse's step.
#include "ChartAxisRanges.h"

// The value of a pixel column on the bottom axis and of a pixel row on the left axis (the left
// axis grows upwards).
double BottomValueAt(const TChartAxes& axes, const TPlotRect& plot, double x);
double LeftValueAt(const TChartAxes& axes, const TPlotRect& plot, double y);

enum class TZoomGesture { None, Zoom, UndoZoom };

// What a left-button drag from (x0, y0) to (x1, y1) does: towards the left or upwards it
// undoes the zoom; otherwise it zooms when the rectangle is at least minimumPixels wide and
// high, else nothing.
TZoomGesture ClassifyZoomDrag(double x0, double y0, double x1, double y1, int minimumPixels);

// The axes that show the dragged rectangle (cut to the plot area).
TChartAxes ZoomToRect(const TChartAxes& axes, const TPlotRect& plot, double x0, double y0,
                      double x1, double y1);

// Both axes moved along with a mouse step of (dx, dy) pixels: the content follows the mouse.
TChartAxes PanAxes(const TChartAxes& axes, const TPlotRect& plot, double dx, double dy);
