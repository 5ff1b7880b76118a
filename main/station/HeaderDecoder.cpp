/*
 * Turns the raw bytes of a station header into the fields of a StaticEEpromRange and into display
 * texts handed to a StationDecodeSink. ValidateStaticValues0x00_0xFF runs the group decoders over
 * the buffer, from the clock to the alarms, and ends with the ring pointer, whose range check
 * alone decides its result. Each group decoder knows the addresses of its values and leaves the
 * bit work to the byte decoders it calls. The version bytes have their own entry point, which can
 * be called separately.
 */
#include <cstdio>
#include <string>

#include "GeneralNumberText.h"
#include "StaticEEpromRange.h"
#include "StationCalendar.h"
#include "StationCompatibility.h"
#include "Unitdecode.h"
#include "platform/LanguageSelect.h"

namespace {

// Pads to at least two digits, so 5 gives "05"; a longer number is not cut.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Station minima and maxima: Tmin low/high, Tmax low/high, Hmin, Hmax per channel. Channel 4's
// maximum skips 0x3F, which the station does not use.
struct MinMaxPlaces {
    int tminLow, tminHigh, tmaxLow, tmaxHigh, hmin, hmax;
};
// The index is the channel. Each row takes six addresses in a row except channel 4, where tmaxHigh
// moves on to 0x40 and the humidity bytes follow at 0x41 and 0x42.
constexpr MinMaxPlaces kMinMaxPlaces[6] = {
    {0x24, 0x25, 0x26, 0x27, 0x28, 0x29}, {0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F},
    {0x30, 0x31, 0x32, 0x33, 0x34, 0x35}, {0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B},
    {0x3C, 0x3D, 0x3E, 0x40, 0x41, 0x42}, {0x43, 0x44, 0x45, 0x46, 0x47, 0x48},
};

// Low and high byte of pressure-history value n (n hours before the stamp); 0x7B is not used.
void PressureHistoryPlaces(int n, int& low, int& high) {
    // The pairs run on evenly until value 11, which straddles the unused byte. So n = 10 gives
    // 0x78/0x79, n = 11 gives 0x7A/0x7C, n = 12 starts again at 0x7D/0x7E, and the last one, n =
    // 24, ends at 0x95/0x96.
    if (n <= 10) {
        low = 0x64 + 2 * n;
        high = 0x65 + 2 * n;
    } else if (n == 11) {
        low = 0x7A;
        high = 0x7C;
    } else {
        low = 0x7D + 2 * (n - 12);
        high = 0x7E + 2 * (n - 12);
    }
}

}  // namespace

std::string StationDecodeSink::GetWeekdayName(int weekday) {
    static const char* const names[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                         "Freitag", "Samstag",  "Sonntag"};
    // Weekdays count from 1 for Monday to 7 for Sunday; any other number gives an empty text
    // instead of reading outside the array.
    if (weekday < 1 || weekday > 7) return "";
    return names[weekday - 1];
}

std::string LatitudeHemisphereText(int south, const HeaderDecodeTexts& texts) {
    return south ? SelectLanguageText(texts.msgSouthLatitude, "südlicher Breite")
                 : SelectLanguageText(texts.msgNorthLatitude, "nördlicher Breite");
}

std::string LongitudeHemisphereText(int east, const HeaderDecodeTexts& texts) {
    return east ? SelectLanguageText(texts.msgEasternLongitude, "östlicher Länge")
                : SelectLanguageText(texts.msgWesternLongitude, "westlicher Länge");
}

// Both locations have the same eight-byte layout, so one decoder serves them by start address.
// Bytes 4 to 7 are shared: byte 4 alone feeds both hemisphere flags, the DST flag, the time zone
// and the DST zone, and the time zone and the city code each draw on two bytes. An offset changed
// for one value therefore must not be carried over to its neighbours.
StationLocationBlock DecodeStationLocationBlock(const uint8_t* buffer, int blockAddress) {
    StationLocationBlock block;
    block.LatitudeDegrees = DecodeLatitudeDegrees(buffer, blockAddress + 0);
    block.LatitudeMinutes = DecodeLatitudeMinutes(buffer, blockAddress + 1);
    block.LongitudeDegrees = DecodeLongitudeDegrees(buffer, blockAddress + 2);
    block.LongitudeMinutes = DecodeLongitudeMinutes(buffer, blockAddress + 3);
    block.South = DecodeSouthFlag(buffer, blockAddress + 4);
    block.East = DecodeEastFlag(buffer, blockAddress + 4);
    block.DstAlways = static_cast<uint8_t>(DecodeDstOnFlag(buffer, blockAddress + 4));
    block.TimeZone = DecodeTimeZone(buffer, blockAddress + 4, blockAddress + 7);
    block.LongitudeHundreds = DecodeLongitudeHundreds(buffer, blockAddress + 5);
    block.DstZone = DstZoneText(buffer, blockAddress + 4, blockAddress + 5);
    block.StationLanguage = StationLanguageText(buffer, blockAddress + 6);
    block.CityCode = DecodeCityCode(buffer, blockAddress + 6, blockAddress + 7);
    return block;
}

