/*
 * Turns the text of an ini file into a checked EmulatorConfig. IniText first flattens the file
 * into a map of lower-case section and key names; ReadEmulatorConfig then looks up one key after
 * another and passes the text to a small parser. The parsers write their output only on success,
 * so a refused value leaves the default in place and adds a line to `problems`. Order matters in
 * places: the model must be known before slots can be checked, and UnknownVersion before the
 * hardware version is chosen.
 */
#include "EmulatorConfig.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CivilTime.h"
#include "StationGeometry.h"

namespace emu {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A text of blanks only gives an empty string, because b then stops at e.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Accepts the whole text or nothing: "12x" and an empty text fail, and `out` then keeps its value.
// "08" gives 8 and "0x1F" gives 31. A sign before "0x" is refused, since the prefix is looked for
// at the very start.
bool ParseLong(const std::string& text, long long& out) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    // Decimal, so that a leading zero ("IntervalCode=08") keeps its decimal meaning; a seed may
    // also be given in hexadecimal with "0x".
    const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long v = std::strtoll(t.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseDouble(const std::string& text, double& out) {
    std::string t = Trim(text);
    for (char& c : t)
        if (c == ',') c = '.';  // a decimal comma as the German regional format writes it
    if (t.empty()) return false;
    // from_chars reads the point whatever the C library's locale says.
    const char* first = t.c_str();
    // from_chars takes a minus but no plus, so the plus is skipped here and "+1,5" gives 1.5.
    if (*first == '+') ++first;
    double v = 0;
    const auto res = std::from_chars(first, t.c_str() + t.size(), v);
    // The comparison of v with itself refuses "nan", which from_chars would accept. Text left over
    // is refused too: "1,234.5" has become "1.234.5" and reading stops at the second point.
    if (res.ec != std::errc() || res.ptr != t.c_str() + t.size() || v != v) return false;
    out = v;
    return true;
}

bool ParseFlag(const std::string& text, bool& out) {
    const std::string t = Lower(Trim(text));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return out = true, true;
    // The comma operator stores false in `out` and then returns true, which means that the text
    // was understood.
    if (t == "0" || t == "false" || t == "no" || t == "off") return out = false, true;
    return false;
}

// Wants exactly five words of one or two hex digits, each with or without "0x", such as "0x12 21
// 33 41 52". The bytes are collected in a local array, so a bad fifth word leaves `out` untouched.
bool ParseHexBytes(const std::string& text, std::array<uint8_t, 5>& out) {
    std::istringstream in(text);
    std::array<uint8_t, 5> bytes{};
    std::string word;
    size_t n = 0;
    while (in >> word) {
        // Tested before the store below, so a sixth word cannot write past the array.
        if (n == bytes.size() || word.size() > 4) return false;
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
            word = word.substr(2);
        // A bare "0x" is too short to lose its prefix above and gets past this test, but its 'x'
        // then fails the digit check.
        if (word.empty() || word.size() > 2) return false;
        for (char c : word)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        bytes[n++] = static_cast<uint8_t>(std::strtoul(word.c_str(), nullptr, 16));
    }
    if (n != bytes.size()) return false;
    out = bytes;
    return true;
}

// An empty name stays empty, which for the frame log means no log. Names starting with '/' are
// kept as they are; backslashes become slashes only in relative names.
std::string Resolve(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    return folder.empty() ? n : folder + "/" + n;
}

}  // namespace

IniText IniText::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream all;
    all << in.rdbuf();
    return Parse(all.str());
}

IniText IniText::Parse(const std::string& text) {
    IniText ini;
    // Left in place, these three bytes would stick to the first line, and a "[Station]" there
    // would not be seen as a section.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;  // written by some editors
    std::istringstream in(bom ? text.substr(3) : text);
    std::string line, section;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            // Without a closing bracket the rest of the line is the name. For "[Faults]", close is
            // 7 and the name takes 6 characters.
            const size_t close = t.find(']');
            section = Lower(
                Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        // Lines are split at the newline, so neither name can contain one and the joined key stays
        // unambiguous. Keys before the first section header get an empty section name.
        const std::string key = section + "\n" + Lower(Trim(t.substr(0, eq)));
        // emplace leaves an existing entry alone. A ';' after the value is not cut off and becomes
        // part of it.
        ini.values_.emplace(key, Trim(t.substr(eq + 1)));  // first match wins
    }
    return ini;
}

