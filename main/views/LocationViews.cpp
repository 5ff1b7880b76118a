/*
 * Converts locations between three forms: stored structure, city table line and dialog controls.
 * StoredLocationToControls limits values to the control ranges, while CityLineToControls rejects a
 * line with a bad number; both pass the zone through TimeZoneToControls. On the way back
 * PendingFromControls lays the control values over a base location and writes the zone with
 * TimeOffsetText. The remaining functions produce the city and summer-time texts, with DstModeText
 * as the shared wording for the zone codes.
 */
#include "LocationViews.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/LanguageSelect.h"

namespace {

// Accepts a whole number within lo to hi, with blanks around it; out changes only on success.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    // from_chars skips no blanks, hence the trimming above. It stops at the first foreign
    // character, so p != e rejects a text such as "12a"; an empty or overflowing text sets ec.
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The city table writes its hours with '.'; a ',' is taken as well.
bool ParseHours(std::string text, double& out) {
    for (char& c : text)
        if (c == ',') c = '.';
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars also reads "inf" and "nan", so the value is tested for being finite. The limit of
    // 12.5 is the largest offset the controls can show, 12 hours and 30 minutes.
    if (ec != std::errc() || p != e || !std::isfinite(v) || std::fabs(v) > kMaxTimeZoneHours + 0.5)
        return false;
    out = v;
    return true;
}

}  // namespace

TTimeZoneControls TimeZoneToControls(double offset) {
    TTimeZoneControls z;
    if (!std::isfinite(offset)) offset = 0;
    z.SignItem = offset >= 0 ? 0 : 1;
    const double a = std::fabs(offset);
    z.Hours = std::min(static_cast<int>(a), kMaxTimeZoneHours);
    // The fraction is reduced to none or half an hour: 5.75 gives 5 hours 30 minutes, 5.25 gives 5
    // hours 0 minutes. The sign is held apart in SignItem, so -3.5 becomes item 1, 3 hours, 30
    // minutes.
    z.Minutes = a - static_cast<int>(a) > 0.25 ? 30 : 0;
    return z;
}

std::string TimeOffsetText(const TTimeZoneControls& zone) {
    // The digit after the point is tenths of an hour, so 30 minutes is written as 5: item 1 with 5
    // hours 30 minutes gives "-5.5". A positive offset gets no sign.
    return std::string(zone.SignItem == 1 ? "-" : "") + std::to_string(zone.Hours) + "." +
           (zone.Minutes == 0 ? "0" : "5");
}

TLocationControls StoredLocationToControls(const CityStructure& l) {
    TLocationControls c;
    // Values above the range are cut to its end, so a stored location fills the controls in any
    // case.
    c.LatitudeDegrees = std::min<int>(l.LatitudeDegrees, kMaxLatitudeDegrees);
    c.LatitudeMinutes = std::min<int>(l.LatitudeMinutes, kMaxMinutes);
    c.LatitudeItem = l.LatitudeNSIdx == 1 ? 1 : 0;
    c.LongitudeDegrees = std::min<int>(l.LongitudeDegrees, kMaxLongitudeDegrees);
    c.LongitudeMinutes = std::min<int>(l.LongitudeMinutes, kMaxMinutes);
    c.LongitudeItem = l.LongitudeWEIdx == 1 ? 1 : 0;
    c.Zone = TimeZoneToControls(l.TimeZoneOffset);
    return c;
}

bool CityLineToControls(const CityTableLine& line, TLocationControls& controls) {
    // Filled apart from the caller's controls and copied over after all five numbers have parsed,
    // so a rejected line leaves no half-changed entry.
    TLocationControls c;
    double hours = 0;
    if (!ParseHours(line[kCityFieldTimeZone], hours) ||
        !ParseInt(line[kCityFieldLatitudeDegrees], 0, kMaxLatitudeDegrees, c.LatitudeDegrees) ||
        !ParseInt(line[kCityFieldLatitudeMinutes], 0, kMaxMinutes, c.LatitudeMinutes) ||
        !ParseInt(line[kCityFieldLongitudeDegrees], 0, kMaxLongitudeDegrees, c.LongitudeDegrees) ||
        !ParseInt(line[kCityFieldLongitudeMinutes], 0, kMaxMinutes, c.LongitudeMinutes))
        return false;
    // Anything but exactly "N" counts as south, and below anything but "W" as east; these letters
    // are not checked as the numbers are.
    c.LatitudeItem = line[kCityFieldNorthSouth] == "N" ? 0 : 1;
    c.LongitudeItem = line[kCityFieldWestEast] == "W" ? 0 : 1;
    c.Zone = TimeZoneToControls(hours);
    controls = c;
    return true;
}

