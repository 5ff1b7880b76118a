// The truth file against the memory: every held slot, oldest first, decoded here from the
// field codings with readers that share nothing with the emulator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/DecimalText.h"
#include "EmulatorHarness.h"

using namespace emutest;

namespace {

// A missing value becomes an empty cell. A present one gets exactly one decimal, because the
// result is compared with the truth file as text.
std::string Opt(const std::optional<double>& v) {
    if (!v) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", *v);
    return buf;
}

std::string Opt(const std::optional<int>& v) { return v ? std::to_string(*v) : ""; }

// Compares one truth row with the record bytes of its slot; returns the differences.
std::string Differences(const TruthRow& row, const uint8_t* r) {
    std::string diff;
    // Mismatches are collected rather than asserted, so one failure message can name every wrong
    // column of a row.
    auto check = [&](const std::string& col, const std::string& expected) {
        if (row.at(col) != expected) diff += col + "=" + row.at(col) + " vs " + expected + "; ";
    };
    // Offsets within a record: a temperature takes two bytes, a humidity one. The spacing is
    // uneven (channel 2 has its humidity at 12, channel 3 at 16 after a temperature at 13 and 14),
    // so a fixed stride of three would read wrong bytes.
    const int temp[6] = {4, 7, 10, 13, 17, 20};
    const int hum[6] = {6, 9, 12, 16, 19, 22};
    for (int c = 0; c < 6; ++c) {
        check("ch" + std::to_string(c) + "_temp", Opt(Temperature(r[temp[c]], r[temp[c] + 1])));
        check("ch" + std::to_string(c) + "_hum", Opt(Humidity(r[hum[c]])));
    }
    const auto p = Pressure(r[25], r[26]);
    if (p) {
        // Pressure is compared as a number with a tolerance, not as text. The empty test comes
        // first so that an empty cell counts as a difference without being parsed.
        if (row.at("pressure").empty() || std::fabs(DecimalText(row.at("pressure")) - *p) > 1e-9)
            diff += "pressure " + row.at("pressure") + "; ";
    } else {
        check("pressure", "");
    }
    const int forecast = r[27] & 15;
    check("forecast", std::to_string(forecast == 15 ? 7 : forecast));
    check("wind_chill", Opt(WindChill(r[28], r[29])));
    check("gust_mph", Opt(WindSpeed(r[30], r[31])));
    check("speed_mph", Opt(WindSpeed(r[32], r[33])));
    check("direction_sector", std::to_string(r[34] & 15));
    // Low byte first: 0x2C in byte 35 and 0x01 in byte 36 give 256 + 44 = 300. Both bytes 0xFF
    // mean no reading, an empty cell.
    const int rain = r[36] * 256 + r[35];
    check("rain_count", rain == 65535 ? "" : std::to_string(rain));
    // Byte 34 is shared: 0xA3 is sector 3 with status "Restart".
    const int status = r[34] >> 4;
    check("status", status == 0     ? "Measurement"
                    : status == 0xA ? "Restart"
                    : status == 0xD ? "Clear memory"
                    : status == 0xE ? "Miss link"
                                    : "Unknown");
    return diff;
}

// January and February count as part of the year before, which puts the leap day at the end. For
// 2026-01-01, y becomes 2025 and 2025 + 506 - 20 + 5 + 0 + 1 = 2517, which leaves 4 modulo 7, a
// Thursday.
int Weekday(int y, int m, int d) {  // 1 = Monday
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    const int w = (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;  // 0 = Sunday
    return w == 0 ? 7 : w;
}

void CheckTruthAgainstMemory(const std::string& model, int stored, const char* start) {
    ScratchFolder dir;
    dir.WriteIni("[Station]\nModel=" + model +
                 "\nSeed=11\nStoredRecords=" + std::to_string(stored) +
                 "\nIntervalCode=1\nStartTime=" + start + "\nClock=fixed\nSpeed=0\n");
    Station st(dir);
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    const bool velto = model == "Velto";
    const int ring = velto ? kVeltoRing : kKavraRing;
    const auto rows = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(rows.size(), static_cast<size_t>(std::min(stored, ring)));
    // With 300 records in a ring of 208 the pointer is 92: row 0 is slot 92, row 115 slot 207 and
    // row 116 slot 0.
    const int pointer = RingPointer(mem, velto);
    int bad = 0;
    std::string previous;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TruthRow& row = rows[i];
        ASSERT_EQ(row.count("<width>"), 0u) << "row " << i << " has the wrong number of cells";
        const int slot = std::stoi(row.at("slot"));
        // Oldest first: the slots follow on from the ring pointer (or from 0 when not full).
        const int expectedSlot =
            stored >= ring ? (pointer + static_cast<int>(i)) % ring : static_cast<int>(i);
        // Fatal on a mismatch, because the slot is used next to index the memory.
        ASSERT_EQ(slot, expectedSlot);
        const uint8_t* r = mem.data() + Slot(slot);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        ASSERT_EQ(std::sscanf(row.at("time").c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi), 5);
        EXPECT_EQ(r[0] & 15, mo);
        // The weekday ties the row's year to the record: the same date a year off falls on another
        // weekday.
        EXPECT_EQ(r[0] >> 4, Weekday(y, mo, d)) << row.at("time");
        EXPECT_EQ(Bcd(r[1]), d);
        EXPECT_EQ(Bcd(r[2]), h);
        EXPECT_EQ(Bcd(r[3]), mi);
        // Zero-padded times with the year first sort as text in time order, and the empty start
        // value sorts before any of them.
        EXPECT_LT(previous, row.at("time"));
        previous = row.at("time");
        const std::string diff = Differences(row, r);
        // Only the first five differing rows are reported, so a systematic error does not flood
        // the output.
        if (!diff.empty() && ++bad <= 5) ADD_FAILURE() << "slot " << slot << ": " << diff;
    }
}

}  // namespace

