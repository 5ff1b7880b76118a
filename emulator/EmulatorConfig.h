#pragma once
// The emulator's scenario, read from StationEmulator.ini beside the library. A missing file or
// key gives the default; a value that cannot be read gives the default too and is reported in
// `problems`, so a typo never stops the station.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace emu {

enum class Model { Velto, Kavra };
enum class ClockMode { Real, Fixed };

// Profile-file reading with the usual rules: section and key names case-insensitive, the first
// match wins, values trimmed, lines starting with ';' or '#' are comments.
class IniText {
  public:
    static IniText Load(const std::string& path);  // missing file = empty
    static IniText Parse(const std::string& text);
    bool Has(const std::string& section, const std::string& key) const;
    std::string Get(const std::string& section, const std::string& key,
                    const std::string& def = "") const;

  private:
    std::map<std::string, std::string> values_;  // "section\nkey" (lower case) -> value
};

struct EmulatorConfig {
    // [Station]
    Model model = Model::Velto;
    uint64_t seed = 1;
    int storedRecords = 864;  // three days at five minutes
    int intervalCode = 1;
    bool startTimeGiven = false;
    int64_t startTime = 0;  // station seconds (see CivilTime.h)
    ClockMode clock = ClockMode::Real;
    double speed = 1.0;
    std::array<uint8_t, 5> hardwareVersion{};
    // [Faults]
    int badChecksumEvery = 0;
    int dropReplies = 0;
    int linkLostAfterBlocks = 0;
    double initialisingSeconds = 0;
    bool foreignDevice = false;
    bool unknownVersion = false;
    bool mute = false;
    // A station that records while the program talks to it: from the Nth read request of one
    // EEPROM address on, it stores a record just before answering, `times` times in all.
    int recordOnReadOf = -1;  // -1 = never
    int recordOnReadFrom = 2;
    int recordOnReadTimes = 1;
    // A clock that steps once (summer time ending, a clock set by hand): from `clockStepAt` on
    // the time line of the clock as it would have run on, the station shows and stamps its
    // records `clockStepMinutes` later (negative: earlier). 0 minutes = no step. A load with the
    // same step as the last load runs on its clock line; any other starts on the clock as the
    // last load showed it at its end.
    int64_t clockStepAt = 0;  // station seconds
    int clockStepMinutes = 0;
    // Records written with garbled date bytes (a memory fault of the station; its own record of
    // the time it recorded at stays as it was):
    // - every record stamped (by the clock as this load's step shows it) at one of `garbleAt`,
    //   in a fresh fill, a catch-up or while running; after a step back both of a repeated stamp;
    // - the next record written into each slot of `garbleSlots` at this load;
    // - at this load after catching up, the record `garbleAge` records older than the newest
    //   (0 = the newest; -1 = none): its date bytes are garbled in the memory.
    // How: `garbleShift` minutes later (negative: earlier; a valid date with its own weekday), or
    // with `garbleWeekday` only the weekday nibble moves on to the next weekday.
    std::vector<int64_t> garbleAt;  // station seconds
    std::vector<int> garbleSlots;
    int garbleAge = -1;
    int garbleShift = 197280;  // 137 days
    bool garbleWeekday = false;
    // [Files], already made absolute against the ini file's folder
    std::string memoryFile;
    std::string truthFile;
    std::string frameLogFile;  // empty = no frame log

    std::vector<std::string> problems;
};

// The default hardware version of a genuine station, and the one no program table holds.
constexpr std::array<uint8_t, 5> kDefaultHardwareVersion{0x12, 0x21, 0x33, 0x41, 0x52};
constexpr std::array<uint8_t, 5> kUnknownHardwareVersion{0xFF, 0xEE, 0xDD, 0xCC, 0xBB};

// Reads the scenario; `folder` is the folder of the ini file (relative file names start there).
EmulatorConfig ReadEmulatorConfig(const IniText& ini, const std::string& folder);

}  // namespace emu
