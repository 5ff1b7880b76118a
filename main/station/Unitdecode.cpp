/*
 * Turns the raw bytes of the station's memory image into numbers, flags and texts. The digit and
 * range rules sit in the helpers of the unnamed namespace, and the getters that exist for both the
 * instant block and the EEPROM pass their bytes to the same helper, so a change there affects
 * both. Instant getters index the buffer directly, EEPROM getters go through Byte. No state is
 * kept and the getters can be called in any order, but the returned flag or status has to be
 * looked at first, because several codings store an out-of-range value as well.
 */
#include "Unitdecode.h"

#include <cstdio>

namespace {

// Address 0x10 reads buffer[52]. Passing a buffer offset here, or an EEPROM address to an instant
// getter, misses the field by 36 bytes.
inline uint8_t Byte(const uint8_t* buffer, int address) { return buffer[kEEpromOffset + address]; }
inline int High(uint8_t b) { return b >> 4; }
inline int Low(uint8_t b) { return b & 0x0F; }
inline uint8_t Flag(bool valid) { return valid ? 1 : 0; }

// The codings below work on the bytes themselves; the instant and EEPROM getters only differ in
// where they take the bytes from (and the temperature and rain variants in their tests).

uint8_t MonthOf(uint8_t b, uint16_t& month) {
    // The month shares its byte with the weekday, so each helper takes one nibble. An erased byte
    // 0xFF stores 15 and is flagged invalid.
    month = static_cast<uint16_t>(Low(b));
    return Flag(month >= 1 && month <= 12);
}

uint8_t WeekdayOf(uint8_t b, int32_t& weekday) {
    weekday = High(b);
    return Flag(weekday >= 1 && weekday <= 7);
}

// Both bounds are inclusive, and the value is stored before the test. 0x23 reads as 23; 0x1A reads
// as 10 + 10 = 20 and passes as a day, since only the sum is judged.
uint8_t PlainBcd(uint8_t b, uint16_t& value, int lowest, int highest) {
    value = static_cast<uint16_t>(High(b) * 10 + Low(b));
    return Flag(value >= lowest && value <= highest);
}

// Three BCD digits in tenths of a degree: low 0x35 with high 0x82 gives digits 2, 3, 5 and so
// 23.5. The sign is bit 7 of the high byte.
int32_t Temperature(uint8_t low, uint8_t high, bool testAllDigits, double& temp) {
    const int units = Low(low);
    const int tens = High(low);
    const int hundreds = Low(high);
    int32_t status = kTempValid;
    // The sensor codes have to be tested before the general "above 9" case, which would otherwise
    // swallow them as bad digits.
    if (units == 0xB) {
        status = kTempSensorCodeB;
    } else if (units == 0xC) {
        status = kTempSensorCodeC;
    } else if (units > 9) {
        status = kTempBadDigits;
    } else if (testAllDigits && (tens > 9 || hundreds > 9)) {
        status = kTempBadDigits;
    }
    if (status != kTempValid) {
        temp = 0.0;
        return status;
    }
    const double magnitude = (hundreds * 100 + tens * 10 + units) * 0.1;
    // A set bit means positive, the reverse of the usual sign bit: high 0x02 instead of 0x82 turns
    // 23.5 into -23.5.
    temp = (high & 0x80) ? magnitude : -magnitude;
    return status;
}

uint8_t Humidity(uint8_t b, double& humidity) {
    const int tens = High(b);
    const int units = Low(b);
    if (tens <= 9 && units <= 9) {
        humidity = tens * 10 + units;
        return 1;
    }
    // 0xA0 gives 100.0 and 0x9A does too, both still flagged invalid. 0x1F sums to 25 and leaves
    // the output alone, so a caller that reads it regardless must have initialised it.
    if (tens * 10 + units >= 100) humidity = 100.0;
    return 0;
}

// Takes single digits instead of bytes because the two EEPROM layouts spread them over the nibbles
// differently. Digits 0, 2, 5 from hundreds to units give 2.5.
uint8_t UvIndex(int units, int tens, int hundreds, double& uv) {
    if (units > 9 || tens > 9 || hundreds > 9) {
        uv = 0.0;
        return 0;
    }
    uv = (hundreds * 100 + tens * 10 + units) * 0.1;
    return 1;
}

uint8_t Pressure(uint8_t low, uint8_t high, double& pressure) {
    // One 0xFF byte is enough to reject the pair, before any value is computed.
    if (low == 0xFF || high == 0xFF) {
        pressure = 0.0;
        return 0;
    }
    // The 16-bit number counts sixteenths of a hPa: 0x3F50 is 16208, which gives 1013.0. A result
    // outside the range below stays in the output and only the flag tells.
    pressure = (high * 256 + low) * 0.0625;
    return Flag(pressure >= 225.0 && pressure <= 1175.0);
}

int32_t WindChill(uint8_t low, uint8_t high, double& chill) {
    const int units = Low(low);
    const int tens = High(low);
    const int hundreds = Low(high);
    // Bit 6 of the high byte has to be set for the field to count at all. Unlike Temperature,
    // units digits 0xB and 0xC have no status of their own here.
    if (!(high & 0x40) || units > 9 || tens > 9 || hundreds > 9) {
        chill = 0.0;
        return kTempBadDigits;
    }
    const double magnitude = (hundreds * 100 + tens * 10 + units) * 0.1;
    // Same sign rule as the temperature: low 0x52 gives -5.2 with high 0x40 and 5.2 with high
    // 0xC0.
    chill = (high & 0x80) ? magnitude : -magnitude;
    return kTempValid;
}

uint8_t WindSpeed(uint8_t low, uint8_t high, double& speed) {
    const int units = Low(low);
    const int tens = High(low);
    const int hundreds = Low(high);
    // Only bit 4 serves as the leading digit and the bits above it are ignored, which caps the
    // speed at 199.9. Low 0x45 with high 0x11 gives 114.5.
    const int thousands = (high >> 4) & 1;
    if (units > 9 || tens > 9 || hundreds > 9) {
        speed = 0.0;
        return 0;
    }
    speed = (thousands * 1000 + hundreds * 100 + tens * 10 + units) * 0.1;
    return 1;
}

int32_t Forecast(uint8_t b) {
    const int code = Low(b);
    return code == 15 ? 7 : code;
}

std::string StatusText(uint8_t b) {
    // The low nibble plays no part, so any byte from 0x00 to 0x0F reads as a measurement.
    switch (High(b)) {
        case 0xA:
            return "Restart";
        case 0xD:
            return "Clear memory";
        case 0xE:
            return "Miss link";
        case 0x0:
            return "Measurement";
        default:
            return "Unknown";
    }
}

// Swapped BCD: tens in the low nibble (only the bits of tensMask), units in the high nibble.
int SwappedBcd(uint8_t b, int tensMask) { return (b & tensMask) * 10 + High(b); }

// The mask drops bits of the low nibble that are not part of the tens: 0x3A with mask 0x03 gives 2
// * 10 + 3 = 23, without it 103. The value is stored even when the range test fails.
uint8_t SwappedInRange(uint8_t b, int tensMask, int lowest, int highest, uint16_t& value) {
    value = static_cast<uint16_t>(SwappedBcd(b, tensMask));
    return Flag(value >= lowest && value <= highest);
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Hour byte 0x60 and minute byte 0x03 give "06:30". Nothing is range-checked, so an implausible
// byte still yields a text.
std::string AlarmTimeText(const uint8_t* buffer, int hourAddress, int minuteAddress) {
    const int hour = SwappedBcd(Byte(buffer, hourAddress), 0x03);
    const int minute = SwappedBcd(Byte(buffer, minuteAddress), 0x07);
    return TwoDigits(hour) + ":" + TwoDigits(minute);
}

int Bit(const uint8_t* buffer, int address, int bit) { return (Byte(buffer, address) >> bit) & 1; }

}  // namespace

// The position in the table is the code stored by the station, so the order must not change.
// Sixteen entries cover every nibble value, which is why DstZoneText can index without a test.
const char* const kDstZoneCodes[16] = {"NO", "SA", "SB", "SC", "SE", "SG", "SH", "SI",
                                       "SK", "SM", "SN", "SP", "SQ", "ST", "SU", "SZ"};

// ----- instant block -------------------------------------------------------------------------

uint8_t DecodeInstantMonth(const uint8_t* buffer, uint16_t& month, int offset) {
    return MonthOf(buffer[offset], month);
}
uint8_t DecodeInstantWeekday(const uint8_t* buffer, int32_t& weekday, int offset) {
    return WeekdayOf(buffer[offset], weekday);
}
uint8_t DecodeInstantDay(const uint8_t* buffer, uint16_t& day, int offset) {
    return PlainBcd(buffer[offset], day, 1, 31);
}
uint8_t DecodeInstantHour(const uint8_t* buffer, uint16_t& hour, int offset) {
    return PlainBcd(buffer[offset], hour, 0, 23);
}
uint8_t DecodeInstantMinute(const uint8_t* buffer, uint16_t& minute, int offset) {
    return PlainBcd(buffer[offset], minute, 0, 59);
}
int32_t DecodeInstantTemp(const uint8_t* buffer, double& temp, int low, int high) {
    // With false, bad tens and hundreds digits pass: low 0xF5 and high 0x80 give 15.5 as valid,
    // where DecodeTemp reports kTempBadDigits.
    return Temperature(buffer[low], buffer[high], false, temp);
}
uint8_t DecodeInstantHumidity(const uint8_t* buffer, double& humidity, int offset) {
    return Humidity(buffer[offset], humidity);
}
uint8_t DecodeInstantUvIndex(const uint8_t* buffer, double& uv, int low, int high) {
    return UvIndex(Low(buffer[low]), High(buffer[low]), Low(buffer[high]), uv);
}
uint8_t DecodeInstantPressure(const uint8_t* buffer, double& pressure, int low, int high) {
    return Pressure(buffer[low], buffer[high], pressure);
}
int32_t DecodeInstantWindChill(const uint8_t* buffer, double& chill, int low, int high) {
    return WindChill(buffer[low], buffer[high], chill);
}
uint8_t DecodeInstantWindSpeed(const uint8_t* buffer, double& speed, int low, int high) {
    return WindSpeed(buffer[low], buffer[high], speed);
}
double DecodeInstantRainCount(const uint8_t* buffer, int low, int high) {
    return buffer[high] * 256 + buffer[low];
}
int32_t DecodeInstantForecast(const uint8_t* buffer, int offset) {
    return Forecast(buffer[offset]);
}
std::string InstantStatusText(const uint8_t* buffer, int offset) {
    return StatusText(buffer[offset]);
}
uint16_t DecodeInstantDirection(const uint8_t* buffer, int offset) {
    return static_cast<uint16_t>(Low(buffer[offset]));
}

// ----- EEPROM: records and header ------------------------------------------------------------

uint8_t DecodeMonth(const uint8_t* buffer, uint16_t& month, int address) {
    return MonthOf(Byte(buffer, address), month);
}
uint8_t DecodeWeekday(const uint8_t* buffer, int32_t& weekday, int address) {
    return WeekdayOf(Byte(buffer, address), weekday);
}
uint8_t DecodeDay(const uint8_t* buffer, uint16_t& day, int address) {
    return PlainBcd(Byte(buffer, address), day, 1, 31);
}
uint8_t DecodeHour(const uint8_t* buffer, uint16_t& hour, int address) {
    return PlainBcd(Byte(buffer, address), hour, 0, 23);
}
uint8_t DecodeMinute(const uint8_t* buffer, uint16_t& minute, int address) {
    return PlainBcd(Byte(buffer, address), minute, 0, 59);
}
int32_t DecodeTemp(const uint8_t* buffer, double& temp, int low, int high) {
    // Passing true makes a bad digit in any of the three places invalid, stricter than the instant
    // getter.
    return Temperature(Byte(buffer, low), Byte(buffer, high), true, temp);
}
uint8_t DecodeHumidity(const uint8_t* buffer, double& humidity, int address) {
    return Humidity(Byte(buffer, address), humidity);
}
uint8_t DecodeUvValue(const uint8_t* buffer, double& uv, int low, int high) {
    return UvIndex(Low(Byte(buffer, low)), High(Byte(buffer, low)), Low(Byte(buffer, high)), uv);
}
uint8_t DecodePressure(const uint8_t* buffer, double& pressure, int low, int high) {
    return Pressure(Byte(buffer, low), Byte(buffer, high), pressure);
}
int32_t DecodeWindChill(const uint8_t* buffer, double& chill, int low, int high) {
    return WindChill(Byte(buffer, low), Byte(buffer, high), chill);
}
uint8_t DecodeWindSpeed(const uint8_t* buffer, double& speed, int low, int high) {
    return WindSpeed(Byte(buffer, low), Byte(buffer, high), speed);
}
uint8_t DecodeRainCount(const uint8_t* buffer, double& rain, int low, int high) {
    const int count = Byte(buffer, high) * 256 + Byte(buffer, low);
    // The marker is recognised on the combined count, so a single 0xFF byte is still part of a
    // normal number.
    if (count == 0xFFFF) {
        rain = kNoRainCount;
        return 0;
    }
    rain = count;
    return 1;
}
int32_t DecodeForecast(const uint8_t* buffer, int address) {
    return Forecast(Byte(buffer, address));
}
std::string RecordStatusText(const uint8_t* buffer, int address) {
    return StatusText(Byte(buffer, address));
}
uint16_t DecodeDirection(const uint8_t* buffer, int address) {
    return static_cast<uint16_t>(Low(Byte(buffer, address)));
}

// ----- header only ---------------------------------------------------------------------------

uint8_t DecodeClockByte0(const uint8_t* buffer, uint16_t& value, int address) {
    // Differs from DecodeClockByte1 only in the mask: bit 3 is ignored here but counts as part of
    // the tens there.
    return SwappedInRange(Byte(buffer, address), 0x07, 0, 59, value);
}
uint8_t DecodeClockByte1(const uint8_t* buffer, uint16_t& value, int address) {
    return SwappedInRange(Byte(buffer, address), 0x0F, 0, 59, value);
}
uint8_t DecodeClockDay(const uint8_t* buffer, uint16_t& day, int address) {
    return SwappedInRange(Byte(buffer, address), 0x03, 1, 31, day);
}
uint8_t DecodeClockHour(const uint8_t* buffer, uint16_t& hour, int address) {
    return SwappedInRange(Byte(buffer, address), 0x03, 0, 23, hour);
}
uint8_t DecodeClockMonth(const uint8_t* buffer, uint16_t& month, int address) {
    // Only bit 0 can hold the tens of a month: 0x21 gives 10 + 2 = 12.
    return SwappedInRange(Byte(buffer, address), 0x01, 1, 12, month);
}
uint8_t DecodeClockYear(const uint8_t* buffer, int32_t& year, int address) {
    // 0x42 gives 2024. A tens nibble above 9 pushes the sum past 2099, for instance 0x0A to 2100,
    // and is flagged invalid.
    year = 2000 + SwappedBcd(Byte(buffer, address), 0x0F);
    return Flag(year >= 2000 && year <= 2099);
}
std::string ClockAgeText(const uint8_t* buffer, int address) {
    static const char* const texts[4] = {"Td < 2h", "2h <= Td < 2d", "2d <= Td < 7d", "7d <= Td"};
    // Masking with 3 keeps the index inside the four texts.
    return texts[(Byte(buffer, address) >> 2) & 3];
}

// Like the three getters after it, returns the bare number with no validity sign: 0x84 gives 48.
int32_t DecodeLatitudeDegrees(const uint8_t* buffer, int address) {
    return SwappedBcd(Byte(buffer, address), 0x0F);
}
int32_t DecodeLatitudeMinutes(const uint8_t* buffer, int address) {
    return SwappedBcd(Byte(buffer, address), 0x0F);
}
int32_t DecodeLongitudeDegrees(const uint8_t* buffer, int address) {
    // Gives the last two digits only; the caller has to add DecodeLongitudeHundreds, so 139
    // degrees arrive as 39 and 100.
    return SwappedBcd(Byte(buffer, address), 0x0F);
}
int32_t DecodeLongitudeMinutes(const uint8_t* buffer, int address) {
    return SwappedBcd(Byte(buffer, address), 0x0F);
}
int32_t DecodeSouthFlag(const uint8_t* buffer, int address) { return Bit(buffer, address, 7); }
int32_t DecodeEastFlag(const uint8_t* buffer, int address) { return Bit(buffer, address, 6); }
int32_t DecodeDstOnFlag(const uint8_t* buffer, int address) { return Bit(buffer, address, 4); }
float DecodeTimeZone(const uint8_t* buffer, int flagsAddress, int hoursAddress) {
    const uint8_t flags = Byte(buffer, flagsAddress);
    float hours = static_cast<float>(High(Byte(buffer, hoursAddress)));
    // Both bits are needed for the half hour, one alone changes nothing. It is added before the
    // sign is applied: flags 0x0B with hours byte 0x30 give -3.5, not -2.5.
    if ((flags & 0x03) == 0x03) hours += 0.5f;
    if (flags & 0x08) hours = -hours;
    return hours;
}
int32_t DecodeLongitudeHundreds(const uint8_t* buffer, int address) {
    return Bit(buffer, address, 4) ? 100 : 0;
}
std::string DstZoneText(const uint8_t* buffer, int flagsAddress, int zoneAddress) {
    // The flag wins over the zone, whose byte is then not read.
    if (Bit(buffer, flagsAddress, 4)) return "ON";
    return kDstZoneCodes[Low(Byte(buffer, zoneAddress))];
}
std::string StationLanguageText(const uint8_t* buffer, int address) {
    static const char* const texts[6] = {"0-Eng", "1-Ger", "2-Fre", "3-Ita", "4-Spa", "5-Dut"};
    const int language = Low(Byte(buffer, address));
    // Nibbles 6 to 15 would index past the table, hence the test.
    return language < 6 ? texts[language] : "";
}
int32_t DecodeCityCode(const uint8_t* buffer, int highAddress, int lowAddress) {
    // The upper nibble stays in its place and is worth 16 each: 0x80 and 0x04 combine to 0x84 =
    // 132, while 0x85 is cut back to 132.
    const int32_t code = (Byte(buffer, highAddress) & 0xF0) | (Byte(buffer, lowAddress) & 0x0F);
    return code > kHighestCityCode ? kHighestCityCode : code;
}

std::string TimeFormatText(const uint8_t* buffer, int address) {
    const uint8_t b = Byte(buffer, address);
    // Two independent bits pick the two halves: 0x06 gives "24h - mm.tt.jjjj", 0x00 gives "12h -
    // tt.mm.jjjj".
    return std::string((b & 0x04) ? "24h - " : "12h - ") +
           ((b & 0x02) ? "mm.tt.jjjj" : "tt.mm.jjjj");
}
int32_t DecodeWeekdayAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 2); }
int32_t DecodeSingleAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 3); }
// Gives the stored time whether or not the alarm is on; that state has its own getter.
std::string WeekdayAlarmTimeText(const uint8_t* buffer, int hourAddress, int minuteAddress) {
    return AlarmTimeText(buffer, hourAddress, minuteAddress);
}
int32_t DecodePreAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 3); }
std::string SingleAlarmTimeText(const uint8_t* buffer, int hourAddress, int minuteAddress) {
    return AlarmTimeText(buffer, hourAddress, minuteAddress);
}
// Shares its byte with the snooze duration: this getter takes the high nibble,
// DecodeSnoozeDuration the low one.
int32_t DecodePreAlarmPeriod(const uint8_t* buffer, int address) {
    return High(Byte(buffer, address));
}
int32_t DecodeSnoozeDuration(const uint8_t* buffer, int address) {
    return Low(Byte(buffer, address));
}