TEST(EmulatorTruth, MatchesTheMemoryOfAPartlyFilledVelto) {
    CheckTruthAgainstMemory("Velto", 2000, "2025-07-15 18:30");
}

// The last 208 five-minute records before 08:00 reach back to 14:45 on 31 December, so the ring
// holds both years.
TEST(EmulatorTruth, MatchesTheMemoryOfAWrappedKavraAcrossNewYear) {
    CheckTruthAgainstMemory("Kavra", 300, "2026-01-01 08:00");
}

TEST(EmulatorTruth, WeatherIsDeterministicAndVaried) {
    // The same seed gives the same station; the records show what a test needs to see:
    // missing values, a status other than "Measurement" and rain now and then.
    std::vector<TruthRow> runs[2];
    // Each run gets its own folder, so the second starts afresh instead of continuing the first
    // one's memory.
    for (auto& rows : runs) {
        ScratchFolder dir;
        dir.WriteIni(
            "[Station]\nModel=Velto\nSeed=4\nStoredRecords=5000\nIntervalCode=1\n"
            "StartTime=2025-01-20 06:00\nClock=fixed\nSpeed=0\n");
        Station st(dir);
        rows = ReadTruth(dir / "StationEmulator.csv");
    }
    ASSERT_EQ(runs[0].size(), static_cast<size_t>(kVeltoRing));
    EXPECT_EQ(runs[0], runs[1]);
    int missingTemp = 0, missingWind = 0, missingRain = 0, otherStatus = 0, rainSteps = 0;
    // Starting values outside the expected range: if no temperature were present, the span would
    // be -200 and fail the check below.
    double tmin = 100, tmax = -100;
    long lastRain = -1;
    for (const TruthRow& r : runs[0]) {
        missingTemp += r.at("ch3_temp").empty();
        missingWind += r.at("wind_chill").empty();
        missingRain += r.at("rain_count").empty();
        otherStatus += r.at("status") != "Measurement";
        if (!r.at("ch1_temp").empty()) {
            tmin = std::min(tmin, DecimalText(r.at("ch1_temp")));
            tmax = std::max(tmax, DecimalText(r.at("ch1_temp")));
        }
        if (!r.at("rain_count").empty()) {
            // Rows without a count are skipped, so each count is compared with the last one
            // present, even across a gap.
            const long rain = std::stol(r.at("rain_count"));
            if (lastRain >= 0 && rain != lastRain) ++rainSteps;
            if (lastRain >= 0) {
                EXPECT_GE(rain, lastRain);
            }
            lastRain = rain;
        }
        EXPECT_FALSE(r.at("ch0_temp").empty());  // the indoor sensor is always heard
    }
    EXPECT_GT(missingTemp, 0);
    EXPECT_GT(missingWind, 0);
    EXPECT_GT(missingRain, 0);
    EXPECT_GT(otherStatus, 0);
    EXPECT_GT(rainSteps, 10);
    EXPECT_GT(tmax - tmin, 5.0);  // a daily cycle
    EXPECT_LT(tmax - tmin, 40.0);
}
