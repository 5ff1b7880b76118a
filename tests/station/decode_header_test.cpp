// Decoding of the station header into StaticEEpromRange: an erased header, a hand-made header
// with known values, and what the decoding shows on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_test_buffer.h"
#include "main/station/StaticEEpromRange.h"
#include "main/station/UnitLocation.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

namespace {

// Stands in for the receiver of the decoding's output and keeps what it is given, so that a test
// can check texts, counts and the order of calls afterwards.
struct RecordingSink : StationDecodeSink {
    std::vector<std::string> log, uvLines;
    // The start text cannot come from a date, so finding it later means that no today text was
    // set.
    std::string today = "unchanged", pressureStamp;
    // -1 is no possible highest index here and would show that the maximum was not passed on.
    int upDownMaximum = -1;
    std::vector<std::string> calls;  // order of the location decoders
    // When set, each location decoder notes the city codes of both blocks it finds decoded.
    const StaticEEpromRange* range = nullptr;
    // Filled in pairs, home before second, one pair for each location decoder that runs.
    std::vector<int32_t> cityCodesSeen;
    void LogMessage(const std::string& text) override { log.push_back(text); }
    void SetTodayText(const std::string& text) override { today = text; }
    void SetPressureRecordedText(const std::string& text) override { pressureStamp = text; }
    void AppendUvHistoryLine(const std::string& line) override { uvLines.push_back(line); }
    void SetRecordUpDownMaximum(int highest) override { upDownMaximum = highest; }
    void DecodeHomeLocation() override {
        calls.push_back("home");
        NoteCityCodes();
    }
    void DecodeSecondLocation() override {
        calls.push_back("second");
        NoteCityCodes();
    }
    // Reads the range while the decoding is still running, which a check made after it has
    // returned could not do. Without a range it does nothing, so most tests can ignore it.
    void NoteCityCodes() {
        if (!range) return;
        cityCodesSeen.push_back(range->HomeCityCode);
        cityCodesSeen.push_back(range->SecondCityCode);
    }
};

// The language flag, the decimal separator and the message box answerer are global. The fixture
// sets them before a test and puts them back afterwards, so that no test depends on the one
// before.
class DecodeHeader : public ::testing::Test {
  protected:
    void SetUp() override {
        GermanTexts = true;
        // The expected UV lines contain a decimal comma, such as "0,9".
        SetLocaleDecimalSeparator(',');
        messages.clear();
        // The answerer replies at once and notes the text, so a test can check that no message was
        // shown.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        // The answerer holds a pointer to this fixture and must not outlive it.
        SetMessageBoxAnswerer({});
        SetLocaleDecimalSeparator(0);
        // EnglishHemisphereTexts switches the flag off, and later tests need it on.
        GermanTexts = true;
    }
    std::vector<std::string> messages;
    HeaderDecodeTexts texts;
};

// A header with a value in every decoded field.
StationBuffer GoldenHeader() {
    // Bytes not set below stay 0x00 and decode as zeros rather than as the markers of an erased
    // header.
    StationBuffer b(0x00, kInstantBlockSize + 0x200);
    // Nibbles are swapped in the clock: 0x52 is 25, 0x03 is 30, and 0x41 is hour 14 with age bits
    // 0.
    b.put(0x00, {0x52, 0x03, 0x50, 0x41, 0x70, 0x30});  // clock: day 5, hour 14, 2007, March
    // Home: 50°07' N, 8°41' E, zone "SE", UTC+1, city 0x2C (44), station language German.
    b.put(0x06, {0x05, 0x70, 0x80, 0x14, 0x40, 0x04, 0x21, 0x1C});
    b.at(0x0E) = 0x06;                            // 24h, month first
    b.put(0x10, {0x6C, 0x03, 0x29, 0x95, 0x35});  // alarms
    // Second: 33°51' S, 151°12' E, zone "ST", UTC+10, city 132.
    b.put(0x16, {0x33, 0x15, 0x15, 0x21, 0xC0, 0x1D, 0x80, 0xA4});
    // Minima/maxima: channel 0 temp -5.2 .. 28.7, humidity 31 .. 77; channel 4 maximum uses
    // 0x3E and 0x40 (0x3F is not part of it).
    b.put(0x24, {0x52, 0x00, 0x87, 0x82, 0x31, 0x77});
    // The channel 4 minimum is 0x10, 0x81, which is 11.0. The maximum takes 0x45 from 0x3E and
    // 0x83 from 0x40, which is 34.5; 0xEE between them would spoil the value if it were read.
    b.put(0x3C, {0x10, 0x81, 0x45, 0xEE, 0x83, 0x20, 0x90});
    b.put(0x49, {0xE4, 0x1B, 0x00});
    b.at(0x4C) = 0x81;
    b.put(0x5A, {0x2C, 0x01, 0x08});  // -300 m
    // Pressure history: stamp Monday 5 March 14:05; value 0 = 1012.0, value 11 split over
    // 0x7A and 0x7C, value 24 at 0x95/0x96; the rest 1000.0 hPa.
    b.put(0x60, {0x13, 0x05, 0x14, 0x05});
    // 0x3E80 is 16000 sixteenths, 1000.0 hPa. This pass fits the pairs at even addresses, up to
    // value 10.
    for (int a = 0x64; a <= 0x96; a += 2) b.put(a, {0x80, 0x3E});
    // The unread byte at 0x7B moves the later pairs to odd addresses, so value 12 starts at 0x7D.
    // This pass must follow the first, whose bytes lie the wrong way round for those pairs.
    for (int a = 0x7D; a <= 0x96; a += 2) b.put(a, {0x80, 0x3E});
    b.put(0x64, {0x40, 0x3F});
    b.put(0x7A, {0x10, 0xAA, 0x3F});  // 0x7B is not read
    b.put(0x95, {0xFF, 0x3F});        // a 0xFF byte: 0.0
    b.put(0x98, {0x12, 0x21, 0x33, 0x41, 0x52});
    // Flag byte 0x06 switches rain and wind on and gust off. The rain limit is 0x34, 0x12 = 1234,
    // and the wind limit 0x40, 0x05 = 54, its last nibble not counting.
    b.put(0xA0, {0x06, 0x34, 0x12, 0x00, 0x40, 0x05, 0x00, 0x20, 0x20});
    b.put(0xAA, {0x23, 0x01, 0x56, 0x03});              // wind max 12.3, gust max 35.6
    b.put(0xAE, {0x10, 0x00, 0xFF, 0xFF, 0x00, 0x01});  // 16, none, 256
    b.at(0xFB) = 0x07;
    // The pointer is split: 0x0D at 0xFD and 0x71 at 0xFF make 3441, the highest index valid in a
    // ring of 3442. The interval code lies between them.
    b.put(0xFC, {0x02, 0x0D, 0x05, 0x71});
    return b;
}

// An erased memory reads as 0xFF throughout. The result must be false, yet the fields are still
// filled with the values their getters use for bad input, so a caller has to look at the result
// first.
TEST_F(DecodeHeader, ErasedHeaderGivesInvalidValuesAndIsReportedAsBad) {
    for (int width : {2, 1}) {
        StationBuffer b(0xFF);
        RecordingSink sink;
        StaticEEpromRange r;
        // The ring size goes with the pointer width; both pairs are tried because the pointer is
        // formed differently.
        const int ring = width == 2 ? 3442 : 208;
        EXPECT_FALSE(ValidateStaticValues0x00_0xFF(b.data(), width, ring, true, texts, r, sink));
        EXPECT_EQ(r.RingPointerValid, 0);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(r.TempMin[c], 0.0);
            EXPECT_EQ(r.TempMax[c], 0.0);
            // A humidity of 0xFF is written as 100, so an invalid minimum looks like a high
            // reading and not like 0.
            EXPECT_EQ(r.HumMin[c], 100.0);
            EXPECT_EQ(r.HumMax[c], 100.0);
        }
        for (double p : r.PressureHistory24h) EXPECT_EQ(p, 0.0);
        EXPECT_EQ(r.RainAlarm, 0);
        EXPECT_EQ(r.WindAlarm, 0);
        EXPECT_EQ(r.GustAlarm, 0);
        EXPECT_EQ(r.WindMax, 0.0);
        EXPECT_EQ(r.GustMax, 0.0);
        EXPECT_EQ(r.RainYesterday, -0.1);
        EXPECT_EQ(r.RainLastWeek, -0.1);
        EXPECT_EQ(r.RainLastMonth, -0.1);
        // The index is still computed as pointer minus one, 65535 - 1 or 255 - 1, and lies outside
        // the ring. It must not be used to address a record when the result is false.
        EXPECT_EQ(r.CurrentRecordIndex, width == 2 ? 65534 : 254);
        // 0xFF gives no valid clock, so the today text is not touched.
        EXPECT_EQ(sink.today, "unchanged");
        EXPECT_EQ(sink.log.front(), "ValidateStaticValues0x00_0xFF");
        EXPECT_NE(sink.log.back().find("Bad header"), std::string::npos);
    }
}

