#pragma once
// The charts of the diagram page by their place in TDiagramChart, for the interaction, the 3D
// switch, printing and export.
#include <vector>

#include "main/views/DiagramCharts.h"

class QChartView;
class TChartView;
class TFormVeltoMain;
struct TChartSeries;

QChartView* DiagramChartView(const TFormVeltoMain& window, TDiagramChart chart);
// The eight line charts; null for the rain bars and the pies.
TChartView* HistoryChartView(const TFormVeltoMain& window, TDiagramChart chart);
// What the chart shows as plain series: the line charts' series, the bars', the pie's.
std::vector<const TChartSeries*> DiagramChartSeries(const TFormVeltoMain& window,
                                                    TDiagramChart chart);
// The chart of that view; empty when the view is none of them.
bool DiagramChartOf(const TFormVeltoMain& window, const QChartView* view, TDiagramChart& chart);
