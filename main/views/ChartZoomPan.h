#pragma once
// The left-button gesture of a history chart: a rectangle dragged towards the lower right
// zooms in, one dragged towards the left or upwards undoes the zoom, a small one is a click.
enum class TZoomGesture { None, Zoom, UndoZoom };

// What a left-button drag from (x0, y0) to (x1, y1) does: towards the left or upwards it
// undoes the zoom; otherwise it zooms when the rectangle is at least minimumPixels wide and
// high, else nothing.
TZoomGesture ClassifyZoomDrag(double x0, double y0, double x1, double y1, int minimumPixels);
