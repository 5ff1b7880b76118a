#pragma once
// The 3D view of a chart. Qt Charts draws flat, so the depth is a layer of our own under the
// series: a back wall, a side wall and a floor behind the plot area; each line of a history
// chart goes back into the depth as a ribbon; bars get a top and a side face; pies get a rim.
// The plot area lies the depth lower and narrower, so wall and ribbons fit beside the title
// and the legend.
class QChartView;

inline constexpr int kChartDepthPixels = 12;

void SetChartDepth(QChartView* view, bool on);
bool ChartDepthShown(const QChartView* view);
