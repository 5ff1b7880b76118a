#include "ChartZoomPan.h"

#include <algorithm>
#include <cmath>

namespace {

double Clamp(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

double BottomValueAt(const TChartAxes& axes, const TPlotRect& plot, double x) {
    if (plot.Width() <= 0) return axes.Bottom.Min;
    return axes.Bottom.Min + (x - plot.Left) / plot.Width() * (axes.Bottom.Max - axes.Bottom.Min);
}

double LeftValueAt(const TChartAxes& axes, const TPlotRect& plot, double y) {
    if (plot.Height() <= 0) return axes.Left.Min;
    return axes.Left.Max - (y - plot.Top) / plot.Height() * (axes.Left.Max - axes.Left.Min);
}

TZoomGesture ClassifyZoomDrag(double x0, double y0, double x1, double y1, int minimumPixels) {
    if (x1 < x0 || y1 < y0) return TZoomGesture::UndoZoom;
    if (x1 - x0 < minimumPixels || y1 - y0 < minimumPixels) return TZoomGesture::None;
    return TZoomGesture::Zoom;
}

TChartAxes ZoomToRect(const TChartAxes& axes, const TPlotRect& plot, double x0, double y0,
                      double x1, double y1) {
    const double left = Clamp(std::min(x0, x1), plot.Left, plot.Right);
    const double right = Clamp(std::max(x0, x1), plot.Left, plot.Right);
    const double top = Clamp(std::min(y0, y1), plot.Top, plot.Bottom);
    const double bottom = Clamp(std::max(y0, y1), plot.Top, plot.Bottom);
    TChartAxes zoomed;
    zoomed.Bottom = {BottomValueAt(axes, plot, left), BottomValueAt(axes, plot, right)};
    zoomed.Left = {LeftValueAt(axes, plot, bottom), LeftValueAt(axes, plot, top)};
    return zoomed;
}

TChartAxes PanAxes(const TChartAxes& axes, const TPlotRect& plot, double dx, double dy) {
    TChartAxes moved = axes;
    if (plot.Width() > 0) {
        const double step = dx / plot.Width() * (axes.Bottom.Max - axes.Bottom.Min);
        moved.Bottom = {axes.Bottom.Min - step, axes.Bottom.Max - step};
    }
    if (plot.Height() > 0) {
        const double step = dy / plot.Height() * (axes.Left.Max - axes.Left.Min);
        moved.Left = {axes.Left.Min + step, axes.Left.Max + step};
    }
    return moved;
}
