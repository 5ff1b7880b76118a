/*
 * Translates a chart value into its object name by position in a table that must keep the
 * enumerators' order; values outside it give "".
 */
#include "DiagramCharts.h"

const char* DiagramChartName(TDiagramChart chart) {
    static const char* const names[kDiagramChartCount] = {
        "ChartTemperature", "ChartHumidity",  "ChartDewpoint",        "ChartWindChill",
        "ChartWindGustSpeed", "ChartWindDir", "ChartPressure",        "ChartRainfall",
        "ChartRainfallHistory", "ChartWindSpeedPie", "ChartWindDirPie"};
    const int i = static_cast<int>(chart);
    return i >= 0 && i < kDiagramChartCount ? names[i] : "";
}
