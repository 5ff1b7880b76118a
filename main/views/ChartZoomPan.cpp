/*
 * Sorts a drag by its two end points, with the click test first so that a tiny drift to the left
 * is not an undo. With a click distance of 4 and a minimum of 3, a drag by (10, -1) undoes the
 * zoom and one by (10, 2) does nothing.
 */
#include "ChartZoomPan.h"

#include <cmath>

TZoomGesture ClassifyZoomDrag(double x0, double y0, double x1, double y1, int minimumPixels,
                              int clickDistance) {
    if (std::abs(x1 - x0) + std::abs(y1 - y0) < clickDistance) return TZoomGesture::None;
    if (x1 < x0 || y1 < y0) return TZoomGesture::UndoZoom;
    if (x1 - x0 < minimumPixels || y1 - y0 < minimumPixels) return TZoomGesture::None;
    return TZoomGesture::Zoom;
}
