// Decoding of ring records and of the instant block into DynamicDataSet, with the year search.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "decode_test_buffer.h"
#include "main/station/DynamicDataSet.h"
#include "main/station/StationCalendar.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"

namespace {

constexpr int kRing = 3442;

struct YearCase {
    int lastYear, month, day, weekday, expected;
    const char* why;
};

TEST(DecodeRecordYear, WeekdaySearch) {
    const YearCase cases[] = {
        {2007, 3, 5, 1, 2007, "5 March 2007 is a Monday"},
        {2007, 3, 5, 7, 2006, "a Sunday: one year back"},
        {2008, 12, 31, 1, 2007, "31 December of the year before New Year"},
        {2008, 1, 1, 2, 2008, "1 January of the newest year"},
        {2006, 1, 1, 6, 0, "stepping back reaches 1 January 2005: the initialisation date"},
        {2005, 1, 1, 6, 2005, "1 January 2005 found at the newest year itself is valid"},
        {2006, 1, 2, 7, 2005, "2 January 2005, a Sunday, is an ordinary date"},
        {2005, 6, 1, 1, 0, "no year from 2005 on: before 2005 is invalid"},
        {2007, 2, 30, 5, 0, "30 February exists in no year"},
        {2007, 4, 31, 2, 0, "31 April exists in no year"},
        {2009, 2, 29, 5, 2008, "29 February 2008 was a Friday"},
        {2008, 2, 29, 5, 2008, "29 February of the newest year"},
        {2013, 2, 29, 3, 2012, "29 February 2012 was a Wednesday"},
        {2030, 2, 29, 7, 0, "29 February on a Sunday: 2004 is the nearest, before 2005"},
        {2165, 3, 5, 1, 0, "a newest year that the station cannot hold (erased byte)"},
        {2004, 3, 5, 5, 0, "a newest year before the station existed"},
        {2007, 3, 5, 0, 0, "weekday 0 does not exist"},
    };
    for (const YearCase& c : cases) {
        EXPECT_EQ(FindRecordYear(c.lastYear, c.month, c.day, c.weekday), c.expected) << c.why;
    }
}

TEST(DecodeRecordYear, EverySearchEndsWithTheNearestMatchingYear) {
    for (int last = 2005; last <= 2099; ++last) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                for (int weekday = 1; weekday <= 7; ++weekday) {
                    const int year = FindRecordYear(last, month, day, weekday);
                    const bool leapDay = month == 2 && day == 29;
                    if (year == 0) {
                        // Only dates that do not exist, leap days, the initialisation date and
                        // searches that would go before 2005 find nothing.
                        if (!leapDay && IsoWeekdayOf(2005, month, day) != 0 && last >= 2017 &&
                            !(month == 1 && day == 1))
                            ADD_FAILURE() << last << "-" << month << "-" << day << " w" << weekday;
                        continue;
                    }
                    ASSERT_EQ(IsoWeekdayOf(year, month, day), weekday);
                    ASSERT_LE(year, last);
                    ASSERT_GE(year, 2005);
                    ASSERT_LE(last - year, leapDay ? 28 : 11);
                    for (int y = year + 1; y <= last; ++y)
                        ASSERT_NE(IsoWeekdayOf(y, month, day), weekday) << "a nearer year matches";
                }
            }
        }
    }
}

// One ring record with a value in every field.
void PutGoldenRecord(StationBuffer& b, int slot) {
    b.put(RecordAddress(slot), {
                                   0x13, 0x05, 0x14, 0x05,  // Monday, 5 March, 14:05
                                   0x15, 0x82, 0x45,        // ch0 21.5 degC, 45 %
                                   0x52, 0x00, 0x80,        // ch1 -5.2, 80
                                   0x5B, 0x80, 0x50,        // ch2 sensor code -2, 50
                                   0x00, 0x81, 0x77, 0x99,  // ch3 10.0, (+15 unused), 99
                                   0xAA, 0xAA, 0xAA,        // ch4 bad digits, humidity 100
                                   0x50, 0x80, 0x3A,        // ch5 5.0, humidity left as it was
                                   0x34, 0x00,              // UV 3.4
                                   0x40, 0x3F,              // 1012.0 hPa
                                   0x0F,                    // forecast 15 -> 7
                                   0x34, 0xC0,              // wind chill +3.4
                                   0x56, 0x03,              // gust 35.6
                                   0x23, 0x01,              // speed 12.3
                                   0xA5,                    // "Restart", sector 5
                                   0x10, 0x01,              // rain 272
                                   0x77,
                               });
}

