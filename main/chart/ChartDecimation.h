#pragma once
// Decimation of a long series to the pixel columns of its chart. Of the points that fall into
// one column the first, the last, the lowest and the highest are kept, in their order, so the
// line drawn through the kept points covers the same pixels as the line through all of them:
// inside a column it runs from its first to its last point through the whole vertical extent,
// and between columns it joins the same two points. Invisible points (line breaks) are kept and
// split the runs of a column, so a break stays where it was. Plain C++, no Qt.
#include <cstddef>
#include <vector>

#include "ChartSeries.h"

// Where the points of a chart land on the device: the column and row of the pixel a point is
// drawn at. device x = XOrigin + (X - XMin) * XScale, device y = YOrigin - (Y - YMin) * YScale.
// A value on an end of its axis lies on the plot area's edge, which can be the edge of a pixel
// outside the plot area: it is drawn in the outermost pixel inside (XMax and YMax are the
// axis' other ends), so a value at the axis' minimum (a calm, 0 %, 0.0 °C) stays on the chart.
struct TPixelMapping {
    double XMin = 0, XScale = 1, XOrigin = 0;
    double YMin = 0, YScale = 1, YOrigin = 0;
    double XMax = 0, YMax = 0;  // XMax < XMin, YMax < YMin: no edges known
    long Column(double x) const;
    long Row(double y) const;
    bool operator==(const TPixelMapping&) const = default;
};

// The points of series (in ascending X) to draw for [xmin, xmax] with mapping: per device
// column the first, last, lowest and highest by device row. Drawn at their pixels' centres,
// the kept points and all points give the same pixels: within a column the line covers the
// rows from the lowest to the highest either way, and the segments between columns join the
// same two points. Beside the points inside the range, the nearest point on each side outside
// it is kept. Points whose X do not ascend cannot be decimated: then every point is returned.
void DecimateToPixels(const std::vector<TChartPoint>& points, double xmin, double xmax,
                      const TPixelMapping& mapping, std::vector<TChartPoint>& out);

// The same by value: [xmin, xmax] spans pixels columns, and the lowest and highest point of a
// column are those of the lowest and highest Y. pixelOffset is where xmin lies inside its pixel
// column (0 = on the column's left edge).
void DecimateToColumns(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       double pixels, std::vector<TChartPoint>& out, double pixelOffset = 0);

// Indexes [first, last) of the points to look at for [xmin, xmax], widened by one point on
// each side; points must ascend in X.
void VisibleIndexRange(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       std::size_t& first, std::size_t& last);

bool PointsAscend(const std::vector<TChartPoint>& points);
