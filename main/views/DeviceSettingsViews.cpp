/*
 * Converts between the values a weather station holds and the texts and positions its settings
 * views show, in both directions. The functions keep no state of their own; station data, units
 * and language texts come in as arguments, apart from the language choice made by
 * SelectLanguageText. Several pairs belong together: the pre-alarm functions map codes to list
 * items and back, and the wind alarm functions format, parse and step one limit in mph. On the way
 * back, a value the user left alone is returned as the station had it, not recomputed from its
 * text.
 */
#include "DeviceSettingsViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "main/station/Unitconvertunits.h"
#include "platform/LanguageSelect.h"
#include "platform/NumberText.h"

// For an entry range of 0..10, a valid 15 gives position 11 and text "15"; an invalid value gives
// position -1 and "--". Text stays untouched for a value inside the range, where Position alone
// counts.
TStationNumberShown StationNumberShown(bool valid, int value, int entryMin, int entryMax) {
    TStationNumberShown shown;
    if (valid && value >= entryMin && value <= entryMax) {
        shown.Position = value;
        return shown;
    }
    shown.Outside = true;
    shown.Text = valid ? std::to_string(value) : "--";
    // Above the range the first step down gives the highest value, below it the lowest.
    shown.Position = valid && value > entryMax ? entryMax + 1 : entryMin - 1;
    return shown;
}

std::string StationValueOutsideText() {
    return SelectLanguageText(
        "The station holds a value this field does not offer. It is sent back unchanged "
        "unless you change it.",
        "Die Station hält einen Wert, den dieses Feld nicht anbietet. Er wird unverändert "
        "zurückgesendet, solange Sie ihn nicht ändern.");
}

std::vector<std::string> CapacityLines(int ringRecordCount, int minutesPerRecord, TDateTime now,
                                       const TCapacityTexts& t) {
    // Widened before the multiplication, so a large ring with a long interval does not overflow
    // int.
    const long long total = static_cast<long long>(ringRecordCount) * minutesPerRecord;
    const TDateTime end = now + static_cast<double>(total) / 1440.0;
    std::vector<std::string> lines;
    lines.push_back(t.FromNowTo + " " + FormatDateTime("dd.mm.yyyy hh:nn", end));
    const double d = end - now;
    std::string amount;
    // Days and weeks are cut, not rounded: 10000 records at 5 minutes are 50000 minutes or 34.7
    // days, shown as 4 weeks. From 364 days (52 weeks) on, the amount is given in years with one
    // decimal.
    if (d < 30) {
        amount = std::to_string(static_cast<long long>(d)) + " " + t.Days;
    } else if (d / 7 < 52) {
        amount = std::to_string(static_cast<long long>(d / 7)) + " " + t.Weeks;
    } else {
        amount = FormatFloat("#0.0", d / 365.25) + " " + t.Years;
    }
    lines.push_back("(" + t.About + " " + amount + ")");
    return lines;
}

std::string IntervalCodeText(int code, const std::vector<std::string>& intervalTexts) {
    if (code < 0 || code >= static_cast<int>(intervalTexts.size())) return "?";
    return intervalTexts[static_cast<size_t>(code)];
}

// Codes 5 and 6 share item 5, so the item alone cannot tell which of them the station holds. Any
// other code outside 0..5 gives -1, no item.
int PreAlarmItemOfCode(int code) {
    if (code == 6) return 5;
    return code >= 0 && code <= 5 ? code : -1;
}

int PreAlarmCodeToSend(int item, int stationCode, bool userChanged) {
    if (item < 0 || item > 5) return -1;
    // Keeps a station's 5 from turning into 6 merely because the view was sent back: code 5 with
    // item 5 unchanged returns 5, while the same item chosen by the user returns 6.
    if (!userChanged && PreAlarmItemOfCode(stationCode) == item) return stationCode;
    return item == 5 ? 6 : item;
}

// Works by position: characters 0 and 1 are the hours, 3 and 4 the minutes, and the separator at 2
// is ignored, so "07:30" gives 7 and 30. Without a fourth character the minutes are 0.
TAlarmTimeParts SplitAlarmTime(const std::string& text) {
    TAlarmTimeParts parts;
    parts.Hours = TextToIntDef0(text.substr(0, 2));
    parts.Minutes = text.size() > 3 ? TextToIntDef0(text.substr(3, 2)) : 0;
    return parts;
}

