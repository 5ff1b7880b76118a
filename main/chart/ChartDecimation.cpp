#include "ChartDecimation.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel index of a coordinate, bounded so that points far outside stay representable.
long PixelIndex(double device) {
    constexpr double kFar = 1e9;
    return static_cast<long>(std::floor(std::clamp(device, -kFar, kFar)));
}

}  // namespace

namespace {

// The pixel of device coordinate d; for a value inside [lo, hi] (device from and to, either
// order) one of the pixels whose centres lie inside them.
long EdgePixel(double d, bool inside, double from, double to) {
    long pixel = PixelIndex(d);
    if (!inside) return pixel;
    const long first = PixelIndex(std::min(from, to) + 0.5);
    const long last = static_cast<long>(std::ceil(std::max(from, to) - 0.5)) - 1;
    if (first <= last) pixel = std::clamp(pixel, first, last);
    return pixel;
}

}  // namespace

long TPixelMapping::Column(double x) const {
    const double d = XOrigin + (x - XMin) * XScale;
    return EdgePixel(d, XMax > XMin && x >= XMin && x <= XMax, XOrigin,
                     XOrigin + (XMax - XMin) * XScale);
}

long TPixelMapping::Row(double y) const {
    const double d = YOrigin - (y - YMin) * YScale;
    return EdgePixel(d, YMax > YMin && y >= YMin && y <= YMax, YOrigin,
                     YOrigin - (YMax - YMin) * YScale);
}

bool PointsAscend(const std::vector<TChartPoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].X < points[i - 1].X) return false;
    return true;
}

void VisibleIndexRange(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       std::size_t& first, std::size_t& last) {
    auto lo = std::lower_bound(points.begin(), points.end(), xmin,
                               [](const TChartPoint& p, double x) { return p.X < x; });
    auto hi = std::upper_bound(points.begin(), points.end(), xmax,
                               [](double x, const TChartPoint& p) { return x < p.X; });
    first = static_cast<std::size_t>(lo - points.begin());
    last = static_cast<std::size_t>(hi - points.begin());
    if (first > 0) --first;
    if (last < points.size()) ++last;
}

namespace {

// The kept points of one run inside one column, and their heights (lower = higher on screen
// for rows, lower value for Y).
struct TColumnRun {
    std::size_t First = 0, Last = 0, Low = 0, High = 0;
    double LowHeight = 0, HighHeight = 0;
    bool Open = false;
};

void Flush(const std::vector<TChartPoint>& points, TColumnRun& run,
           std::vector<TChartPoint>& out) {
    if (!run.Open) return;
    std::size_t idx[4] = {run.First, run.Low, run.High, run.Last};
    std::sort(idx, idx + 4);
    std::size_t previous = static_cast<std::size_t>(-1);
    for (std::size_t i : idx) {
        if (i == previous) continue;
        out.push_back(points[i]);
        previous = i;
    }
    run.Open = false;
}

// columnOf and heightOf give a visible point's column and height; points of one column with
// the lowest and the highest height are kept (the first of each on ties).
template <typename ColumnOf, typename HeightOf>
void Decimate(const std::vector<TChartPoint>& points, std::size_t first, std::size_t last,
              ColumnOf columnOf, HeightOf heightOf, std::vector<TChartPoint>& out) {
    TColumnRun run;
    long column = 0;
    for (std::size_t i = first; i < last; ++i) {
        const TChartPoint& p = points[i];
        if (!p.Visible) {
            Flush(points, run, out);
            // One break is enough between two runs.
            if (out.empty() || out.back().Visible) out.push_back(p);
            continue;
        }
        const long col = columnOf(p);
        const double h = heightOf(p);
        if (run.Open && col != column) Flush(points, run, out);
        if (!run.Open) {
            run = {i, i, i, i, h, h, true};
            column = col;
            continue;
        }
        run.Last = i;
        if (h < run.LowHeight) {
            run.Low = i;
            run.LowHeight = h;
        }
        if (h > run.HighHeight) {
            run.High = i;
            run.HighHeight = h;
        }
    }
    Flush(points, run, out);
}

}  // namespace

void DecimateToPixels(const std::vector<TChartPoint>& points, double xmin, double xmax,
                      const TPixelMapping& mapping, std::vector<TChartPoint>& out) {
    out.clear();
    if (points.empty()) return;
    if (!(xmax > xmin) || !(mapping.XScale > 0) || !PointsAscend(points)) {
        out = points;
        return;
    }
    std::size_t first = 0, last = 0;
    VisibleIndexRange(points, xmin, xmax, first, last);
    // The edge columns also hold points just outside the range, which the full drawing draws
    // there; they and one neighbour beyond them are looked at too.
    // (The columns of the edges themselves: a wide pen reaches in from a column outside.)
    TPixelMapping edges = mapping;
    edges.XMax = edges.XMin - 1;
    const long leftColumn = edges.Column(xmin), rightColumn = edges.Column(xmax);
    while (first > 0 && mapping.Column(points[first].X) >= leftColumn) --first;
    while (last < points.size() && mapping.Column(points[last - 1].X) <= rightColumn) ++last;
    const double columns = (xmax - xmin) * mapping.XScale;
    out.reserve(std::min<std::size_t>(last - first, static_cast<std::size_t>(columns) * 4 + 16));
    Decimate(
        points, first, last, [&](const TChartPoint& p) { return mapping.Column(p.X); },
        [&](const TChartPoint& p) { return -static_cast<double>(mapping.Row(p.Y)); }, out);
}

void DecimateToColumns(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       double pixels, std::vector<TChartPoint>& out, double pixelOffset) {
    out.clear();
    if (points.empty()) return;
    if (!(pixels >= 1) || !(xmax > xmin) || !PointsAscend(points)) {
        out = points;
        return;
    }
    std::size_t first = 0, last = 0;
    VisibleIndexRange(points, xmin, xmax, first, last);
    const long columns = static_cast<long>(std::ceil(pixels + pixelOffset));
    out.reserve(std::min<std::size_t>(last - first, static_cast<std::size_t>(columns) * 4 + 8));
    const double scale = pixels / (xmax - xmin);
    // Points outside the range get columns of their own beyond the edges.
    auto columnOf = [&](const TChartPoint& p) {
        const double c = std::floor((p.X - xmin) * scale + pixelOffset);
        return c < 0 ? -1L : (c > columns ? columns + 1 : static_cast<long>(c));
    };
    Decimate(points, first, last, columnOf, [](const TChartPoint& p) { return p.Y; }, out);
}
