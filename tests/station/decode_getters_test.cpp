// The field getters of the station memory, coding by coding, on both the EEPROM and the instant
// variant where they differ.
#include <gtest/gtest.h>

#include <string>

#include "decode_test_buffer.h"
#include "main/station/Unitdecode.h"

namespace {

constexpr int kA = 0x40;  // an EEPROM address for two-byte fields (low at kA, high at kA + 1)

// Both decoders get the same byte pair. The low nibble of low holds tenths, its high nibble units,
// the low nibble of high tens, and a set bit 7 of high means plus. So 0x34, 0x82 is 20 + 3 + 0.4 =
// 23.4, and 0x34, 0x02 is the same amount below zero.
struct TempCase {
    uint8_t low, high;
    // Status 0 marks a decoded value. A tenths nibble of B gives -2 and C gives -3, while D and F
    // give -1, the code the EEPROM variant also uses for a bad higher digit.
    int32_t eepromStatus;
    double eepromValue;
    // The instant variant sums the higher nibbles without a digit test: 0xA4, 0x82 becomes 20 + 10
    // + 0.4 = 30.4 with status 0, so status 0 does not prove decimal digits there.
    int32_t instantStatus;
    double instantValue;
};

TEST(DecodeGetters, TemperatureDigitsSignAndSensorCodes) {
    const TempCase cases[] = {
        {0x34, 0x82, 0, 23.4, 0, 23.4},
        {0x34, 0x02, 0, -23.4, 0, -23.4},
        {0x00, 0x80, 0, 0.0, 0, 0.0},
        {0x99, 0x89, 0, 99.9, 0, 99.9},
        {0x5B, 0x82, -2, 0.0, -2, 0.0},
        {0x5C, 0x82, -3, 0.0, -3, 0.0},
        {0x5D, 0x82, -1, 0.0, -1, 0.0},
        {0x5F, 0x82, -1, 0.0, -1, 0.0},
        // A bad tens or hundreds digit fails the EEPROM variant only.
        {0xA4, 0x82, -1, 0.0, 0, 30.4},
        {0x34, 0x8A, -1, 0.0, 0, 103.4},
    };
    for (const TempCase& c : cases) {
        StationBuffer b(0x00);
        b.put(kA, {c.low, c.high});
        b.putInstant(4, {c.low, c.high});
        // No row expects 77.0, so a row with 0.0 proves that a failing decoder overwrites the
        // output instead of leaving it.
        double value = 77.0;
        // The unary plus promotes the uint8_t to int; without it the stream would print a
        // character and not the hex number.
        EXPECT_EQ(DecodeTemp(b.data(), value, kA, kA + 1), c.eepromStatus) << std::hex << +c.low;
        EXPECT_NEAR(value, c.eepromValue, 1e-9) << std::hex << +c.low << " " << +c.high;
        // Reset so that the second check cannot pass on what the first decoder left behind.
        value = 77.0;
        EXPECT_EQ(DecodeInstantTemp(b.data(), value, 4, 5), c.instantStatus) << std::hex << +c.low;
        EXPECT_NEAR(value, c.instantValue, 1e-9) << std::hex << +c.low << " " << +c.high;
    }
}

// The result is 1 for valid and 0 for invalid, the reverse of the temperature status, where 0 is
// success.
TEST(DecodeGetters, HumidityValidInvalidAndLeftUnchanged) {
    // Invalid bytes act in two ways, depending on the weighted sum of the nibbles. 0xA5 and 0x9F
    // both sum to 105 and are written as 100; 0x3A sums to 30 + 10 = 40 and leaves the output
    // alone. A caller therefore needs a start value it can live with.
    struct Case {
        uint8_t byte;
        uint8_t valid;
        double value;  // 55.5 = the output was left as it was
    } cases[] = {{0x45, 1, 45},  {0x00, 1, 0},    {0x99, 1, 99},  {0xA5, 0, 100}, {0xA0, 0, 100},
                 {0xFF, 0, 100}, {0x3A, 0, 55.5}, {0x9F, 0, 100}, {0x0F, 0, 55.5}};
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.at(kA) = c.byte;
        b.putInstant(6, {c.byte});
        double value = 55.5;
        EXPECT_EQ(DecodeHumidity(b.data(), value, kA), c.valid) << std::hex << +c.byte;
        EXPECT_DOUBLE_EQ(value, c.value) << std::hex << +c.byte;
        value = 55.5;
        EXPECT_EQ(DecodeInstantHumidity(b.data(), value, 6), c.valid);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// The two bytes form a 16-bit number, low byte first, in sixteenths: 0x3F40 is 16192, and 16192 /
// 16 = 1012.0.
TEST(DecodeGetters, PressureRangeAndNoDataBytes) {
    struct Case {
        uint8_t low, high, valid;
        // A value out of range is still written, as with 224.0 and 1175.0625, so only the result
        // tells it from a good one. A 0xFF in either byte gives 0.0 instead, although 0x3FFF would
        // be 1023.9375 and within the range.
        double value;
    } cases[] = {
        {0x40, 0x3F, 1, 1012.0}, {0x10, 0x0E, 1, 225.0},     {0x00, 0x0E, 0, 224.0},
        {0x70, 0x49, 1, 1175.0}, {0x71, 0x49, 0, 1175.0625}, {0xFF, 0x3F, 0, 0.0},
        {0x40, 0xFF, 0, 0.0},    {0x00, 0x00, 0, 0.0},
    };
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.put(kA, {c.low, c.high});
        b.putInstant(24, {c.low, c.high});
        double value = -1;
        EXPECT_EQ(DecodePressure(b.data(), value, kA, kA + 1), c.valid) << std::hex << +c.low;
        EXPECT_DOUBLE_EQ(value, c.value);
        value = -1;
        EXPECT_EQ(DecodeInstantPressure(b.data(), value, 24, 25), c.valid);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Three decimal digits count tenths, and bit 4 of the high byte adds 100.0. With 0x23, 0x11 that
// is 0.3 + 2 + 10 + 100 = 112.3; with 0xE1 as high byte bit 4 is clear and 12.3 remains.
TEST(DecodeGetters, WindSpeedThousandsBitAndIgnoredBits) {
    struct Case {
        uint8_t low, high, valid;
        // A nibble above 9 in any of the three digit places makes the result 0 and the value 0.0,
        // whatever the other digits hold.
        double value;
    } cases[] = {
        {0x23, 0x11, 1, 112.3}, {0x23, 0xF1, 1, 112.3}, {0x23, 0xE1, 1, 12.3},  // bits 5..7 ignored
        {0x99, 0x19, 1, 199.9}, {0x00, 0x00, 1, 0.0},   {0x2A, 0x01, 0, 0.0},
        {0xA2, 0x01, 0, 0.0},   {0x22, 0x0A, 0, 0.0},   {0xAA, 0x8A, 0, 0.0},
    };
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.put(kA, {c.low, c.high});
        b.putInstant(31, {c.low, c.high});
        double value = -1;
        EXPECT_EQ(DecodeWindSpeed(b.data(), value, kA, kA + 1), c.valid) << std::hex << +c.low;
        EXPECT_NEAR(value, c.value, 1e-9);
        value = -1;
        EXPECT_EQ(DecodeInstantWindSpeed(b.data(), value, 31, 32), c.valid);
        EXPECT_NEAR(value, c.value, 1e-9);
    }
}

// The digits and the plus sign in bit 7 are laid out as for temperature, but bit 6 of the high
// byte must also be set. 0xC2 has both bits and gives 23.4, 0x42 has bit 6 alone and gives -23.4,
// and 0x82 lacks bit 6 and is refused.
TEST(DecodeGetters, WindChillNeedsBitSixAndDecimalDigits) {
    struct Case {
        uint8_t low, high;
        // Status 0 is success and -1 failure, unlike wind speed with its 1 and 0. Both variants
        // agree on each row, so one expected status serves for the two.
        int32_t status;
        double value;
    } cases[] = {
        {0x34, 0xC2, 0, 23.4}, {0x34, 0x42, 0, -23.4}, {0x34, 0x82, -1, 0.0},  // bit 6 clear
        {0x34, 0x80, -1, 0.0}, {0xAA, 0x8A, -1, 0.0},  {0x3A, 0xC0, -1, 0.0},
        {0xB0, 0xC0, -1, 0.0}, {0x00, 0xCA, -1, 0.0},
    };
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.put(kA, {c.low, c.high});
        b.putInstant(27, {c.low, c.high});
        double value = -1;
        EXPECT_EQ(DecodeWindChill(b.data(), value, kA, kA + 1), c.status) << std::hex << +c.high;
        EXPECT_NEAR(value, c.value, 1e-9);
        value = -1;
        EXPECT_EQ(DecodeInstantWindChill(b.data(), value, 27, 28), c.status);
        EXPECT_NEAR(value, c.value, 1e-9);
    }
}

// The two layouts let neighbouring values share a byte, each using one of its nibbles. The nibble
// that belongs to the neighbour must be ignored, which is why the test fills it with F.
TEST(DecodeGetters, UvPlainAndShifted) {
    StationBuffer b(0x00);
    // Plain: tens and units in the low byte, hundreds in the low nibble of the high byte.
    b.put(kA, {0x34, 0xF1});
    double uv = -1;
    EXPECT_EQ(DecodeUvValue(b.data(), uv, kA, kA + 1), 1);
    // 0x34 gives 3.4 and the low nibble of 0xF1 adds 10; the F plays no part.
    EXPECT_NEAR(uv, 13.4, 1e-9);
    b.put(kA, {0x3A, 0x01});
    EXPECT_EQ(DecodeUvValue(b.data(), uv, kA, kA + 1), 0);
    // The variable still held 13.4 from the call before, so 0.0 shows that a bad digit clears it.
    EXPECT_EQ(uv, 0.0);
    // Shifted: units in the high nibble of the first byte, tens and hundreds in the second.
    b.put(kA, {0x5F, 0x12});
    EXPECT_EQ(DecodeUvValueShifted(b.data(), uv, kA, kA + 1), 1);
    // The high nibble of 0x5F is 5 tenths and 0x12 reads as 12 whole units, giving 12.5.
    EXPECT_NEAR(uv, 12.5, 1e-9);
    b.put(kA, {0xA0, 0x12});
    EXPECT_EQ(DecodeUvValueShifted(b.data(), uv, kA, kA + 1), 0);
    EXPECT_EQ(uv, 0.0);
    b.putInstant(22, {0x07, 0x00});
    // The instant index uses the plain layout, so 0x07 in the low byte is 7 tenths.
    EXPECT_EQ(DecodeInstantUvIndex(b.data(), uv, 22, 23), 1);
    EXPECT_NEAR(uv, 0.7, 1e-9);
}

// The counter is a plain 16-bit number with the low byte first, not decimal digits: 0x02, 0x01 is
// 1 * 256 + 2 = 258.
TEST(DecodeGetters, RainCounterRecordAgainstInstant) {
    StationBuffer b(0x00);
    b.put(kA, {0xFF, 0xFF});
    b.putInstant(34, {0xFF, 0xFF});
    double rain = 5;
    EXPECT_EQ(DecodeRainCount(b.data(), rain, kA, kA + 1), 0);
    // 0xFFFF means no count in the EEPROM: the result is 0 and the output becomes -0.1, a negative
    // marker that no real count can equal.
    EXPECT_DOUBLE_EQ(rain, -0.1);
    // The instant getter returns the count directly and has no status, so 0xFFFF comes through as
    // the number 65535.
    EXPECT_DOUBLE_EQ(DecodeInstantRainCount(b.data(), 34, 35), 65535.0);
    b.put(kA, {0xFE, 0xFF});
    EXPECT_EQ(DecodeRainCount(b.data(), rain, kA, kA + 1), 1);
    // One below the marker is an ordinary count again.
    EXPECT_DOUBLE_EQ(rain, 65534.0);
    b.put(kA, {0x02, 0x01});
    EXPECT_EQ(DecodeRainCount(b.data(), rain, kA, kA + 1), 1);
    EXPECT_DOUBLE_EQ(rain, 258.0);
}

// One byte serves three getters: the high nibble selects the status text, and the low nibble is
// read both as forecast and as direction.
TEST(DecodeGetters, ForecastStatusAndDirection) {
    struct Case {
        uint8_t byte;
        // A low nibble of 15 reads as forecast 7, while 14 in 0xDE stays 14. Code that expects 0
        // to 7 must allow for that.
        int32_t forecast;
        // High nibbles 0, A, D and E have texts of their own; 1 and F, the others tried here, give
        // "Unknown".
        const char* status;
        // The direction keeps the full low nibble, so 0x0F is 15 here although its forecast is 7.
        uint16_t direction;
    } cases[] = {{0x03, 3, "Measurement", 3}, {0x0F, 7, "Measurement", 15},
                 {0xA5, 5, "Restart", 5},     {0xDE, 14, "Clear memory", 14},
                 {0xE0, 0, "Miss link", 0},   {0x1F, 7, "Unknown", 15},
                 {0xF7, 7, "Unknown", 7}};
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.at(kA) = c.byte;
        b.putInstant(33, {c.byte});
        EXPECT_EQ(DecodeForecast(b.data(), kA), c.forecast) << std::hex << +c.byte;
        EXPECT_EQ(RecordStatusText(b.data(), kA), c.status);
        EXPECT_EQ(DecodeDirection(b.data(), kA), c.direction);
        EXPECT_EQ(DecodeInstantForecast(b.data(), 33), c.forecast);
        EXPECT_EQ(InstantStatusText(b.data(), 33), c.status);
        EXPECT_EQ(DecodeInstantDirection(b.data(), 33), c.direction);
    }
}