std::string DstModeText(const std::string& zone, const LocationTexts& texts,
                        const TDstNeverText& never) {
    if (zone == kDstZoneNever) return SelectLanguageText(never.msgDstNever, "niemals aktiv");
    if (zone == kDstZoneAlways) return SelectLanguageText(texts.msgDstAlways, "immer aktiv");
    return SelectLanguageText(texts.msgDstSwitched, "wird umgeschaltet");
}

TCityTexts CityLineTexts(const CityTableLine& f, const LocationTexts& texts,
                         const TDstNeverText& never) {
    TCityTexts t;
    t.CityCode = f[kCityFieldCode];
    t.CodeName = f[kCityFieldCodeName];
    t.Latitude = f[kCityFieldLatitudeDegrees] + "° " + f[kCityFieldLatitudeMinutes] + "' " +
                 f[kCityFieldNorthSouth];
    t.Longitude = f[kCityFieldLongitudeDegrees] + "° " + f[kCityFieldLongitudeMinutes] + "' " +
                  f[kCityFieldWestEast];
    t.SwitchMode = f[kCityFieldDstZone];
    t.DstSwitched = DstModeText(f[kCityFieldDstZone], texts, never);
    t.TimeOffset = f[kCityFieldTimeZone];
    return t;
}

std::string CityComboItem(const CityTableLine& line) {
    std::string name;
    // Walks back from the last field to the first one that is not empty, so a line with fewer
    // fields still yields its last text.
    for (int i = kCityTableFieldCount - 1; i >= 0 && name.empty(); --i) name = line[static_cast<size_t>(i)];
    // Cut at 64 characters, never inside a UTF-8 sequence.
    size_t chars = 0, i = 0;
    while (i < name.size() && chars < kCityNameMaxLength) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The lead byte tells the length of the character: "ü" starts with 0xC3 and moves i by 2
        // bytes while counting as one character.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    // A sequence broken off at the end of the text can carry i past it, so the cut is limited to
    // the size.
    return name.substr(0, std::min(i, name.size()));
}

int DstZoneIndex(const std::vector<std::string>& zoneLines, const std::string& code) {
    // A shorter code would compare as a mere prefix or as empty, and could match a wrong line.
    if (code.size() < 2) return -1;
    for (size_t i = 0; i < zoneLines.size(); ++i)
        if (zoneLines[i].compare(0, 2, code, 0, 2) == 0) return static_cast<int>(i);
    return -1;
}

TDstPeriodTexts DstPeriodTexts(const std::string& zone, double timeZoneOffset,
                               const LocationTexts& texts, const TDstNeverText& never) {
    TDstPeriodTexts p;
    GetSummerTimeState(zone, p.Begin, p.End, p.State, timeZoneOffset, texts);
    // Replaces just the state text for the two fixed zones; begin and end stay as
    // GetSummerTimeState left them.
    if (zone == kDstZoneNever || zone == kDstZoneAlways) p.State = DstModeText(zone, texts, never);
    return p;
}

CityStructure PendingFromControls(const CityStructure& base, int cityCode,
                                  const TLocationControls& c, const std::string& zoneText) {
    CityStructure l = base;
    // Clamped before the cast, since a negative number would wrap to a large unsigned one.
    l.CityCode = static_cast<uint16_t>(std::clamp(cityCode, 0, 132));
    l.LatitudeDegrees = static_cast<uint16_t>(std::clamp(c.LatitudeDegrees, 0, kMaxLatitudeDegrees));
    l.LatitudeMinutes = static_cast<uint16_t>(std::clamp(c.LatitudeMinutes, 0, kMaxMinutes));
    l.LatitudeNSIdx = static_cast<uint16_t>(c.LatitudeItem == 1 ? 1 : 0);
    l.LongitudeDegrees =
        static_cast<uint16_t>(std::clamp(c.LongitudeDegrees, 0, kMaxLongitudeDegrees));
    l.LongitudeMinutes = static_cast<uint16_t>(std::clamp(c.LongitudeMinutes, 0, kMaxMinutes));
    l.LongitudeWEIdx = static_cast<uint16_t>(c.LongitudeItem == 1 ? 1 : 0);
    // The first two characters of a zone line are its code, the same part DstZoneIndex compares.
    l.strSwitchMode = zoneText.substr(0, 2);
    l.strTimeOffset = TimeOffsetText(c.Zone);
    return l;
}
