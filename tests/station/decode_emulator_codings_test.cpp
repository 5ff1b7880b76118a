// The station emulator's encoders against the program's getters, coding by coding, for every
// valid value (and the no-data patterns the station writes). The two sides were written apart and
// share no code; this test compiles the emulator's coding sources next to the program's decoders
// so that each value the station can store is read back exactly as it was meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "decode_test_buffer.h"
#include "main/station/CityTable.h"
#include "support/DecimalText.h"
#include "main/station/DynamicDataSet.h"
#include "main/station/StaticEEpromRange.h"
#include "main/station/StationCompatibility.h"
#include "main/station/Unitconvertunits.h"
#include "main/station/Unitdecode.h"
#include "platform/MessageBox.h"

// The emulator's own sources (namespace emu), built into this test only.
#include "emulator/CivilTime.cpp"
#include "emulator/FieldCodings.cpp"
#include "emulator/StationGeometry.cpp"
#include "emulator/StationHeader.cpp"
#include "emulator/StationRecord.cpp"
#include "emulator/SyntheticWeather.cpp"

namespace {

constexpr int kA = 0x40;        // an EEPROM address for a two-byte field
constexpr int kInstantLow = 4;  // an instant offset for a two-byte field
// Number of record slots in the ring the decoders are told about; slots run from 0 to 3441.
constexpr int kRing = 3442;

// Places a two-byte field at kA (EEPROM) and at kInstantLow (instant block).
void PutPair(StationBuffer& b, emu::BytePair p) {
    // The same pair goes to both places, so one encoded value can be read by the EEPROM getter and
    // by its instant counterpart. The low byte takes the lower address.
    b.put(kA, {p.low, p.high});
    b.putInstant(kInstantLow, {p.low, p.high});
}

// Walks every tenth of a degree from -99.9 to 99.9 through both encoders. These getters return 0
// for a good value and a negative status otherwise, unlike the humidity, pressure, wind and rain
// getters, which return 1 for valid.
TEST(DecodeEmulatorCodings, TemperatureAndWindChill) {
    StationBuffer b(0x00, kEEpromOffset + 0x100);
    for (int tenths = -999; tenths <= 999; ++tenths) {
        PutPair(b, emu::EncodeTemperature(tenths));
        // A start value outside the tested range shows up a getter that reports success without
        // writing its result.
        double value = 1e6;
        ASSERT_EQ(DecodeTemp(b.data(), value, kA, kA + 1), 0) << tenths;
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
        value = 1e6;
        ASSERT_EQ(DecodeInstantTemp(b.data(), value, kInstantLow, kInstantLow + 1), 0) << tenths;
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
        // A temperature is no wind chill: its bit 6 is clear.
        ASSERT_EQ(DecodeWindChill(b.data(), value, kA, kA + 1), -1) << tenths;

        PutPair(b, emu::EncodeWindChill(tenths));
        // Set again because the rejected wind chill read above was handed the same variable and
        // may have changed it.
        value = 1e6;
        ASSERT_EQ(DecodeWindChill(b.data(), value, kA, kA + 1), 0) << tenths;
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
        value = 1e6;
        ASSERT_EQ(DecodeInstantWindChill(b.data(), value, kInstantLow, kInstantLow + 1), 0);
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
    }
    // The getter must hand back the very status that was encoded, not just some failure, and must
    // replace the old value with 0.0.
    for (int status : {-1, -2, -3}) {
        PutPair(b, emu::EncodeTemperatureFault(status));
        double value = 1e6;
        EXPECT_EQ(DecodeTemp(b.data(), value, kA, kA + 1), status);
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(DecodeInstantTemp(b.data(), value, kInstantLow, kInstantLow + 1), status);
    }
    // The no-data pattern gives the same -1 as a plain temperature does, so a caller cannot tell
    // the two cases apart by the status.
    PutPair(b, emu::WindChillNoData());
    double chill = 1e6;
    EXPECT_EQ(DecodeWindChill(b.data(), chill, kA, kA + 1), -1);
    EXPECT_EQ(chill, 0.0);
}

// Runs the whole stored range of each coding, then its no-data pattern. The pressure and rain
// loops cover all 65536 inputs, because their special cases lie at single byte patterns or at
// range limits.
TEST(DecodeEmulatorCodings, HumidityPressureSpeedUvAndRain) {
    StationBuffer b(0x00, kEEpromOffset + 0x100);
    for (int percent = 0; percent <= 99; ++percent) {
        b.at(kA) = emu::EncodeHumidity(percent);
        double value = -1;
        ASSERT_EQ(DecodeHumidity(b.data(), value, kA), 1) << percent;
        ASSERT_EQ(value, percent);
    }
    b.at(kA) = emu::kHumidityNoData;
    // Starts from a plausible humidity; only the returned 0 is checked for the no-data byte, not
    // what becomes of the value.
    double humidity = 55;
    EXPECT_EQ(DecodeHumidity(b.data(), humidity, kA), 0);

    // Every pressure the station can store: the encoder never produces a 0xFF byte, so each is
    // read as a number, valid within the getter's range.
    for (int sixteenths = 0; sixteenths <= 0xFFFF; ++sixteenths) {
        // The expected value comes from what the station can really store, not from the raw loop
        // counter, since some inputs have no pattern of their own.
        const int stored = emu::StorablePressure(sixteenths);
        PutPair(b, emu::EncodePressure(sixteenths));
        double value = -1;
        const double hpa = stored / 16.0;
        // Both limits count as valid. In sixteenths they are 225 * 16 = 3600 and 1175 * 16 =
        // 18800, so a stored 3599 is out of range and 3600 is in.
        const uint8_t expectValid = hpa >= 225.0 && hpa <= 1175.0;
        ASSERT_EQ(DecodePressure(b.data(), value, kA, kA + 1), expectValid) << sixteenths;
        // The number is decoded even when it is out of range; only the return value tells the
        // caller not to use it.
        ASSERT_DOUBLE_EQ(value, hpa) << sixteenths;
        ASSERT_EQ(DecodeInstantPressure(b.data(), value, kInstantLow, kInstantLow + 1),
                  expectValid);
    }
    // Unlike an out-of-range pressure, which keeps its number, the no-data pattern yields 0.0.
    PutPair(b, emu::kPressureNoData);
    double pressure = -1;
    EXPECT_EQ(DecodePressure(b.data(), pressure, kA, kA + 1), 0);
    EXPECT_EQ(pressure, 0.0);

    // Speeds are in tenths, so the loop covers 0.0 to 199.9.
    for (int tenths = 0; tenths <= 1999; ++tenths) {
        PutPair(b, emu::EncodeWindSpeed(tenths));
        double value = -1;
        ASSERT_EQ(DecodeWindSpeed(b.data(), value, kA, kA + 1), 1) << tenths;
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
        ASSERT_EQ(DecodeInstantWindSpeed(b.data(), value, kInstantLow, kInstantLow + 1), 1);
        ASSERT_NEAR(value, tenths / 10.0, 1e-9) << tenths;
    }
    PutPair(b, emu::kWindSpeedNoData);
    double speed = -1;
    EXPECT_EQ(DecodeWindSpeed(b.data(), speed, kA, kA + 1), 0);
    EXPECT_EQ(speed, 0.0);

    // For UV only the no-data pattern is tested, with both getters; both must return 0.
    PutPair(b, emu::kUvNoData);
    double uv = -1;
    EXPECT_EQ(DecodeUvValue(b.data(), uv, kA, kA + 1), 0);
    EXPECT_EQ(DecodeInstantUvIndex(b.data(), uv, kInstantLow, kInstantLow + 1), 0);

    for (int count = 0; count <= 0xFFFF; ++count) {
        PutPair(b, emu::EncodeRain(count));
        double value = -1;
        // One count is reserved as the no-data pattern. The record getter turns it into -0.1 with
        // a return of 0, while the instant getter has no validity result and returns the count
        // itself, so its caller has to know the pattern.
        const bool none = count == emu::kRainNoData;
        ASSERT_EQ(DecodeRainCount(b.data(), value, kA, kA + 1), none ? 0 : 1) << count;
        ASSERT_EQ(value, none ? -0.1 : count) << count;
        ASSERT_EQ(DecodeInstantRainCount(b.data(), kInstantLow, kInstantLow + 1), count);
    }
}

// Fields that fit one byte, or two for the alarms, each tried over its full range. Where two
// fields share a byte, all combinations are run, so a bit leaking from one into the other is
// caught.
TEST(DecodeEmulatorCodings, SingleByteFields) {
    StationBuffer b(0x00, kEEpromOffset + 0x100);
    // The index is the status code: 0 is a measurement, 10 a restart, 13 cleared memory and 14 a
    // missed link. The other twelve codes must read as unknown.
    const char* texts[16] = {"Measurement", "Unknown",      "Unknown",   "Unknown",
                             "Unknown",     "Unknown",      "Unknown",   "Unknown",
                             "Unknown",     "Unknown",      "Restart",   "Unknown",
                             "Unknown",     "Clear memory", "Miss link", "Unknown"};
    for (int status = 0; status <= 15; ++status)
        for (int sector = 0; sector <= 15; ++sector) {
            // Status and wind sector share this byte, which makes 16 * 16 = 256 combinations,
            // every value the byte can have.
            b.at(kA) = emu::EncodeStatusDirection(status, sector);
            ASSERT_EQ(RecordStatusText(b.data(), kA), texts[status]) << status;
            ASSERT_EQ(DecodeDirection(b.data(), kA), sector);
        }
    for (int month = 1; month <= 12; ++month)
        for (int weekday = 1; weekday <= 7; ++weekday) {
            // Month and weekday share a byte too. Weekdays count from 1 to 7, so 0 is not a valid
            // weekday here.
            b.at(kA) = emu::EncodeMonthWeekday(month, weekday);
            uint16_t m = 0;
            int32_t w = 0;
            ASSERT_EQ(DecodeMonth(b.data(), m, kA), 1);
            ASSERT_EQ(DecodeWeekday(b.data(), w, kA), 1);
            ASSERT_EQ(m, month);
            ASSERT_EQ(w, weekday);
        }
    // The three getters have the same signature and differ only in range, so one loop serves them
    // all. Days start at 1, hours and minutes at 0.
    const struct {
        uint8_t (*get)(const uint8_t*, uint16_t&, int);
        int lowest, highest;
    } plain[] = {{DecodeDay, 1, 31}, {DecodeHour, 0, 23}, {DecodeMinute, 0, 59}};
    for (const auto& field : plain)
        for (int v = field.lowest; v <= field.highest; ++v) {
            b.at(kA) = emu::PlainBcd(v);
            uint16_t decoded = 0;
            ASSERT_EQ(field.get(b.data(), decoded, kA), 1) << v;
            ASSERT_EQ(decoded, v);
        }
    for (int year = 2000; year <= 2099; ++year) {
        b.at(0xFB) = emu::EncodeYear(year);
        // This getter returns the year itself with the century included, not a validity flag.
        ASSERT_EQ(DecodeLastRecordYear(b.data(), 0xFB), year);
    }
    // The alarm getters return 0 for success, as the temperature getters do, and write a signed
    // integer. The start value -1 lies outside the range, so an unwritten result fails.
    for (int value = 0; value <= 1999; ++value) {
        const emu::BytePair p = emu::EncodeRainAlarm(value);
        b.put(0xA1, {p.low, p.high});
        int32_t decoded = -1;
        ASSERT_EQ(DecodeRainAlarm(b.data(), decoded, 0xA1, 0xA2), 0) << value;
        ASSERT_EQ(decoded, value);
    }
    for (int mph = 0; mph <= 199; ++mph) {
        const emu::BytePair p = emu::EncodeSpeedAlarm(mph);
        b.put(0xA4, {p.low, p.high});
        int32_t decoded = -1;
        ASSERT_EQ(DecodeSpeedAlarm(b.data(), decoded, 0xA4, 0xA5), 0) << mph;
        ASSERT_EQ(decoded, mph);
    }
}

TEST(DecodeEmulatorCodings, StationClockOverTheWholeCentury) {
    StationBuffer b(0x00, kEEpromOffset + 0x100);
    // The first and last second of the century the clock can show, both inclusive.
    const int64_t first = emu::ToSeconds({2000, 1, 1, 0, 0, 0});
    const int64_t last = emu::ToSeconds({2099, 12, 31, 23, 59, 59});
    // About every 37 hours and a few seconds, so that every day, hour, minute and second occurs.
    for (int64_t t = first; t <= last; t += 37 * 3600 + 61) {
        // The writer takes the start of the EEPROM and not the start of the buffer; the getters
        // take the buffer and add the offset themselves. Mixing the two up would move every clock
        // byte.
        emu::WriteClock(b.data() + kEEpromOffset, t);
        const emu::CivilDate d = emu::FromSeconds(t);
        uint16_t v = 0;
        int32_t year = 0;
        // Byte 0 holds the minute and byte 1 the second. The second sample, 2000-01-02 13:01:01,
        // has equal values there, but most later ones differ and would show a swap.
        ASSERT_EQ(DecodeClockByte0(b.data(), v, 0x00), 1);
        ASSERT_EQ(v, d.minute);
        ASSERT_EQ(DecodeClockByte1(b.data(), v, 0x01), 1);
        ASSERT_EQ(v, d.second);
        ASSERT_EQ(DecodeClockDay(b.data(), v, 0x02), 1);
        ASSERT_EQ(v, d.day);
        ASSERT_EQ(DecodeClockHour(b.data(), v, 0x03), 1);
        ASSERT_EQ(v, d.hour);
        // Read from the same byte as the hour, so this text must hold for each hour the emulator
        // writes.
        ASSERT_EQ(ClockAgeText(b.data(), 0x03), "Td < 2h");
        ASSERT_EQ(DecodeClockYear(b.data(), year, 0x04), 1);
        ASSERT_EQ(year, d.year);
        ASSERT_EQ(DecodeClockMonth(b.data(), v, 0x05), 1);
        ASSERT_EQ(v, d.month);
    }
}

// Writes a location with the emulator and compares every decoded field. The first loop runs
// through the positions; the second runs each city code with 16 zone hours and four settings of
// the half-hour and sign flags, 133 * 16 * 4 = 8512 locations.
TEST(DecodeEmulatorCodings, LocationBlocks) {
    StationBuffer b(0x00, kEEpromOffset + 0x100);
    uint8_t* mem = b.data() + kEEpromOffset;
    // A fatal assertion only leaves this lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    auto check = [&](const emu::Location& l) {
        emu::WriteLocation(mem, 0x06, l);
        const StationLocationBlock s = DecodeStationLocationBlock(b.data(), 0x06);
        ASSERT_EQ(s.LatitudeDegrees, l.latDeg);
        ASSERT_EQ(s.LatitudeMinutes, l.latMin);
        // The decoder keeps the hundreds of the longitude apart, already as a number to add, so
        // only the sum is the real value, up to 180.
        ASSERT_EQ(s.LongitudeHundreds + s.LongitudeDegrees, l.lonDeg);
        ASSERT_EQ(s.LongitudeMinutes, l.lonMin);
        ASSERT_EQ(s.South, l.south ? 1 : 0);
        ASSERT_EQ(s.East, l.east ? 1 : 0);
        ASSERT_EQ(s.DstAlways, 0);
        // The emulator stores an index from 0 to 15; the decoder gives the zone code at that index
        // of its own table.
        ASSERT_EQ(s.DstZone, kDstZoneCodes[l.zoneIndex]);
        ASSERT_EQ(s.CityCode, l.cityCode);
        static const char* const kLanguages[6] = {"0-Eng", "1-Ger", "2-Fre",
                                                  "3-Ita", "4-Spa", "5-Dut"};
        ASSERT_EQ(s.StationLanguage, kLanguages[l.language]);
        // The sign applies to the half hour as well: 5 hours with a half hour and a negative sign
        // is -5.5, not -4.5.
        const float zone = (l.hours + (l.halfHour ? 0.5f : 0.0f)) * (l.negative ? -1 : 1);
        ASSERT_FLOAT_EQ(s.TimeZone, zone);
    };
    // Every position, with the other fields turning over as it goes.
    for (int degrees = 0; degrees <= 180; ++degrees)
        for (int minutes = 0; minutes <= 59; ++minutes) {
            // Numbers the positions from 0 to 10859, and remainders of k fill the other fields
            // within their ranges. At 100 degrees 10 minutes k is 6010, which gives zone index 10,
            // city 25 and language 4. Latitude is 100 % 91 = 9 degrees and 70 % 60 = 10 minutes.
            const int k = degrees * 60 + minutes;
            ASSERT_NO_FATAL_FAILURE(
                check({degrees % 91, (minutes * 7) % 60, degrees, minutes, k % 2 == 0, k % 3 == 0,
                       k % 16, k % 133, k % 6, k % 16, k % 5 == 0, k % 7 == 0}));
        }
    // Every city code with every zone hour and sign.
    for (int city = 0; city <= 132; ++city)
        for (int hours = 0; hours <= 15; ++hours)
            for (int sign = 0; sign < 4; ++sign)
                ASSERT_NO_FATAL_FAILURE(check({50, 7, 8, 41, false, true, city % 16, city, 1, hours,
                                               (sign & 1) != 0, (sign & 2) != 0}));
}

