// The field encoders: the worked examples, and for every valid value of every coding an encode
// and decode round trip that also proves no bit outside the field changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "decode_test_buffer.h"
#include "main/station/FieldEncoders.h"
#include "main/station/Unitdecode.h"

namespace {

// The encoders are tested on the instant block plus the first 0x100 EEPROM bytes. The highest
// address used below is 0xFE, and StationBuffer::at throws for anything past the end.
constexpr int kHeaderBuffer = kEEpromOffset + 0x100;
// Base of eight neighbouring bytes, 0x06 to 0x0D, in which fields share bytes: +4 holds the south,
// east, DST and time zone flags, +5 the longitude hundreds and the DST index, +7 the time zone
// hours and half of the city code.
constexpr int kHome = 0x06;

// Bit 3 of the flag byte is the sign, bits 0 and 1 together mark a half hour, and the whole hours
// sit in the high nibble of the other byte. "-5.5" thus gives flags 0x0B and hours 0x5. Text that
// is no number is stored as zero.
TEST(EncodeFields, TimeZoneExamples) {
    struct Case {
        const char* text;
        uint8_t flagsBefore, hoursBefore;
        uint8_t flags, hours;
        float readBack;
    } cases[] = {
        {"-5.5", 0x00, 0x0C, 0x0B, 0x5C, -5.5f}, {"-5,5", 0xF0, 0x0C, 0xFB, 0x5C, -5.5f},
        {"5.25", 0x08, 0xF3, 0x03, 0x53, 5.5f},  // any fraction is sent as a half hour
        {"1", 0x0B, 0x00, 0x00, 0x10, 1.0f},     {"no number", 0xFB, 0xF7, 0xF0, 0x07, 0.0f},
        {"", 0x0B, 0x50, 0x00, 0x00, 0.0f},      {" 12 ", 0x00, 0x00, 0x00, 0xC0, 12.0f},
        {"-0.5", 0x00, 0x00, 0x0B, 0x00, -0.5f},
    };
    // The preset bytes show that neighbours survive: 0xF0 becomes 0xFB for "-5,5", and the low
    // nibble 0xC of the hours byte stays. Presets such as 0x0B before "1" show that old flags are
    // cleared.
    for (const Case& c : cases) {
        StationBuffer b(0x00, kHeaderBuffer);
        b.at(kHome + 4) = c.flagsBefore;
        b.at(kHome + 7) = c.hoursBefore;
        EncodeTimeZone(b.data(), kHome + 4, kHome + 7, c.text);
        EXPECT_EQ(b.at(kHome + 4), c.flags) << c.text;
        EXPECT_EQ(b.at(kHome + 7), c.hours) << c.text;
        EXPECT_FLOAT_EQ(DecodeTimeZone(b.data(), kHome + 4, kHome + 7), c.readBack) << c.text;
    }
}

// All calls work on one buffer in turn, so the expected values of the shared bytes build up.
// Moving a call changes what the later checks must expect.
TEST(EncodeFields, LocationExamples) {
    StationBuffer b(0x00, kHeaderBuffer);
    b.at(kHome + 5) = 0xE7;  // bits 5..7 belong to the longitude hundreds and are cleared
    // The arguments are east, minutes 45, degrees 123. Digits are stored with the units in the
    // high nibble, so 23 becomes 0x32 and 45 becomes 0x54, while the hundred goes to bit 4 of
    // kHome + 5.
    EncodeLongitude(b.data(), kHome + 2, kHome + 3, 1, 45, 123, kHome + 5, kHome + 4);
    EXPECT_EQ(b.at(kHome + 2), 0x32);
    EXPECT_EQ(b.at(kHome + 3), 0x54);
    EXPECT_EQ(b.at(kHome + 5), 0x17);
    EXPECT_EQ(b.at(kHome + 4), 0x40);

    // Codes above 132 are stored as 132, which is 0x84: the 8 goes to the high nibble of one byte
    // and the 4 to the low nibble of the next.
    EncodeCityCode(b.data(), kHome + 6, kHome + 7, 200);
    EXPECT_EQ(b.at(kHome + 6) >> 4, 8);
    EXPECT_EQ(b.at(kHome + 7) & 0x0F, 4);
    EXPECT_EQ(DecodeCityCode(b.data(), kHome + 6, kHome + 7), 132);

    // South is bit 7 of the flag byte. The east bit 0x40 from the longitude call must stay, hence
    // 0xC0.
    EncodeLatitude(b.data(), kHome, kHome + 1, 1, 7, 50, kHome + 4);
    EXPECT_EQ(b.at(kHome), 0x05);
    EXPECT_EQ(b.at(kHome + 1), 0x70);
    EXPECT_EQ(b.at(kHome + 4), 0xC0);

    // "ON" is held as bit 4 of the flag byte with index 0, turning 0xC0 into 0xD0. "SZ" clears
    // that bit again and stores index 15. The longitude hundred in the high nibble of kHome + 5
    // survives both.
    EncodeDstZone(b.data(), kHome + 4, kHome + 5, "ON");
    EXPECT_EQ(b.at(kHome + 4), 0xD0);
    EXPECT_EQ(b.at(kHome + 5), 0x10);
    EncodeDstZone(b.data(), kHome + 4, kHome + 5, "SZ");
    EXPECT_EQ(b.at(kHome + 4), 0xC0);
    EXPECT_EQ(b.at(kHome + 5), 0x1F);
    EncodeDstZone(b.data(), kHome + 4, kHome + 5, "se");  // not a code: index 0
    EXPECT_EQ(b.at(kHome + 5), 0x10);
}

TEST(EncodeFields, AlarmAndWordExamples) {
    uint8_t hour = 0xFF, minute = 0xFF;
    // Minutes come before hours in the arguments. Both are ints, so a swapped call would still
    // compile.
    EncodeWeekdayAlarmTime(hour, minute, 59, 23);
    EXPECT_EQ(hour, 0x32);  // the alarm flags (bits 2 and 3) are cleared
    EXPECT_EQ(minute, 0x95);
    EncodeSingleAlarmTime(hour, minute, 30, 6);
    EXPECT_EQ(hour, 0x60);
    EXPECT_EQ(minute, 0x03);

    uint8_t low = 0xFF, high = 0xFF;
    // The alarm limits keep their digits in reading order, unlike the times: 1234 is 0x12 and
    // 0x34. A speed limit has three digits, so the lowest nibble is left at zero.
    EncodeRainAlarm(low, high, 1234);
    EXPECT_EQ(high, 0x12);
    EXPECT_EQ(low, 0x34);
    EncodeSpeedAlarm(low, high, 123);
    EXPECT_EQ(high, 0x12);
    EXPECT_EQ(low, 0x30);

    uint8_t place = 0;
    // The pre-alarm period takes the high nibble and the snooze the low one. A snooze of 0x15 is
    // cut to its low four bits, 5, and does not spill into the period.
    EncodePreAlarmAndSnooze(place, 3, 0x15);
    EXPECT_EQ(place, 0x35);
    // Bit 7 is dropped from the interval code.
    EXPECT_EQ(EncodeRecordInterval(0xFB), 0x7B);
    EXPECT_EQ(EncodeRecordInterval(5), 0x05);

    // Bits above the sixteenth are discarded, here the leading 1.
    SplitWordToBytes(0x12345, low, high);
    EXPECT_EQ(low, 0x45);
    EXPECT_EQ(high, 0x23);
}

// Runs one encoding on a header buffer preset to fill and checks that only the bits of the
// field (mask per EEPROM address) may differ from the preset.
void ExpectOnlyFieldChanged(uint8_t fill, const std::map<int, uint8_t>& fieldBits,
                            const std::function<void(StationBuffer&)>& encode,
                            const std::function<void(StationBuffer&)>& check,
                            const std::string& what) {
    // A fresh buffer for each value, so nothing left by an earlier encoding can hide a missing
    // write.
    StationBuffer b(fill, kHeaderBuffer);
    encode(b);
    // An ASSERT inside check leaves just that lambda, so the bit comparison below still runs after
    // a failed decode.
    check(b);
    // The scan includes the instant block, where address is negative. No mask lists such an
    // address, so a write there is reported too.
    for (int i = 0; i < kHeaderBuffer; ++i) {
        const int address = i - kEEpromOffset;
        const auto it = fieldBits.find(address);
        const uint8_t allowed = it == fieldBits.end() ? 0 : it->second;
        // The XOR yields the changed bits and the mask removes the permitted ones. With fill 0x00,
        // mask 0xF0 and a byte of 0x53, 0x03 remains and the test fails.
        if (((b.bytes[i] ^ fill) & ~allowed & 0xFF) != 0) {
            // The unary plus prints fill as a number, since a uint8_t would be streamed as a
            // character.
            ADD_FAILURE() << what << ": bits outside the field changed at address " << address
                          << " (fill " << +fill << ")";
            return;
        }
    }
}

// The parameter is the byte that the whole buffer is preset to before each encoding.
class EncodeRoundTrip : public ::testing::TestWithParam<uint8_t> {};

TEST_P(EncodeRoundTrip, Latitude) {
    const uint8_t fill = GetParam();
    for (int degrees = 0; degrees <= 90; ++degrees)
        for (int minutes = 0; minutes <= 59; ++minutes)
            for (int south = 0; south <= 1; ++south)
                ExpectOnlyFieldChanged(
                    fill, {{kHome, 0xFF}, {kHome + 1, 0xFF}, {kHome + 4, 0x80}},
                    [&](StationBuffer& b) {
                        EncodeLatitude(b.data(), kHome, kHome + 1, south, minutes, degrees,
                                       kHome + 4);
                    },
                    [&](StationBuffer& b) {
                        ASSERT_EQ(DecodeLatitudeDegrees(b.data(), kHome), degrees);
                        ASSERT_EQ(DecodeLatitudeMinutes(b.data(), kHome + 1), minutes);
                        ASSERT_EQ(DecodeSouthFlag(b.data(), kHome + 4), south);
                    },
                    "latitude");
}

TEST_P(EncodeRoundTrip, Longitude) {
    const uint8_t fill = GetParam();
    for (int degrees = 0; degrees <= 180; ++degrees)
        for (int minutes = 0; minutes <= 59; ++minutes)
            for (int east = 0; east <= 1; ++east)
                ExpectOnlyFieldChanged(
                    fill,
                    {{kHome + 2, 0xFF}, {kHome + 3, 0xFF}, {kHome + 5, 0xF0}, {kHome + 4, 0x40}},
                    [&](StationBuffer& b) {
                        EncodeLongitude(b.data(), kHome + 2, kHome + 3, east, minutes, degrees,
                                        kHome + 5, kHome + 4);
                    },
                    [&](StationBuffer& b) {
                        // The two decoders each return a part of the degrees, the second already
                        // as 0 or 100: 123 is read as 23 + 100.
                        ASSERT_EQ(DecodeLongitudeDegrees(b.data(), kHome + 2) +
                                      DecodeLongitudeHundreds(b.data(), kHome + 5),
                                  degrees);
                        ASSERT_EQ(DecodeLongitudeMinutes(b.data(), kHome + 3), minutes);
                        ASSERT_EQ(DecodeEastFlag(b.data(), kHome + 4), east);
                    },
                    "longitude");
}

TEST_P(EncodeRoundTrip, DstZone) {
    const uint8_t fill = GetParam();
    const char* codes[] = {"NO", "SA", "SB", "SC", "SE", "SG", "SH", "SI", "SK",
                           "SM", "SN", "SP", "SQ", "ST", "SU", "SZ", "ON"};
    // With fill 0xFF the "ON" bit is set beforehand, so the other codes pass only if the encoder
    // clears it.
    for (const char* code : codes)
        ExpectOnlyFieldChanged(
            fill, {{kHome + 4, 0x10}, {kHome + 5, 0x0F}},
            [&](StationBuffer& b) { EncodeDstZone(b.data(), kHome + 4, kHome + 5, code); },
            [&](StationBuffer& b) { ASSERT_EQ(DstZoneText(b.data(), kHome + 4, kHome + 5), code); },
            code);
}

TEST_P(EncodeRoundTrip, TimeZone) {
    const uint8_t fill = GetParam();
    // Half-hour steps from -15.5 to 15.5 cover what four bits of hours, the half-hour mark and the
    // sign can hold.
    for (int halves = -31; halves <= 31; ++halves) {
        const double hours = halves / 2.0;
        char text[16];
        // %g writes no trailing zeros, so whole hours appear as "5" without a separator and half
        // hours as "5.5".
        std::snprintf(text, sizeof text, "%g", hours);
        for (char separator : {'.', ','}) {
            std::string t = text;
            for (char& c : t)
                if (c == '.') c = separator;
            ExpectOnlyFieldChanged(
                fill, {{kHome + 4, 0x0B}, {kHome + 7, 0xF0}},
                [&](StationBuffer& b) { EncodeTimeZone(b.data(), kHome + 4, kHome + 7, t); },
                [&](StationBuffer& b) {
                    ASSERT_FLOAT_EQ(DecodeTimeZone(b.data(), kHome + 4, kHome + 7), hours) << t;
                },
                t);
        }
    }
}

TEST_P(EncodeRoundTrip, CityCode) {
    const uint8_t fill = GetParam();
    // 132 is the highest code that is stored unchanged.
    for (int code = 0; code <= 132; ++code)
        ExpectOnlyFieldChanged(
            fill, {{kHome + 6, 0xF0}, {kHome + 7, 0x0F}},
            [&](StationBuffer& b) {
                EncodeCityCode(b.data(), kHome + 6, kHome + 7, static_cast<uint16_t>(code));
            },
            [&](StationBuffer& b) {
                ASSERT_EQ(DecodeCityCode(b.data(), kHome + 6, kHome + 7), code);
            },
            "city code");
}

TEST_P(EncodeRoundTrip, AlarmTimesPreAlarmAndSnooze) {
    const uint8_t fill = GetParam();
    using Encoder = void (*)(uint8_t&, uint8_t&, int, int);
    // Each row pairs an encoder with its hour address and the matching text decoder. The minute
    // byte follows the hour byte directly.
    const struct {
        Encoder encode;
        int hourAddress;
        std::string (*text)(const uint8_t*, int, int);
    } alarms[] = {{EncodeWeekdayAlarmTime, 0x10, WeekdayAlarmTimeText},
                  {EncodeSingleAlarmTime, 0x12, SingleAlarmTimeText}};
    for (const auto& alarm : alarms)
        for (int hours = 0; hours <= 23; ++hours)
            for (int minutes = 0; minutes <= 59; ++minutes)
                ExpectOnlyFieldChanged(
                    fill, {{alarm.hourAddress, 0xFF}, {alarm.hourAddress + 1, 0xFF}},
                    [&](StationBuffer& b) {
                        alarm.encode(b.at(alarm.hourAddress), b.at(alarm.hourAddress + 1), minutes,
                                     hours);
                    },
                    [&](StationBuffer& b) {
                        char expected[8];
                        std::snprintf(expected, sizeof expected, "%02d:%02d", hours, minutes);
                        ASSERT_EQ(alarm.text(b.data(), alarm.hourAddress, alarm.hourAddress + 1),
                                  expected);
                        // The hour byte also carries the alarm flags. Encoding a time must leave
                        // both switched off, even when fill 0xFF had them set.
                        ASSERT_EQ(DecodeWeekdayAlarmOn(b.data(), alarm.hourAddress), 0);
                        ASSERT_EQ(DecodeSingleAlarmOn(b.data(), alarm.hourAddress), 0);
                    },
                    "alarm time");
    for (int period = 0; period <= 15; ++period)
        for (int snooze = 0; snooze <= 15; ++snooze)
            ExpectOnlyFieldChanged(
                fill, {{0x14, 0xFF}},
                [&](StationBuffer& b) { EncodePreAlarmAndSnooze(b.at(0x14), period, snooze); },
                [&](StationBuffer& b) {
                    ASSERT_EQ(DecodePreAlarmPeriod(b.data(), 0x14), period);
                    ASSERT_EQ(DecodeSnoozeDuration(b.data(), 0x14), snooze);
                },
                "pre-alarm and snooze");
}

TEST_P(EncodeRoundTrip, RainAndSpeedAlarms) {
    const uint8_t fill = GetParam();
    for (int value = 0; value <= 1999; ++value)
        ExpectOnlyFieldChanged(
            fill, {{0xA1, 0xFF}, {0xA2, 0xFF}},
            [&](StationBuffer& b) { EncodeRainAlarm(b.at(0xA1), b.at(0xA2), value); },
            [&](StationBuffer& b) {
                // Starts at -1, which no tested value equals, so a decoder that leaves its output
                // alone cannot pass.
                int32_t decoded = -1;
                ASSERT_EQ(DecodeRainAlarm(b.data(), decoded, 0xA1, 0xA2), 0);
                ASSERT_EQ(decoded, value);
            },
            "rain alarm");
    // The two limits use separate byte pairs, 0xA4 with 0xA5 and 0xA7 with 0xA8.
    for (int low : {0xA4, 0xA7})
        for (int value = 0; value <= 199; ++value)
            ExpectOnlyFieldChanged(
                fill, {{low, 0xFF}, {low + 1, 0xFF}},
                [&](StationBuffer& b) { EncodeSpeedAlarm(b.at(low), b.at(low + 1), value); },
                [&](StationBuffer& b) {
                    int32_t decoded = -1;
                    ASSERT_EQ(DecodeSpeedAlarm(b.data(), decoded, low, low + 1), 0);
                    ASSERT_EQ(decoded, value);
                    // The unused nibble lies within the permitted mask, so its clearing needs a
                    // check of its own.
                    ASSERT_EQ(b.at(low) & 0x0F, 0);
                },
                "speed alarm");
}

TEST_P(EncodeRoundTrip, RecordIntervalAndAltitude) {
    const uint8_t fill = GetParam();
    for (int code = 0; code <= 11; ++code)
        ExpectOnlyFieldChanged(
            fill, {{0xFE, 0xFF}},
            [&](StationBuffer& b) { b.at(0xFE) = EncodeRecordInterval(code); },
            [&](StationBuffer& b) { ASSERT_EQ(DecodeRecordInterval(b.data(), 0xFE), code); },
            "record interval");
    // Every metre is tried up to 3000, then every 97th up to the 16-bit limit.
    for (int metres = 0; metres <= 0xFFFF; metres += (metres < 3000 ? 1 : 97)) {
        ExpectOnlyFieldChanged(
            fill, {{0x5A, 0xFF}, {0x5B, 0xFF}},
            [&](StationBuffer& b) {
                SplitWordToBytes(static_cast<unsigned>(metres), b.at(0x5A), b.at(0x5B));
            },
            [&](StationBuffer& b) {
                // The sign is read from 0x5C, which the encoding must not touch. It keeps the
                // fill, so 300 m, stored as 0x2C and 0x01, reads back as -300 with fill 0xFF.
                const int32_t decoded = DecodeAltitude(b.data(), 0x5A, 0x5B, 0x5C);
                ASSERT_EQ(decoded, (fill & 0x08) ? -metres : metres);
            },
            "altitude");
    }
}

// Both fills are needed: over 0x00 a stray cleared bit goes unseen, and over 0xFF a stray set bit
// does.
INSTANTIATE_TEST_SUITE_P(Fill, EncodeRoundTrip, ::testing::Values(0x00, 0xFF));

}  // namespace
