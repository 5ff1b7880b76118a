// A station clock that steps once: the records on both sides of the step carry the clock as
// the station showed it, the truth file lists them so, and a restart over the memory keeps it.
#include <gtest/gtest.h>

#include <cstdio>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

std::string Scenario(const std::string& start, int stepMinutes, int intervalCode = 1) {
    return "[Station]\nModel=Kavra\nSeed=4\nStoredRecords=208\nIntervalCode=" +
           std::to_string(intervalCode) + "\nStartTime=" + start +
           "\nClock=fixed\nSpeed=0\n[Faults]\nClockStepAt=2025-10-26 12:00\nClockStepMinutes=" +
           std::to_string(stepMinutes) + "\n";
}

std::vector<std::string> Times(const std::vector<TruthRow>& truth) {
    std::vector<std::string> times;
    for (const TruthRow& row : truth) times.push_back(row.at("time"));
    return times;
}

// Day, hour and minute a ring slot holds (the station stores no year).
std::string SlotTime(const Bytes& mem, int slot) {
    const uint8_t* r = mem.data() + Slot(slot);
    char text[16];
    std::snprintf(text, sizeof text, "%02d %02d:%02d", Bcd(r[1]), Bcd(r[2]), Bcd(r[3]));
    return text;
}

}  // namespace

TEST(EmulatorClockStep, StepBackStampsTheHourTwice) {
    ScratchFolder dir;
    // 22:00 on the clock as it would have run on: 21:00 on the stepped-back clock.
    dir.WriteIni(Scenario("2025-10-26 22:00", -60));
    Station st(dir);
    const auto times = Times(ReadTruth(dir / "StationEmulator.csv"));
    ASSERT_EQ(times.size(), 208u);
    // 87 records up to 11:55, then the clock shows 11:00 again: 121 records from 11:00 on.
    EXPECT_EQ(times.front(), "2025-10-26 04:45");
    EXPECT_EQ(times[86], "2025-10-26 11:55");
    EXPECT_EQ(times[87], "2025-10-26 11:00");
    EXPECT_EQ(times.back(), "2025-10-26 21:00");
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(SlotTime(mem, 86), "26 11:55");
    EXPECT_EQ(SlotTime(mem, 87), "26 11:00");
    // Header clock (minute, second, day, hour) and display RAM show the stepped clock.
    EXPECT_EQ(mem[0x00], 0x00);
    EXPECT_EQ(mem[0x03], 0x12);  // 21 h, nibbles swapped
    const auto instant = st.ReadBlock(0x2000, 2);
    ASSERT_TRUE(instant);
    EXPECT_EQ(Bcd((*instant)[2]), 21);

    // A restart 30 minutes later over the same memory: six more records, the old ones as they
    // were (a reader of the ring must not take the step for a year boundary).
    dir.WriteIni(Scenario("2025-10-26 22:30", -60));
    Station later(dir, "USB-2.DLL");
    const auto after = Times(ReadTruth(dir / "StationEmulator.csv"));
    ASSERT_EQ(after.size(), 208u);
    EXPECT_EQ(after[80], "2025-10-26 11:55");
    EXPECT_EQ(after[81], "2025-10-26 11:00");
    EXPECT_EQ(after.back(), "2025-10-26 21:30");
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 202),
              std::vector<std::string>(times.begin() + 6, times.end()));
}

TEST(EmulatorClockStep, StepForwardSkipsTheHourAndLosesNoRecord) {
    for (const int code : {1, 5}) {  // five minutes, one hour
        SCOPED_TRACE(code);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2025-10-26 14:00", 60, code));
        Station st(dir);
        const auto times = Times(ReadTruth(dir / "StationEmulator.csv"));
        ASSERT_EQ(times.size(), 208u);  // one record every interval, as without the step
        const std::string lastBefore = code == 1 ? "2025-10-26 11:55" : "2025-10-26 11:00";
        size_t k = 0;
        while (k < times.size() && times[k] != lastBefore) ++k;
        ASSERT_LT(k + 1, times.size());
        EXPECT_EQ(times[k + 1], "2025-10-26 13:00");
        EXPECT_EQ(times.back(), "2025-10-26 15:00");
    }
}

TEST(EmulatorClockStep, WithoutAStepTimeTheMinutesAreNoStep) {
    ScratchFolder dir;
    dir.WriteIni(
        "[Station]\nModel=Kavra\nSeed=4\nStoredRecords=20\nIntervalCode=1\n"
        "StartTime=2025-10-26 14:00\nClock=fixed\nSpeed=0\n[Faults]\nClockStepMinutes=-60\n");
    Station st(dir);
    const auto times = Times(ReadTruth(dir / "StationEmulator.csv"));
    ASSERT_EQ(times.size(), 20u);
    EXPECT_EQ(times.front(), "2025-10-26 12:25");
    EXPECT_EQ(times.back(), "2025-10-26 14:00");
}