// A record and the instant block as the station writes them, against the record decoder.
void ExpectDecodedAs(const DynamicDataSet& d, const emu::StationRecord& r, bool instant,
                     const std::string& where) {
    // A value is compared only where the record marks it valid; for a gap the validity result
    // alone counts, because the decoded number then has no meaning.
    for (int c = 0; c < 6; ++c) {
        const emu::ChannelValues& v = r.ch[static_cast<size_t>(c)];
        // The instant getter tests the units digit only, so a fault of status -1 (units 0xA) is
        // seen there too.
        ASSERT_EQ(d.TempStatus[c], v.tempStatus) << where << " ch" << c;
        if (v.tempStatus == 0) {
            ASSERT_NEAR(d.Temp[c], v.tempTenths / 10.0, 1e-9) << where;
        }
        ASSERT_EQ(d.HumValid[c] != 0, v.humValid) << where << " ch" << c;
        if (v.humValid) {
            ASSERT_EQ(d.Hum[c], v.humidity) << where;
        }
        // A dew point needs a temperature, so a temperature fault must make it invalid even when
        // the humidity is good.
        if (v.tempStatus != 0) {
            ASSERT_EQ(d.DewValid[c], 0) << where;
        }
    }
    ASSERT_EQ(d.PressureValid != 0, r.pressureValid) << where;
    if (r.pressureValid) {
        // Goes through StorablePressure because the station may store a slightly different number
        // than the weather supplied.
        ASSERT_DOUBLE_EQ(d.Pressure, emu::StorablePressure(r.pressure16) / 16.0);
    }
    // A stored forecast of 15 is expected to come out as 7; other codes pass unchanged.
    ASSERT_EQ(d.Forecast, r.forecast == 15 ? 7 : r.forecast) << where;
    // Wind chill carries a status in which 0 means good, the reverse of the flags for gust, speed
    // and pressure.
    ASSERT_EQ(d.WindChillStatus == 0, r.chillValid) << where;
    if (r.chillValid) {
        ASSERT_NEAR(d.WindChill, r.chillTenths / 10.0, 1e-9) << where;
    }
    ASSERT_EQ(d.GustValid != 0, r.gustValid) << where;
    if (r.gustValid) {
        ASSERT_NEAR(d.Gust, r.gustTenths / 10.0, 1e-9) << where;
    }
    ASSERT_EQ(d.SpeedValid != 0, r.speedValid) << where;
    if (r.speedValid) {
        ASSERT_NEAR(d.Speed, r.speedTenths / 10.0, 1e-9) << where;
    }
    ASSERT_EQ(d.Direction, r.direction) << where;
    ASSERT_EQ(d.UvValid, 0) << where;  // no UV sensor
    // The instant counter is taken as it is; a record's 65535 means no value.
    const double noRain = instant ? emu::kRainNoData : -0.1;
    ASSERT_EQ(d.Rain, r.rainValid ? r.rainCount : noRain) << where;
}

