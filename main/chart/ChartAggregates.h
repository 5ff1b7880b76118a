#pragma once
// The aggregate diagrams drawn from plain series: a bar chart (one bar per point, its label as
// category; a carriage return in a label breaks it into two lines) and a pie chart (one slice per
// point, its label and its share of the whole on the slice and in the legend).
#include <string>

#include "ChartSeries.h"

class QChartView;

// Replaces what chart view shows by the bars of series (heights Y, labels Labels); the value
// axis is automatic. valueMask formats the value on each bar ("#0.0").
void ShowBarSeries(QChartView* view, const TChartSeries& series, const std::string& valueMask);
// Replaces what chart view shows by the slices of series (values Y, labels Labels); the legend
// lists every slice with its text. Each slice shows its text beside it too where the text has
// room there: a text that would overlap the text of a larger slice is left to the legend
// (placed again whenever the plot area moves).
void ShowPieSeries(QChartView* view, const TChartSeries& series);
// The text of a pie slice: its label and its share in per cent ("#0.0", the user's separator).
std::string PieSliceText(const std::string& label, double share);
