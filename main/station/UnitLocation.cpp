/*
 * Turns the decoded station header into two location records and keeps those records in an ini
 * file. On decoding, a view of the home or second block goes through one shared fill routine, so
 * both blocks follow the same rules; the city code then selects the names from the city table. The
 * home location must be decoded before the second one, because the second decoding may write both
 * records to the file. Loading works the other way round: it checks each number against its range
 * and takes the texts as they were stored.
 */
#include "UnitLocation.h"

#include <cstdio>
#include <filesystem>

#include "GeneralNumberText.h"
#include "platform/IniFile.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace {

// The numbers and texts of one block, as the header decoding left them in the range.
struct BlockView {
    // HomeBlock and SecondBlock fill this struct by position, so a field added or moved here must
    // be added or moved in both lists. Several neighbours share the type int32_t, and the compiler
    // would accept a swapped pair without a word.
    int32_t latitudeDegrees, latitudeMinutes, longitudeDegrees, longitudeMinutes;
    int32_t south, east;
    // The texts are references into the StaticEEpromRange, not copies. A view may therefore not
    // outlive the range it was built from; here it lives only for the call of FillFromBlock.
    const std::string& latitudeText;
    const std::string& longitudeText;
    uint8_t dstAlways;
    float timeZone;
    int32_t longitudeHundreds;
    const std::string& dstZone;
    int32_t cityCode;
};

BlockView HomeBlock(const StaticEEpromRange& r) {
    return {r.HomeLatitudeDegrees,
            r.HomeLatitudeMinutes,
            r.HomeLongitudeDegrees,
            r.HomeLongitudeMinutes,
            r.HomeSouth,
            r.HomeEast,
            r.HomeLatitudeText,
            r.HomeLongitudeText,
            r.HomeDstAlways,
            r.HomeTimeZone,
            r.HomeLongitudeHundreds,
            r.HomeDstZone,
            r.HomeCityCode};
}

BlockView SecondBlock(const StaticEEpromRange& r) {
    return {r.SecondLatitudeDegrees,
            r.SecondLatitudeMinutes,
            r.SecondLongitudeDegrees,
            r.SecondLongitudeMinutes,
            r.SecondSouth,
            r.SecondEast,
            r.SecondLatitudeText,
            r.SecondLongitudeText,
            r.SecondDstAlways,
            r.SecondTimeZone,
            r.SecondLongitudeHundreds,
            r.SecondDstZone,
            r.SecondCityCode};
}

// The minutes are padded to two digits and the degrees are not: 50 and 7 with the hemisphere text
// appended give "50°07' " followed by that text.
std::string PositionText(int degrees, int minutes, const std::string& hemisphere) {
    char text[32];
    std::snprintf(text, sizeof text, "%d°%02d' ", degrees, minutes);
    return text + hemisphere;
}

// Writes every field of the record, so nothing of an earlier location remains in it. The position
// texts are built from the fields just set, which keeps number and text in agreement.
void FillFromBlock(const BlockView& block, CityStructure& city, const std::string& cityTablePath,
                   const LocationTexts& texts) {
    city.LatitudeDegrees = static_cast<uint16_t>(block.latitudeDegrees);
    city.LatitudeMinutes = static_cast<uint16_t>(block.latitudeMinutes);
    city.LatitudeNSIdx = static_cast<uint16_t>(block.south);
    city.strLatitude = PositionText(city.LatitudeDegrees, city.LatitudeMinutes, block.latitudeText);

    // The hundreds are added as they stand, without a factor, so the range has to deliver 100 and
    // not 1: 100 + 22 gives 122 degrees.
    city.LongitudeDegrees = static_cast<uint16_t>(block.longitudeHundreds + block.longitudeDegrees);
    city.LongitudeMinutes = static_cast<uint16_t>(block.longitudeMinutes);
    city.LongitudeWEIdx = static_cast<uint16_t>(block.east);
    city.strLongitude =
        PositionText(city.LongitudeDegrees, city.LongitudeMinutes, block.longitudeText);

    city.strTimeOffset = TimeZoneText(block.timeZone);
    city.TimeZoneOffset = block.timeZone;

    // The always bit takes precedence over the zone. Only when it is clear does the zone code
    // decide between "switched" and "never"; strSwitchMode receives the zone code in either case.
    if (block.dstAlways != 0) {
        city.DstAlways = 1;
        city.strDstSwitched = SelectLanguageText(texts.msgDstAlways, "immer aktiv");
    } else {
        city.DstAlways = 0;
        city.strDstSwitched = block.dstZone != kDstZoneNever
                                  ? SelectLanguageText(texts.msgDstSwitched, "wird umgeschaltet")
                                  : SelectLanguageText(texts.msgDstNever, "niemals aktiv");
    }

    city.strSwitchMode = block.dstZone;
    // The code is stored first because both its decimal text and the table lookup below use the
    // stored value.
    city.CityCode = static_cast<uint16_t>(block.cityCode);
    city.strCityCode = std::to_string(city.CityCode);

    // A missing table or line leaves the names empty; the header decoding goes on.
    CityTableLine line;
    ReadCityTableLine(cityTablePath, city.CityCode, line);
    city.strCodeName = line[kCityFieldCodeName];
    city.CityName = line[kCityFieldName];
}

