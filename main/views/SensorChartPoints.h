#pragma once
// The 24-hour line of one sensor value (indoor or an outdoor channel) and its bottom axis.
#include <string>

#include "main/chart/ChartSeries.h"
#include "main/views/MainWindowState.h"
#include "main/station/Unitconvertunits.h"

struct TSensorChart {
    TChartSeries Series;  // X = date and time, Y = value in the user's unit
    bool SetBottomRange = false;
    double BottomMin = 0, BottomMax = 0;
};

// Kind of a history field of a channel: 0 temperature, 1 humidity, 2 dew point.
inline int SensorFieldKind(int field) { return (field - 1) % 3; }

// Records first..last of the table with field set. One record: one point one second after it,
// the bottom axis kept; more: the points, and the bottom axis the last 24 hours before now.
// False when the table could not be read (the chart then keeps what it shows).
bool BuildSensorChart(const std::string& path, int first, int last, int field,
                      const TConvertUnits& units, double now, TSensorChart& chart);

// The min/max texts of channel c from the statistics: temperature, humidity, dew point, each
// max and min; "--" for a kind without a value.
struct TSensorMinMaxTexts {
    std::string CelsMax, CelsMin, HumidityMax, HumidityMin, DewMax, DewMin;
};
TSensorMinMaxTexts SensorMinMaxTexts(const TStatistics24h& s, int c, const TConvertUnits& units);
