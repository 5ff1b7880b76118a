/*
 * Builds a text report of the user's Windows locale settings and writes it to disk. One table of
 * name and type pairs, made once, fixes the order of the lines; a second table of group sizes cuts
 * it into blocks. The report builder walks both tables together and gets each value through a
 * query passed in by the caller, so it calls no locale function itself. Saving is a separate step
 * that takes the finished lines.
 */
#include "check/RegionalSettingsReport.h"

#include <fstream>

#include "platform/AnsiText.h"
#include "platform/LocaleInfo.h"

namespace {

// The name appears twice: as text through #name, which is taken as written, and as the constant's
// value. So the printed name and the queried type cannot drift apart.
#define ZEV_SETTING(name) \
    RegionalSetting { #name, name }

// The order made here must match the group sizes 20, 10, 14 and 47. The last group is the numbered
// runs, 7 + 7 + 12 + 12 = 38, and the nine entries of signs.
std::vector<RegionalSetting> MakeSettings() {
    std::vector<RegionalSetting> s = {
        // Language and country
        ZEV_SETTING(LOCALE_ILANGUAGE),
        ZEV_SETTING(LOCALE_SLANGUAGE),
        ZEV_SETTING(LOCALE_SENGLANGUAGE),
        ZEV_SETTING(LOCALE_SABBREVLANGNAME),
        ZEV_SETTING(LOCALE_SNATIVELANGNAME),
        ZEV_SETTING(LOCALE_ICOUNTRY),
        ZEV_SETTING(LOCALE_SCOUNTRY),
        ZEV_SETTING(LOCALE_SENGCOUNTRY),
        ZEV_SETTING(LOCALE_SABBREVCTRYNAME),
        ZEV_SETTING(LOCALE_SNATIVECTRYNAME),
        ZEV_SETTING(LOCALE_IDEFAULTLANGUAGE),
        ZEV_SETTING(LOCALE_IDEFAULTCOUNTRY),
        ZEV_SETTING(LOCALE_IDEFAULTCODEPAGE),
        ZEV_SETTING(LOCALE_SLIST),
        ZEV_SETTING(LOCALE_IMEASURE),
        ZEV_SETTING(LOCALE_SDECIMAL),
        ZEV_SETTING(LOCALE_STHOUSAND),
        ZEV_SETTING(LOCALE_SGROUPING),
        ZEV_SETTING(LOCALE_IDIGITS),
        ZEV_SETTING(LOCALE_ILZERO),
        // Digits and currency
        ZEV_SETTING(LOCALE_SNATIVEDIGITS),
        ZEV_SETTING(LOCALE_SCURRENCY),
        ZEV_SETTING(LOCALE_SINTLSYMBOL),
        ZEV_SETTING(LOCALE_SMONDECIMALSEP),
        ZEV_SETTING(LOCALE_SMONTHOUSANDSEP),
        ZEV_SETTING(LOCALE_SMONGROUPING),
        ZEV_SETTING(LOCALE_ICURRDIGITS),
        ZEV_SETTING(LOCALE_IINTLCURRDIGITS),
        ZEV_SETTING(LOCALE_ICURRENCY),
        ZEV_SETTING(LOCALE_INEGCURR),
        // Date and time
        ZEV_SETTING(LOCALE_SDATE),
        ZEV_SETTING(LOCALE_STIME),
        ZEV_SETTING(LOCALE_STIMEFORMAT),
        ZEV_SETTING(LOCALE_SSHORTDATE),
        ZEV_SETTING(LOCALE_SLONGDATE),
        ZEV_SETTING(LOCALE_IDATE),
        ZEV_SETTING(LOCALE_ILDATE),
        ZEV_SETTING(LOCALE_ITIME),
        ZEV_SETTING(LOCALE_ICENTURY),
        ZEV_SETTING(LOCALE_ITLZERO),
        ZEV_SETTING(LOCALE_IDAYLZERO),
        ZEV_SETTING(LOCALE_IMONLZERO),
        ZEV_SETTING(LOCALE_S1159),
        ZEV_SETTING(LOCALE_S2359),
    };
    // Names and signs: the numbered runs, each in ascending number.
    const struct {
        const char* prefix;
        uint32_t first;
        int count;
    } runs[] = {{"LOCALE_SDAYNAME", LOCALE_SDAYNAME1, 7},
                {"LOCALE_SABBREVDAYNAME", LOCALE_SABBREVDAYNAME1, 7},
                {"LOCALE_SMONTHNAME", LOCALE_SMONTHNAME1, 12},
                {"LOCALE_SABBREVMONTHNAME", LOCALE_SABBREVMONTHNAME1, 12}};
    // Relies on the constants of a run being consecutive: i = 2 in the first run gives
    // LOCALE_SDAYNAME3 with the type LOCALE_SDAYNAME1 + 2.
    for (const auto& run : runs)
        for (int i = 0; i < run.count; ++i)
            s.push_back({run.prefix + std::to_string(i + 1), run.first + static_cast<uint32_t>(i)});
    const RegionalSetting signs[] = {
        ZEV_SETTING(LOCALE_SPOSITIVESIGN),   ZEV_SETTING(LOCALE_SNEGATIVESIGN),
        ZEV_SETTING(LOCALE_IPOSSIGNPOSN),    ZEV_SETTING(LOCALE_INEGSIGNPOSN),
        ZEV_SETTING(LOCALE_IPOSSYMPRECEDES), ZEV_SETTING(LOCALE_IPOSSEPBYSPACE),
        ZEV_SETTING(LOCALE_INEGSYMPRECEDES), ZEV_SETTING(LOCALE_INEGSEPBYSPACE),
        ZEV_SETTING(LOCALE_NOUSEROVERRIDE),
    };
    s.insert(s.end(), std::begin(signs), std::end(signs));
    return s;
}

#undef ZEV_SETTING

}  // namespace

const std::vector<RegionalSetting>& RegionalReportSettings() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<RegionalSetting> settings = MakeSettings();
    return settings;
}

const std::vector<int>& RegionalReportGroupSizes() {
    static const std::vector<int> sizes = {20, 10, 14, 47};
    return sizes;
}

std::string RegionalReportLine(const std::string& name, const std::string& text) {
    return name + ": '" + text + "'";
}

std::vector<std::string> BuildRegionalSettingsReport(const LocaleQuery& query) {
    const auto& settings = RegionalReportSettings();
    const auto& groups = RegionalReportGroupSizes();
    std::vector<std::string> lines;
    // Counts on across the groups and is not reset: the second group starts at entry 20, the third
    // at 30.
    size_t index = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g] && index < settings.size(); ++i, ++index)
            lines.push_back(RegionalReportLine(settings[index].Name, query(settings[index].Type)));
        // No empty line follows the last group, which makes 91 + 3 = 94 lines.
        if (g + 1 < groups.size()) lines.emplace_back();
    }
    return lines;
}

bool SaveRegionalSettingsReport(const std::vector<std::string>& lines, const std::string& path) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += Utf8ToAnsi(line);
        bytes += "\r\n";
    }
    // Binary mode keeps the CR LF made above as it is on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out before the state is tested, so a write that fails only here,
    // as on a full disk, still gives false.
    out.flush();
    return static_cast<bool>(out);
}