// City codes run from 0 to 132 (the lines of the city table); time zones lie within 14 hours
// of universal time.
constexpr int kHighestCityTableCode = 132;
// The limit applies in both directions, so -14 and 14 themselves are still accepted.
constexpr double kHighestTimeZoneOffset = 14;

const char* const kHomeSection = "HomeLocation";
const char* const kSecondSection = "2ndLocation";

// A number outside the field's range (a hand-edited or damaged file) counts as unreadable and
// takes the default, so no later user of the location meets a latitude of 65531 degrees.
uint16_t ReadWord(const TIniFile& ini, const char* section, const char* key, int highest) {
    // The value stays a signed int until the range test is done. Cast first, -5 would become 65531
    // and 70000 would become 4464, and the second could no longer be told from a number really in
    // the file.
    const int value = ini.ReadInteger(section, key, 0);
    return static_cast<uint16_t>(value >= 0 && value <= highest ? value : 0);
}

// The user's separator first; a file written under other regional settings still loads. A
// time zone no place on earth has takes the default as well.
double ReadTimeZoneOffset(const TIniFile& ini, const char* section) {
    const std::string text = ini.ReadString(section, "TimeZoneOffset", "");
    const char own = LocaleDecimalSeparator();
    // With a comma as the user's separator the second attempt uses the point; with any other
    // separator it uses the comma.
    const char other = own == ',' ? '.' : ',';
    double value = 0;
    if (!TryTextToFloat(text, value, own) && !TryTextToFloat(text, value, other)) return 0;
    // A value that is not a number fails both comparisons and so also ends as 0.
    return value >= -kHighestTimeZoneOffset && value <= kHighestTimeZoneOffset ? value : 0;
}

// Texts and numbers are read independently: no text is rebuilt from its number, and a number
// replaced by its default leaves the stored text as it is. The key names must match those in
// SaveSection, or a saved value would come back as its default.
void LoadSection(const TIniFile& ini, const char* section, CityStructure& city) {
    city.CityCode = ReadWord(ini, section, "CityCode", kHighestCityTableCode);
    city.strCityCode = ini.ReadString(section, "strCityCode", "0");
    city.strCodeName = ini.ReadString(section, "strCodeName", "0");
    city.CityName = ini.ReadString(section, "CityName", "0");
    city.strLatitude = ini.ReadString(section, "strLatitude", "0");
    city.LatitudeDegrees = ReadWord(ini, section, "LatitudeDegrees", 90);
    city.LatitudeMinutes = ReadWord(ini, section, "LatitudeMinutes", 59);
    city.LatitudeNSIdx = ReadWord(ini, section, "LatitudeNSIdx", 1);
    city.strLongitude = ini.ReadString(section, "strLongitude", "0");
    city.LongitudeDegrees = ReadWord(ini, section, "LongitudeDegrees", 180);
    city.LongitudeMinutes = ReadWord(ini, section, "LongitudeMinutes", 59);
    city.LongitudeWEIdx = ReadWord(ini, section, "LongitudeWEIdx", 1);
    city.strSwitchMode = ini.ReadString(section, "strSwitchMode", "0");
    city.strDstSwitched = ini.ReadString(section, "strDstSwitched", "0");
    city.TimeZoneOffset = ReadTimeZoneOffset(ini, section);
    city.strTimeOffset = ini.ReadString(section, "strTimeOffset", "0.0");
}

