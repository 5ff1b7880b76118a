#pragma once
// A chart series as plain data: what the builders of the views produce and the chart layer
// draws. Kept free of Qt so that builders are tested without drawing anything.
#include <cstdint>
#include <string>
#include <vector>

// One point. An invisible point is drawn neither as a point nor as a line to or from it, so the
// line of its series breaks there.
struct TChartPoint {
    double X = 0;
    double Y = 0;
    bool Visible = true;
};

struct TChartSeries {
    std::string Name;   // the series' name in the window (SeriesTempChn0, ...)
    std::string Title;  // the legend text
    uint32_t Color = 0;  // Windows colour value 0x00BBGGRR
    bool Stairs = false;
    bool Active = true;         // switched on (legend check box)
    bool ShowInLegend = true;
    int PenWidth = 2;
    std::vector<TChartPoint> Points;
    // Per-point texts of bar and pie series (empty for line series, whose points are unnamed).
    std::vector<std::string> Labels;

    void Clear() {
        Points.clear();
        Labels.clear();
    }
    void Add(double x, double y, bool visible = true) { Points.push_back({x, y, visible}); }
    void AddLabelled(double x, double y, const std::string& label) {
        Points.push_back({x, y, true});
        Labels.resize(Points.size() - 1);
        Labels.push_back(label);
    }
};