// A record whose every channel is valid: 20.0 degC and 50 % everywhere.
void PutPlainRecord(StationBuffer& b, int slot) {
    const int r = RecordAddress(slot);
    b.put(r, {0x13, 0x05, 0x10, 0x00});
    const int channel[6][3] = {{4, 5, 6},    {7, 8, 9},    {10, 11, 12},
                               {13, 14, 16}, {17, 18, 19}, {20, 21, 22}};
    for (const auto& c : channel) {
        b.at(r + c[0]) = 0x00;
        b.at(r + c[1]) = 0x82;
        b.at(r + c[2]) = 0x50;
    }
}

StaticEEpromRange Header2007(int altitude = 300) {
    StaticEEpromRange h;
    h.LastRecordYear = 2007;
    h.Altitude = altitude;
    return h;
}

TEST(DecodeRecord, GoldenRecordGivesKnownValues) {
    StationBuffer b;
    PutPlainRecord(b, 4);
    PutGoldenRecord(b, 5);
    const StaticEEpromRange h = Header2007();
    DynamicDataSet d;
    ASSERT_TRUE(DecodeDynamicRecord(b.data(), 4, kRing, h, false, d));
    ASSERT_TRUE(DecodeDynamicRecord(b.data(), 5, kRing, h, false, d));

    EXPECT_EQ(d.Valid, 1);
    EXPECT_EQ(d.Year, 2007);
    EXPECT_EQ(d.Month, 3);
    EXPECT_EQ(d.Day, 5);
    EXPECT_EQ(d.Hour, 14);
    EXPECT_EQ(d.Minute, 5);
    EXPECT_EQ(d.Weekday, 1);

    const int32_t status[6] = {0, 0, -2, 0, -1, 0};
    const double temp[6] = {21.5, -5.2, 0.0, 10.0, 0.0, 5.0};
    const uint8_t humValid[6] = {1, 1, 1, 1, 0, 0};
    const double hum[6] = {45, 80, 50, 99, 100, 50 /* kept from the record before */};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(d.TempStatus[c], status[c]) << c;
        EXPECT_NEAR(d.Temp[c], temp[c], 1e-9) << c;
        EXPECT_EQ(d.HumValid[c], humValid[c]) << c;
        EXPECT_EQ(d.Hum[c], hum[c]) << c;
    }
    for (int c : {0, 1, 3}) {
        double dew = 0;
        ASSERT_TRUE(TConvertUnits::CalcDewPoint(dew, hum[c], temp[c]));
        EXPECT_EQ(d.DewValid[c], 1) << c;
        EXPECT_DOUBLE_EQ(d.Dew[c], dew) << c;
    }
    EXPECT_NEAR(d.Dew[0], 9.1, 0.2);  // 45 % at 21.5 degC
    // No temperature, or only the humidity of the record before: no dew point, and none left
    // over from that record either.
    for (int c : {2, 4, 5}) {
        EXPECT_EQ(d.DewValid[c], 0) << c;
        EXPECT_EQ(d.Dew[c], 0.0) << c;
    }

    EXPECT_EQ(d.UvValid, 1);
    EXPECT_NEAR(d.Uv, 3.4, 1e-9);
    EXPECT_EQ(d.PressureValid, 1);
    EXPECT_DOUBLE_EQ(d.Pressure, 1012.0);
    EXPECT_DOUBLE_EQ(d.LocalPressure, TConvertUnits::SeaLevelToLocalPressure(300, 1012.0));
    EXPECT_NEAR(d.LocalPressure, 1012.0 - 35.5, 1.0);
    EXPECT_EQ(d.Forecast, 7);
    EXPECT_EQ(d.WindChillStatus, 0);
    EXPECT_NEAR(d.WindChill, 3.4, 1e-9);
    EXPECT_DOUBLE_EQ(d.WindChillTemp, TConvertUnits::TemperatureFromWindChill(12.3, 3.4));
    EXPECT_GT(d.WindChillTemp, d.WindChill);
    EXPECT_EQ(d.GustValid, 1);
    EXPECT_NEAR(d.Gust, 35.6, 1e-9);
    EXPECT_EQ(d.SpeedValid, 1);
    EXPECT_NEAR(d.Speed, 12.3, 1e-9);
    EXPECT_EQ(d.StatusText, "Restart");
    EXPECT_EQ(d.Direction, 5);
    EXPECT_EQ(d.Rain, 272.0);
}

TEST(DecodeRecord, UvKeptWhileTheIdentityFlagIsSet) {
    StationBuffer b;
    PutGoldenRecord(b, 0);
    DynamicDataSet d;
    d.UvValid = 0;
    d.Uv = 8.8;
    DecodeDynamicRecord(b.data(), 0, kRing, Header2007(), true, d);
    EXPECT_EQ(d.UvValid, 0);
    EXPECT_EQ(d.Uv, 8.8);
}