// Each sample is encoded twice, as a ring record and as the instant block, and both must decode to
// the same weather. The loop makes about 10,900 samples, ending just before 2029-12-31.
TEST(DecodeEmulatorCodings, RecordsAndInstantBlocksOfTwoYears) {
    const emu::SyntheticWeather weather(7);
    // Records land all over the ring, so this buffer is not cut down to the first 0x100 EEPROM
    // bytes as in the tests above.
    StationBuffer b;
    StationDecodeSink sink;
    const int64_t start = emu::ToSeconds({2027, 12, 30, 0, 0, 0});
    int faults = 0;
    // A record every 97 minutes over two years, through a leap day and two New Years.
    for (int64_t t = start; t < start + 2 * 366 * 86400LL; t += 97 * 60) {
        emu::StationRecord r = weather.Sample(t);
        // The test sets the rain fields itself, after Sample and before encoding, so both the
        // record and the instant block carry them.
        r.rainValid = !weather.RainDropout(t);
        // The remainder by 65535 keeps the count between 0 and 65534, so a valid count never
        // equals the no-data pattern.
        r.rainCount = static_cast<int>((t / 60) % 65535);
        const emu::CivilDate when = emu::FromSeconds(r.time);
        const std::string where = emu::FormatCivilMinute(r.time);
        // The slot moves on by 97 for each sample. As 97 and 3442 have no common factor, the first
        // 3442 samples visit every slot once, and later ones overwrite them.
        const int slot = static_cast<int>((t / 60) % kRing);
        const auto bytes = emu::EncodeRecord(r);
        std::memcpy(b.data() + kEEpromOffset + RecordAddress(slot), bytes.data(), bytes.size());

        StaticEEpromRange header;
        // The decoder needs the year of the newest record to date the others, so the header must
        // be filled before the call; the rest of the header keeps its defaults.
        header.LastRecordYear = when.year;
        DynamicDataSet d;
        ASSERT_TRUE(DecodeDynamicRecord(b.data(), slot, kRing, header, false, d)) << where;
        ASSERT_EQ(d.Year, when.year) << where;
        ASSERT_EQ(d.Month, when.month) << where;
        ASSERT_EQ(d.Day, when.day) << where;
        ASSERT_EQ(d.Hour, when.hour) << where;
        ASSERT_EQ(d.Minute, when.minute) << where;
        ASSERT_EQ(d.Weekday, emu::IsoWeekday(r.time)) << where;
        // Everything other than 0 and 0xA is expected to read as a missed link, which holds only
        // while the synthetic weather gives no further status codes.
        ASSERT_EQ(d.StatusText, r.status == 0     ? "Measurement"
                                : r.status == 0xA ? "Restart"
                                                  : "Miss link");
        ASSERT_NO_FATAL_FAILURE(ExpectDecodedAs(d, r, false, where));
        // A year later the same bytes belong to the year before.
        header.LastRecordYear = when.year + 1;
        // A record from 2028 must come out as 2028 whether the newest record is from 2028 or 2029.
        // Taking the header year as it stands would pass the first check and fail this one.
        ASSERT_TRUE(DecodeDynamicRecord(b.data(), slot, kRing, header, false, d)) << where;
        ASSERT_EQ(d.Year, when.year) << where;

        const auto block = emu::EncodeInstant(r);
        // The instant block lies at the very start of the buffer, ahead of the EEPROM image.
        std::memcpy(b.data(), block.data(), block.size());
        DynamicDataSet i;
        // Undoes the year change made for the second record check; the instant block is expected
        // to carry the sample's own year.
        header.LastRecordYear = when.year;
        ASSERT_TRUE(ValidateInstantValues(b.data(), header, false, i, sink)) << where;
        // The instant block gives the time as minutes since midnight, so 13:37 is 13 * 60 + 37 =
        // 817.
        ASSERT_EQ(i.MinuteOfDay, when.hour * 60 + when.minute) << where;
        ASSERT_EQ(i.Year, when.year);
        ASSERT_NO_FATAL_FAILURE(ExpectDecodedAs(i, r, true, where));
        // A channel adds at most one, even when both its temperature and its humidity are missing.
        for (const auto& v : r.ch) faults += v.tempStatus != 0 || !v.humValid;
        faults += !r.pressureValid + !r.chillValid + !r.rainValid + (r.status != 0);
    }
    EXPECT_GT(faults, 20);  // the weather gave the no-data patterns a turn
}