// Valid pointers run from 0 to the ring size minus one. The three pointers tried are the size
// itself, the last slot and the first.
TEST_F(DecodeHeader, RingPointerAtTheRingSizeIsBadOneBelowIsGood) {
    StationBuffer b = GoldenHeader();
    RecordingSink sink;
    StaticEEpromRange r;
    b.put(0xFD, {0x0D});
    // 0x0D72 is 3442, one past the last slot.
    b.at(0xFF) = 0x72;  // 3442 = RingRecordCount
    EXPECT_FALSE(ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink));
    b.at(0xFF) = 0x71;  // 3441
    EXPECT_TRUE(ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink));
    EXPECT_EQ(r.NextRecordIndex, 3441);
    EXPECT_EQ(r.CurrentRecordIndex, 3440);
    // Pointer 0 is good, and the record before it is the last one in the ring, 3441.
    b.at(0xFD) = 0x00;
    b.at(0xFF) = 0x00;
    EXPECT_TRUE(ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink));
    EXPECT_EQ(r.CurrentRecordIndex, 3441);
    // No geometry yet: nothing can be addressed.
    EXPECT_FALSE(ValidateStaticValues0x00_0xFF(b.data(), 2, 0, true, texts, r, sink));
}

// Checks the whole path from bytes to fields and sink calls, so a wrong address or swapped field
// shows up even when the single getters are right.
TEST_F(DecodeHeader, GoldenHeaderDecodesToKnownValues) {
    StationBuffer b = GoldenHeader();
    RecordingSink sink;
    StaticEEpromRange r;
    // ASSERT ends the test here on failure, since the checks below would then only add noise.
    ASSERT_TRUE(ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink));

    EXPECT_EQ(r.ClockByte0, 25);
    EXPECT_EQ(r.ClockByte1, 30);
    EXPECT_EQ(r.Day, 5);
    EXPECT_EQ(r.Hour, 14);
    EXPECT_EQ(r.RadioAgeText, "Td < 2h");
    EXPECT_EQ(r.Year, 2007);
    EXPECT_EQ(r.Month, 3);
    EXPECT_EQ(sink.today, "Montag, 5.3.2007");

    EXPECT_EQ(r.HomeLatitudeDegrees, 50);
    EXPECT_EQ(r.HomeLatitudeMinutes, 7);
    EXPECT_EQ(r.HomeLongitudeDegrees, 8);
    EXPECT_EQ(r.HomeLongitudeMinutes, 41);
    EXPECT_EQ(r.HomeSouth, 0);
    EXPECT_EQ(r.HomeEast, 1);
    EXPECT_EQ(r.HomeLatitudeText, "nördlicher Breite");
    EXPECT_EQ(r.HomeLongitudeText, "östlicher Länge");
    EXPECT_EQ(r.HomeDstAlways, 0);
    EXPECT_FLOAT_EQ(r.HomeTimeZone, 1.0f);
    EXPECT_EQ(r.HomeLongitudeHundreds, 0);
    EXPECT_EQ(r.HomeDstZone, "SE");
    EXPECT_EQ(r.HomeStationLanguage, "1-Ger");
    EXPECT_EQ(r.HomeCityCode, 0x2C);

    EXPECT_EQ(r.TimeFormat, "24h - mm.tt.jjjj");
    EXPECT_EQ(r.WeekdayAlarmOn, 1);
    EXPECT_EQ(r.SingleAlarmOn, 1);
    EXPECT_EQ(r.WeekdayAlarmTime, "06:30");
    EXPECT_EQ(r.PreAlarmOn, 1);
    EXPECT_EQ(r.SingleAlarmTime, "12:59");
    EXPECT_EQ(r.PreAlarmPeriod, 3);
    EXPECT_EQ(r.SnoozeDuration, 5);

    EXPECT_EQ(r.SecondLatitudeDegrees, 33);
    EXPECT_EQ(r.SecondLatitudeMinutes, 51);
    // The two parts are stored separately, 100 and 51, and need adding to get the longitude.
    EXPECT_EQ(r.SecondLongitudeHundreds + r.SecondLongitudeDegrees, 151);
    EXPECT_EQ(r.SecondLongitudeMinutes, 12);
    EXPECT_EQ(r.SecondSouth, 1);
    EXPECT_EQ(r.SecondEast, 1);
    EXPECT_EQ(r.SecondLatitudeText, "südlicher Breite");
    EXPECT_FLOAT_EQ(r.SecondTimeZone, 10.0f);
    EXPECT_EQ(r.SecondDstZone, "ST");
    EXPECT_EQ(r.SecondCityCode, 0x84);

    EXPECT_NEAR(r.TempMin[0], -5.2, 1e-9);
    EXPECT_NEAR(r.TempMax[0], 28.7, 1e-9);
    EXPECT_EQ(r.HumMin[0], 31);
    EXPECT_EQ(r.HumMax[0], 77);
    EXPECT_NEAR(r.TempMin[4], 11.0, 1e-9);
    EXPECT_NEAR(r.TempMax[4], 34.5, 1e-9);  // 0x3E low, 0x40 high; 0xEE at 0x3F ignored
    EXPECT_EQ(r.HumMin[4], 20);
    EXPECT_EQ(r.HumMax[4], 90);
    // Zero bytes lack the plus bit, which makes the value minus zero; it compares equal to 0.0.
    EXPECT_EQ(r.TempMin[1], -0.0);

    // Two bits each, temperature before humidity, channel by channel from the lowest bits of 0x49.
    // 0xE4 gives 0 and 1 for channel 0, then 2 and 3 for channel 1; 0x1B continues with 3 and 2,
    // then 1 and 0.
    const int tempTrend[6] = {0, 2, 3, 1, 0, 0};
    const int humTrend[6] = {1, 3, 2, 0, 0, 0};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(r.TempTrend[c], tempTrend[c]) << c;
        EXPECT_EQ(r.HumTrend[c], humTrend[c]) << c;
    }
    EXPECT_EQ(r.BatteryText, "+------+");
    EXPECT_EQ(r.Altitude, -300);

    EXPECT_EQ(r.PressureStampMonth, 3);
    EXPECT_EQ(r.PressureStampWeekday, 1);
    EXPECT_EQ(sink.pressureStamp, "5.3. 14:05");
    EXPECT_DOUBLE_EQ(r.PressureHistory24h[0], 1012.0);
    EXPECT_DOUBLE_EQ(r.PressureHistory24h[10], 1000.0);
    EXPECT_DOUBLE_EQ(r.PressureHistory24h[11], 1009.0);
    EXPECT_DOUBLE_EQ(r.PressureHistory24h[12], 1000.0);
    EXPECT_DOUBLE_EQ(r.PressureHistory24h[24], 0.0);

    EXPECT_EQ(r.RainAlarmOn, 1);
    EXPECT_EQ(r.WindAlarmOn, 1);
    EXPECT_EQ(r.GustAlarmOn, 0);
    EXPECT_EQ(r.RainAlarm, 1234);
    // Speed limits drop the last digit: 0x40, 0x05 reads as 054.
    EXPECT_EQ(r.WindAlarm, 54);
    EXPECT_EQ(r.GustAlarm, 0);  // high byte 0x20: invalid
    EXPECT_NEAR(r.WindMax, 12.3, 1e-9);
    EXPECT_NEAR(r.GustMax, 35.6, 1e-9);
    EXPECT_EQ(r.RainYesterday, 16);
    // 0xFF, 0xFF marks a missing count, and the negative marker is passed on as it is.
    EXPECT_EQ(r.RainLastWeek, -0.1);
    EXPECT_EQ(r.RainLastMonth, 256);

    EXPECT_EQ(r.LastRecordYear, 2007);
    EXPECT_EQ(r.MemorySize, 0);  // the memory probe sets it, not the header decoding
    EXPECT_EQ(r.RecordIntervalCode, 5);
    EXPECT_EQ(r.NextRecordIndex, 0x0D71);
    EXPECT_EQ(r.CurrentRecordIndex, 0x0D70);
    // The highest selectable record is the ring size minus one, 3442 - 1, and does not depend on
    // the pointer.
    EXPECT_EQ(sink.upDownMaximum, 3441);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"home", "second"}));
}

