#pragma once
// The texts of the display page's current values: indoor and outdoor groups, pressure, UV,
// rain, wind, the station-held minima and maxima, and the picture indexes of the forecast and
// trend symbols. Everything comes from the decoded instant block and header through the unit
// converter; a value whose flag or status says missing shows "--".
#include <string>

#include "main/station/DynamicDataSet.h"
#include "main/station/StaticEEpromRange.h"
#include "main/station/Unitconvertunits.h"

struct TIndoorTexts {
    std::string Cels, Humidity, Comfort, Dewpoint;
    int CelsTrend = 0;      // picture of ImageListTrendSymbols
    int HumidityTrend = 0;
};

struct TOutdoorTexts {
    std::string Cels, Humidity, Dewpoint;
    int CelsTrend = 0;
    int HumidityTrend = 0;
};

// The station-held extremes, index 0 indoor and 1..5 the outdoor channels, and the two wind
// maxima; shown without a validity test once a header was decoded, all empty before.
struct TStationMinMaxTexts {
    std::string CelsMax[6], CelsMin[6], HumidityMax[6], HumidityMin[6];
    std::string MaxWindSpeed, MaxGustSpeed;
};

// A picture index that names no picture: the image shows nothing.
constexpr int kNoPicture = -1;

struct TCurrentValueTexts {
    std::string ArchivRecorded;  // "5.3. 9:07"
    std::string EEpromRecord;    // "(Nr. 1)"
    std::string Pressure, LocalPressure;
    int ForecastPicture = 0;  // kNoPicture before the first instant block
    std::string UVIndex;
    std::string RainSum;  // also the history page's rain text
    std::string WindChill, WindSensorTemp;
    std::string WindDirection, WindGrad;
    std::string WindSpeed, WindGust;
    // The station's daily wind maxima beside the current values ("--" while the value is
    // missing, as the current value is).
    std::string MaxWindSpeed, MaxGustSpeed;
};

// Trend code 0..3 as the picture index; any other code shows "no value".
int TrendPictureIndex(int32_t code);
// Forecast code AND 7.
int ForecastPictureIndex(int32_t code);

TIndoorTexts IndoorValueTexts(const DynamicDataSet& instant, const StaticEEpromRange& range,
                              const TConvertUnits& units);
// Channel c = 1..5; another channel gives "--" everywhere.
TOutdoorTexts OutdoorValueTexts(const DynamicDataSet& instant, const StaticEEpromRange& range,
                                const TConvertUnits& units, int c);
TStationMinMaxTexts StationMinMaxTexts(const StaticEEpromRange& range, const TConvertUnits& units,
                                       bool headerDecoded);
// recordWord is the word before the selected record's number ("Nr." in German).
TCurrentValueTexts CurrentValueTexts(const DynamicDataSet& instant, const StaticEEpromRange& range,
                                     const TConvertUnits& units, int selectedRecordIndex,
                                     const std::string& recordWord);