// The four trend getters cut one byte into codes 0 to 3. 0xE4, for example, yields 0, 1, 2 and 3
// from the lowest pair up.
int32_t DecodeTrendBits01(const uint8_t* buffer, int address) { return Byte(buffer, address) & 3; }
int32_t DecodeTrendBits23(const uint8_t* buffer, int address) {
    return (Byte(buffer, address) >> 2) & 3;
}
int32_t DecodeTrendBits45(const uint8_t* buffer, int address) {
    return (Byte(buffer, address) >> 4) & 3;
}
int32_t DecodeTrendBits67(const uint8_t* buffer, int address) {
    return (Byte(buffer, address) >> 6) & 3;
}

std::string BatteryStatusText(const uint8_t* buffer, int address) {
    const uint8_t b = Byte(buffer, address);
    std::string text;
    // Counting down puts the highest bit first: 0xA1 becomes "+-+----+".
    for (int bit = 7; bit >= 0; --bit) text += ((b >> bit) & 1) ? '+' : '-';
    return text;
}
uint8_t DecodeUvValueShifted(const uint8_t* buffer, double& uv, int first, int second) {
    // The digits sit one nibble later than in DecodeUvValue: bytes 0x50 and 0x02 give 2.5, and the
    // low nibble of the first byte is ignored.
    return UvIndex(High(Byte(buffer, first)), Low(Byte(buffer, second)), High(Byte(buffer, second)),
                   uv);
}
int32_t DecodeAltitude(const uint8_t* buffer, int low, int high, int sign) {
    const int32_t magnitude = Byte(buffer, high) * 256 + Byte(buffer, low);
    // The sign is a separate bit, not two's complement: high 0x01 and low 0x2C are 300 m, or -300
    // m with the bit set.
    return (Byte(buffer, sign) & 0x08) ? -magnitude : magnitude;
}
std::string ByteHexText(const uint8_t* buffer, int address) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", Byte(buffer, address));
    return text;
}

