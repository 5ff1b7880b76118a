/*
 * Packs measured values into the station's nibbles and bytes and unpacks them again. Temperature,
 * wind chill and wind speed share the three-digit helpers and differ in what they put in the upper
 * bits of the high byte. Decoders recognise a missing value by nibbles above 9, or by 0xFF bytes
 * for pressure. Some encoders limit their input and others rely on the caller to stay in range.
 */
#include "FieldCodings.h"

#include <cstdlib>

namespace emu {

// 47 gives 0x47 here and 0x74 in the swapped form. Hundreds are dropped, so 147 gives 0x47 as
// well.
uint8_t PlainBcd(int v) { return static_cast<uint8_t>((v / 10 % 10) << 4 | v % 10); }
uint8_t SwappedBcd(int v) { return static_cast<uint8_t>((v % 10) << 4 | v / 10 % 10); }

int FromPlainBcd(uint8_t b, bool& digitsOk) {
    digitsOk = (b >> 4) <= 9 && (b & 0x0F) <= 9;
    return (b >> 4) * 10 + (b & 0x0F);
}

namespace {
// 235 gives low 0x35 and high 0x02. The upper nibble of the high byte stays free for the callers'
// flags.
BytePair ThreeDigits(int magnitude) {
    if (magnitude > 999) magnitude = 999;
    return {static_cast<uint8_t>((magnitude / 10 % 10) << 4 | magnitude % 10),
            static_cast<uint8_t>(magnitude / 100)};
}
bool ThreeDigitsOk(BytePair b) {
    return (b.low & 0x0F) <= 9 && (b.low >> 4) <= 9 && (b.high & 0x0F) <= 9;
}
int ThreeDigitsValue(BytePair b) {
    return (b.high & 0x0F) * 100 + (b.low >> 4) * 10 + (b.low & 0x0F);
}
}  // namespace

BytePair EncodeTemperature(int tenths) {
    BytePair b = ThreeDigits(std::abs(tenths));
    // Zero counts as positive. 235 becomes 0x35, 0x82 and -52 becomes 0x52, 0x00.
    if (tenths >= 0) b.high |= 0x80;
    return b;
}

BytePair EncodeTemperatureFault(int status) {
    const uint8_t units = status == -2 ? 0x0B : status == -3 ? 0x0C : 0x0A;
    return {static_cast<uint8_t>(0xA0 | units), 0x0A};
}

int DecodeTemperature(BytePair b, int& tenths) {
    tenths = 0;
    const int units = b.low & 0x0F;
    // The two special digits are tested before the general check, which would refuse them as well
    // and turn both into -1.
    if (units == 0x0B) return -2;
    if (units == 0x0C) return -3;
    if (!ThreeDigitsOk(b)) return -1;
    tenths = ThreeDigitsValue(b) * ((b.high & 0x80) ? 1 : -1);
    return 0;
}

BytePair EncodeWindChill(int tenths) {
    BytePair b = EncodeTemperature(tenths);
    b.high |= 0x40;
    return b;
}

// Fails DecodeWindChill twice over: bit 6 is clear and the low byte holds no decimal digits.
BytePair WindChillNoData() { return {0xAA, 0x8A}; }

bool DecodeWindChill(BytePair b, int& tenths) {
    tenths = 0;
    if (!(b.high & 0x40) || !ThreeDigitsOk(b)) return false;
    tenths = ThreeDigitsValue(b) * ((b.high & 0x80) ? 1 : -1);
    return true;
}

uint8_t EncodeHumidity(int percent) {
    return PlainBcd(percent < 0 ? 0 : percent > 99 ? 99 : percent);
}

bool DecodeHumidity(uint8_t b, int& percent) {
    bool ok = false;
    percent = FromPlainBcd(b, ok);
    return ok;
}

int StorablePressure(int sixteenths) {
    if (sixteenths < 0) sixteenths = 0;
    // The cap keeps the high byte below 0xFF, and the next step does the same for the low byte:
    // 0x3FFF becomes 0x3FFE.
    if (sixteenths > 0xFEFE) sixteenths = 0xFEFE;
    if ((sixteenths & 0xFF) == 0xFF) --sixteenths;
    return sixteenths;
}

BytePair EncodePressure(int sixteenths) {
    const int v = StorablePressure(sixteenths);
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
}

bool DecodePressure(BytePair b, int& sixteenths) {
    sixteenths = 0;
    if (b.low == 0xFF || b.high == 0xFF) return false;
    sixteenths = b.high * 256 + b.low;
    // Accepts 225 to 1175 hPa, that is 3600 to 18800 sixteenths. Bytes 0x50, 0x3F give 16208, or
    // 1013 hPa. Outside the range `sixteenths` is still filled, so callers must look at the
    // result.
    return sixteenths >= 225 * 16 && sixteenths <= 1175 * 16;
}

BytePair EncodeWindSpeed(int tenths) {
    if (tenths < 0) tenths = 0;
    if (tenths > 1999) tenths = 1999;
    return {static_cast<uint8_t>((tenths / 10 % 10) << 4 | tenths % 10),
            static_cast<uint8_t>((tenths / 1000) << 4 | tenths / 100 % 10)};
}

bool DecodeWindSpeed(BytePair b, int& tenths) {
    tenths = 0;
    if (!ThreeDigitsOk(b)) return false;
    // The thousands digit is a single bit, enough for the limit of 1999: 1234 is stored as 0x34,
    // 0x12.
    tenths = ((b.high >> 4) & 1) * 1000 + ThreeDigitsValue(b);
    return true;
}

BytePair EncodeRain(int count) {
    return {static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>((count >> 8) & 0xFF)};
}

uint8_t EncodeStatusDirection(int status, int sector) {
    return static_cast<uint8_t>((status & 0x0F) << 4 | (sector & 0x0F));
}

uint8_t EncodeMonthWeekday(int month, int isoWeekday) {
    return static_cast<uint8_t>((isoWeekday & 0x0F) << 4 | (month & 0x0F));
}

uint8_t EncodeYear(int year) { return PlainBcd(year - 2000); }

// 1234 gives 0x34, 0x12. Nothing is limited here, so the value must already be within 0..1999.
BytePair EncodeRainAlarm(int value) {
    return {static_cast<uint8_t>((value % 100 / 10) << 4 | value % 10),
            static_cast<uint8_t>((value / 1000) << 4 | value % 1000 / 100)};
}

// The lowest nibble stays 0 because the limit is in whole mph: 123 gives 0x30, 0x12.
BytePair EncodeSpeedAlarm(int mph) {
    return {static_cast<uint8_t>((mph % 10) << 4),
            static_cast<uint8_t>((mph / 100) << 4 | mph % 100 / 10)};
}

}  // namespace emu
