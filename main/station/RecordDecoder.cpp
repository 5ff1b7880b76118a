#include <cmath>
#include <limits>

#include "DynamicDataSet.h"
#include "StationCalendar.h"
#include "Unitconvertunits.h"
#include "Unitdecode.h"
#include "VeltoCore.h"
#include "platform/DateTime.h"

namespace {

// The station was first initialised on 1 January 2005; it keeps years up to 2099.
constexpr int kFirstStationYear = 2005;
constexpr int kLastStationYear = 2099;
// Weekdays of a date repeat after 28 years at the latest, so a longer search finds nothing new.
constexpr int kLongestYearSearch = 28;

// Where one decoding takes its bytes from: the instant block or a ring record.
struct ChannelPlaces {
    int tempLow, tempHigh, hum;
};

// Record offsets of the six channels; channel 3's humidity skips the unused byte +15.
constexpr ChannelPlaces kRecordChannels[6] = {
    {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 16}, {17, 18, 19}, {20, 21, 22},
};

// Humidity, temperature and the dew point of one channel. The humidity getter leaves its output
// alone for some invalid bytes; a dew point is then not computed from a humidity that belongs
// to the record decoded before.
template <class TempGetter, class HumGetter>
void DecodeChannel(DynamicDataSet& d, int c, TempGetter temp, HumGetter hum) {
    d.TempStatus[c] = temp(d.Temp[c]);
    double humidity = std::numeric_limits<double>::quiet_NaN();
    d.HumValid[c] = hum(humidity);
    const bool humidityDecoded = !std::isnan(humidity);
    if (humidityDecoded) d.Hum[c] = humidity;
    bool dewValid = false;
    if (d.TempStatus[c] == kTempValid && humidityDecoded)
        dewValid = TConvertUnits::CalcDewPoint(d.Dew[c], d.Hum[c], d.Temp[c]);
    d.DewValid[c] = dewValid ? 1 : 0;
    if (!dewValid) d.Dew[c] = 0.0;
}

void DeriveValues(DynamicDataSet& d, const StaticEEpromRange& header) {
    d.LocalPressure = TConvertUnits::SeaLevelToLocalPressure(header.Altitude, d.Pressure);
    d.WindChillTemp = TConvertUnits::TemperatureFromWindChill(d.Speed, d.WindChill);
}

}  // namespace

int32_t FindRecordYear(int32_t lastRecordYear, int month, int day, int32_t weekday) {
    if (lastRecordYear < kFirstStationYear || lastRecordYear > kLastStationYear) return 0;
    if (weekday < 1 || weekday > 7) return 0;
    const bool leapDay = month == 2 && day == 29;
    for (int back = 0; back <= kLongestYearSearch; ++back) {
        const int year = lastRecordYear - back;
        if (year < kFirstStationYear) return 0;
        const int found = IsoWeekdayOf(year, month, day);
        if (found == 0) {
            // 29 February only exists in leap years: look further back. Any other day that does
            // not exist (30 February, 31 April) exists in no year.
            if (leapDay) continue;
            return 0;
        }
        if (found != weekday) continue;
        // Only a year reached by stepping back can fall on the initialisation date.
        if (back > 0 && year == kFirstStationYear && month == 1 && day == 1) return 0;
        return year;
    }
    return 0;
}

namespace {
// The last slot whose record lies wholly inside the buffer.
constexpr int kLastSlotInBuffer =
    (kEEpromBufferSize - kEEpromOffset - kRecordBase) / kRecordLength - 1;
}  // namespace

bool DecodeRecordDate(const uint8_t* buffer, int ringIndex, int ringRecordCount, RecordDate& date) {
    // The slot must lie inside the ring and the buffer; the address is formed only then, so a
    // wild index cannot overflow it.
    if (ringIndex < 0 || ringIndex >= ringRecordCount || ringIndex > kLastSlotInBuffer)
        return false;
    const int r = RecordAddress(ringIndex);
    bool valid = DecodeMonth(buffer, date.Month, r + 0);
    valid = DecodeWeekday(buffer, date.Weekday, r + 0) && valid;
    valid = DecodeDay(buffer, date.Day, r + 1) && valid;
    valid = DecodeHour(buffer, date.Hour, r + 2) && valid;
    valid = DecodeMinute(buffer, date.Minute, r + 3) && valid;
    return valid;
}

