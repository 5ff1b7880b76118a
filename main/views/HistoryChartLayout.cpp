#include "HistoryChartLayout.h"

#include <string>

namespace {

TChartSeries Series(const char* name, const char* title, uint32_t color, bool stairs = false) {
    TChartSeries s;
    s.Name = name;
    s.Title = title;
    s.Color = color;
    s.Stairs = stairs;
    return s;
}

std::vector<TChartSeries> Channels(const char* prefix) {
    std::vector<TChartSeries> out;
    for (int c = 0; c < 6; ++c) {
        const std::string name = prefix + std::to_string(c);
        const std::string title = c == 0 ? "IN" : "Chn" + std::to_string(c);
        out.push_back(Series(name.c_str(), title.c_str(), 0));
    }
    return out;
}

// A fast line of the default one-pixel pen.
TChartSeries NormalLine() {
    TChartSeries s = Series("LineSeriesPressureConstant", "Normalwert", kNormalPressureColor);
    s.PenWidth = 1;
    return s;
}

}  // namespace

std::vector<TChartSeries> HistorySeriesLayout(THistoryChart chart) {
    switch (chart) {
        case THistoryChart::Temperature: return Channels("SeriesTempChn");
        case THistoryChart::Humidity: return Channels("LineSeriesChn");
        case THistoryChart::Dewpoint: return Channels("LineSeriesTdChn");
        case THistoryChart::WindChill:
            return {Series("LineSeriesChill", "Chill", kWindowsBlue),
                    Series("LineSeriesWSens", "Sensor", kWindowsGreen)};
        case THistoryChart::WindGustSpeed:
            return {Series("LineSeriesSpeedWind", "Wind", kWindowsBlue, true),
                    Series("LineSeriesSpeedGust", "Böen", kWindowsGreen, true)};
        case THistoryChart::WindDir:
            return {Series("LineSeriesWindDir", "Richtung", kWindowsBlue, true)};
        case THistoryChart::Pressure:
            return {Series("LineSeriesPressureSea", "Meereshöhe", kWindowsBlue),
                    Series("LineSeriesPressureLocal", "Lokal", kWindowsGreen),
                    NormalLine()};
        case THistoryChart::Rainfall:
            return {Series("LineSeriesRain", "Regen", kWindowsBlue, true)};
    }
    return {};
}
