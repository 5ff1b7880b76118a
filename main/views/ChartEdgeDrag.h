#pragma once
// The right-button drag on a history chart: where the press lay (edge fifths of the plot area),
// the cursor that shows it, and the edge rule that keeps the far end of an axis in place while
// the grabbed end moves, so that a drag from an edge stretches the range instead of moving it.
#include "ChartAxisRanges.h"
#include "main/views/MainWindowState.h"

// 1 below 20 %, 3 from 80 %, else 2.
int EdgeZone(int percent);

// Saves the chart's axes at the press; a press strictly inside the plot rectangle also sets
// the two zones and returns true (then the cursor is set), a press outside keeps the zones of
// the previous press and returns false.
bool BeginChartEdgeDrag(TChartDragState& state, const TChartAxes& axes, const TPlotRect& plot,
                        double x, double y);

enum class TDragCursor { Unchanged, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll };

// The cursor for 10 * HorizontalZone + VerticalZone.
TDragCursor ChartDragCursor(const TChartDragState& state);

// The edge rule, applied to the axes after the pan step has moved both of them.
TChartAxes ChartScrollKeepEdge(const TChartDragState& state, TChartAxes panned);
