#pragma once
// One set of measured values as the station stores it: a 38-byte ring record or the 36-byte
// display (instant) block. Values are whole tenths, sixteenths or counts, exactly what the
// bytes hold, so encoding and decoding are exact inverses.
#include <array>
#include <cstdint>
#include <optional>

namespace emu {

constexpr int kRecordSize = 38;
constexpr int kInstantSize = 36;
constexpr int kChannels = 6;

// High nibble of the status-and-direction byte.
constexpr int kStatusMeasurement = 0x0;
constexpr int kStatusRestart = 0xA;
constexpr int kStatusMissLink = 0xE;

struct ChannelValues {
    int tempStatus = 0;  // 0 valid, -1/-2/-3 the sensor states of the coding
    int tempTenths = 0;
    bool humValid = true;
    int humidity = 0;
};

struct StationRecord {
    int64_t time = 0;  // station seconds; the seconds part is always 0
    std::array<ChannelValues, kChannels> ch{};
    bool pressureValid = true;
    int pressure16 = 0;  // sixteenths of a hPa
    int forecast = 0;    // 0..14
    bool chillValid = true;
    int chillTenths = 0;
    bool gustValid = true;
    int gustTenths = 0;  // mph
    bool speedValid = true;
    int speedTenths = 0;  // mph
    int direction = 0;    // sector 0..15
    int status = kStatusMeasurement;
    bool rainValid = true;
    int rainCount = 0;
};

// Bytes that no reader uses hold these, so a test can see that a write-back left them alone.
constexpr uint8_t kRecordSpare15 = 0xD5;
constexpr uint8_t kRecordSpare37 = 0xD7;

std::array<uint8_t, kRecordSize> EncodeRecord(const StationRecord& r);
// The four date bytes a record stamped at `time` starts with (month and weekday, day, hour,
// minute).
constexpr int kSlotDateSize = 4;
std::array<uint8_t, kSlotDateSize> EncodeSlotDate(int64_t time);
// The instant block as the display RAM holds it (bytes 0..3 date and time, then the values).
std::array<uint8_t, kInstantSize> EncodeInstant(const StationRecord& r);

// Reads a record slot back: the date and time (month, weekday, day, hour, minute) and values.
// Nothing when the slot holds no record (its date bytes are not a valid date and time).
struct SlotDate {
    int month, weekday, day, hour, minute;
};
std::optional<SlotDate> DecodeSlotDate(const uint8_t* slot);
StationRecord DecodeRecordValues(const uint8_t* slot);  // time left 0

}  // namespace emu
