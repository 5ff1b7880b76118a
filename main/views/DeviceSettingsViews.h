#pragma once
// The logic of the device-settings dialog: the memory-capacity text of a record interval, the
// pre-alarm items, the alarm-time split, the altitude from two pressures, the wind-alarm limits
// in the user's wind unit, the status lines of the device-status page and the writers' result
// texts. No widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/station/DeviceWriters.h"
#include "main/station/StaticEEpromRange.h"
#include "platform/DateTime.h"

class TConvertUnits;

// ---- A station value in a field of the dialog. A value inside the field's entry range is shown
// as it is; a value outside it is shown as it is one step outside the range, and a value the
// getter marks invalid as "--" one step below it, both marked. Either way the field goes back to
// the station as it holds it until the user changes it.
struct TStationNumberShown {
    int Position = 0;  // where the up-down stands
    std::string Text;  // what it shows there when the value lies outside the range
    bool Outside = false;
};
TStationNumberShown StationNumberShown(bool valid, int value, int entryMin, int entryMax);
// The hint of a marked field.
std::string StationValueOutsideText();

// ---- Record interval and memory capacity.
struct TCapacityTexts {
    std::string FromNowTo = "Von jetzt bis ...";
    std::string About = "über ca.";
    std::string Days = "Tage";
    std::string Weeks = "Wochen";
    std::string Years = "Jahre";
};
// The two lines of the capacity text: how long a ring of that many records lasts from now at
// minutesPerRecord (0 for no interval chosen).
std::vector<std::string> CapacityLines(int ringRecordCount, int minutesPerRecord, TDateTime now,
                                       const TCapacityTexts& texts);
// The text of a station's interval code: the list's entry, "?" for a code the list lacks
// (12 to 15 fit into the station's field).
std::string IntervalCodeText(int code, const std::vector<std::string>& intervalTexts);

// ---- Alarm times.
// The item of ComboBoxPreAlarmPeriod for a station code (6 and 5 show "90 min"); -1 = none.
int PreAlarmItemOfCode(int code);
// The code to send for an item: 6 for "90 min", else the item; -1 for no item. While the user
// has not touched the combo, the station's own code (a 5, say) is kept.
int PreAlarmCodeToSend(int item, int stationCode, bool userChanged);
struct TAlarmTimeParts {
    int Hours = 0;
    int Minutes = 0;
};
// "hh:mm": characters 1-2 and 4-5; a part that is no number gives 0.
TAlarmTimeParts SplitAlarmTime(const std::string& text);
// Whether the four alarm-time bytes (weekday hour and minute, single hour and minute) hold
// decimal digits: the units digit is the high nibble, and a nibble above 9 is no digit (the
// tens bits always are one), so the time the text shows is none the station could hold.
struct TAlarmTimeDigits {
    bool WeekdayHours = true, WeekdayMinutes = true, SingleHours = true, SingleMinutes = true;
};
// From the header image (EEPROM address 0 on).
TAlarmTimeDigits AlarmTimeDigitsOf(const uint8_t* header);
// The alarm-time text with "--" for a part without digits ("--:30").
std::string AlarmTimeShownText(const std::string& text, bool hoursValid, bool minutesValid);

// ---- Altitude.
// The altitude (m, rounded) at which the displayed sea-level pressure, taken back to station
// level with the altitude now set, corresponds to the reference; none when a text is no number
// (the user's decimal separator) or the result is no finite number.
std::optional<int> AltitudeFromTwoPressures(const std::string& displayedPressure,
                                            const std::string& altitudeNow,
                                            const std::string& referencePressure,
                                            char decimalSeparator);

// ---- Wind and gust alarm limits, shown and edited in the user's wind unit.
// The limit as the edits show it (FormatWind of the converter).
std::string WindAlarmText(int mph, const TConvertUnits& units);
// A text in the user's wind unit to the whole mph the station stores: a speed is taken to km/h,
// half a km/h is added and the mph of that are cut to whole ones (so every shown limit comes
// back as itself); a Beaufort level gives the lowest whole mph of that level. False when the
// text is no number or the limit lies outside 0..199 mph.
bool WindAlarmMphFromText(const std::string& text, const TConvertUnits& units,
                          char decimalSeparator, int& mph);
// The limit to send for the text an edit shows. While the text is the station's limit as shown,
// the station's own limit goes back (a shown text is rounded, and a Beaufort level spans several
// speeds); while it is the limit the up-down stepped to, that one; else the text converted.
bool WindAlarmMphToSend(const std::string& text, int stationMph, int steppedMph,
                        const TConvertUnits& units, char decimalSeparator, int& mph);
// One click of the up-down (direction +1 or -1) from the limit fromMph: one mph, or under
// Beaufort the lowest whole mph of the next level; within 1..199 mph.
int WindAlarmStep(int fromMph, int direction, const TConvertUnits& units);

// ---- Device-status page.
struct TDeviceStatusTexts {
    // Loaded English labels; empty = German (the SelectLanguageText rule).
    std::string msgAcquisitionInterval, msgRecordPosition, msgDateTimeFormat, msgDate,
        msgLanguage, msgOverSeaLevel, msgRecordedMemorySize, msgBattery;
};
std::vector<std::string> VersionLines(const StaticEEpromRange& range);
// The eight lines of ListBoxDevSettings.
std::vector<std::string> DeviceStatusLines(const StaticEEpromRange& range,
                                           const std::string& intervalText, int memorySize,
                                           const TDeviceStatusTexts& texts);
// "0x20000", "0x02000": five upper-case hexadecimal digits.
std::string MemorySizeHex(int size);

// ---- What the writers report in the status bar.
struct TWriteResultTexts {
    // Loaded English texts; empty = German.
    std::string msgDataTransmitted, msgTransmissionFailed, msgStationBusy;
};
std::string WriteResultText(TWriteOutcome outcome, const TWriteResultTexts& texts);
