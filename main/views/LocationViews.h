#pragma once
// The logic of the location dialog: a stored location or a city of the city table to the
// dialog's controls, the controls back to the location that is sent, the texts of a city and
// the summer-time state text. No widgets.
#include <string>
#include <vector>

#include "main/station/CityTable.h"
#include "main/station/UnitLocation.h"

// Ranges of the entry controls.
constexpr int kMaxLatitudeDegrees = 90;
constexpr int kMaxLongitudeDegrees = 180;
constexpr int kMaxMinutes = 59;
constexpr int kMaxTimeZoneHours = 12;

struct TTimeZoneControls {
    int SignItem = 0;  // 0 "(+)", 1 "(-)"
    int Hours = 0;
    int Minutes = 0;  // 0 or 30
};
// Hours east of UTC to the three controls: 30 minutes only for a fraction above 0.25.
TTimeZoneControls TimeZoneToControls(double offset);
// The offset text that is sent: "-5.5", "1.0".
std::string TimeOffsetText(const TTimeZoneControls& zone);

// The entry controls of the location dialog.
struct TLocationControls {
    int LatitudeDegrees = 0;
    int LatitudeMinutes = 0;
    int LatitudeItem = 0;  // 0 north, 1 south
    int LongitudeDegrees = 0;
    int LongitudeMinutes = 0;
    int LongitudeItem = 0;  // 0 west, 1 east
    TTimeZoneControls Zone;
};
TLocationControls StoredLocationToControls(const CityStructure& location);
// A city of the table; false (controls unchanged) when a number field is no number or lies
// outside its control's range.
bool CityLineToControls(const CityTableLine& line, TLocationControls& controls);

// The seven value texts of the left column.
struct TCityTexts {
    std::string CityCode, CodeName, Latitude, Longitude, SwitchMode, DstSwitched, TimeOffset;
};
// The loaded English text of "niemals aktiv" (empty = German); the location texts have none.
struct TDstNeverText {
    std::string msgDstNever;
};
// The texts of a city of the table; the summer-time text by its zone.
TCityTexts CityLineTexts(const CityTableLine& line, const LocationTexts& texts,
                         const TDstNeverText& never);
// "niemals aktiv" for "NO", "immer aktiv" for "ON", else "wird umgeschaltet".
std::string DstModeText(const std::string& zone, const LocationTexts& texts,
                        const TDstNeverText& never);
// The item of the city combo: the city name, i.e. the last field the line holds (the whole
// line when it has no TAB), at most 64 characters.
std::string CityComboItem(const CityTableLine& line);

// Index of the first zone line whose first two characters are the code; -1 for none.
int DstZoneIndex(const std::vector<std::string>& zoneLines, const std::string& code);

// The summer-time period of a zone at the current time for the three texts of the dialog:
// begin, end and state; for "NO" and "ON" the state says never or always.
struct TDstPeriodTexts {
    std::string Begin, End, State;
};
TDstPeriodTexts DstPeriodTexts(const std::string& zone, double timeZoneOffset,
                               const LocationTexts& texts, const TDstNeverText& never);

// The location the transmit button hands over: the fields it sets, the others as in base.
CityStructure PendingFromControls(const CityStructure& base, int cityCode,
                                  const TLocationControls& controls, const std::string& zoneText);