// Builds a header with the emulator's own steps and decodes it in one go. The expected values
// below are the settings of a new station, so a change to the emulator's defaults has to be
// repeated here.
TEST(DecodeEmulatorCodings, FreshHeaderDecodesToTheStationSettings) {
    SetMessageBoxAnswerer([](const MessageBoxRequest&) { return MsgResult::Ok; });
    StationBuffer b(0xFF);
    uint8_t* mem = b.data() + kEEpromOffset;
    const emu::StationGeometry g = emu::GeometryOf(emu::Model::Velto);
    // Goes first, onto memory filled with 0xFF; the hardware version, clock and ring pointer are
    // written on top of it.
    emu::WriteFreshHeader(mem, g, 4);
    emu::EmulatorConfig config;
    config.hardwareVersion = emu::kDefaultHardwareVersion;
    emu::ApplyHardwareFacts(mem, config);
    emu::WriteClock(mem, emu::ToSeconds({2026, 12, 18, 9, 5, 42}));
    emu::WriteRingPointer(mem, g, 3441);

    // The buffer began as 0xFF, so this passes only because the emulator's writes zeroed the area
    // from 0x4D to 0x58.
    EXPECT_EQ(CheckStationIdentity(b.data()), 1);
    StaticEEpromRange r;
    StationDecodeSink sink;
    EXPECT_EQ(ValidateVersionInfo0x98_0x9C(b.data(), r, sink), 1);
    ASSERT_TRUE(
        ValidateStaticValues0x00_0xFF(b.data(), 2, kRing, true, HeaderDecodeTexts{}, r, sink));
    EXPECT_EQ(r.Day, 18);
    EXPECT_EQ(r.Month, 12);
    EXPECT_EQ(r.Year, 2026);
    EXPECT_EQ(r.Hour, 9);
    EXPECT_EQ(r.HomeLatitudeDegrees, 50);
    EXPECT_EQ(r.HomeLatitudeMinutes, 7);
    EXPECT_EQ(r.HomeLongitudeDegrees + r.HomeLongitudeHundreds, 8);
    EXPECT_EQ(r.HomeLongitudeMinutes, 41);
    EXPECT_EQ(r.HomeEast, 1);
    EXPECT_EQ(r.HomeSouth, 0);
    EXPECT_FLOAT_EQ(r.HomeTimeZone, 1.0f);
    EXPECT_EQ(r.HomeDstZone, "SE");
    EXPECT_EQ(r.HomeCityCode, 4);
    EXPECT_EQ(r.HomeStationLanguage, "1-Ger");
    EXPECT_EQ(r.SecondLatitudeDegrees, 40);
    EXPECT_EQ(r.SecondLongitudeDegrees + r.SecondLongitudeHundreds, 74);
    EXPECT_EQ(r.SecondEast, 0);
    // West of Greenwich the zone is negative, so this also checks the sign, which the home
    // location leaves untested.
    EXPECT_FLOAT_EQ(r.SecondTimeZone, -5.0f);
    EXPECT_EQ(r.SecondDstZone, "SU");
    EXPECT_EQ(r.SecondCityCode, 63);
    // Both locations are the cities of the city table their codes name.
    const struct {
        const char* what;
        int code, latDeg, latMin, lonDeg, lonMin, south, east;
        float zone;
        std::string dst;
    } places[] = {
        {"home", r.HomeCityCode, r.HomeLatitudeDegrees, r.HomeLatitudeMinutes,
         r.HomeLongitudeDegrees + r.HomeLongitudeHundreds, r.HomeLongitudeMinutes, r.HomeSouth,
         r.HomeEast, r.HomeTimeZone, r.HomeDstZone},
        {"second", r.SecondCityCode, r.SecondLatitudeDegrees, r.SecondLatitudeMinutes,
         r.SecondLongitudeDegrees + r.SecondLongitudeHundreds, r.SecondLongitudeMinutes,
         r.SecondSouth, r.SecondEast, r.SecondTimeZone, r.SecondDstZone},
    };
    // Checks the decoded places against the city table in the source tree, so the emulator's
    // defaults, the decoder and the table must all agree on what a city code means.
    for (const auto& p : places) {
        CityTableLine city;
        ASSERT_TRUE(ReadCityTableLine(std::string(ZEV_SOURCE_DIR) + "/resources/CityCode.dat",
                                      p.code, city))
            << p.what;
        // Compared as text, so the table must hold numbers without leading zeros: 7 minutes has to
        // be written 7, not 07.
        EXPECT_EQ(std::to_string(p.latDeg), city[kCityFieldLatitudeDegrees]) << p.what;
        EXPECT_EQ(std::to_string(p.latMin), city[kCityFieldLatitudeMinutes]) << p.what;
        EXPECT_EQ(p.south ? "S" : "N", city[kCityFieldNorthSouth]) << p.what;
        EXPECT_EQ(std::to_string(p.lonDeg), city[kCityFieldLongitudeDegrees]) << p.what;
        EXPECT_EQ(std::to_string(p.lonMin), city[kCityFieldLongitudeMinutes]) << p.what;
        EXPECT_EQ(p.east ? "E" : "W", city[kCityFieldWestEast]) << p.what;
        // The decoded zone is a float and the table value a double; whole hours such as 1 and -5
        // are exact in both, so the strict comparison holds.
        EXPECT_DOUBLE_EQ(p.zone, DecimalText(city[kCityFieldTimeZone])) << p.what;
        EXPECT_EQ(p.dst, city[kCityFieldDstZone]) << p.what << " " << city[kCityFieldName];
    }
    EXPECT_EQ(r.TimeFormat, "24h - tt.mm.jjjj");
    EXPECT_EQ(r.WeekdayAlarmOn, 1);
    EXPECT_EQ(r.WeekdayAlarmTime, "06:30");
    EXPECT_EQ(r.SingleAlarmOn, 0);
    EXPECT_EQ(r.SingleAlarmTime, "07:45");
    EXPECT_EQ(r.PreAlarmPeriod, 2);
    EXPECT_EQ(r.SnoozeDuration, 5);
    EXPECT_EQ(r.Altitude, 112);
    EXPECT_EQ(r.RainAlarmOn, 1);
    EXPECT_EQ(r.WindAlarmOn, 0);
    EXPECT_EQ(r.RainAlarm, 50);
    EXPECT_EQ(r.WindAlarm, 31);
    EXPECT_EQ(r.GustAlarm, 45);
    EXPECT_EQ(r.RecordIntervalCode, 4);
    // The ring pointer names the slot to be written next, so the newest record is the one before
    // it: 3441 gives 3440.
    EXPECT_EQ(r.NextRecordIndex, 3441);
    EXPECT_EQ(r.CurrentRecordIndex, 3440);
    EXPECT_EQ(DecodeMemorySize(b.data(), 0xFC), 0x20000);
    // This test has no fixture to take the answerer away again, so it does so itself and later
    // tests start without it.
    SetMessageBoxAnswerer({});
}

}  // namespace