// Record dates have tens in the high nibble and units in the low one. The station clock has them
// the other way round, so the two sets of getters cannot be exchanged.
TEST(DecodeGetters, RecordDateFieldsArePlainBcdCheckedByRangeOnly) {
    StationBuffer b(0x00);
    uint16_t v = 0;
    int32_t weekday = 0;
    b.at(kA) = 0x73;  // weekday 7, month 3
    EXPECT_EQ(DecodeMonth(b.data(), v, kA), 1);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(DecodeWeekday(b.data(), weekday, kA), 1);
    EXPECT_EQ(weekday, 7);
    // Weekday 8 and month 13 share this byte. The outputs are overwritten even when the result is
    // 0, so a caller must test the result before using them.
    b.at(kA) = 0x8D;  // both out of range, still written
    EXPECT_EQ(DecodeMonth(b.data(), v, kA), 0);
    EXPECT_EQ(v, 13);
    EXPECT_EQ(DecodeWeekday(b.data(), weekday, kA), 0);
    EXPECT_EQ(weekday, 8);
    b.at(kA) = 0x0A;  // no digit test: day 10
    EXPECT_EQ(DecodeDay(b.data(), v, kA), 1);
    EXPECT_EQ(v, 10);
    // 0x32 is day 32, just past the upper limit; the zero byte next is just below the lower one.
    b.at(kA) = 0x32;
    EXPECT_EQ(DecodeDay(b.data(), v, kA), 0);
    b.at(kA) = 0x00;
    EXPECT_EQ(DecodeDay(b.data(), v, kA), 0);
    b.at(kA) = 0x23;
    EXPECT_EQ(DecodeHour(b.data(), v, kA), 1);
    EXPECT_EQ(v, 23);
    b.at(kA) = 0x24;
    EXPECT_EQ(DecodeHour(b.data(), v, kA), 0);
    b.at(kA) = 0x59;
    EXPECT_EQ(DecodeMinute(b.data(), v, kA), 1);
    b.at(kA) = 0x60;
    EXPECT_EQ(DecodeMinute(b.data(), v, kA), 0);
    EXPECT_EQ(v, 60);
    // The instant block starts with a month byte of the same form: 0x12 gives month 2, and its
    // high nibble is not part of the month.
    b.putInstant(0, {0x12, 0x31, 0x00, 0x00});
    EXPECT_EQ(DecodeInstantMonth(b.data(), v, 0), 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(DecodeInstantDay(b.data(), v, 1), 1);
    EXPECT_EQ(v, 31);
    EXPECT_EQ(DecodeInstantHour(b.data(), v, 2), 1);
    EXPECT_EQ(DecodeInstantMinute(b.data(), v, 3), 1);
}

// The bytes are read with their nibbles swapped: 0x95 is 9 units and 5 tens, which makes 59. As
// with the record dates, a result of 0 does not mean that the output was left alone.
TEST(DecodeGetters, StationClockSwappedBcdWithItsTensBits) {
    StationBuffer b(0x00);
    uint16_t v = 0;
    int32_t year = 0;
    // Units in the high nibble, tens in the stated low bits; other low bits are ignored.
    b.put(0x00, {0x95, 0x95, 0x13, 0x32, 0x70, 0x21});
    EXPECT_EQ(DecodeClockByte0(b.data(), v, 0x00), 1);
    EXPECT_EQ(v, 59);
    EXPECT_EQ(DecodeClockByte1(b.data(), v, 0x01), 1);
    EXPECT_EQ(v, 59);
    EXPECT_EQ(DecodeClockDay(b.data(), v, 0x02), 1);
    EXPECT_EQ(v, 31);
    EXPECT_EQ(DecodeClockHour(b.data(), v, 0x03), 1);
    EXPECT_EQ(v, 23);
    // 0x70 is 7 units and no tens, and 2000 is added.
    EXPECT_EQ(DecodeClockYear(b.data(), year, 0x04), 1);
    EXPECT_EQ(year, 2007);
    // 0x21 is 2 units and one ten, month 12.
    EXPECT_EQ(DecodeClockMonth(b.data(), v, 0x05), 1);
    EXPECT_EQ(v, 12);
    // Radio-time age in bits 2 and 3 of the hour byte does not disturb the hour.
    b.at(0x03) = 0x3E;  // tens 2, units 3, age 3
    EXPECT_EQ(DecodeClockHour(b.data(), v, 0x03), 1);
    EXPECT_EQ(v, 23);
    // In 0x3E bits 2 and 3 are both set, so the age code is 3, the last of the four texts.
    EXPECT_EQ(ClockAgeText(b.data(), 0x03), "7d <= Td");
    const char* ages[4] = {"Td < 2h", "2h <= Td < 2d", "2d <= Td < 7d", "7d <= Td"};
    for (int age = 0; age < 4; ++age) {
        // The hour digits are zero here, so the text follows from the two age bits alone.
        b.at(0x03) = static_cast<uint8_t>(age << 2);
        EXPECT_EQ(ClockAgeText(b.data(), 0x03), ages[age]);
    }
    b.at(0x00) = 0x06;  // tens 6: 60 is out of range
    EXPECT_EQ(DecodeClockByte0(b.data(), v, 0x00), 0);
    // The tens nibble is 10 and the units are 0, so the sum is 100 years after 2000: refused, yet
    // written.
    b.at(0x04) = 0x0A;  // 2100
    EXPECT_EQ(DecodeClockYear(b.data(), year, 0x04), 0);
    EXPECT_EQ(year, 2100);
    b.at(0x05) = 0x30;  // month 3 (tens bit clear)
    EXPECT_EQ(DecodeClockMonth(b.data(), v, 0x05), 1);
    EXPECT_EQ(v, 3);
    b.at(0x05) = 0x00;
    EXPECT_EQ(DecodeClockMonth(b.data(), v, 0x05), 0);
}

// Degrees and minutes have swapped nibbles like the clock, so 0x15 is 51. Several bytes of the
// block carry parts of two fields, and a change to one getter's mask can spill into the other
// field.
TEST(DecodeGetters, LocationBlockFields) {
    StationBuffer b(0x00);
    // 33°51' S, 151°12' E, zone "ST", time zone +10, city 0x5A -> 90, language 1.
    b.put(0x06, {0x33, 0x15, 0x15, 0x21, 0xC0, 0x1D, 0x51, 0xAA});
    EXPECT_EQ(DecodeLatitudeDegrees(b.data(), 0x06), 33);
    EXPECT_EQ(DecodeLatitudeMinutes(b.data(), 0x07), 51);
    EXPECT_EQ(DecodeLongitudeDegrees(b.data(), 0x08), 51);
    // The hundreds come from the high nibble of 0x0B and are added by the caller: 100 + 51 gives
    // 151 degrees.
    EXPECT_EQ(DecodeLongitudeHundreds(b.data(), 0x0B), 100);
    EXPECT_EQ(DecodeLongitudeMinutes(b.data(), 0x09), 12);
    EXPECT_EQ(DecodeSouthFlag(b.data(), 0x0A), 1);
    EXPECT_EQ(DecodeEastFlag(b.data(), 0x0A), 1);
    EXPECT_EQ(DecodeDstOnFlag(b.data(), 0x0A), 0);
    // The low nibble of 0x0B, here D, is an index into the zone names; 13 is "ST".
    EXPECT_EQ(DstZoneText(b.data(), 0x0A, 0x0B), "ST");
    // The high nibble of 0x0D holds the whole hours, A for 10; sign and half hour come from 0x0A.
    EXPECT_FLOAT_EQ(DecodeTimeZone(b.data(), 0x0A, 0x0D), 10.0f);
    // The code is put together from the high nibble of 0x0C and the low nibble of 0x0D: 5 and A
    // make 0x5A.
    EXPECT_EQ(DecodeCityCode(b.data(), 0x0C, 0x0D), 0x5A);
    EXPECT_EQ(StationLanguageText(b.data(), 0x0C), "1-Ger");

    b.at(0x0A) = 0x0B;  // negative, half hour
    b.at(0x0D) = 0x50;
    // In 0x0B bit 3 is the minus sign and bits 0 and 1 together add the half hour, so 5 becomes
    // -5.5.
    EXPECT_FLOAT_EQ(DecodeTimeZone(b.data(), 0x0A, 0x0D), -5.5f);
    b.at(0x0A) = 0x09;  // only bit 0 of the half-hour pair: whole hours
    EXPECT_FLOAT_EQ(DecodeTimeZone(b.data(), 0x0A, 0x0D), -5.0f);
    b.at(0x0A) = 0x10;  // always summer time
    EXPECT_EQ(DstZoneText(b.data(), 0x0A, 0x0B), "ON");
    b.put(0x0C, {0xF6});
    b.at(0x0D) = 0x0F;
    // The nibbles F and F would make 255, but the getter gives back 132.
    EXPECT_EQ(DecodeCityCode(b.data(), 0x0C, 0x0D), 132);
    // Language code 6 is one past the last name, and the text is empty.
    EXPECT_EQ(StationLanguageText(b.data(), 0x0C), "");
    const char* languages[6] = {"0-Eng", "1-Ger", "2-Fre", "3-Ita", "4-Spa", "5-Dut"};
    for (int k = 0; k < 6; ++k) {
        // The 8 in the high nibble belongs to the city code and must not change the language.
        b.at(0x0C) = static_cast<uint8_t>(0x80 | k);
        EXPECT_EQ(StationLanguageText(b.data(), 0x0C), languages[k]);
    }
    const char* zones[16] = {"NO", "SA", "SB", "SC", "SE", "SG", "SH", "SI",
                             "SK", "SM", "SN", "SP", "SQ", "ST", "SU", "SZ"};
    // Bit 4 is still set from the "ON" check and would hide the zone names in the loop.
    b.at(0x0A) = 0x00;
    for (int k = 0; k < 16; ++k) {
        b.at(0x0B) = static_cast<uint8_t>(0x10 | k);
        EXPECT_EQ(DstZoneText(b.data(), 0x0A, 0x0B), zones[k]);
    }
}

// The alarm times use swapped nibbles with flags in spare bits. 0x6C is 6 units, no tens and two
// set flag bits, hence hour 06 with both alarms on.
TEST(DecodeGetters, HeaderTextsAndFlags) {
    StationBuffer b(0x00);
    // Bit 2 selects 24 hours and bit 1 puts the month first; 0xFF shows that the other bits do not
    // matter.
    const struct {
        uint8_t byte;
        const char* text;
    } formats[] = {{0x00, "12h - tt.mm.jjjj"},
                   {0x04, "24h - tt.mm.jjjj"},
                   {0x02, "12h - mm.tt.jjjj"},
                   {0xFF, "24h - mm.tt.jjjj"}};
    for (const auto& f : formats) {
        b.at(0x0E) = f.byte;
        EXPECT_EQ(TimeFormatText(b.data(), 0x0E), f.text);
    }
    b.put(0x10, {0x6C, 0x03, 0x29, 0x95, 0x35});  // 06:30 with both alarms on; 12:59, pre-alarm
    EXPECT_EQ(WeekdayAlarmTimeText(b.data(), 0x10, 0x11), "06:30");
    EXPECT_EQ(DecodeWeekdayAlarmOn(b.data(), 0x10), 1);
    EXPECT_EQ(DecodeSingleAlarmOn(b.data(), 0x10), 1);
    // 0x29 is 2 units and one ten, with bit 3 left over as the pre-alarm flag; 0x95 gives the 59
    // minutes.
    EXPECT_EQ(SingleAlarmTimeText(b.data(), 0x12, 0x13), "12:59");
    EXPECT_EQ(DecodePreAlarmOn(b.data(), 0x12), 1);
    EXPECT_EQ(DecodePreAlarmPeriod(b.data(), 0x14), 3);
    EXPECT_EQ(DecodeSnoozeDuration(b.data(), 0x14), 5);
    // A set bit becomes a plus and a clear bit a minus: 1010 0101.
    b.at(0x4C) = 0xA5;
    EXPECT_EQ(BatteryStatusText(b.data(), 0x4C), "+-+--+-+");
    b.at(0x49) = 0xE4;  // 11 10 01 00
    EXPECT_EQ(DecodeTrendBits01(b.data(), 0x49), 0);
    EXPECT_EQ(DecodeTrendBits23(b.data(), 0x49), 1);
    EXPECT_EQ(DecodeTrendBits45(b.data(), 0x49), 2);
    EXPECT_EQ(DecodeTrendBits67(b.data(), 0x49), 3);
    b.at(0x98) = 0x0A;
    // The leading zero is kept, so the text has two digits for small values too.
    EXPECT_EQ(ByteHexText(b.data(), 0x98), "0A");
    // Bits 0 and 2 are set: gust is bit 0, wind bit 1 and rain bit 2.
    b.at(0xA0) = 0x05;
    EXPECT_EQ(DecodeRainAlarmOn(b.data(), 0xA0), 1);
    EXPECT_EQ(DecodeWindAlarmOn(b.data(), 0xA0), 0);
    EXPECT_EQ(DecodeGustAlarmOn(b.data(), 0xA0), 1);
}

// Here 0 is success and 1 failure, and a failure writes 0. Rain reads four digits, while speed
// drops the last one: 0x34, 0x12 is 1234 for rain and 123 for speed.
TEST(DecodeGetters, AlarmLimits) {
    struct Case {
        uint8_t low, high;
        // The leading digit may be 0 or 1, so 0x20 as high byte fails for both. In 0x3A, 0x01 the
        // bad nibble is the one speed does not read, so speed still gives 13.
        int32_t rainResult, rain, speedResult, speed;
    } cases[] = {
        {0x34, 0x12, 0, 1234, 0, 123}, {0x99, 0x19, 0, 1999, 0, 199}, {0x00, 0x00, 0, 0, 0, 0},
        {0x30, 0x20, 1, 0, 1, 0},      {0x3A, 0x01, 1, 0, 0, 13},  // speed ignores the low nibble
        {0xA0, 0x01, 1, 0, 1, 0},      {0x00, 0x0A, 1, 0, 1, 0},      {0xFF, 0xFF, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        StationBuffer b(0x00);
        b.put(kA, {c.low, c.high});
        int32_t value = -1;
        EXPECT_EQ(DecodeRainAlarm(b.data(), value, kA, kA + 1), c.rainResult) << std::hex << +c.low;
        EXPECT_EQ(value, c.rain);
        value = -1;
        EXPECT_EQ(DecodeSpeedAlarm(b.data(), value, kA, kA + 1), c.speedResult)
            << std::hex << +c.low;
        EXPECT_EQ(value, c.speed);
    }
}

// These fields tell how the record ring is laid out and where the next record goes; the current
// record is the one before that position.
TEST(DecodeGetters, AltitudeMemoryAndRing) {
    StationBuffer b(0x00);
    b.put(0x5A, {0x2C, 0x01, 0x00});
    EXPECT_EQ(DecodeAltitude(b.data(), 0x5A, 0x5B, 0x5C), 300);
    // The amount stays 0x012C = 300; bit 3 of the third byte makes it negative.
    b.at(0x5C) = 0x08;
    EXPECT_EQ(DecodeAltitude(b.data(), 0x5A, 0x5B, 0x5C), -300);
    // The sizes do not rise with the code: code 2 is the largest, 0x20000, and code 3 is 0x10000.
    const int32_t sizes[4] = {0x2000, 0x8000, 0x20000, 0x10000};
    for (int code = 0; code < 4; ++code) {
        // The set high bits show that the code is taken from the two lowest bits.
        b.at(0xFC) = static_cast<uint8_t>(0xF0 | code);
        EXPECT_EQ(DecodeMemorySize(b.data(), 0xFC), sizes[code]);
    }
    b.at(0xFB) = 0x07;
    EXPECT_EQ(DecodeLastRecordYear(b.data(), 0xFB), 2007);
    b.at(0xFE) = 0xA3;
    EXPECT_EQ(DecodeRecordInterval(b.data(), 0xFE), 3);

    b.at(0xFD) = 0x0D;
    b.at(0xFF) = 0x71;
    // With width 2 the byte at 0xFD is the high half of the pointer and 0xFF the low half. With
    // width 1 only the low half counts, so 0x0D is ignored in the next check.
    EXPECT_EQ(DecodeNextRecordIndex(b.data(), 2, 0xFD, 0xFF), 0x0D71);
    EXPECT_EQ(DecodeNextRecordIndex(b.data(), 1, 0xFD, 0xFF), 0x71);
    // The two getters take the pointer addresses in opposite order: the low byte's address comes
    // first here and last in the call above. Swapping them would still compile.
    EXPECT_EQ(DecodeCurrentRecordIndex(b.data(), 2, 3442, 0xFF, 0xFD), 0x0D70);
    // The 16-bit pointer is formed before the subtraction.
    b.at(0xFF) = 0x00;
    // 0x0D00 - 1 borrows from the high byte; subtracting from the low byte alone would lose that.
    EXPECT_EQ(DecodeCurrentRecordIndex(b.data(), 2, 3442, 0xFF, 0xFD), 0x0CFF);
    b.at(0xFD) = 0x00;
    // A pointer of 0 wraps to the last slot of the ring, 3442 - 1.
    EXPECT_EQ(DecodeCurrentRecordIndex(b.data(), 2, 3442, 0xFF, 0xFD), 3441);
    EXPECT_EQ(DecodeCurrentRecordIndex(b.data(), 1, 208, 0xFF, 0xFD), 207);
}

}  // namespace
