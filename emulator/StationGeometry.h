#pragma once
// Where things lie in a station's memory: the 256-byte header, the ring of 38-byte records from
// address 257 (byte 0x100 belongs to neither) and the display RAM just after the EEPROM.
#include <cstdint>

#include "EmulatorConfig.h"

namespace emu {

struct StationGeometry {
    int addressBytes;    // width of an address in a request frame
    int eepromSize;      // bytes
    int ringRecords;     // (eepromSize - 257) / 38
    int instantAddress;  // 4 bytes of date and time here, the 32 value bytes from the next address
    bool wideIndex;      // ring pointer in 0xFD (high) and 0xFF (low), else 0xFF alone
    uint8_t sizeCode;    // header byte 0xFC
};

StationGeometry GeometryOf(Model model);

constexpr int kHeaderSize = 256;
constexpr int kRingStart = 257;
constexpr int SlotAddress(int slot) { return kRingStart + 38 * slot; }

// Header addresses the station maintains itself.
namespace hdr {
constexpr int kClock =
    0x00;  // 0x00 minute, 0x01 second, 0x02 day, 0x03 hour, 0x04 year, 0x05 month
constexpr int kHomeLocation = 0x06;
constexpr int kTimeFormat = 0x0E;
constexpr int kAlarmTimes = 0x10;
constexpr int kSecondLocation = 0x16;
constexpr int kTempAlarms = 0x1F;
constexpr int kMinMax = 0x24;
constexpr int kTrends = 0x49;
constexpr int kBattery = 0x4C;
constexpr int kIdentity = 0x4D;  // the 12-byte UV history area
constexpr int kIdentitySize = 12;
constexpr int kAltitude = 0x5A;
constexpr int kPressureStamp = 0x60;
constexpr int kPressureValues = 0x64;
constexpr int kVersions = 0x98;
constexpr int kRainWindAlarms = 0xA0;
constexpr int kWindMax = 0xAA;
constexpr int kGustMax = 0xAC;
constexpr int kRainYesterday = 0xAE;
constexpr int kRainWeek = 0xB0;
constexpr int kRainMonth = 0xB2;
constexpr int kRecordYears = 0xE1;  // 25 bytes; 0xE2 = 0xFF while the station initialises
constexpr int kInitialising = 0xE2;
constexpr int kLastYear = 0xFB;
constexpr int kSizeCode = 0xFC;
constexpr int kIndexHigh = 0xFD;
constexpr int kInterval = 0xFE;
constexpr int kIndexLow = 0xFF;
}  // namespace hdr

// Minutes of a record-interval code 1..11; 0 for any other code.
int IntervalMinutes(int code);

}  // namespace emu
