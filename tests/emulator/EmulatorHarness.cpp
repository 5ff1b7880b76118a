/*
 * Runs a private copy of the emulator library in a temporary folder, talks to it in framed byte
 * messages, and decodes the memory and truth files found there. The ini has to be written before a
 * station is constructed, because the constructor already opens the device. Blocks are read
 * through the general exchange routine and checked before their data is passed on. The decoders
 * report unusable bytes as an empty optional, -1 or "?", which keeps them apart from real values.
 */
#include "EmulatorHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace emutest {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string tmpl = (fs::temp_directory_path() / "zev-emu-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own buffer; on failure path_
    // stays empty and the destructor removes nothing.
    char* made = mkdtemp(tmpl.data());
    if (made) path_ = made;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Setting ZEV_KEEP_SCRATCH, to any value, keeps the folder for inspection. The error_code
    // overload reports a failed removal without throwing from the destructor.
    if (!path_.empty() && !std::getenv("ZEV_KEEP_SCRATCH")) fs::remove_all(path_, ec);
}

void ScratchFolder::WriteIni(const std::string& text) const {
    std::ofstream(path_ / "StationEmulator.ini", std::ios::binary) << text;
}

Station::Station(const ScratchFolder& folder, const std::string& fileName) {
    const fs::path copy = folder / fileName;
    std::error_code ec;
    fs::copy_file(ZEV_EMULATOR_PATH, copy, fs::copy_options::overwrite_existing, ec);
    // Leaving early keeps handle_ null, which is how Loaded() reports a failed copy, load or
    // lookup.
    if (ec || !LoadUsbLibrary(copy.string(), lib_) || !lib_.USBOpen) return;
    handle_ = lib_.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
}

Bytes Station::Exchange(const Bytes& frame) {
    lib_.USBWrite(handle_, frame.data(), static_cast<int32_t>(frame.size()), 0);
    int32_t ready = 0, sent = 0;
    lib_.USBGetStatus(handle_, &ready, &sent);
    Bytes reply(1024);
    const int n = lib_.USBRead(handle_, reply.data(), 0x400);
    // A zero or negative count becomes an empty reply, which ReadBlock then rejects by its size.
    reply.resize(static_cast<size_t>(n > 0 ? n : 0));
    return reply;
}

std::optional<Bytes> Station::ReadBlock(int address, int width) {
    const Bytes reply = Exchange(ReadFrame(address, width));
    // A good reply is one leading byte, 32 data bytes and the XOR of those 33.
    if (reply.size() != 34 || XorOf(reply, 33) != reply[33]) return std::nullopt;
    return Bytes(reply.begin() + 1, reply.begin() + 33);
}

bool Station::Attached() { return lib_.USBCheck(handle_) != 0; }

uint8_t XorOf(const Bytes& b, size_t n) {
    uint8_t x = 0;
    for (size_t i = 0; i < n && i < b.size(); ++i) x ^= b[i];
    return x;
}

Bytes ReadFrame(int address, int width) {
    Bytes f{0xAF};
    // The address goes low byte first: 0xE0 with width 2 gives AF E0 00, then the check byte 4F.
    for (int i = 0; i < width; ++i) f.push_back(static_cast<uint8_t>(address >> (8 * i)));
    f.push_back(XorOf(f, f.size()));
    return f;
}

Bytes WriteFrame(int address, int width, const Bytes& data) {
    Bytes f{0xAE};
    for (int i = 0; i < width; ++i) f.push_back(static_cast<uint8_t>(address >> (8 * i)));
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(XorOf(f, f.size()));
    return f;
}

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Bcd(uint8_t b) {
    if ((b >> 4) > 9 || (b & 15) > 9) return -1;
    return (b >> 4) * 10 + (b & 15);
}

namespace {
std::optional<int> Digits3(uint8_t low, uint8_t high) {
    // The upper nibble of the high byte is ignored here, leaving it to the callers as flag bits.
    const int h = high & 15, t = low >> 4, u = low & 15;
    if (h > 9 || t > 9 || u > 9) return std::nullopt;
    return h * 100 + t * 10 + u;
}
}  // namespace

std::optional<double> Temperature(uint8_t low, uint8_t high) {
    const auto v = Digits3(low, high);
    if (!v) return std::nullopt;
    // Bit 7 set means positive: low 0x15 with high 0x82 is 21.5, with high 0x02 it is -21.5.
    return (high & 0x80 ? 1 : -1) * *v / 10.0;
}