// Copies one decoded block into either the Home or the Second fields and adds the hemisphere texts
// in the chosen language. The station language is kept for the home block only.
void DecodeLocationIntoRange(const uint8_t* buffer, bool home, const HeaderDecodeTexts& texts,
                             StaticEEpromRange& r) {
    const StationLocationBlock b =
        DecodeStationLocationBlock(buffer, home ? kHomeLocationBlock : kSecondLocationBlock);
    if (home) {
        r.HomeLatitudeDegrees = b.LatitudeDegrees;
        r.HomeLatitudeMinutes = b.LatitudeMinutes;
        r.HomeLongitudeDegrees = b.LongitudeDegrees;
        r.HomeLongitudeMinutes = b.LongitudeMinutes;
        r.HomeSouth = b.South;
        r.HomeEast = b.East;
        r.HomeLatitudeText = LatitudeHemisphereText(b.South, texts);
        r.HomeLongitudeText = LongitudeHemisphereText(b.East, texts);
        r.HomeDstAlways = b.DstAlways;
        r.HomeTimeZone = b.TimeZone;
        r.HomeLongitudeHundreds = b.LongitudeHundreds;
        r.HomeDstZone = b.DstZone;
        r.HomeStationLanguage = b.StationLanguage;
        r.HomeCityCode = b.CityCode;
    } else {
        r.SecondLatitudeDegrees = b.LatitudeDegrees;
        r.SecondLatitudeMinutes = b.LatitudeMinutes;
        r.SecondLongitudeDegrees = b.LongitudeDegrees;
        r.SecondLongitudeMinutes = b.LongitudeMinutes;
        r.SecondSouth = b.South;
        r.SecondLatitudeText = LatitudeHemisphereText(b.South, texts);
        r.SecondEast = b.East;
        r.SecondLongitudeText = LongitudeHemisphereText(b.East, texts);
        r.SecondDstAlways = b.DstAlways;
        r.SecondTimeZone = b.TimeZone;
        r.SecondLongitudeHundreds = b.LongitudeHundreds;
        r.SecondDstZone = b.DstZone;
        r.SecondCityCode = b.CityCode;
    }
}

void DecodeStationDate(const uint8_t* buffer, StaticEEpromRange& r, StationDecodeSink& sink) {
    // Each later decoder call stands to the left of "&& valid", so it runs even after an earlier
    // byte has failed. Swapping the operands would skip it and leave that field as it was.
    bool valid = DecodeClockByte0(buffer, r.ClockByte0, 0x00);
    valid = DecodeClockByte1(buffer, r.ClockByte1, 0x01) && valid;
    valid = DecodeClockDay(buffer, r.Day, 0x02) && valid;
    valid = DecodeClockHour(buffer, r.Hour, 0x03) && valid;
    // Comes from the same byte as the hour, and is set whether or not the date turns out valid.
    r.RadioAgeText = ClockAgeText(buffer, 0x03);
    valid = DecodeClockYear(buffer, r.Year, 0x04) && valid;
    valid = DecodeClockMonth(buffer, r.Month, 0x05) && valid;
    // Stored before the validity test, so a bad clock does not keep the year of the last record
    // from being updated.
    r.LastRecordYear = DecodeLastRecordYear(buffer, 0xFB);
    if (!valid) return;
    const int weekday = IsoWeekdayOf(r.Year, r.Month, r.Day);
    if (weekday == 0) return;  // 31 April and the like: the text stays
    // Day and month appear without leading zeros.
    sink.SetTodayText(sink.GetWeekdayName(weekday) + ", " + std::to_string(r.Day) + "." +
                      std::to_string(r.Month) + "." + std::to_string(r.Year));
}

// Switches and times do not sit together: 0x10 holds the switches of both the single and the
// weekday alarm but only the weekday alarm's time, while the single alarm's time starts in 0x12,
// beside the pre-alarm switch. Byte 0x14 serves both the pre-alarm period and the snooze duration.
void DecodeTimeAlarmSettings(const uint8_t* buffer, StaticEEpromRange& r) {
    r.TimeFormat = TimeFormatText(buffer, 0x0E);
    r.SingleAlarmOn = static_cast<uint8_t>(DecodeSingleAlarmOn(buffer, 0x10));
    r.WeekdayAlarmOn = static_cast<uint8_t>(DecodeWeekdayAlarmOn(buffer, 0x10));
    r.WeekdayAlarmTime = WeekdayAlarmTimeText(buffer, 0x10, 0x11);
    r.PreAlarmOn = static_cast<uint8_t>(DecodePreAlarmOn(buffer, 0x12));
    r.SingleAlarmTime = SingleAlarmTimeText(buffer, 0x12, 0x13);
    r.PreAlarmPeriod = DecodePreAlarmPeriod(buffer, 0x14);
    r.SnoozeDuration = DecodeSnoozeDuration(buffer, 0x14);
}

