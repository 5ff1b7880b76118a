#pragma once
// What each history chart does around the basic gestures: which charts take its time range
// after a pan step (the climate and the wind group), which partner follows its zoom, what its
// undo zoom resets, when its date labels are chosen, and how small a zoom rectangle may be.
#include <optional>
#include <vector>

#include "DiagramCharts.h"

enum class TScrollSync { None, ClimateGroup, WindGroup };
enum class TDateFormatHook { None, BeforeAxes, BeforeSeries };

struct TChartBehaviour {
    TDiagramChart Chart;
    bool ZoomAndPan;          // the rain-total bars and the pies allow neither
    TScrollSync Scroll;       // after the edge rule of each pan step
    bool ZoomMovesPartner;    // the zoom pair: gust/speed and direction
    bool UndoResetsWindPair;  // both zoom partners' time axes automatic
    TDateFormatHook DateFormat;
    int MinimumZoomPixels;
};

const TChartBehaviour& ChartBehaviour(TDiagramChart chart);

// The climate group (temperature, humidity, dew point) and the wind group (wind chill,
// gust/speed, direction).
const std::vector<TDiagramChart>& ClimateGroup();
const std::vector<TDiagramChart>& WindGroup();

// The other chart of the zoom pair (gust/speed and direction); empty for every other chart.
std::optional<TDiagramChart> ZoomPartner(TDiagramChart chart);