bool DecodeDynamicRecord(const uint8_t* buffer, int ringIndex, int ringRecordCount,
                         const StaticEEpromRange& header, bool deviceIdentityOk,
                         DynamicDataSet& d) {
    d.Valid = 0;
    if (ringIndex < 0 || ringIndex >= ringRecordCount || ringIndex > kLastSlotInBuffer)
        return false;
    const int r = RecordAddress(ringIndex);
    // A getter leaves its output alone on bytes it cannot read, as it does for the record.
    RecordDate date{d.Month, d.Day, d.Hour, d.Minute, d.Weekday};
    const bool dateValid = DecodeRecordDate(buffer, ringIndex, ringRecordCount, date);
    d.Month = date.Month;
    d.Day = date.Day;
    d.Hour = date.Hour;
    d.Minute = date.Minute;
    d.Weekday = date.Weekday;
    if (dateValid) {
        const int32_t year = FindRecordYear(header.LastRecordYear, d.Month, d.Day, d.Weekday);
        if (year != 0) {
            d.Year = year;
            d.Valid = 1;
        }
    }

    for (int c = 0; c < 6; ++c) {
        const ChannelPlaces& p = kRecordChannels[c];
        DecodeChannel(
            d, c, [&](double& t) { return DecodeTemp(buffer, t, r + p.tempLow, r + p.tempHigh); },
            [&](double& h) { return DecodeHumidity(buffer, h, r + p.hum); });
    }
    if (!deviceIdentityOk) d.UvValid = DecodeUvValue(buffer, d.Uv, r + 23, r + 24);
    d.PressureValid = DecodePressure(buffer, d.Pressure, r + 25, r + 26);
    d.Forecast = DecodeForecast(buffer, r + 27);
    d.WindChillStatus = DecodeWindChill(buffer, d.WindChill, r + 28, r + 29);
    d.GustValid = DecodeWindSpeed(buffer, d.Gust, r + 30, r + 31);
    d.SpeedValid = DecodeWindSpeed(buffer, d.Speed, r + 32, r + 33);
    DeriveValues(d, header);
    d.StatusText = RecordStatusText(buffer, r + 34);
    d.Direction = DecodeDirection(buffer, r + 34);
    DecodeRainCount(buffer, d.Rain, r + 35, r + 36);
    return d.Valid != 0;
}

int32_t InstantBlockYear(int month, int day, int hour, int minute, double newestRecordTime,
                         int32_t fallbackYear) {
    if (newestRecordTime <= 0) return fallbackYear;
    int newestYear = 0, newestMonth = 0, newestDay = 0;
    DecodeDate(newestRecordTime, newestYear, newestMonth, newestDay);
    int32_t best = fallbackYear;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int year = newestYear - 1; year <= newestYear + 1; ++year) {
        TDateTime date = 0;
        if (!TryEncodeDate(year, month, day, date)) continue;
        const double distance = std::fabs(date + EncodeTime(hour, minute, 0, 0) - newestRecordTime);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = year;
        }
    }
    return best;
}

bool ValidateInstantValues(const uint8_t* buffer, const StaticEEpromRange& header,
                           bool deviceIdentityOk, DynamicDataSet& d, StationDecodeSink& sink,
                           double newestRecordTime) {
    sink.LogMessage("ValidateInstantValues");
    d.Decoded = 1;
    bool valid = DecodeInstantMonth(buffer, d.Month, 0);
    valid = DecodeInstantWeekday(buffer, d.Weekday, 0) && valid;
    valid = DecodeInstantDay(buffer, d.Day, 1) && valid;
    valid = DecodeInstantHour(buffer, d.Hour, 2) && valid;
    valid = DecodeInstantMinute(buffer, d.Minute, 3) && valid;
    if (valid)
        d.Year = InstantBlockYear(d.Month, d.Day, d.Hour, d.Minute, newestRecordTime,
                                  header.LastRecordYear);
    d.Valid = valid ? 1 : 0;
    d.MinuteOfDay = static_cast<uint16_t>(d.Hour * 60 + d.Minute);

    for (int c = 0; c < 6; ++c) {
        const int low = 4 + 3 * c;
        DecodeChannel(
            d, c, [&](double& t) { return DecodeInstantTemp(buffer, t, low, low + 1); },
            [&](double& h) { return DecodeInstantHumidity(buffer, h, low + 2); });
    }
    if (!deviceIdentityOk) d.UvValid = DecodeInstantUvIndex(buffer, d.Uv, 22, 23);
    d.PressureValid = DecodeInstantPressure(buffer, d.Pressure, 24, 25);
    d.Forecast = DecodeInstantForecast(buffer, 26);
    d.WindChillStatus = DecodeInstantWindChill(buffer, d.WindChill, 27, 28);
    d.GustValid = DecodeInstantWindSpeed(buffer, d.Gust, 29, 30);
    d.SpeedValid = DecodeInstantWindSpeed(buffer, d.Speed, 31, 32);
    DeriveValues(d, header);
    d.StatusText = InstantStatusText(buffer, 33);
    d.Direction = DecodeInstantDirection(buffer, 33);
    d.Rain = DecodeInstantRainCount(buffer, 34, 35);
    return d.Valid != 0;
}