TEST(DecodeRecord, InvalidDatesAndYears) {
    StationBuffer b;
    PutGoldenRecord(b, 0);
    DynamicDataSet d;
    const StaticEEpromRange h = Header2007();
    b.at(RecordAddress(0) + 2) = 0x24;  // hour 24
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), 0, kRing, h, false, d));
    EXPECT_EQ(d.Valid, 0);
    EXPECT_EQ(d.Temp[0], 21.5);  // the values are decoded all the same
    b.at(RecordAddress(0) + 2) = 0x14;
    b.at(RecordAddress(0) + 0) = 0x02;  // weekday 0
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), 0, kRing, h, false, d));
    b.put(RecordAddress(0), {0x61, 0x01});  // Saturday 1 January; LastRecordYear 2006
    StaticEEpromRange h2006 = h;
    h2006.LastRecordYear = 2006;
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), 0, kRing, h2006, false, d));
    // An erased slot (0xFF) is no record.
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), 7, kRing, h, false, d));
    EXPECT_EQ(d.Rain, -0.1);
    EXPECT_EQ(d.PressureValid, 0);
}

TEST(DecodeRecord, RainCounterWithoutValue) {
    StationBuffer b;
    PutGoldenRecord(b, 0);
    b.put(RecordAddress(0) + 35, {0xFF, 0xFF});
    DynamicDataSet d;
    DecodeDynamicRecord(b.data(), 0, kRing, Header2007(), false, d);
    EXPECT_EQ(d.Rain, -0.1);
}

TEST(DecodeRecord, IndexOutsideTheRingReadsNothing) {
    StationBuffer b;
    PutGoldenRecord(b, kRing - 1);  // the last slot lies at the end of the image
    DynamicDataSet d;
    const StaticEEpromRange h = Header2007();
    EXPECT_TRUE(DecodeDynamicRecord(b.data(), kRing - 1, kRing, h, false, d));
    for (int index : {kRing, -1, 65534, 1 << 20}) {
        d.Valid = 1;
        EXPECT_FALSE(DecodeDynamicRecord(b.data(), index, kRing, h, false, d)) << index;
        EXPECT_EQ(d.Valid, 0);
    }
    // A ring count beyond the image does not make a slot outside the buffer readable, and an
    // index whose address would not fit an int is refused before any address is formed.
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), 3500, 5000, h, false, d));
    EXPECT_FALSE(DecodeDynamicRecord(b.data(), std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::max(), h, false, d));
}

