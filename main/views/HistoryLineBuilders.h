#pragma once
// The builders of the history line diagrams: from the history table over the time slice (read by
// the slice walk) into plain series, one point per visited record at the record's time. The
// window gives each builder its chart's series (names and titles set once); a builder replaces
// their points, and for the channel charts also their colours and legend state.
//
// Missing values: the channel charts add an invisible point at the last value (the line breaks
// there, and nothing is added before the slice's first value); pressure adds nothing (the line
// joins its neighbours); rain adds an invisible point at 0.0 (also for the station's invalid
// counter, -0.1); wind chill and wind add an invisible point in the middle of the series'
// values so far. A value of 0 (a calm, 0 %, 0.0 °C, 0 mm) is a value, never a break.
#include <cstdint>
#include <string>
#include <vector>

#include "SliceWalk.h"
#include "main/chart/ChartSeries.h"

class TConvertUnits;

// Marks of "no value yet" for the last value of a channel series.
constexpr double kNoValueSentinel = -1000.0;
constexpr double kNoHumiditySentinel = -1.0;
// The pressure diagram's normal-value line, hPa.
constexpr double kNormalPressure = 1013.25;

// What a builder reads: the table, the slice and the step of the walk.
struct TBuildInput {
    std::string DbfFile;
    TSliceRange Range;
    double Step = 1.0;
};

// One sensor channel as the channel table holds it.
struct TChannelInfo {
    bool Exists = true;
    uint32_t Color = 0;
};

enum class TChannelQuantity { Temperature, Humidity, DewPoint };

// The six series of a channel chart (channel k in series k): cleared first (an empty chart when
// the table is missing), colours and legend from the channel table (a missing channel leaves the
// legend and is switched off; an existing one keeps the on/off state the user gave it).
void BuildChannelSeries(const TBuildInput& in, TChannelQuantity quantity,
                        const TConvertUnits& units, const TChannelInfo (&channels)[6],
                        std::vector<TChartSeries>& series);

// The builders below clear their series only once the table is open and holds records, so a
// missing or empty table leaves the former points; they return whether they rebuilt.
// series: sea level (PRES_ABS), local (PRES_LOC), normal value.
bool BuildPressureSeries(const TBuildInput& in, const TConvertUnits& units,
                         std::vector<TChartSeries>& series);
// series: rain (RAIN_SUM).
bool BuildRainSeries(const TBuildInput& in, const TConvertUnits& units,
                     std::vector<TChartSeries>& series);
// series: wind chill (W_CHILL), sensor temperature (W_TEMP).
bool BuildWindChillSeries(const TBuildInput& in, const TConvertUnits& units,
                          std::vector<TChartSeries>& series);
// speeds: wind (W_SPEED), gust (W_GUST); direction: degrees (DIRECTION).
bool BuildWindSeries(const TBuildInput& in, const TConvertUnits& units,
                     std::vector<TChartSeries>& speeds, std::vector<TChartSeries>& direction);
