#include "ProgramSettings.h"

#include <climits>
#include <filesystem>
#include <optional>

#include "platform/IniFile.h"

namespace {

// Reads a unit code; a code the converter does not know gives the default, so no table of
// units is ever indexed outside its range.
int16_t ReadUnit(const TIniFile& ini, const char* key, int def, int highest) {
    const int code = ini.ReadInteger("Units", key, def);
    return static_cast<int16_t>(code < 0 || code > highest ? def : code);
}

std::string ChannelSection(int channel) { return "Chn_" + std::to_string(channel); }

// A line colour; a value that is no colour (negative, or above 0xFFFFFF, where Windows keeps
// flags) reads as the channel's default, as a missing one does.
int ReadColor(const TIniFile& ini, const std::string& section, int def) {
    const int color = ini.ReadInteger(section, "Color", def);
    return color < 0 || color > 0xFFFFFF ? def : color;
}

// The value as a number; none when it is missing or no number (the two defaults differ then).
std::optional<int> ReadNumber(const TIniFile& ini, const char* section, const char* key) {
    const int low = ini.ReadInteger(section, key, INT_MIN);
    const int high = ini.ReadInteger(section, key, INT_MAX);
    if (low != high) return std::nullopt;
    return low;
}

}  // namespace

TProgramSettings ReadProgramSettings(const std::string& path,
                                     const std::function<int()>& installLanguage) {
    TProgramSettings s;
    std::error_code ec;
    s.FileExisted = std::filesystem::exists(path, ec);
    const TIniFile ini(path);
    s.UnitAltitude = ReadUnit(ini, "UnitAltitude", 0, 1);  // metres, feet
    s.UnitTemp = ReadUnit(ini, "UnitTemp", 0, 1);          // °C, °F
    s.UnitHumidity = ReadUnit(ini, "UnitHumidity", 0, 0);  // % r.F. is the only choice
    s.UnitWind = ReadUnit(ini, "UnitWind", 1, 5);          // mph ... Beaufort
    s.UnitRain = ReadUnit(ini, "UnitRain", 0, 2);          // mm, inch, l/m²
    s.UnitPressure = ReadUnit(ini, "UnitPressure", 0, 2);  // hPa, mmHg, inHg
    // Saving the column order or the units creates the file without a language: until the user
    // chooses one, the install language stays the program's language, as at the first start.
    // A value that is no number ("Language=", "Language=abc") is no choice either.
    if (const std::optional<int> chosen = ReadNumber(ini, "Language", "Language"))
        s.Language = *chosen;
    else
        s.Language = installLanguage ? installLanguage() : 0;
    for (int i = 0; i < 6; ++i) {
        const std::string section = ChannelSection(i);
        s.Channels[i].Exists = ini.ReadInteger(section, "Exists", 1) != 0;
        s.Channels[i].Name = ini.ReadString(section, "Name", "Chn" + std::to_string(i));
        s.Channels[i].Color = ReadColor(ini, section, DefaultChannelColor(i));
    }
    return s;
}

bool WriteUnitsAndChannels(const std::string& path, const TProgramSettings& s) {
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.WriteInteger("Units", "UnitAltitude", s.UnitAltitude);
    ini.WriteInteger("Units", "UnitTemp", s.UnitTemp);
    ini.WriteInteger("Units", "UnitHumidity", s.UnitHumidity);
    ini.WriteInteger("Units", "UnitWind", s.UnitWind);
    ini.WriteInteger("Units", "UnitRain", s.UnitRain);
    ini.WriteInteger("Units", "UnitPressure", s.UnitPressure);
    for (int n = 0; n < 6; ++n) {
        const std::string section = ChannelSection(n);
        ini.WriteInteger(section, "Exists", s.Channels[n].Exists ? 1 : 0);
        ini.WriteString(section, "Name", s.Channels[n].Name);
        ini.WriteInteger(section, "Color", s.Channels[n].Color);
    }
    return ini.EndUpdate();
}