class RecordingLog : public StationDecodeSink {
  public:
    void LogMessage(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Instant block with a value in every field (the instant layout, no gap in channel 3).
void PutInstant(StationBuffer& b) {
    b.putInstant(0, {0x13, 0x05, 0x23, 0x59});
    b.putInstant(4, {0x15, 0x82, 0x45, 0x52, 0x00, 0x80, 0xA4, 0x82, 0x50, 0x00, 0x81, 0x99, 0x5B,
                     0x80, 0x20, 0x50, 0x80, 0x3A});
    b.putInstant(
        22, {0x34, 0x00, 0x40, 0x3F, 0x03, 0x34, 0x40, 0x56, 0x03, 0x23, 0x01, 0xE7, 0xFF, 0xFF});
}

TEST(DecodeInstant, GoldenInstantBlock) {
    StationBuffer b;
    PutInstant(b);
    RecordingLog log;
    DynamicDataSet d;
    d.Hum[5] = 61;
    EXPECT_TRUE(ValidateInstantValues(b.data(), Header2007(0), false, d, log));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ValidateInstantValues"}));
    EXPECT_EQ(d.Year, 2007);
    EXPECT_EQ(d.Month, 3);
    EXPECT_EQ(d.Day, 5);
    EXPECT_EQ(d.MinuteOfDay, 1439);
    const int32_t status[6] = {0, 0, 0, 0, -2, 0};
    const double temp[6] = {21.5, -5.2, 30.4 /* tens digit 10: the instant test passes it */,
                            10.0, 0.0,  5.0};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(d.TempStatus[c], status[c]) << c;
        EXPECT_NEAR(d.Temp[c], temp[c], 1e-9) << c;
    }
    EXPECT_EQ(d.Hum[3], 99);
    EXPECT_EQ(d.HumValid[5], 0);
    EXPECT_EQ(d.Hum[5], 61);
    EXPECT_EQ(d.DewValid[4], 0);
    EXPECT_EQ(d.DewValid[5], 0);
    EXPECT_EQ(d.DewValid[0], 1);
    EXPECT_NEAR(d.Uv, 3.4, 1e-9);
    EXPECT_DOUBLE_EQ(d.Pressure, 1012.0);
    EXPECT_DOUBLE_EQ(d.LocalPressure, 1012.0);  // altitude 0
    EXPECT_EQ(d.Forecast, 3);
    EXPECT_EQ(d.WindChillStatus, 0);
    EXPECT_NEAR(d.WindChill, -3.4, 1e-9);
    EXPECT_NEAR(d.Gust, 35.6, 1e-9);
    EXPECT_NEAR(d.Speed, 12.3, 1e-9);
    EXPECT_EQ(d.StatusText, "Miss link");
    EXPECT_EQ(d.Direction, 7);
    EXPECT_EQ(d.Rain, 65535.0);  // the instant counter is taken as it is
}

TEST(DecodeInstant, MinuteOfDayAlsoWithAnInvalidDate) {
    StationBuffer b;
    PutInstant(b);
    b.putInstant(0, {0x0D});  // month 13, weekday 0
    RecordingLog log;
    DynamicDataSet d;
    d.Year = 1999;
    EXPECT_FALSE(ValidateInstantValues(b.data(), Header2007(), true, d, log));
    EXPECT_EQ(d.Valid, 0);
    EXPECT_EQ(d.Year, 1999);
    EXPECT_EQ(d.MinuteOfDay, 1439);
    EXPECT_EQ(d.UvValid, 0);  // identity set: UV not decoded
}

// The instant block carries no year: it takes the one that puts it nearest the newest record,
// so a reading just after New Year or a leap day is not dated a year back.
TEST(DecodeInstant, YearNearestTheNewestRecord) {
    struct Case {
        int newestYear, newestMonth, newestDay, newestHour, newestMinute;
        int month, day, hour, minute;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {2026, 12, 31, 23, 55, 1, 1, 0, 3, 2027, "just after New Year: the next year"},
        {2026, 12, 31, 23, 55, 12, 31, 23, 58, 2026, "before midnight: the record's year"},
        {2026, 12, 31, 23, 55, 12, 31, 23, 54, 2026, "a clock a minute behind stays in the year"},
        {2027, 1, 1, 0, 0, 1, 1, 0, 2, 2027, "the first record of the year is read already"},
        {2027, 1, 1, 0, 5, 12, 31, 23, 59, 2026, "an old reading before the New Year's record"},
        {2028, 2, 28, 23, 55, 2, 29, 0, 1, 2028, "the leap day of a leap year"},
        {2028, 2, 29, 23, 55, 3, 1, 0, 1, 2028, "the day after the leap day"},
        {2027, 2, 28, 23, 55, 3, 1, 0, 1, 2027, "1 March after a year without a leap day"},
        {2027, 12, 31, 23, 55, 2, 29, 0, 1, 2028, "29 February exists only in the next year"},
    };
    for (const Case& c : cases) {
        TDateTime newest = 0;
        ASSERT_TRUE(TryEncodeDate(c.newestYear, c.newestMonth, c.newestDay, newest)) << c.why;
        newest += EncodeTime(c.newestHour, c.newestMinute, 0, 0);
        EXPECT_EQ(InstantBlockYear(c.month, c.day, c.hour, c.minute, newest, 1999), c.expected)
            << c.why;
    }
    // 29 February in none of the years around the newest record, or no newest record at all:
    // the header's year.
    TDateTime newest = 0;
    ASSERT_TRUE(TryEncodeDate(2026, 6, 1, newest));
    EXPECT_EQ(InstantBlockYear(2, 29, 0, 1, newest, 2026), 2026);
    EXPECT_EQ(InstantBlockYear(1, 1, 0, 3, 0, 2026), 2026);

    // Through the decoder: 1 January 00:03 after a header of 2026 and a newest record of
    // 31 December 23:55.
    StationBuffer b;
    PutInstant(b);
    b.putInstant(0, {0x51, 0x01, 0x00, 0x03});  // a Friday in January; the 1st; 00:03
    RecordingLog log;
    DynamicDataSet d;
    StaticEEpromRange header = Header2007();
    header.LastRecordYear = 2026;
    ASSERT_TRUE(TryEncodeDate(2026, 12, 31, newest));
    ASSERT_TRUE(ValidateInstantValues(b.data(), header, true, d, log, newest + EncodeTime(23, 55, 0, 0)));
    EXPECT_EQ(d.Year, 2027);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
    ASSERT_TRUE(ValidateInstantValues(b.data(), header, true, d, log));
    EXPECT_EQ(d.Year, 2026);  // no newest record known: the header's year
}

}  // namespace
