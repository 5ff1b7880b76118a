#pragma once
// The 3D view of a chart. Qt Charts draws flat, so the depth is a layer of our own under the
// series: a back wall, a side wall and a floor behind the plot area (walls); each line of a
// history chart goes back into the depth as a ribbon; bars get a top and a side face; pies get
// a rim. With walls the plot area lies the depth lower and narrower, so walls and ribbons fit
// beside the title and the legend; a pie needs no walls and keeps the chart's own layout.
class QChartView;

inline constexpr int kChartDepthPixels = 12;

void SetChartDepth(QChartView* view, bool on, bool walls = true);
bool ChartDepthShown(const QChartView* view);
