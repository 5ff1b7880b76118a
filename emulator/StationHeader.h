#pragma once
// The station's 256-byte header: the settings a fresh station comes with, the hardware facts
// that belong to the device, and the values the station keeps up to date itself (clock, year
// bytes, minima and maxima, trends, pressure history, rain counters, wind maxima).
#include <cstdint>
#include <vector>

#include "EmulatorConfig.h"
#include "StationGeometry.h"
#include "SyntheticWeather.h"

namespace emu {

// What an unused header byte holds, so a write-back that disturbs it shows.
uint8_t SpareByte(int address);

// Settings and spare markers of a station that has just been set up; `mem` holds the EEPROM.
void WriteFreshHeader(uint8_t* mem, const StationGeometry& g, int intervalCode);
// Identity area and hardware version bytes: properties of the device, applied at every start.
void ApplyHardwareFacts(uint8_t* mem, const EmulatorConfig& config);
void WriteClock(uint8_t* mem, int64_t clock);
void WriteRingPointer(uint8_t* mem, const StationGeometry& g, int next);
int ReadRingPointer(const uint8_t* mem, const StationGeometry& g);  // may be out of range

// One held ring record: its slot and its time.
struct HeldRecord {
    int slot;
    int64_t time;
};

// Values derived from the records the ring holds (oldest first) and from the clock.
void RefreshDerivedHeader(uint8_t* mem, const StationGeometry& g,
                          const std::vector<HeldRecord>& held, const SyntheticWeather& weather,
                          int64_t clock, int intervalMinutes);

}  // namespace emu
