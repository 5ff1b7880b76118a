#pragma once
// What the 3D switch does to the charts: the eleven charts of the diagram page take the 3D
// view, and the line pens get thinner in 3D (the depth makes the lines thick enough).
#include <optional>
#include <vector>

#include "DiagramCharts.h"

// The charts whose 3D view follows the switch: every chart of the diagram page.
const std::vector<TDiagramChart>& Charts3D();

struct TPenSetting {
    TDiagramChart Chart;
    int Series;                // index of the series in its chart
    std::optional<int> Width;  // empty: the width stays
    bool MakeVisible = false;  // the pen is switched on
};

// The pens the switch sets; series not listed (the pressure chart's normal-value line) keep
// theirs. The rain-total bars keep their thin outline.
std::vector<TPenSetting> PenSettings3D(bool threeD);