TAlarmTimeDigits AlarmTimeDigitsOf(const uint8_t* header) {
    // Tests the upper four bits of a byte: 0x59 gives 5 and passes, 0xA0 gives 10 and does not.
    // The header must reach at least to kAlarmTimesBlock + 3.
    const auto digit = [header](uint32_t address) { return (header[address] >> 4) <= 9; };
    TAlarmTimeDigits d;
    d.WeekdayHours = digit(kAlarmTimesBlock);
    d.WeekdayMinutes = digit(kAlarmTimesBlock + 1);
    d.SingleHours = digit(kAlarmTimesBlock + 2);
    d.SingleMinutes = digit(kAlarmTimesBlock + 3);
    return d;
}

// Uses the same positions as SplitAlarmTime: "07:30" with invalid minutes becomes "07:--". The
// length test matters because replace throws when its start lies beyond the end of the text.
std::string AlarmTimeShownText(const std::string& text, bool hoursValid, bool minutesValid) {
    std::string shown = text;
    if (!hoursValid) shown.replace(0, std::min<size_t>(2, shown.size()), "--");
    if (!minutesValid && shown.size() > 3) shown.replace(3, 2, "--");
    return shown;
}

// The displayed pressure is first brought back from sea level to the station's place with the
// present altitude; the result is the altitude at which that local pressure matches the reference.
// A text that is no number, or an altitude with a fraction, gives an empty result.
std::optional<int> AltitudeFromTwoPressures(const std::string& displayedPressure,
                                            const std::string& altitudeNow,
                                            const std::string& referencePressure,
                                            char decimalSeparator) {
    double displayed = 0, reference = 0, altitude = 0;
    if (!TryTextToFloat(displayedPressure, displayed, decimalSeparator) ||
        !TryTextToFloat(referencePressure, reference, decimalSeparator) ||
        !TryTextToFloat(altitudeNow, altitude, decimalSeparator) ||
        altitude != std::trunc(altitude))
        return std::nullopt;
    const double local =
        TConvertUnits::SeaLevelToLocalPressure(static_cast<int32_t>(altitude), displayed);
    const double result = TConvertUnits::AltitudeFromPressures(reference, local);
    // Checked before rounding, since lround and the cast to int have no usable result for
    // infinite, NaN or huge values.
    if (!std::isfinite(result) || std::fabs(result) > 1e6) return std::nullopt;
    return static_cast<int>(std::lround(result));
}

std::string WindAlarmText(int mph, const TConvertUnits& units) { return units.FormatWind(mph); }

namespace {

// The lowest whole speed that shows this Beaufort level again.
int LowestMphOfLevel(int level) {
    // Rounded up, because a whole speed below the threshold would still belong to the level
    // beneath. The level must be within 0..12.
    return static_cast<int>(std::ceil(TConvertUnits::BeaufortThresholds[level]));
}

}  // namespace

// Parses the limit in the unit shown and returns it in whole mph. mph is written only on success;
// negative, non-finite or too high input returns false and leaves it alone.
bool WindAlarmMphFromText(const std::string& text, const TConvertUnits& units,
                          char decimalSeparator, int& mph) {
    double value = 0;
    if (!TryTextToFloat(text, value, decimalSeparator) || !std::isfinite(value) || value < 0)
        return false;
    double limit = 0;
    if (units.UnitWind == 5) {
        // Beaufort takes whole levels only, and the upper bound also keeps the index inside the
        // threshold table.
        if (value != std::trunc(value) || value > 12) return false;
        limit = LowestMphOfLevel(static_cast<int>(value));
    } else {
        double kmh = value;  // km/h
        switch (units.UnitWind) {
            case 0:
                kmh = TConvertUnits::MphToKmh(value);
                break;
            case 2:
                // MphToKnots(1.0) is the number of knots in one mph, so dividing by it turns knots
                // back into mph; the next two cases work the same way.
                kmh = TConvertUnits::MphToKmh(value / TConvertUnits::MphToKnots(1.0));
                break;
            case 3:
                kmh = TConvertUnits::MphToKmh(value / TConvertUnits::MphToMs(1.0));
                break;
            case 4:
                kmh = TConvertUnits::MphToKmh(value / TConvertUnits::MphToFtPerSec(1.0));
                break;
            default:
                break;
        }
        // The half km/h makes up for the truncation: at 1.609 km to the mile, 32 km/h becomes 32.5
        // / 1.609 = 20.2 and gives 20, where 32 / 1.609 = 19.9 would give 19.
        limit = std::trunc(TConvertUnits::KmhToMph(kmh + 0.5));
    }
    // Compared while still a double, so a huge number is refused before the cast to int could
    // overflow.
    if (limit > kMaxSpeedAlarmMph) return false;
    mph = static_cast<int>(limit);
    return true;
}

