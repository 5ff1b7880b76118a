#pragma once
// Where the axes of the eight history line charts stand when no zoom or pan of the user holds
// them (their home), and which axes the user's gestures hold.
//
// Home of the time axis: the slice itself when the time axis is fixed to the slice ("Zeitachse
// fest"), else automatic. Home of the value axis: automatic, except on the direction chart
// (0 to 360 degrees) and the pressure chart (940 to 1060 hPa in the user's pressure unit) while
// their designed fixed ranges are in force: the time-slice dialog ends both, the pressure
// chart's undo zoom ends its own. The fixed pressure range widens, in steps of its own label
// step, until it holds the values the chart shows: a station at altitude reads a local pressure
// far below 940 hPa.
//
// A zoom or pan holds the axes it moved until the user undoes the zoom, chooses a new slice or
// changes a unit; a periodic read leaves held axes alone and puts the others home.
#include <optional>
#include <vector>

#include "ChartAxisRanges.h"
#include "DiagramCharts.h"

class TConvertUnits;

struct TAxisHome {
    std::optional<TAxisSpan> Bottom;  // empty: automatic
    std::optional<TAxisSpan> Left;    // empty: automatic
};

// Label step of the value axis that the chart keeps whatever its range (0 = chosen from the
// range): 22.5 degrees, one compass sector, on the direction chart.
double HistoryLeftStep(TDiagramChart chart);

// Label step of the fixed pressure range in the user's pressure unit, the step it widens by.
double FixedPressureStep(const TConvertUnits& units);

// The home of chart's axes. slice is the time slice when the time axis is fixed to it; values
// the smallest and largest value the chart shows (empty: none).
TAxisHome HistoryAxisHome(TDiagramChart chart, bool fixedLeftInForce,
                          const std::optional<TAxisSpan>& slice, const TConvertUnits& units,
                          const std::optional<TAxisSpan>& values = std::nullopt);

class THistoryAxisHold {
  public:
    THistoryAxisHold() { Reset(); }
    // Start-up: nothing held, the designed fixed value axes in force.
    void Reset();
    void Hold(TDiagramChart chart, bool bottom, bool left);
    void Release(TDiagramChart chart, bool bottom, bool left);
    void ReleaseAll();
    bool HoldsBottom(TDiagramChart chart) const { return At(bottom_, chart); }
    bool HoldsLeft(TDiagramChart chart) const { return At(left_, chart); }
    bool FixedLeft(TDiagramChart chart) const { return At(fixedLeft_, chart); }
    void EndFixedLeft(TDiagramChart chart);
    void EndFixedLeftAll();
    // True when the units differ from those of the last call (always at the first call).
    bool UnitsChanged(const TConvertUnits& units);

  private:
    static bool At(const std::vector<bool>& v, TDiagramChart chart);
    std::vector<bool> bottom_, left_, fixedLeft_;
    std::vector<int> units_;
};
