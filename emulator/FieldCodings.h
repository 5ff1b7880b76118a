#pragma once
// The station's own field codings: how its firmware stores each kind of value in its memory.
// Encoders turn values into bytes; the few decoders read back what the station itself wrote
// (for its memory file after a restart and for the truth file). Values are held in whole
// tenths so that nothing is lost to rounding between the two directions.
#include <cstdint>

namespace emu {

uint8_t PlainBcd(int v);    // 0..99: tens in the high nibble
uint8_t SwappedBcd(int v);  // 0..99: tens in the low nibble
int FromPlainBcd(uint8_t b, bool& digitsOk);

// Temperature and wind chill: three BCD digits of tenths, bit 7 of the high byte = positive.
struct BytePair {
    uint8_t low = 0, high = 0;
};
BytePair EncodeTemperature(int tenths);  // |tenths| <= 999
// A sensor that delivers no value: status -1 (units digit 0xA), -2 (0xB) or -3 (0xC).
BytePair EncodeTemperatureFault(int status);
// Status 0 and the tenths, or the negative status of the coding.
int DecodeTemperature(BytePair b, int& tenths);

BytePair EncodeWindChill(int tenths);  // bit 6 of the high byte marks a valid value
BytePair WindChillNoData();            // 0xAA, 0x8A
bool DecodeWindChill(BytePair b, int& tenths);

uint8_t EncodeHumidity(int percent);  // 0..99
constexpr uint8_t kHumidityNoData = 0xAA;
bool DecodeHumidity(uint8_t b, int& percent);

// Pressure in sixteenths of a hPa. A value with a byte of 0xFF would read as "no value", so
// the station never produces one: the encoder steps such a value down by one sixteenth.
int StorablePressure(int sixteenths);
BytePair EncodePressure(int sixteenths);
constexpr BytePair kPressureNoData{0xFF, 0xFF};
bool DecodePressure(BytePair b, int& sixteenths);

// Wind and gust speed in tenths of a mph, 0..1999.
BytePair EncodeWindSpeed(int tenths);
constexpr BytePair kWindSpeedNoData{0xAA, 0x0A};
bool DecodeWindSpeed(BytePair b, int& tenths);

// UV index in tenths; this station has no UV sensor, so it stores the no-data pattern.
constexpr BytePair kUvNoData{0xAA, 0x0A};

// Rain gauge counter 0..65534; 65535 = no value.
constexpr int kRainNoData = 0xFFFF;
BytePair EncodeRain(int count);

uint8_t EncodeStatusDirection(int status, int sector);
uint8_t EncodeMonthWeekday(int month, int isoWeekday);
uint8_t EncodeYear(int year);  // plain BCD of year - 2000

// Alarm limits of the header.
BytePair EncodeRainAlarm(int value);  // 0..1999
BytePair EncodeSpeedAlarm(int mph);   // 0..199 whole mph

}  // namespace emu