std::optional<int> Humidity(uint8_t b) {
    const int v = Bcd(b);
    if (v < 0) return std::nullopt;
    return v;
}

std::optional<double> Pressure(uint8_t low, uint8_t high) {
    if (low == 0xFF || high == 0xFF) return std::nullopt;
    // Counts are sixteenths: high 0x3F and low 0x50 make 16208, which is 1013.0.
    const double v = (high * 256 + low) * 0.0625;
    if (v < 225 || v > 1175) return std::nullopt;
    return v;
}

std::optional<double> WindSpeed(uint8_t low, uint8_t high) {
    const auto v = Digits3(low, high);
    if (!v) return std::nullopt;
    // Bit 4 of the high byte is a thousands digit: low 0x23 with high 0x11 gives 1123 tenths, or
    // 112.3.
    return (((high >> 4) & 1) * 1000 + *v) / 10.0;
}

std::optional<double> WindChill(uint8_t low, uint8_t high) {
    if (!(high & 0x40)) return std::nullopt;
    return Temperature(low, high);
}

int RingPointer(const Bytes& mem, bool velto) {
    // The larger model keeps the high byte at 0xFD: 2 and 88 make 600.
    return velto ? mem[0xFD] * 256 + mem[0xFF] : mem[0xFF];
}

namespace {
std::optional<std::tm> CivilTm(const std::string& civil, long long minutes = 0) {
    std::tm tm{};
    if (std::sscanf(civil.c_str(), "%d-%d-%d %d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min) != 5)
        return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // Going through UTC avoids daylight saving jumps, carries minutes across days and years, and
    // lets gmtime_r fill in the weekday.
    const std::time_t t = timegm(&tm) + static_cast<std::time_t>(minutes) * 60;
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::string DateText(int month, int weekday, int day, int hour, int minute) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d %d %02d:%02d", month, day, weekday, hour, minute);
    return text;
}
}  // namespace

std::string CivilPlus(const std::string& civil, long long minutes) {
    const auto tm = CivilTm(civil, minutes);
    if (!tm) return "?";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm->tm_year + 1900, tm->tm_mon + 1,
                  tm->tm_mday, tm->tm_hour, tm->tm_min);
    return text;
}

std::string SlotDateText(const Bytes& mem, int slot) {
    const uint8_t* r = mem.data() + Slot(slot);
    if (Bcd(r[1]) < 0 || Bcd(r[2]) < 0 || Bcd(r[3]) < 0) return "?";
    return DateText(r[0] & 15, r[0] >> 4, Bcd(r[1]), Bcd(r[2]), Bcd(r[3]));
}

std::string DateTextOf(const std::string& civil) {
    const auto tm = CivilTm(civil);
    if (!tm) return "?";
    // tm_wday counts Sunday as 0, while the station's weekday nibble holds 7 for it.
    return DateText(tm->tm_mon + 1, tm->tm_wday == 0 ? 7 : tm->tm_wday, tm->tm_mday, tm->tm_hour,
                    tm->tm_min);
}

std::string DateTextWithNextWeekday(const std::string& civil) {
    const auto tm = CivilTm(civil);
    if (!tm) return "?";
    // Adding 1 to tm_wday gives the following day in the station's numbering without a wrap:
    // Sunday 0 becomes 1, Saturday 6 becomes 7.
    return DateText(tm->tm_mon + 1, tm->tm_wday + 1, tm->tm_mday, tm->tm_hour, tm->tm_min);
}

std::vector<TruthRow> ReadTruth(const fs::path& p) {
    std::ifstream in(p);
    std::string line;
    std::vector<std::string> names;
    std::vector<TruthRow> rows;
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::string cell;
        std::istringstream cells(s);
        while (std::getline(cells, cell, ',')) out.push_back(cell);
        // getline yields no cell after a final comma, so "a,b," needs its empty third cell added.
        if (!s.empty() && s.back() == ',') out.push_back("");
        return out;
    };
    if (std::getline(in, line)) names = split(line);
    while (std::getline(in, line)) {
        const auto cells = split(line);
        TruthRow row;
        for (size_t i = 0; i < names.size(); ++i)
            row[names[i]] = i < cells.size() ? cells[i] : "<missing>";
        // Surplus cells have no column name, so the extra key records the actual cell count of a
        // row that is too long or too short.
        if (cells.size() != names.size()) row["<width>"] = std::to_string(cells.size());
        rows.push_back(row);
    }
    return rows;
}

}  // namespace emutest