bool WindAlarmMphToSend(const std::string& text, int stationMph, int steppedMph,
                        const TConvertUnits& units, char decimalSeparator, int& mph) {
    // Several mph values can share one text, above all in Beaufort, and parsing would replace the
    // exact value by the lowest of its level. So a text that still equals what the station's or
    // the stepped value shows returns that value, the station's first. Values outside
    // 0..kMaxSpeedAlarmMph are passed over.
    for (int shown : {stationMph, steppedMph}) {
        if (shown >= 0 && shown <= kMaxSpeedAlarmMph && text == WindAlarmText(shown, units)) {
            mph = shown;
            return true;
        }
    }
    return WindAlarmMphFromText(text, units, decimalSeparator, mph);
}

int WindAlarmStep(int fromMph, int direction, const TConvertUnits& units) {
    // A direction of 0 counts as down.
    const int step = direction > 0 ? 1 : -1;
    int to = fromMph + step;
    if (units.UnitWind == 5) {
        const int level = TConvertUnits::MphToBeaufort(std::clamp(fromMph, 0, kMaxSpeedAlarmMph));
        const int next = std::clamp(level + step, 0, 12);
        // In Beaufort a single mph often would not change the text, so the step goes to the lowest
        // speed of the neighbouring level. At level 0 or 12 with no level left in that direction,
        // the speed stays.
        to = next == level ? fromMph : LowestMphOfLevel(next);
    }
    // The lower bound is 1, so stepping never yields 0, although WindAlarmMphFromText accepts a
    // typed 0.
    return std::clamp(to, 1, kMaxSpeedAlarmMph);
}

std::vector<std::string> VersionLines(const StaticEEpromRange& r) {
    // Labels and VersionText entries are paired by position, so a change in the order of the
    // entries has to be made here as well.
    return {"Version Baro: &H" + r.VersionText[0],
            "Version 5CH/UV: &H" + r.VersionText[1],
            "Version RCC/Sunrise: &H" + r.VersionText[2],
            "Version Wind/Rain: &H" + r.VersionText[3],
            "Version SystemController: &H" + r.VersionText[4],
            "========================",
            "Hardwareversion: Version " + std::to_string(r.VersionClass)};
}

std::string MemorySizeHex(int size) {
    char text[16];
    // Pads to at least five digits: 32768 gives "0x08000". The cast is needed because %X expects
    // an unsigned value.
    std::snprintf(text, sizeof text, "0x%05X", static_cast<unsigned>(size));
    return text;
}

// Each label is chosen from two language texts when the lines are built, so a language change
// needs a new call. The date is joined without leading zeros, as in 5.3.
std::vector<std::string> DeviceStatusLines(const StaticEEpromRange& r,
                                           const std::string& intervalText, int memorySize,
                                           const TDeviceStatusTexts& t) {
    auto line = [](const std::string& label, const std::string& value) {
        return label + ": " + value;
    };
    return {
        line(SelectLanguageText(t.msgAcquisitionInterval, "Aufzeichnungsintervall"), intervalText),
        line(SelectLanguageText(t.msgRecordPosition, "Datensatzposition"),
             std::to_string(r.CurrentRecordIndex)),
        line(SelectLanguageText(t.msgDateTimeFormat, "Uhr/Datums-Format"), r.TimeFormat),
        line(SelectLanguageText(t.msgDate, "Datum"),
             std::to_string(r.Day) + "." + std::to_string(r.Month) + "." + std::to_string(r.Year)),
        line(SelectLanguageText(t.msgLanguage, "Sprache"), r.HomeStationLanguage),
        line(SelectLanguageText(t.msgOverSeaLevel, "Höhe über Meeresspiegel/m"),
             std::to_string(r.Altitude)),
        SelectLanguageText(t.msgRecordedMemorySize, "Speichergröße") + ": " +
            MemorySizeHex(memorySize),
        line(SelectLanguageText(t.msgBattery, "Batterie"), r.BatteryText),
    };
}

std::string WriteResultText(TWriteOutcome outcome, const TWriteResultTexts& t) {
    switch (outcome) {
        case TWriteOutcome::Verified:
            return SelectLanguageText(t.msgDataTransmitted, "Data sucessfully transmitted");
        case TWriteOutcome::StationBusy:
            return SelectLanguageText(t.msgStationBusy,
                                      "Die Station speichert gerade einen Datensatz - nichts "
                                      "gesendet, bitte erneut versuchen!");
        // Every outcome other than the two above is reported as a failure, including one added to
        // the enum later.
        default:
            return SelectLanguageText(t.msgTransmissionFailed,
                                      "D_Transmision was not sucessful - try again!");
    }
}
