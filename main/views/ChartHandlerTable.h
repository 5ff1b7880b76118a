#pragma once
// What each history chart does around the basic gestures: which charts take its time range
// after a pan step (the climate and the wind group), which partner follows its zoom, what its
// undo zoom resets, when its date labels are chosen, and how small a zoom rectangle may be.
#include <vector>

#include "ChartAxisRanges.h"
#include "HistoryChartIds.h"

enum class TScrollSync { None, ClimateGroup, WindGroup };
enum class TDateFormatHook { None, BeforeAxes, BeforeSeries };

struct TChartBehaviour {
    THistoryChart Chart;
    bool ZoomAndPan;          // the rain-total bars and the pies allow neither
    TScrollSync Scroll;       // after the edge rule of each pan step
    bool ZoomMovesPartner;    // the zoom pair: gust/speed and direction
    bool UndoResetsWindPair;  // both zoom partners' time axes automatic
    TDateFormatHook DateFormat;
    int MinimumZoomPixels;
};

const TChartBehaviour& ChartBehaviour(THistoryChart chart);

// The climate group (temperature, humidity, dew point) and the wind group (wind chill,
// gust/speed, direction).
const std::vector<THistoryChart>& ClimateGroup();
const std::vector<THistoryChart>& WindGroup();

// A change to one chart's axes that a gesture on some chart causes.
struct TAxisChange {
    THistoryChart Chart = THistoryChart::Temperature;
    bool SetBottom = false;
    TAxisSpan Bottom;
    bool BottomAutomatic = false;
    bool LeftAutomatic = false;
};

// After a pan step of chart (its axes already moved and the edge rule applied): the bottom
// ranges the other charts of its group take. Empty for a chart without a group.
std::vector<TAxisChange> ChangesAfterScroll(THistoryChart chart, TAxisSpan bottom);
// After a zoom of chart into the bottom range: the partner of the zoom pair takes it.
std::vector<TAxisChange> ChangesAfterZoom(THistoryChart chart, TAxisSpan bottom);
// After an undo zoom of chart: its own axes become automatic; the zoom pair resets both
// partners' time axes (the wind-chill chart keeps its range).
std::vector<TAxisChange> ChangesAfterUndoZoom(THistoryChart chart);
