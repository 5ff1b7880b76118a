#pragma once
// Test harness for the station emulator: a scratch folder with the scenario ini and a fresh copy
// of the library (every copy is a separate station), frame helpers, and small readers of the
// station's memory written from the field codings, independent of the emulator's own code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/UsbLibrary.h"

namespace emutest {

using Bytes = std::vector<uint8_t>;

// Station memory geometry as the tests expect it.
constexpr int kVeltoSize = 0x20000, kKavraSize = 0x2000;
constexpr int kVeltoRing = 3442, kKavraRing = 208;
inline int Slot(int i) { return 257 + 38 * i; }

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void WriteIni(const std::string& text) const;

  private:
    std::filesystem::path path_;
};

// One loaded copy of the library with an open device.
class Station {
  public:
    // Copies the library into `folder` under `fileName` (a new name = a new station process
    // image) and opens the device.
    Station(const ScratchFolder& folder, const std::string& fileName = "USB.DLL");
    bool Loaded() const { return handle_ != nullptr; }
    void* Handle() const { return handle_; }
    const UsbLibrary& Lib() const { return lib_; }

    // Sends a frame and returns what the station answered (everything ready afterwards).
    Bytes Exchange(const Bytes& frame);
    // The 32 data bytes of a good read reply at `address`, or nothing.
    std::optional<Bytes> ReadBlock(int address, int width);
    bool Attached();

  private:
    UsbLibrary lib_;
    void* handle_ = nullptr;
};

uint8_t XorOf(const Bytes& b, size_t n);
Bytes ReadFrame(int address, int width);
Bytes WriteFrame(int address, int width, const Bytes& data);

Bytes ReadFile(const std::filesystem::path& p);

// Readers of the codings, for checking what the station stores.
int Bcd(uint8_t b);  // plain BCD, -1 when a digit is above 9
std::optional<double> Temperature(uint8_t low, uint8_t high);
std::optional<int> Humidity(uint8_t b);
std::optional<double> Pressure(uint8_t low, uint8_t high);
std::optional<double> WindSpeed(uint8_t low, uint8_t high);
std::optional<double> WindChill(uint8_t low, uint8_t high);

int RingPointer(const Bytes& mem, bool velto);

// "yyyy-mm-dd hh:nn" moved on by `minutes` (plain calendar arithmetic).
std::string CivilPlus(const std::string& civil, long long minutes);
// What a slot's date bytes say, "mm-dd w hh:nn" (w = weekday nibble, 1 = Monday), and what they
// hold for a record stamped `civil`; "?" where a digit is no digit.
std::string SlotDateText(const Bytes& mem, int slot);
std::string DateTextOf(const std::string& civil);
// The same with the weekday moved on to the next one.
std::string DateTextWithNextWeekday(const std::string& civil);

// One row of the truth file, by column name.
using TruthRow = std::map<std::string, std::string>;
std::vector<TruthRow> ReadTruth(const std::filesystem::path& p);

}  // namespace emutest