int32_t DecodeRainAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 2); }
int32_t DecodeWindAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 1); }
int32_t DecodeGustAlarmOn(const uint8_t* buffer, int address) { return Bit(buffer, address, 0); }
// Returns 0 for success, the opposite of the flag getters, so the result must not be tested like
// theirs.
int32_t DecodeRainAlarm(const uint8_t* buffer, int32_t& value, int low, int high) {
    const uint8_t lo = Byte(buffer, low);
    const uint8_t hi = Byte(buffer, high);
    // The limit 0x20 allows only 0 or 1 as the thousands digit; the other three digits are checked
    // one by one. 0x12 and 0x34 give 1234.
    if (hi >= 0x20 || Low(hi) > 9 || High(lo) > 9 || Low(lo) > 9) {
        value = 0;
        return 1;
    }
    value = High(hi) * 1000 + Low(hi) * 100 + High(lo) * 10 + Low(lo);
    return 0;
}
int32_t DecodeSpeedAlarm(const uint8_t* buffer, int32_t& value, int low, int high) {
    const uint8_t lo = Byte(buffer, low);
    const uint8_t hi = Byte(buffer, high);
    // The low nibble of the low byte is neither tested nor used: 0x11 and 0x45 give 114.
    if (hi >= 0x20 || Low(hi) > 9 || High(lo) > 9) {
        value = 0;
        return 1;
    }
    value = High(hi) * 100 + Low(hi) * 10 + High(lo);
    return 0;
}

