#pragma once
// The main program's settings file (the program file's name with ".ini"): units, language and
// the six sensor channels. Read through a short-lived ini object; reading never creates the
// file. Plain C++.
#include <cstdint>
#include <functional>
#include <string>

#include "main/views/ChannelColors.h"

struct TChannelSettings {
    bool Exists = true;
    std::string Name;
    int Color = 0;  // Windows colour value 0x00BBGGRR
};

struct TProgramSettings {
    bool FileExisted = false;
    int16_t UnitAltitude = 0;
    int16_t UnitTemp = 0;
    int16_t UnitHumidity = 0;
    int16_t UnitWind = 1;
    int16_t UnitRain = 0;
    int16_t UnitPressure = 0;
    int Language = 0;  // 0 German, anything else English
    TChannelSettings Channels[6];
};

// Reads the file. While the file holds no language value (no file yet, or only the sections
// other saves wrote), installLanguage gives the language (0 German, 1 English). A unit code
// outside the codes its converter knows reads as that unit's default; a colour outside
// 0..0xFFFFFF as the channel's default colour.
TProgramSettings ReadProgramSettings(const std::string& path,
                                     const std::function<int()>& installLanguage);

// Writes the units and the six channels (not the language) in one update of the file; false
// when the file could not be written, which then stays as it was.
bool WriteUnitsAndChannels(const std::string& path, const TProgramSettings& settings);
