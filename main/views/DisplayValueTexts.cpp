/*
 * Turns the decoded instant block and the station's header range into display strings and picture
 * indexes. The functions share no state and do not call one another; each tests the flag or status
 * of a value before formatting it, except for the station-held extremes, which depend only on a
 * header having been decoded. Numbers in a user unit pass through the converter given by the
 * caller, so after a unit change the texts have to be built again.
 */
#include "DisplayValueTexts.h"

#include "main/station/GeneralNumberText.h"
#include "platform/NumberText.h"

namespace {
const std::string kNone = kNoValueText;

// Zero is a valid amount of rain, -0.1 is not. The test also has to come before the cast to
// uint32_t, because a negative double has no defined result there.
bool RainCounterValid(double counter) { return counter >= 0; }
}  // namespace

// Code 3 gives picture 3, while 4 and -1 both give picture 0.
int TrendPictureIndex(int32_t code) { return code >= 0 && code <= 3 ? code : 0; }

// The mask keeps the low three bits, so the index stays within 0..7: 9 gives 1.
int ForecastPictureIndex(int32_t code) { return code & 7; }

TIndoorTexts IndoorValueTexts(const DynamicDataSet& v, const StaticEEpromRange& range,
                              const TConvertUnits& units) {
    TIndoorTexts t{kNone, kNone, kNone, kNone, 0, 0};
    // A missing indoor temperature blanks the whole group, even when the humidity is valid; the
    // outdoor channels judge the two separately.
    if (!v.Decoded || v.TempStatus[0] != 0) return t;
    t.Cels = units.FormatTemp(v.Temp[0]);
    t.CelsTrend = TrendPictureIndex(range.TempTrend[0]);
    // A humidity the station marks invalid is no humidity: no comfort class and no dew point
    // can be built on it.
    if (v.HumValid[0]) {
        t.Humidity = units.FormatHumidity(v.Hum[0]);
        t.HumidityTrend = TrendPictureIndex(range.HumTrend[0]);
        // Comfort is classed from the station's own values, not from the converted texts, so the
        // user's temperature unit does not affect it.
        t.Comfort = TConvertUnits::ComfortText(v.Hum[0], v.Temp[0]);
        t.Dewpoint = units.FormatTemp(v.Dew[0]);
    }
    return t;
}

TOutdoorTexts OutdoorValueTexts(const DynamicDataSet& v, const StaticEEpromRange& range,
                                const TConvertUnits& units, int c) {
    TOutdoorTexts t{kNone, kNone, kNone, 0, 0};
    // The channel is checked before it indexes an array. Index 0 exists but is the indoor sensor,
    // so it is refused here as well.
    if (c < 1 || c > 5 || !v.Decoded) return t;
    const bool tempOk = v.TempStatus[c] == 0;
    if (tempOk) {
        t.Cels = units.FormatTemp(v.Temp[c]);
        t.CelsTrend = TrendPictureIndex(range.TempTrend[c]);
    }
    if (v.HumValid[c]) {
        t.Humidity = units.FormatHumidity(v.Hum[c]);
        t.HumidityTrend = TrendPictureIndex(range.HumTrend[c]);
    }
    // The dew point is built from temperature and humidity, so it needs both to be present.
    if (tempOk && v.HumValid[c]) t.Dewpoint = units.FormatTemp(v.Dew[c]);
    return t;
}

TStationMinMaxTexts StationMinMaxTexts(const StaticEEpromRange& range, const TConvertUnits& units,
                                       bool headerDecoded) {
    TStationMinMaxTexts t;
    // The range's zeros before any header are no extremes of the station.
    if (!headerDecoded) return t;
    for (int c = 0; c < 6; ++c) {
        t.CelsMax[c] = units.FormatTemp(range.TempMax[c]);
        t.CelsMin[c] = units.FormatTemp(range.TempMin[c]);
        t.HumidityMax[c] = units.FormatHumidity(range.HumMax[c]);
        t.HumidityMin[c] = units.FormatHumidity(range.HumMin[c]);
    }
    t.MaxWindSpeed = units.FormatWind(range.WindMax);
    t.MaxGustSpeed = units.FormatWind(range.GustMax);
    return t;
}

TCurrentValueTexts CurrentValueTexts(const DynamicDataSet& v, const StaticEEpromRange& range,
                                     const TConvertUnits& units, int selectedRecordIndex,
                                     const std::string& recordWord) {
    TCurrentValueTexts t;
    // The index counts from 0 and the text from 1. It is set ahead of the Decoded test because the
    // selected record does not depend on the instant block.
    t.EEpromRecord = "(" + recordWord + " " + std::to_string(selectedRecordIndex + 1) + ")";
    // Before the first instant block (a start from the mirror, which holds none, until the
    // read has fetched it) there is no time and no value to show, not "0.0. 0:00" and 0.0.
    if (!v.Decoded) {
        t.ForecastPicture = kNoPicture;  // the station has given no forecast yet
        // ArchivRecorded is not in this list and stays empty; only the values get "--".
        t.Pressure = t.LocalPressure = t.UVIndex = t.RainSum = kNone;
        t.WindChill = t.WindSensorTemp = t.WindDirection = t.WindGrad = kNone;
        t.WindSpeed = t.MaxWindSpeed = t.WindGust = t.MaxGustSpeed = kNone;
        return t;
    }
    // Only the minutes are padded to two digits; day, month and hour appear without leading zeros.
    t.ArchivRecorded = std::to_string(v.Day) + "." + std::to_string(v.Month) + ". " +
                       std::to_string(v.Hour) + ":" + FormatFloat("00", v.Minute);
    if (v.PressureValid) {
        t.Pressure = units.FormatPressure(v.Pressure);
        t.LocalPressure = units.FormatPressure(v.LocalPressure);
    } else {
        t.Pressure = t.LocalPressure = kNone;
    }
    t.ForecastPicture = ForecastPictureIndex(v.Forecast);
    t.UVIndex = v.UvValid ? FloatToStrGeneral(v.Uv) : kNone;
    // An invalid counter is no rain at all, not 0.0.
    t.RainSum = RainCounterValid(v.Rain) ? units.FormatRainCount(static_cast<uint32_t>(v.Rain))
                                         : kNone;
    if (v.WindChillStatus == 0) {
        t.WindChill = units.FormatTemp(v.WindChill);
        t.WindSensorTemp = units.FormatTemp(v.WindChillTemp);
    } else {
        t.WindChill = t.WindSensorTemp = kNone;
    }
    // The direction has no test of its own here: one valid wind reading, speed or gust, is enough
    // to show it.
    if (v.SpeedValid || v.GustValid) {
        t.WindDirection = units.DirectionText(v.Direction);
        t.WindGrad = FormatFloat("#0.0", TConvertUnits::DirectionToDegrees(v.Direction));
    } else {
        t.WindDirection = t.WindGrad = kNone;
    }
    if (v.SpeedValid) {
        t.WindSpeed = units.FormatWind(v.Speed);
        // StationMinMaxTexts shows this same maximum without looking at the current speed, so the
        // two texts can differ while the speed is missing.
        t.MaxWindSpeed = units.FormatWind(range.WindMax);
    } else {
        t.WindSpeed = t.MaxWindSpeed = kNone;
    }
    if (v.GustValid) {
        t.WindGust = units.FormatWind(v.Gust);
        t.MaxGustSpeed = units.FormatWind(range.GustMax);
    } else {
        t.WindGust = t.MaxGustSpeed = kNone;
    }
    return t;
}
