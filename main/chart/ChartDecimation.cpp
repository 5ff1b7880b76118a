#include "ChartDecimation.h"

#include <algorithm>
#include <cmath>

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

// The kept points of one run inside one column.
struct TColumnRun {
    std::size_t First = 0, Last = 0, Low = 0, High = 0;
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

}  // namespace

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
        // Points outside the range get columns of their own beyond the edges.
        const double c = std::floor((p.X - xmin) * scale + pixelOffset);
        const long col = c < 0 ? -1 : (c > columns ? columns + 1 : static_cast<long>(c));
        if (run.Open && col != column) Flush(points, run, out);
        if (!run.Open) {
            run = {i, i, i, i, true};
            column = col;
            continue;
        }
        run.Last = i;
        if (p.Y < points[run.Low].Y) run.Low = i;
        if (p.Y > points[run.High].Y) run.High = i;
    }
    Flush(points, run, out);
}