// A key with nothing after '=' counts as present, so the number and flag readers report it instead
// of silently using the default.
bool IniText::Has(const std::string& section, const std::string& key) const {
    return values_.count(Lower(section) + "\n" + Lower(key)) != 0;
}

std::string IniText::Get(const std::string& section, const std::string& key,
                         const std::string& def) const {
    auto it = values_.find(Lower(section) + "\n" + Lower(key));
    return it == values_.end() ? def : it->second;
}

EmulatorConfig ReadEmulatorConfig(const IniText& ini, const std::string& folder) {
    EmulatorConfig c;
    auto bad = [&](const std::string& section, const std::string& key) {
        c.problems.push_back("[" + section + "] " + key + "=" + ini.Get(section, key) +
                             " cannot be read; the default is used");
    };
    // Tests the range on the long long before narrowing it to int. With IntervalCode=12 the limits
    // 1 and 11 refuse the value, the code stays 1 and the problem is noted.
    auto integer = [&](const char* section, const char* key, int lo, int hi, int& out) {
        if (!ini.Has(section, key)) return;
        long long v = 0;
        if (ParseLong(ini.Get(section, key), v) && v >= lo && v <= hi)
            out = static_cast<int>(v);
        else
            bad(section, key);
    };
    auto flag = [&](const char* section, const char* key, bool& out) {
        if (ini.Has(section, key) && !ParseFlag(ini.Get(section, key), out)) bad(section, key);
    };

    // Must come before GarbleSlots, whose upper limit depends on the model.
    if (ini.Has("Station", "Model")) {
        const std::string m = Lower(ini.Get("Station", "Model"));
        if (m == "velto")
            c.model = Model::Velto;
        else if (m == "kavra")
            c.model = Model::Kavra;
        else
            bad("Station", "Model");
    }
    if (ini.Has("Station", "Seed")) {
        long long v = 0;
        // A negative seed is accepted and wraps round: -1 becomes the largest 64-bit value.
        if (ParseLong(ini.Get("Station", "Seed"), v))
            c.seed = static_cast<uint64_t>(v);
        else
            bad("Station", "Seed");
    }
    integer("Station", "StoredRecords", 0, 10000000, c.storedRecords);
    integer("Station", "IntervalCode", 1, 11, c.intervalCode);
    if (ini.Has("Station", "StartTime")) {
        if (auto t = ParseCivil(ini.Get("Station", "StartTime"))) {
            c.startTime = *t;
            c.startTimeGiven = true;
        } else {
            bad("Station", "StartTime");
        }
    }
    if (ini.Has("Station", "Clock")) {
        const std::string m = Lower(ini.Get("Station", "Clock"));
        if (m == "real")
            c.clock = ClockMode::Real;
        else if (m == "fixed")
            c.clock = ClockMode::Fixed;
        else
            bad("Station", "Clock");
    }
    if (ini.Has("Station", "Speed")) {
        double v = 0;
        if (ParseDouble(ini.Get("Station", "Speed"), v) && v >= 0 && v <= 1e7)
            c.speed = v;
        else
            bad("Station", "Speed");
    }

    integer("Faults", "BadChecksumEvery", 0, 1 << 30, c.badChecksumEvery);
    integer("Faults", "DropReplies", 0, 1 << 30, c.dropReplies);
    integer("Faults", "LinkLostAfterBlocks", 0, 1 << 30, c.linkLostAfterBlocks);
    if (ini.Has("Faults", "InitialisingSeconds")) {
        double v = 0;
        if (ParseDouble(ini.Get("Faults", "InitialisingSeconds"), v) && v >= 0)
            c.initialisingSeconds = v;
        else
            bad("Faults", "InitialisingSeconds");
    }
    flag("Faults", "ForeignDevice", c.foreignDevice);
    flag("Faults", "UnknownVersion", c.unknownVersion);
    flag("Faults", "Mute", c.mute);
    integer("Faults", "RecordOnReadOf", -1, 0x3FFFF, c.recordOnReadOf);
    integer("Faults", "RecordOnReadFrom", 1, 1 << 30, c.recordOnReadFrom);
    integer("Faults", "RecordOnReadTimes", 0, 1 << 30, c.recordOnReadTimes);
    // Remembers whether a readable time was given, because clockStepAt is 0 by default and cannot
    // show it. ClockStepMinutes=-60 alone therefore ends as 0.
    bool stepAtGiven = false;
    integer("Faults", "ClockStepMinutes", -525600, 525600, c.clockStepMinutes);
    if (ini.Has("Faults", "ClockStepAt")) {
        if (auto t = ParseCivil(ini.Get("Faults", "ClockStepAt"))) {
            c.clockStepAt = *t;
            stepAtGiven = true;
        } else {
            bad("Faults", "ClockStepAt");
        }
    }
    // A step with no time to happen at is no step.
    if (!stepAtGiven) c.clockStepMinutes = 0;

    // Comma-separated lists: one item that cannot be read makes the whole key unreadable, so
    // a test never runs with half of what it asked for.
    const auto items = [&](const char* key) {
        std::vector<std::string> out;
        std::istringstream in(ini.Get("Faults", key));
        std::string item;
        while (std::getline(in, item, ',')) out.push_back(Trim(item));
        return out;
    };
    if (ini.Has("Faults", "GarbleAt")) {
        std::vector<int64_t> stamps;
        bool ok = true;
        for (const std::string& item : items("GarbleAt")) {
            if (item.empty()) continue;
            const auto t = ParseCivil(item);
            // Seconds other than zero are refused, so "2024-05-01 12:00:30" rejects the list. `ok`
            // stays false after the first failure, and `t` is tested before it is read.
            ok = ok && t && *t % 60 == 0;
            if (t) stamps.push_back(*t);
        }
        if (ok)
            c.garbleAt = std::move(stamps);
        else
            bad("Faults", "GarbleAt");
    }
    if (ini.Has("Faults", "GarbleSlots")) {
        const int ring = GeometryOf(c.model).ringRecords;
        std::vector<int> slots;
        bool ok = true;
        for (const std::string& item : items("GarbleSlots")) {
            if (item.empty()) continue;
            long long v = 0;
            // After a failure the remaining items are no longer parsed and meaningless numbers are
            // pushed, which is harmless because the list is then dropped. Valid slots run from 0
            // to ring - 1.
            ok = ok && ParseLong(item, v) && v >= 0 && v < ring;
            slots.push_back(static_cast<int>(v));
        }
        if (ok)
            c.garbleSlots = std::move(slots);
        else
            bad("Faults", "GarbleSlots");
    }
    integer("Faults", "GarbleAge", -1, 1 << 30, c.garbleAge);
    if (ini.Has("Faults", "GarbleShift")) {
        // "weekday" leaves garbleShift at its default, which DateGarbling then ignores. A number
        // leaves garbleWeekday false, so one key selects one of the two ways.
        const std::string v = Lower(Trim(ini.Get("Faults", "GarbleShift")));
        long long minutes = 0;
        // Ten years either way at most; no shift would leave the bytes as they were.
        if (v == "weekday")
            c.garbleWeekday = true;
        else if (ParseLong(v, minutes) && minutes != 0 && minutes >= -5259600 && minutes <= 5259600)
            c.garbleShift = static_cast<int>(minutes);
        else
            bad("Faults", "GarbleShift");
    }

    // Sets the fallback first: a readable HardwareVersion overrides UnknownVersion, and an
    // unreadable one leaves the bytes chosen here.
    c.hardwareVersion = c.unknownVersion ? kUnknownHardwareVersion : kDefaultHardwareVersion;
    if (ini.Has("Station", "HardwareVersion") &&
        !ParseHexBytes(ini.Get("Station", "HardwareVersion"), c.hardwareVersion))
        bad("Station", "HardwareVersion");

    c.memoryFile = Resolve(folder, ini.Get("Files", "Memory", "StationEmulator.mem"));
    c.truthFile = Resolve(folder, ini.Get("Files", "Truth", "StationEmulator.csv"));
    c.frameLogFile = Resolve(folder, ini.Get("Files", "FrameLog", ""));
    // The default passed to Get covers only a missing key. "Memory=" with no value arrives here
    // empty and gets the standard name, while an empty FrameLog is left empty.
    if (c.memoryFile.empty()) c.memoryFile = Resolve(folder, "StationEmulator.mem");
    if (c.truthFile.empty()) c.truthFile = Resolve(folder, "StationEmulator.csv");
    return c;
}

}  // namespace emu
