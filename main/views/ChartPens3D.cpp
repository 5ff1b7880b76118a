/*
 * Lists what changes when the 3D view is switched: Charts3D names the charts, PenSettings3D the
 * pens with their widths. Both only build lists and touch no chart themselves.
 */
#include "ChartPens3D.h"

namespace {

using C = TDiagramChart;

struct TPenSeries {
    TDiagramChart Chart;
    int Count;
};

// Count covers the series from index 0 up; together the rows give 26 line pens.
const TPenSeries kLineSeries[] = {{C::Temperature, 6}, {C::Humidity, 6}, {C::Dewpoint, 6},
                                  {C::WindChill, 2},   {C::WindGustSpeed, 2}, {C::WindDir, 1},
                                  {C::Pressure, 2},    {C::Rainfall, 1}};

}  // namespace

const std::vector<TDiagramChart>& Charts3D() {
    static const std::vector<TDiagramChart> charts = [] {
        std::vector<TDiagramChart> all;
        // Relies on the enum values running from 0 without gaps.
        for (int i = 0; i < kDiagramChartCount; ++i) all.push_back(static_cast<TDiagramChart>(i));
        return all;
    }();
    return charts;
}

std::vector<TPenSetting> PenSettings3D(bool threeD) {
    std::vector<TPenSetting> pens;
    for (const TPenSeries& s : kLineSeries)
        for (int i = 0; i < s.Count; ++i) pens.push_back({s.Chart, i, threeD ? 1 : 2, false});
    if (threeD)
        pens.push_back({C::RainfallHistory, 0, 1, false});
    else
        pens.push_back({C::RainfallHistory, 0, std::nullopt, true});
    return pens;
}