bool SaveSection(TIniFile& ini, const char* section, const CityStructure& city) {
    // Every save rewrites the section completely, keys in their fixed order.
    bool ok = ini.EraseSection(section);
    // The operator &= evaluates its right side even when ok is already false, so one failed write
    // does not keep the remaining keys from being attempted.
    ok &= ini.WriteInteger(section, "CityCode", city.CityCode);
    ok &= ini.WriteString(section, "strCityCode", city.strCityCode);
    ok &= ini.WriteString(section, "strCodeName", city.strCodeName);
    ok &= ini.WriteString(section, "CityName", city.CityName);
    ok &= ini.WriteString(section, "strLatitude", city.strLatitude);
    ok &= ini.WriteInteger(section, "LatitudeDegrees", city.LatitudeDegrees);
    ok &= ini.WriteInteger(section, "LatitudeMinutes", city.LatitudeMinutes);
    ok &= ini.WriteInteger(section, "LatitudeNSIdx", city.LatitudeNSIdx);
    ok &= ini.WriteString(section, "strLongitude", city.strLongitude);
    ok &= ini.WriteInteger(section, "LongitudeDegrees", city.LongitudeDegrees);
    ok &= ini.WriteInteger(section, "LongitudeMinutes", city.LongitudeMinutes);
    ok &= ini.WriteInteger(section, "LongitudeWEIdx", city.LongitudeWEIdx);
    ok &= ini.WriteString(section, "strSwitchMode", city.strSwitchMode);
    ok &= ini.WriteString(section, "strDstSwitched", city.strDstSwitched);
    // Stored as text in the user's number format, which is why loading goes through
    // ReadTimeZoneOffset and its two separators.
    ok &= ini.WriteString(section, "TimeZoneOffset", FloatToStrGeneral(city.TimeZoneOffset));
    ok &= ini.WriteString(section, "strTimeOffset", city.strTimeOffset);
    return ok;
}

}  // namespace

std::string TimeZoneText(double hours) { return FloatToStrGeneral(hours); }

void FillHomeLocationFromRange(const StaticEEpromRange& range, CityStructure& home,
                               const std::string& cityTablePath, const LocationTexts& texts) {
    FillFromBlock(HomeBlock(range), home, cityTablePath, texts);
}

void FillSecondLocationFromRange(const StaticEEpromRange& range, CityStructure& second,
                                 const std::string& cityTablePath, const LocationTexts& texts) {
    FillFromBlock(SecondBlock(range), second, cityTablePath, texts);
}

void DecodeHomeLocation(const StaticEEpromRange& range, CityStructure& home,
                        int& homeSummerTimeState, const LocationFiles& files,
                        const LocationTexts& texts) {
    // The fill has to come first: the summer-time call below reads the zone code and the time zone
    // that it puts into home.
    FillHomeLocationFromRange(range, home, files.CityTablePath, texts);
    // The call needs these three texts, but only its returned state is kept here; they are dropped
    // on return.
    std::string begin, end, state;
    homeSummerTimeState =
        GetSummerTimeState(home.strSwitchMode, begin, end, state, home.TimeZoneOffset, texts);
}

void DecodeSecondLocation(const StaticEEpromRange& range, const CityStructure& home,
                          CityStructure& second, const LocationFiles& files,
                          const LocationTexts& texts) {
    FillSecondLocationFromRange(range, second, files.CityTablePath, texts);
    // Written only now, so that the first file never holds a second location older than the
    // home location beside it.
    SaveGeoDataWhenMissing(files.GeoDataFile, home, second);
}

bool LoadGeoData(const std::string& geoDataFile, CityStructure& home, CityStructure& second) {
    // With an error_code the existence test reports trouble through its result instead of
    // throwing. When it yields false, the function returns before touching either record, so the
    // caller keeps what it had.
    std::error_code error;
    if (!std::filesystem::exists(geoDataFile, error)) return false;
    const TIniFile ini(geoDataFile);
    LoadSection(ini, kHomeSection, home);
    LoadSection(ini, kSecondSection, second);
    return true;
}

bool SaveGeoData(const std::string& geoDataFile, const CityStructure& home,
                 const CityStructure& second) {
    // Both sections in one write of the file.
    TIniFile ini(geoDataFile);
    ini.BeginUpdate();
    // Each result goes into its own variable before they are combined. Joined directly with &&, a
    // failure in the home section would skip the second section, and EndUpdate must run in any
    // case to close the update begun above.
    const bool homeOk = SaveSection(ini, kHomeSection, home);
    const bool secondOk = SaveSection(ini, kSecondSection, second);
    const bool written = ini.EndUpdate();
    return homeOk && secondOk && written;
}

// A false result does not by itself mean a failed write: an empty path and a file that already
// exists give it too. An existing file is never overwritten here.
bool SaveGeoDataWhenMissing(const std::string& geoDataFile, const CityStructure& home,
                            const CityStructure& second) {
    std::error_code error;
    if (geoDataFile.empty() || std::filesystem::exists(geoDataFile, error)) return false;
    return SaveGeoData(geoDataFile, home, second);
}

void SetDefaultHomeLocation(CityStructure& home) {
    // Degrees and minutes are separate whole numbers, so 50 and 7 mean 50 + 7/60, about 50.117
    // degrees. The texts and the city code are not set to match.
    home.LatitudeDegrees = 50;
    home.LatitudeMinutes = 7;
    home.LatitudeNSIdx = 0;
    home.LongitudeDegrees = 8;
    home.LongitudeMinutes = 41;
    home.LongitudeWEIdx = 1;
    home.TimeZoneOffset = 1.0;
}
