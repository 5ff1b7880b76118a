// The garbling fault keys: each garbles the date bytes of exactly the records it names, with
// the chosen shift, and the truth file keeps those records at the time they were recorded and
// marks them. The date bytes are decoded here, independently of the emulator.
#include <gtest/gtest.h>

#include <set>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

// Thirty records in slots 0 to 29, from 09:35 to 12:00 on Sunday 10 May 2026.
std::string Scenario(const std::string& start, const std::string& faults) {
    return "[Station]\nModel=Kavra\nSeed=3\nStoredRecords=30\nIntervalCode=1\nStartTime=" + start +
           "\nClock=fixed\nSpeed=0\n[Faults]\n" + faults + "[Files]\nFrameLog=frames.log\n";
}

// The records of a ring that was filled at 12:00 and then caught up to `end`: slot k holds the
// record of 09:35 + 5k minutes.
std::string TimeOfSlot(int slot) { return CivilPlus("2026-05-10 09:35", 5LL * slot); }

struct Garbled {
    int slot;
    std::string dateText;  // what its date bytes must say
};

// Every held slot at its recorded time; the date bytes of `garbled` as given, of all others
// their time; the truth file's garbled column 1 exactly for `garbled`.
void ExpectRing(const ScratchFolder& dir, int records, const std::vector<Garbled>& garbled) {
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), static_cast<size_t>(records));
    std::set<int> marked;
    for (const Garbled& g : garbled) marked.insert(g.slot);
    for (int k = 0; k < records; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const TruthRow& row = truth[static_cast<size_t>(k)];
        EXPECT_EQ(row.count("<width>"), 0u);
        EXPECT_EQ(row.at("slot"), std::to_string(k));
        EXPECT_EQ(row.at("time"), TimeOfSlot(k));
        EXPECT_EQ(row.at("garbled"), marked.count(k) ? "1" : "0");
        if (!marked.count(k)) {
            EXPECT_EQ(SlotDateText(mem, k), DateTextOf(TimeOfSlot(k)));
        }
    }
    for (const Garbled& g : garbled) EXPECT_EQ(SlotDateText(mem, g.slot), g.dateText) << g.slot;
}

}  // namespace

TEST(EmulatorGarble, EachKeyGarblesExactlyTheChosenRecordsInAFreshFill) {
    const struct {
        std::string faults;
        std::vector<Garbled> garbled;
    } cases[] = {
        // Default shift: 137 days later, a valid date with its own weekday (Thursday).
        {"GarbleAt=2026-05-10 11:00, 2026-05-10 12:00\n",
         {{17, "09-24 4 11:00"}, {29, "09-24 4 12:00"}}},
        {"GarbleSlots=3,7\nGarbleShift=-197280\n",
         {{3, DateTextOf(CivilPlus(TimeOfSlot(3), -197280))},
          {7, DateTextOf(CivilPlus(TimeOfSlot(7), -197280))}}},
        {"GarbleSlots=0\nGarbleShift=5\n", {{0, "05-10 7 09:40"}}},
        // Within two intervals, across the hour: 11:55 + 10 = 12:05.
        {"GarbleAge=1\nGarbleShift=10\n", {{28, "05-10 7 12:05"}}},
        // Only the weekday nibble: Sunday becomes Monday.
        {"GarbleAge=0\nGarbleShift=weekday\n", {{29, "05-10 1 12:00"}}},
        {"GarbleAge=29\nGarbleShift=weekday\n", {{0, "05-10 1 09:35"}}},
        // Three keys at once; a slot named twice is garbled once.
        {"GarbleAt=2026-05-10 10:00\nGarbleSlots=5, 20\nGarbleAge=0\nGarbleShift=-1440\n",
         {{5, "05-09 6 10:00"}, {20, "05-09 6 11:15"}, {29, "05-09 6 12:00"}}},
        {"GarbleAt=2026-05-10 10:00\nGarbleSlots=5\nGarbleShift=weekday\n",
         {{5, DateTextWithNextWeekday(TimeOfSlot(5))}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2026-05-10 12:00", c.faults));
        Station st(dir);
        ASSERT_TRUE(st.Loaded());
        ExpectRing(dir, 30, c.garbled);
    }
}

TEST(EmulatorGarble, RecordsOfACatchUpAreGarbledByStampAndSlot) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("2026-05-10 12:00", ""));
    { Station first(dir); }
    // Half an hour later: slots 30 to 35, 12:05 to 12:30.
    dir.WriteIni(Scenario("2026-05-10 12:30",
                          "GarbleAt=2026-05-10 12:15,2026-05-10 11:00\nGarbleSlots=34\n"));
    Station second(dir, "USB-2.DLL");
    ExpectRing(dir, 36, {{32, "09-24 4 12:15"}, {34, "09-24 4 12:25"}});
}

TEST(EmulatorGarble, AStampRepeatedAfterAStepBackIsGarbledBothTimes) {
    ScratchFolder dir;
    // At 11:30 the clock steps back ten minutes: 11:20 and 11:25 are stamped twice.
    dir.WriteIni(Scenario("2026-05-10 12:00",
                          "ClockStepAt=2026-05-10 11:30\nClockStepMinutes=-10\n"
                          "GarbleAt=2026-05-10 11:25\nGarbleShift=weekday\n"));
    Station st(dir);
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), 30u);
    std::vector<int> garbled;
    for (const TruthRow& row : truth) {
        const int slot = std::stoi(row.at("slot"));
        // Slots 0..22 are stamped as made, 23..29 ten minutes earlier.
        const std::string stamp = CivilPlus(TimeOfSlot(slot), slot >= 23 ? -10 : 0);
        EXPECT_EQ(row.at("time"), stamp) << slot;
        if (row.at("garbled") == "1") {
            garbled.push_back(slot);
            EXPECT_EQ(SlotDateText(mem, slot), DateTextWithNextWeekday(stamp));
        } else {
            EXPECT_EQ(SlotDateText(mem, slot), DateTextOf(stamp));
        }
    }
    EXPECT_EQ(garbled, (std::vector<int>{22, 24}));
}

TEST(EmulatorGarble, UnreadableValuesAreReportedAndIgnored) {
    const char* const faults[] = {
        "GarbleAt=2026-05-10 11:00, yesterday\n",
        "GarbleSlots=3, x\n",
        "GarbleSlots=208\n",  // a Kavra's ring has slots 0 to 207
        "GarbleAge=-2\n",
        "GarbleShift=0\nGarbleAt=2026-05-10 11:00\n",
        "GarbleShift=monday\nGarbleAt=2026-05-10 11:00\n",
    };
    for (const char* f : faults) {
        SCOPED_TRACE(f);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2026-05-10 12:00", f));
        Station st(dir);
        ASSERT_TRUE(st.Loaded());
        const Bytes log = ReadFile(dir / "frames.log");
        const std::string text(log.begin(), log.end());
        const std::string key = std::string(f).substr(0, std::string(f).find('='));
        EXPECT_NE(text.find("config: [Faults] " + key + "="), std::string::npos) << text;
        // An unreadable shift leaves the default shift; an unreadable list garbles nothing.
        if (key == "GarbleShift")
            ExpectRing(dir, 30, {{17, "09-24 4 11:00"}});
        else
            ExpectRing(dir, 30, {});
    }
}