int32_t DecodeLastRecordYear(const uint8_t* buffer, int address) {
    const uint8_t b = Byte(buffer, address);
    // No digit or range test: 0x24 gives 2024, but 0xFF gives 2165.
    return 2000 + High(b) * 10 + Low(b);
}
int32_t DecodeMemorySize(const uint8_t* buffer, int address) {
    // Indexed by the station's code and not sorted: code 2 stands for 128 KB, code 3 for 64 KB.
    static const int32_t sizes[4] = {0x2000, 0x8000, 0x20000, 0x10000};
    return sizes[Byte(buffer, address) & 3];
}
int32_t DecodeRecordInterval(const uint8_t* buffer, int address) {
    return Low(Byte(buffer, address));
}
int32_t DecodeNextRecordIndex(const uint8_t* buffer, int recordIndexWidth, int highAddress,
                              int lowAddress) {
    // Any width other than 1 is read as two bytes.
    if (recordIndexWidth == 1) return Byte(buffer, lowAddress);
    return Byte(buffer, highAddress) * 256 + Byte(buffer, lowAddress);
}
// Takes the low address before the high one, the reverse of DecodeNextRecordIndex, and swaps them
// in the call below.
int32_t DecodeCurrentRecordIndex(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount,
                                 int lowAddress, int highAddress) {
    const int32_t next = DecodeNextRecordIndex(buffer, recordIndexWidth, highAddress, lowAddress);
    // The write pointer names the next slot, so the newest record is one behind: 5 gives 4, and 0
    // in a ring of 1000 wraps to 999. A ring count of 0 would give -1.
    return next == 0 ? ringRecordCount - 1 : next - 1;
}