TEST_F(DecodeHeader, LocationDecodersSeeBothBlocksOfThisHeader) {
    // The home decoder may write the location file with both locations: the second block must
    // not be the one of the header decoded before.
    StationBuffer b = GoldenHeader();
    RecordingSink sink;
    StaticEEpromRange r;
    // If the home decoder ran before the second block was decoded, this 7 would turn up in the
    // list below.
    r.HomeCityCode = r.SecondCityCode = 7;  // left from an earlier header
    sink.range = &r;
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    // Both decoders see the new home code and the new second code.
    EXPECT_EQ(sink.cityCodesSeen, (std::vector<int32_t>{0x2C, 0x84, 0x2C, 0x84}));
}

TEST_F(DecodeHeader, EnglishHemisphereTexts) {
    GermanTexts = false;
    texts.msgNorthLatitude = "northern latitude";
    texts.msgSouthLatitude = "southern latitude";
    texts.msgEasternLongitude = "eastern longitude";
    texts.msgWesternLongitude = "western longitude";
    StationBuffer b = GoldenHeader();
    // Clearing the flags turns home to north and west. With the second block at south and east,
    // all four texts are used.
    b.at(0x0A) = 0x00;
    RecordingSink sink;
    StaticEEpromRange r;
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    EXPECT_EQ(r.HomeLatitudeText, "northern latitude");
    EXPECT_EQ(r.HomeLongitudeText, "western longitude");
    EXPECT_EQ(r.SecondLatitudeText, "southern latitude");
    EXPECT_EQ(r.SecondLongitudeText, "eastern longitude");
}

