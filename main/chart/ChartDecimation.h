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

// The points of series (in ascending X) to draw when [xmin, xmax] spans pixels pixel widths.
// Beside the points inside the range, the nearest point on each side outside it is kept, so
// lines that enter or leave the plot area are drawn to the edge. Points whose X do not ascend
// cannot be decimated: then every point is returned.
// pixelOffset is where xmin lies inside its pixel column (0 = on the column's left edge), so the
// columns are those the painter fills.
void DecimateToColumns(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       double pixels, std::vector<TChartPoint>& out, double pixelOffset = 0);

// Indexes [first, last) of the points to look at for [xmin, xmax], widened by one point on
// each side; points must ascend in X.
void VisibleIndexRange(const std::vector<TChartPoint>& points, double xmin, double xmax,
                       std::size_t& first, std::size_t& last);

bool PointsAscend(const std::vector<TChartPoint>& points);
