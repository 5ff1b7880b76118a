#pragma once
// The left-button gesture of a history chart: a rectangle dragged towards the lower right
// zooms in, one dragged towards the left or upwards undoes the zoom, a small one is a click.
enum class TZoomGesture { None, Zoom, UndoZoom };

// What a left-button drag from (x0, y0) to (x1, y1) does. A release closer to the press than
// clickDistance (the platform's drag distance, measured as |dx| + |dy|) is a click and does
// nothing: a hand that drifts by a pixel must not undo the zoom. Otherwise a drag towards the
// left or upwards undoes the zoom, and one towards the lower right zooms when the rectangle is
// at least minimumPixels wide and high.
TZoomGesture ClassifyZoomDrag(double x0, double y0, double x1, double y1, int minimumPixels,
                              int clickDistance);
