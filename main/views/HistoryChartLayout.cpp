/*
 * Builds the series of a line chart with names, titles and colours but without points. Their order
 * is binding, because the line builders write by index: sea-level pressure, local pressure and
 * normal value are 0, 1 and 2, and wind speed comes before gust.
 */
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
        // Channel 3 with the prefix "SeriesTempChn" becomes "SeriesTempChn3", titled "Chn3";
        // channel 0 is indoors and titled "IN".
        const std::string name = prefix + std::to_string(c);
        const std::string title = c == 0 ? "IN" : "Chn" + std::to_string(c);
        // Colour 0 only fills the place until BuildChannelSeries sets the channel's colour.
        out.push_back(Series(name.c_str(), title.c_str(), 0));
    }
    return out;
}

// A fast line of the default one-pixel pen.
TChartSeries NormalLine() {
    // BuildPressureSeries gives this series the same y at each visited record, which makes it a
    // level line.
    TChartSeries s = Series("LineSeriesPressureConstant", "Normalwert", kNormalPressureColor);
    s.PenWidth = 1;
    return s;
}

}  // namespace

std::vector<TChartSeries> HistorySeriesLayout(TDiagramChart chart) {
    switch (chart) {
        case TDiagramChart::Temperature: return Channels("SeriesTempChn");
        case TDiagramChart::Humidity: return Channels("LineSeriesChn");
        case TDiagramChart::Dewpoint: return Channels("LineSeriesTdChn");
        case TDiagramChart::WindChill:
            return {Series("LineSeriesChill", "Chill", kWindowsBlue),
                    Series("LineSeriesWSens", "Sensor", kWindowsGreen)};
        case TDiagramChart::WindGustSpeed:
            return {Series("LineSeriesSpeedWind", "Wind", kWindowsBlue, true),
                    Series("LineSeriesSpeedGust", "Böen", kWindowsGreen, true)};
        case TDiagramChart::WindDir:
            return {Series("LineSeriesWindDir", "Richtung", kWindowsBlue, true)};
        case TDiagramChart::Pressure:
            return {Series("LineSeriesPressureSea", "Meereshöhe", kWindowsBlue),
                    Series("LineSeriesPressureLocal", "Lokal", kWindowsGreen),
                    NormalLine()};
        case TDiagramChart::Rainfall:
            return {Series("LineSeriesRain", "Regen", kWindowsBlue, true)};
        // Naming these charts instead of using a default label lets a compiler warn about a new
        // chart without a case.
        case TDiagramChart::RainfallHistory:
        case TDiagramChart::WindSpeedPie:
        case TDiagramChart::WindDirPie:
            break;
    }
    return {};
}
