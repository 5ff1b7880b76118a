#pragma once
// The two station locations (home and second location): their record, the decoding of the
// station's location blocks into it, and the location file "GeoData.ini" that keeps them for
// offline use. The summer-time rules are in SummerTimeRules.h, the city table reader in
// CityTable.h; both are included here for the callers' convenience. The station's location
// blocks are read by the header decoding (StaticEEpromRange.h), which calls the decoders here.
//
// The main window holds HomeLocation, SecondLocation and PendingLocation (the location
// dialog's result) and HomeSummerTimeState; the functions here take them by reference.
// Plain C++, no Qt.
#include <cstdint>
#include <string>

#include "CityTable.h"
#include "StaticEEpromRange.h"
#include "SummerTimeRules.h"

// One location.
struct CityStructure {
    uint16_t CityCode = 0;    // line index of the city table (0..132); 123 = user-defined
    std::string strCityCode;  // the city code in decimal
    std::string strCodeName;  // three-letter code name ("USR" for 123)
    std::string CityName;
    std::string strLatitude;        // as shown: 50°07' nördlicher Breite
    uint16_t LatitudeDegrees = 0;   // 0..90
    uint16_t LatitudeMinutes = 0;   // 0..59
    uint16_t LatitudeNSIdx = 0;     // 0 north, 1 south
    std::string strLongitude;       // as shown: 8°41' östlicher Länge
    uint16_t LongitudeDegrees = 0;  // 0..180
    uint16_t LongitudeMinutes = 0;  // 0..59
    uint16_t LongitudeWEIdx = 0;    // 0 west, 1 east
    std::string strSwitchMode;      // summer-time zone code ("NO", "SE", ..., "ON")
    uint8_t DstAlways = 0;          // station's summer-time-always bit; not kept in GeoData.ini
    std::string strDstSwitched;     // "immer aktiv", "wird umgeschaltet", "niemals aktiv"
    double TimeZoneOffset = 0;      // hours east of UTC, a multiple of 0.5
    std::string strTimeOffset;      // the time zone as text (user's decimal separator)
};

// The loaded (English) texts of the summer-time words; with German texts the German
// literals are used instead (SelectLanguageText). The main window fills this from its
// language texts; the defaults are English texts.
struct LocationTexts {
    std::string msgDstAlways = "always active";
    std::string msgDstSwitched = "switched";
    std::string msgDstNever = "never active";  // zone "NO"
    std::string msgNeverDst = "No summer time";
    std::string msgAlwaysDst = "Always summer time";  // zone "ON"; no key in the language file
    std::string msgCurrentlyDst = "Summer time now";
    std::string msgCurrentlyNoDst = "No summer time now";
};

// Where the location code finds its files.
struct LocationFiles {
    std::string CityTablePath;  // AppPath + CityCodeFile
    std::string GeoDataFile;    // AppPath + "GeoData.ini"
};

// The decoding of a location block: the header decoding has already put the block's numbers
// and hemisphere texts into the decoded header (StaticEEpromRange); these turn them into the
// location record: position and its texts, zone, summer-time text, time zone, city code, and
// code name and city name from the city table (empty when the table or its line is missing;
// the decoding goes on).
void FillHomeLocationFromRange(const StaticEEpromRange& range, CityStructure& home,
                               const std::string& cityTablePath, const LocationTexts& texts);
void FillSecondLocationFromRange(const StaticEEpromRange& range, CityStructure& second,
                                 const std::string& cityTablePath, const LocationTexts& texts);

// The home location's decoding: fills home and sets homeSummerTimeState from its zone (with
// its own time zone for zone "SE").
void DecodeHomeLocation(const StaticEEpromRange& range, CityStructure& home,
                        int& homeSummerTimeState, const LocationFiles& files,
                        const LocationTexts& texts);

// The second location's decoding, which runs after the home location's: fills second, then,
// when no GeoData.ini exists yet, writes one with both freshly decoded locations.
void DecodeSecondLocation(const StaticEEpromRange& range, const CityStructure& home,
                          CityStructure& second, const LocationFiles& files,
                          const LocationTexts& texts);

// GeoData.ini: sections "HomeLocation" and "2ndLocation", 16 keys each; DstAlways is not
// stored and keeps its value on loading. Missing keys, and numbers that are no number or lie
// outside their field's range (city code 0..132, degrees, minutes, the two hemisphere indexes,
// a time zone within 14 hours), take their defaults. TimeZoneOffset is
// written with the user's decimal separator; reading also accepts the other separator, so a
// file from a machine with other regional settings still loads.
bool LoadGeoData(const std::string& geoDataFile, CityStructure& home, CityStructure& second);
// Rewrites both sections; false when the file could not be written.
bool SaveGeoData(const std::string& geoDataFile, const CityStructure& home,
                 const CityStructure& second);
// Writes GeoData.ini only when it does not exist yet; true when it was written.
bool SaveGeoDataWhenMissing(const std::string& geoDataFile, const CityStructure& home,
                            const CityStructure& second);

// The home location's time zone in hours.
inline double GetTimeZoneOffset(const CityStructure& home) { return home.TimeZoneOffset; }

// The built-in home location used offline without GeoData.ini: 50°07' N, 8°41' E, UTC+1; the
// other fields stay.
void SetDefaultHomeLocation(CityStructure& home);

// Text of a time zone in the general number format with the user's decimal separator
// ("1", "-5,5").
std::string TimeZoneText(double hours);