// Day and month can each be in range and still form no date. The today text needs both the ranges
// and the calendar.
TEST_F(DecodeHeader, TodayTextNeedsAnExistingDate) {
    StationBuffer b = GoldenHeader();
    RecordingSink sink;
    StaticEEpromRange r;
    // Swapped nibbles: 0x13 is day 31 and 0x40 below is month 4.
    b.put(0x02, {0x13});  // day 31
    b.put(0x05, {0x40});  // April
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    EXPECT_EQ(sink.today, "unchanged");
    b.put(0x05, {0x30});  // 31 March 2007, a Saturday
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    EXPECT_EQ(sink.today, "Samstag, 31.3.2007");
    // Reset, because the Saturday text from the call before would hide whether a new one was set.
    sink.today = "unchanged";
    b.at(0x00) = 0x06;  // clock byte 0 out of range: the clock is invalid
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    EXPECT_EQ(sink.today, "unchanged");
    EXPECT_EQ(r.LastRecordYear, 2007);  // decoded whatever the clock says
}

TEST_F(DecodeHeader, UvHistoryOnlyWithoutIdentityAndAppendedEachTime) {
    StationBuffer b = GoldenHeader();
    // Oldest first: 7 days ago 1.2 (plain 0x4D/0x4E), 6 days ago 3.4 (shifted 0x4E/0x4F), ...,
    // today 0.9 (shifted 0x57/0x58); 4 days ago holds a bad digit.
    b.put(0x4D, {0x12, 0x40, 0x03, 0x56, 0xF0, 0xAA, 0x09, 0x10, 0x00, 0x01, 0x90, 0x00});
    RecordingSink sink;
    StaticEEpromRange r;
    // A bad digit must leave this entry as it is. The UV getter itself writes 0.0 on failure, so
    // its output may not go straight into the history.
    r.UvHistory[4] = 4.4;
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    // With true as the fourth argument the UV bytes are skipped: no lines are written, and the
    // history keeps its start values.
    EXPECT_TRUE(sink.uvLines.empty());
    EXPECT_EQ(r.UvHistory[7], 0.0);

    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, false, texts, r, sink);
    // Index 0 is today and 7 the oldest day, the reverse of the order in memory. Plain and shifted
    // pairs alternate; entry 4 is the preset 4.4.
    const double expected[8] = {0.9, 0.1, 0.1, 0.9, 4.4, 5.6, 3.4, 1.2};
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(r.UvHistory[k], expected[k], 1e-9) << k;
    // The day with the bad digit has a line too. ASSERT protects the indexing below.
    ASSERT_EQ(sink.uvLines.size(), 8u);
    EXPECT_EQ(sink.uvLines[0], "UV-Status Heute: 0,9");
    EXPECT_EQ(sink.uvLines[1], "UV-Status -1: 0,1");
    EXPECT_EQ(sink.uvLines[7], "UV-Status -7: 1,2");
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, false, texts, r, sink);
    // A second decoding adds eight more lines and does not clear the first ones, so a display that
    // should not grow has to be emptied by the caller.
    EXPECT_EQ(sink.uvLines.size(), 16u);
}

