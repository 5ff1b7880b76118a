/*
 * Packs setting values into the station's digit and flag layout, in place, within a block already
 * read from it. The location encoders reach their bytes through Place and share several of them,
 * so flags and nibbles go through masking helpers that keep the neighbouring field; the alarm
 * encoders overwrite whole bytes handed to them. Apart from the city code's clamp and the time
 * zone's fallback to zero, values are expected to be in range already.
 */
#include "FieldEncoders.h"

#include <cmath>

#include "Unitdecode.h"
#include "platform/NumberText.h"

namespace {

inline uint8_t& Place(uint8_t* buffer, int address) { return buffer[kEEpromOffset + address]; }

// Swapped BCD of 0..99: units in the high nibble, tens in the low nibble.
inline uint8_t SwappedBcd(int value) {
    // 47 becomes 0x74; from 100 on the tens no longer fit one digit.
    return static_cast<uint8_t>((value % 10) * 16 + value / 10);
}

inline void SetBit(uint8_t& place, int bit, bool on) {
    place = static_cast<uint8_t>(on ? (place | (1u << bit)) : (place & ~(1u << bit)));
}

inline void SetHighNibble(uint8_t& place, int value) {
    place = static_cast<uint8_t>((place & 0x0F) | ((value & 0x0F) << 4));
}

inline void SetLowNibble(uint8_t& place, int value) {
    place = static_cast<uint8_t>((place & 0xF0) | (value & 0x0F));
}

// 17:45 gives 0x71 and 0x54. The hour byte's bits 2 and 3 come out 0, so the on flags have to be
// set after this call.
void EncodeAlarmTime(uint8_t& hourPlace, uint8_t& minutePlace, int minutes, int hours) {
    hourPlace = static_cast<uint8_t>((hours % 10) * 16 + ((hours / 10) & 3));
    minutePlace = static_cast<uint8_t>((minutes % 10) * 16 + ((minutes / 10) & 7));
}

}  // namespace

void EncodeLatitude(uint8_t* buffer, int degreesAddress, int minutesAddress, int southFlag,
                    int minutes, int degrees, int flagsAddress) {
    Place(buffer, degreesAddress) = SwappedBcd(degrees);
    Place(buffer, minutesAddress) = SwappedBcd(minutes);
    SetBit(Place(buffer, flagsAddress), 7, southFlag != 0);
}

void EncodeLongitude(uint8_t* buffer, int degreesAddress, int minutesAddress, int eastFlag,
                     int minutes, int degrees, int hundredsAddress, int flagsAddress) {
    Place(buffer, degreesAddress) = SwappedBcd(degrees % 100);  // hundreds go to +5
    // The low nibble of this byte is the zone index of EncodeDstZone and must survive. 123 degrees
    // give 0x32 above and 1 here.
    SetHighNibble(Place(buffer, hundredsAddress), degrees / 100);
    Place(buffer, minutesAddress) = SwappedBcd(minutes);
    SetBit(Place(buffer, flagsAddress), 6, eastFlag != 0);
}

void EncodeDstZone(uint8_t* buffer, int flagsAddress, int zoneAddress, const std::string& zone) {
    SetBit(Place(buffer, flagsAddress), 4, zone == "ON");
    int index = 0;
    // No early exit: if a text occurred twice in the table, the higher index would win.
    for (int k = 0; k < 16; ++k)
        if (zone == kDstZoneCodes[k]) index = k;
    SetLowNibble(Place(buffer, zoneAddress), index);
}

void EncodeTimeZone(uint8_t* buffer, int flagsAddress, int hoursAddress, const std::string& text) {
    // Either decimal point is accepted, whatever the user's separator is.
    std::string normal = text;
    for (char& c : normal)
        if (c == ',') c = '.';
    double number = 0.0;
    if (!TryTextToFloat(normal, number, '.') || !std::isfinite(number)) number = 0.0;
    uint8_t& flags = Place(buffer, flagsAddress);
    // Taken before the number is made positive, so "-0,5" keeps its sign although its whole hours
    // are 0.
    SetBit(flags, 3, number < 0);
    if (number < 0) number = -number;
    const double hours = std::trunc(number);
    const bool fraction = number != hours;
    SetBit(flags, 0, fraction);
    SetBit(flags, 1, fraction);
    // fmod brings a huge number into int range, without which the cast would be undefined; 16
    // hours wrap to 0.
    SetHighNibble(Place(buffer, hoursAddress), static_cast<int>(std::fmod(hours, 16.0)));
}

void EncodeCityCode(uint8_t* buffer, int highAddress, int lowAddress, uint16_t code) {
    // 132 (0x84) puts 8 in one byte and 4 in the other.
    if (code > kHighestCityCode) code = kHighestCityCode;
    SetHighNibble(Place(buffer, highAddress), code >> 4);
    SetLowNibble(Place(buffer, lowAddress), code & 0x0F);
}

void EncodeWeekdayAlarmTime(uint8_t& hourPlace, uint8_t& minutePlace, int minutes, int hours) {
    EncodeAlarmTime(hourPlace, minutePlace, minutes, hours);
}

void EncodeSingleAlarmTime(uint8_t& hourPlace, uint8_t& minutePlace, int minutes, int hours) {
    EncodeAlarmTime(hourPlace, minutePlace, minutes, hours);
}

void EncodePreAlarmAndSnooze(uint8_t& place, int preAlarmPeriod, int snoozeDuration) {
    place = static_cast<uint8_t>(preAlarmPeriod * 16 + (snoozeDuration & 0x0F));
}

void EncodeRainAlarm(uint8_t& lowPlace, uint8_t& highPlace, int value) {
    // 1234 gives 0x12 here and 0x34 in the low byte.
    highPlace = static_cast<uint8_t>((value / 1000) * 16 + (value % 1000) / 100);
    lowPlace = static_cast<uint8_t>(((value % 100) / 10) * 16 + value % 10);
}

void EncodeSpeedAlarm(uint8_t& lowPlace, uint8_t& highPlace, int value) {
    // 125 gives 0x12 here and 0x50 in the low byte.
    highPlace = static_cast<uint8_t>((value / 100) * 16 + (value % 100) / 10);
    lowPlace = static_cast<uint8_t>((value % 10) * 16);
}

uint8_t EncodeRecordInterval(int code) { return static_cast<uint8_t>(code & 0x7F); }

// -200 converted to unsigned gives 0x38 low and 0xFF high, its 16-bit two's complement.
void SplitWordToBytes(unsigned value, uint8_t& lowPlace, uint8_t& highPlace) {
    lowPlace = static_cast<uint8_t>(value & 0xFF);
    highPlace = static_cast<uint8_t>((value >> 8) & 0xFF);
}