void DecodeMinMaxValues(const uint8_t* buffer, StaticEEpromRange& r) {
    for (int c = 0; c < 6; ++c) {
        const MinMaxPlaces& p = kMinMaxPlaces[c];
        DecodeTemp(buffer, r.TempMin[c], p.tminLow, p.tminHigh);
        DecodeTemp(buffer, r.TempMax[c], p.tmaxLow, p.tmaxHigh);
        DecodeHumidity(buffer, r.HumMin[c], p.hmin);
        DecodeHumidity(buffer, r.HumMax[c], p.hmax);
    }
}

void DecodeTrendIndicators(const uint8_t* buffer, StaticEEpromRange& r) {
    for (int k = 0; k < 3; ++k) {
        // One byte serves two neighbouring channels, with temperature and humidity trend for each:
        // k = 1 reads 0x4A and fills indexes 2 and 3 of both arrays.
        const int b = 0x49 + k;
        r.TempTrend[2 * k] = DecodeTrendBits01(buffer, b);
        r.HumTrend[2 * k] = DecodeTrendBits23(buffer, b);
        r.TempTrend[2 * k + 1] = DecodeTrendBits45(buffer, b);
        r.HumTrend[2 * k + 1] = DecodeTrendBits67(buffer, b);
    }
}

void DecodeUvHistory(const uint8_t* buffer, const HeaderDecodeTexts& texts, StaticEEpromRange& r,
                     StationDecodeSink& sink) {
    // Twelve bits per value: a plain and a shifted value share one byte, three bytes per pair,
    // oldest (7 days ago) first.
    for (int daysAgo = 7; daysAgo >= 0; --daysAgo) {
        // Days 7 and 6 form pair 0 at 0x4D: day 7 reads 0x4D/0x4E, day 6 reads 0x4E/0x4F. Today is
        // the shifted half of pair 3, which starts at 0x56, and reads 0x57/0x58.
        const int pair = (7 - daysAgo) / 2;
        const int first = 0x4D + 3 * pair;
        double value = 0.0;
        const bool valid = ((7 - daysAgo) % 2 == 0)
                               ? DecodeUvValue(buffer, value, first, first + 1)
                               : DecodeUvValueShifted(buffer, value, first + 1, first + 2);
        // An invalid value leaves the entry as it was, and the lines written below then show that
        // earlier content.
        if (valid) r.UvHistory[daysAgo] = value;
    }
    const std::string label = SelectLanguageText(texts.msgUVStat, "UV-Status");
    sink.AppendUvHistoryLine(label + " " + SelectLanguageText(texts.msgToday, "Heute") + ": " +
                             FloatToStrGeneral(r.UvHistory[0]));
    // Today has its own wording above; the earlier days follow as "-1" to "-7", newest first,
    // against the order in the header.
    for (int k = 1; k <= 7; ++k)
        sink.AppendUvHistoryLine(label + " -" + std::to_string(k) + ": " +
                                 FloatToStrGeneral(r.UvHistory[k]));
}

void DecodePressureHistory(const uint8_t* buffer, StaticEEpromRange& r, StationDecodeSink& sink) {
    // Month and weekday of the stamp share byte 0x60.
    DecodeMonth(buffer, r.PressureStampMonth, 0x60);
    DecodeWeekday(buffer, r.PressureStampWeekday, 0x60);
    DecodeDay(buffer, r.PressureStampDay, 0x61);
    DecodeHour(buffer, r.PressureStampHour, 0x62);
    DecodeMinute(buffer, r.PressureStampMinute, 0x63);
    // 25 values cover the hour of the stamp and the 24 hours before it, so index 0 is the newest.
    for (int n = 0; n < 25; ++n) {
        int low = 0;
        int high = 0;
        PressureHistoryPlaces(n, low, high);
        DecodePressure(buffer, r.PressureHistory24h[n], low, high);
    }
    // Only the minute is padded: day 5, month 3, hour 7 and minute 5 give "5.3. 7:05".
    sink.SetPressureRecordedText(
        std::to_string(r.PressureStampDay) + "." + std::to_string(r.PressureStampMonth) + ". " +
        std::to_string(r.PressureStampHour) + ":" + TwoDigits(r.PressureStampMinute));
}