// The five bytes become two-digit hex texts, and the class is both returned and stored. The
// decoding writes one log line and shows no message box.
TEST_F(DecodeHeader, VersionInfoTextsAndClass) {
    StationBuffer b = GoldenHeader();
    RecordingSink sink;
    StaticEEpromRange r;
    EXPECT_EQ(ValidateVersionInfo0x98_0x9C(b.data(), r, sink), 1);
    EXPECT_EQ(r.VersionClass, 1);
    const char* hex[5] = {"12", "21", "33", "41", "52"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(r.VersionText[k], hex[k]);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"ValidateVersionInfo0x98_0x9C"}));
    EXPECT_TRUE(messages.empty());
}

// Works on the decoded fields and not on the buffer, so the header has to be decoded first.
TEST_F(DecodeHeader, HomeLocationTakenFromTheDecodedHeader) {
    StationBuffer b = GoldenHeader();
    b.put(0x06, {0x33, 0x15, 0x15, 0x21, 0xC0, 0x1D});  // 33°51' S, 151°12' E
    RecordingSink sink;
    StaticEEpromRange r;
    ValidateStaticValues0x00_0xFF(b.data(), 2, 3442, true, texts, r, sink);
    CityStructure home;
    // The station supplies only a position here; a name already present must survive.
    home.CityName = "kept";
    TakeHomeLocationFromStation(r, home);
    EXPECT_EQ(home.LatitudeDegrees, 33);
    EXPECT_EQ(home.LatitudeMinutes, 51);
    // Index 1 is south, and for the longitude below it is east, matching the flags of the decoded
    // header.
    EXPECT_EQ(home.LatitudeNSIdx, 1);
    // The hundreds are added in: 100 + 51.
    EXPECT_EQ(home.LongitudeDegrees, 151);
    EXPECT_EQ(home.LongitudeMinutes, 12);
    EXPECT_EQ(home.LongitudeWEIdx, 1);
    EXPECT_EQ(home.CityName, "kept");
}

}  // namespace
