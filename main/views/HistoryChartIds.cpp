/*
 * Finds a history chart's name by its number, so the table must stay in enumerator order; a number
 * outside the table gives "".
 */
#include "HistoryChartIds.h"

const char* HistoryChartName(THistoryChart chart) {
    static const char* const names[kHistoryChartCount] = {
        "ChartTemperature", "ChartHumidity",  "ChartDewpoint",        "ChartWindChill",
        "ChartWindGustSpeed", "ChartWindDir", "ChartPressure",        "ChartRainfall",
        "ChartRainfallHistory", "ChartWindSpeedPie", "ChartWindDirPie"};
    const int i = static_cast<int>(chart);
    return i >= 0 && i < kHistoryChartCount ? names[i] : "";
}