// The three alarm switches share byte 0xA0. Each threshold decoder writes its value into the
// record and returns a status, which is kept beside it. Bytes 0xA3 and 0xA6 between the thresholds
// are not read here.
void DecodeRainWindAlarms(const uint8_t* buffer, StaticEEpromRange& r) {
    r.RainAlarmOn = static_cast<uint8_t>(DecodeRainAlarmOn(buffer, 0xA0));
    r.WindAlarmOn = static_cast<uint8_t>(DecodeWindAlarmOn(buffer, 0xA0));
    r.GustAlarmOn = static_cast<uint8_t>(DecodeGustAlarmOn(buffer, 0xA0));
    r.RainAlarmStatus = DecodeRainAlarm(buffer, r.RainAlarm, 0xA1, 0xA2);
    r.WindAlarmStatus = DecodeSpeedAlarm(buffer, r.WindAlarm, 0xA4, 0xA5);
    r.GustAlarmStatus = DecodeSpeedAlarm(buffer, r.GustAlarm, 0xA7, 0xA8);
    DecodeWindSpeed(buffer, r.WindMax, 0xAA, 0xAB);
    DecodeWindSpeed(buffer, r.GustMax, 0xAC, 0xAD);
    DecodeRainCount(buffer, r.RainYesterday, 0xAE, 0xAF);
    DecodeRainCount(buffer, r.RainLastWeek, 0xB0, 0xB1);
    DecodeRainCount(buffer, r.RainLastMonth, 0xB2, 0xB3);
}

// Returns whether the ring pointer lies inside the ring, and nothing else: an invalid clock does
// not make it false. On false the record has still been filled, so a caller must look at the
// result before using the record indexes.
bool ValidateStaticValues0x00_0xFF(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount,
                                   bool deviceIdentityOk, const HeaderDecodeTexts& texts,
                                   StaticEEpromRange& r, StationDecodeSink& sink) {
    sink.LogMessage("ValidateStaticValues0x00_0xFF");
    DecodeStationDate(buffer, r, sink);
    // Both blocks' numbers are in the record before either location decoder runs, so neither
    // sees the other block of an earlier header.
    DecodeLocationIntoRange(buffer, true, texts, r);
    DecodeLocationIntoRange(buffer, false, texts, r);
    sink.DecodeHomeLocation();
    DecodeTimeAlarmSettings(buffer, r);
    sink.DecodeSecondLocation();
    DecodeMinMaxValues(buffer, r);
    DecodeTrendIndicators(buffer, r);
    r.BatteryText = BatteryStatusText(buffer, 0x4C);
    if (!deviceIdentityOk) DecodeUvHistory(buffer, texts, r, sink);
    r.Altitude = DecodeAltitude(buffer, 0x5A, 0x5B, 0x5C);
    DecodePressureHistory(buffer, r, sink);
    DecodeRainWindAlarms(buffer, r);
    // Record numbers start at 0, so the highest is one less than the count; an empty ring gives 0
    // instead of -1.
    sink.SetRecordUpDownMaximum(ringRecordCount > 0 ? ringRecordCount - 1 : 0);
    r.RecordIntervalCode = DecodeRecordInterval(buffer, 0xFE);
    r.NextRecordIndex = DecodeNextRecordIndex(buffer, recordIndexWidth, 0xFD, 0xFF);
    r.CurrentRecordIndex =
        DecodeCurrentRecordIndex(buffer, recordIndexWidth, ringRecordCount, 0xFF, 0xFD);
    // With a ring of 100 records, 0 to 99 pass and 100 fails; with a count of 0 no pointer passes.
    r.RingPointerValid = (r.NextRecordIndex >= 0 && r.NextRecordIndex < ringRecordCount) ? 1 : 0;
    if (!r.RingPointerValid)
        sink.LogMessage("Bad header: ring pointer " + std::to_string(r.NextRecordIndex) +
                        " outside the ring of " + std::to_string(ringRecordCount) + " records");
    return r.RingPointerValid != 0;
}

// Keeps each version byte as hex text and classifies the station from the same five bytes. The
// class is both stored in the record and returned; what follows from it is left to the caller.
int32_t ValidateVersionInfo0x98_0x9C(const uint8_t* buffer, StaticEEpromRange& r,
                                     StationDecodeSink& sink) {
    sink.LogMessage("ValidateVersionInfo0x98_0x9C");
    for (int k = 0; k < 5; ++k) r.VersionText[k] = ByteHexText(buffer, 0x98 + k);
    r.VersionClass = ClassifyStationVersion(buffer, 0x98, 0x99, 0x9A, 0x9B, 0x9C);
    return r.VersionClass;
}
