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
// The chart's axes or their labels changed (new bars, another value range): in 3D the plot
// area is placed anew from the chart's own layout, so every axis label keeps its room, whether
// 3D was switched on before or after the chart got its content. Nothing happens when flat.
void RelayoutChartDepth(QChartView* view);
