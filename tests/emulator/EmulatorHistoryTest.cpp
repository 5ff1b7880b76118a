// The emulator as a station over many loads: it records every interval of its running clock,
// stamps each record with its clock as shown (every step applied so far), never rewrites a
// record it made, and its truth file lists every held record at the time it was recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "EmulatorHarness.h"

using namespace emutest;
namespace fs = std::filesystem;

namespace {

constexpr int kRing = kKavraRing;

void WriteMemory(const ScratchFolder& dir, const Bytes& mem) {
    std::ofstream(dir / "StationEmulator.mem", std::ios::binary)
        .write(reinterpret_cast<const char*>(mem.data()), static_cast<std::streamsize>(mem.size()));
}

std::string Scenario(const std::string& start, const std::string& faults = "") {
    return "[Station]\nModel=Kavra\nSeed=6\nStoredRecords=30\nIntervalCode=1\nStartTime=" + start +
           "\nClock=fixed\nSpeed=0\n[Faults]\n" + faults;
}

std::string Cell(const TruthRow& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? "<no column " + column + ">" : it->second;
}

// The station as the test sees it: a clock that runs on (`elapsed`, minutes on a line that is
// never stepped) and the sum of the steps made so far; a record every interval of that line.
struct Expected {
    struct Record {
        long long slot, made;  // made: on the elapsed line
        std::string stamp;
    };
    std::string origin = "2026-05-10 12:00";  // the elapsed line's minute 0
    long long elapsed = 0, offset = 0, lastMade = 0, written = 0;
    std::vector<Record> records;  // in recording order

    std::string Shown(long long e, long long off) const { return CivilPlus(origin, e + off); }
    // The records made up to `until`, every `interval` after the last; a step of `stepMinutes`
    // at `stepAt` (elapsed minutes) moves the shown clock from then on.
    // A station that was away for more than a ring's worth writes the last ring's worth.
    void RunTo(long long until, int interval, long long stepAt = -1, long long stepMinutes = 0) {
        std::vector<long long> due;
        for (long long t = lastMade + interval; t <= until; t += interval) due.push_back(t);
        if (due.size() > kRing) due.erase(due.begin(), due.end() - kRing);
        for (const long long t : due) {
            const long long off = offset + (stepAt >= 0 && t >= stepAt ? stepMinutes : 0);
            records.push_back({written++ % kRing, t, Shown(t, off)});
            lastMade = t;
        }
        if (stepAt >= 0 && until >= stepAt) offset += stepMinutes;
        elapsed = until;
    }
    std::vector<Record> Held() const {
        const size_t n = std::min<size_t>(records.size(), kRing);
        return {records.end() - static_cast<std::ptrdiff_t>(n), records.end()};
    }
};

// What is wrong with the truth file and the memory (empty: nothing): the truth file must list
// exactly the held records at their stamps, oldest first, none garbled, and every slot's date
// bytes must hold its stamp.
std::string TruthFaults(const ScratchFolder& dir, const Expected& x) {
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    const auto held = x.Held();
    if (truth.size() != held.size())
        return std::to_string(truth.size()) + " rows, expected " + std::to_string(held.size()) +
               "; ";
    std::string faults;
    int wrong = 0;
    for (size_t i = 0; i < held.size() && wrong < 3; ++i) {
        const std::string got =
            Cell(truth[i], "slot") + " " + Cell(truth[i], "time") + " " + Cell(truth[i], "garbled");
        const std::string want = std::to_string(held[i].slot) + " " + held[i].stamp + " 0";
        if (got != want) {
            ++wrong;
            faults += "row " + std::to_string(i) + ": " + got + ", expected " + want + "; ";
        }
        const std::string date = SlotDateText(mem, static_cast<int>(held[i].slot));
        if (date != DateTextOf(held[i].stamp)) {
            ++wrong;
            faults += "slot " + std::to_string(held[i].slot) + " holds " + date + ", expected " +
                      held[i].stamp + "; ";
        }
    }
    return faults;
}

// Slots whose 38 bytes differ between two memories.
std::vector<long long> ChangedSlots(const Bytes& before, const Bytes& after) {
    std::vector<long long> changed;
    for (int k = 0; k < kRing; ++k)
        if (!std::equal(before.begin() + Slot(k), before.begin() + Slot(k) + 38,
                        after.begin() + Slot(k)))
            changed.push_back(k);
    return changed;
}

std::string SlotList(const std::vector<long long>& slots) {
    std::string text;
    for (const long long s : slots) text += (text.empty() ? "" : ",") + std::to_string(s);
    return "{" + text + "}";
}

struct Load {
    long long advance = 0, stepAfter = 0, stepMinutes = 0;
    int intervalCode = 0;  // set on the station before the load (0: as it is)
};

// Plays a history from thirty records at 12:00 on 10 May 2026, each load a new start of the
// emulator whose clock line is the clock as shown when it starts; returns what was wrong after
// each load (after the first start first), empty where nothing was.
std::vector<std::string> PlayHistory(const std::vector<Load>& loads) {
    ScratchFolder dir;
    Expected x;
    dir.WriteIni(Scenario(x.origin));
    x.lastMade = -5 * 30;
    x.RunTo(0, 5);
    int interval = 5;
    { Station first(dir); }
    std::vector<std::string> faults{TruthFaults(dir, x)};
    int number = 0;
    for (const Load& l : loads) {
        Bytes before = ReadFile(dir / "StationEmulator.mem");
        if (l.intervalCode) {
            before[0xFE] = static_cast<uint8_t>((before[0xFE] & 0xF0) | l.intervalCode);
            WriteMemory(dir, before);
            const int minutes[] = {0, 5, 10, 20, 30};
            interval = minutes[l.intervalCode];
        }
        const long long end = x.elapsed + l.advance;
        std::string steps;
        if (l.stepMinutes)
            steps = "ClockStepAt=" + x.Shown(x.elapsed + l.stepAfter, x.offset) +
                    "\nClockStepMinutes=" + std::to_string(l.stepMinutes) + "\n";
        dir.WriteIni(Scenario(x.Shown(end, x.offset), steps));
        const size_t made = x.records.size();
        x.RunTo(end, interval, l.stepMinutes ? x.elapsed + l.stepAfter : -1, l.stepMinutes);
        { Station st(dir, "USB-" + std::to_string(++number) + ".DLL"); }
        std::string fault = TruthFaults(dir, x);
        std::vector<long long> received;
        for (size_t i = made; i < x.records.size(); ++i) received.push_back(x.records[i].slot);
        std::sort(received.begin(), received.end());
        received.erase(std::unique(received.begin(), received.end()), received.end());
        const auto changed = ChangedSlots(before, ReadFile(dir / "StationEmulator.mem"));
        if (changed != received)
            fault += "slots changed " + SlotList(changed) + ", new records in " +
                     SlotList(received) + "; ";
        faults.push_back(fault);
    }
    return faults;
}

}  // namespace

// Loads with steps back and forward of minutes, hours, 30 days and a year, loads between
// steps, interval changes on the station and a load that refills the whole ring: after every
// load the truth file holds every record at the time it was recorded, and only the slots that
// received a new record changed.
TEST(EmulatorHistory, EveryLoadKeepsWhatTheStationRecorded) {
    const std::vector<Load> loads = {
        {60, 20, -7, 0},       // minutes back, off the five-minute grid
        {45, 0, 0, 0},         // a load between steps
        {120, 30, 180, 0},     // hours forward
        {30, 10, -43200, 0},   // 30 days back
        {50, 0, 0, 0},         //
        {100, 40, 525600, 2},  // ten minutes; a year forward
        {200, 100, -120, 0},   // hours back
        {95, 0, 0, 4},         // half an hour
        {20, 5, -525600, 0},   // a year back
        {60, 0, 0, 1},         // five minutes again
        {1300, 600, 61, 0},    // more than a ring's worth, with a step of an hour and a minute
        {15, 0, 0, 0},
    };
    const auto faults = PlayHistory(loads);
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_EQ(faults[i], "") << "after load " << i;
}

// Random histories of the same kinds, from fixed seeds.
TEST(EmulatorHistory, RandomHistoriesKeepEveryRecord) {
    const long long steps[] = {1, 7, 60, 61, 120, 1440, 43200, 525600};
    int failed = 0, loadsPlayed = 0, loadsFailed = 0;
    std::string first;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](long long n) {
            return static_cast<long long>(random() % static_cast<unsigned>(n));
        };
        std::vector<Load> loads(static_cast<size_t>(2 + below(6)));
        for (Load& l : loads) {
            l.advance = below(8) == 0 ? 700 + below(1400) : below(240);
            if (below(2)) {
                l.stepMinutes = steps[below(8)] * (below(2) ? 1 : -1);
                l.stepAfter = below(l.advance + 1);
            }
            if (below(6) == 0) l.intervalCode = static_cast<int>(1 + below(4));
        }
        const auto faults = PlayHistory(loads);
        loadsPlayed += static_cast<int>(faults.size());
        bool any = false;
        for (size_t i = 0; i < faults.size(); ++i) {
            if (faults[i].empty()) continue;
            ++loadsFailed;
            if (first.empty())
                first = "seed " + std::to_string(seed) + " load " + std::to_string(i) + ": " +
                        faults[i];
            any = true;
        }
        failed += any;
    }
    std::printf(
        "[figures] 40 random histories, %d loads: %d histories and %d loads with a re-dated, "
        "rewritten or missing record\n",
        loadsPlayed, failed, loadsFailed);
    EXPECT_EQ(failed, 0) << first;
}

// A garbled newest record, or two, changes nothing in the station's cadence: the next record
// comes at the next time of its clock, never at a time it recorded already. The memory is
// garbled by the test, as a fault in the station would leave it.
TEST(EmulatorHistory, GarbledNewestRecordsDoNotChangeTheCadence) {
    const struct {
        const char* name;
        int count;             // newest records garbled
        std::string dateText;  // what the newest one's date bytes then say
        Bytes bytes;           // month and weekday, day, hour, minute of the newest
    } cases[] = {
        {"one far ahead", 1, "09-24 4 12:00", {0x49, 0x24, 0x12, 0x00}},
        {"two far ahead", 2, "09-24 4 12:00", {0x49, 0x24, 0x12, 0x00}},
        {"one far back", 1, "12-24 3 12:00", {0x3C, 0x24, 0x12, 0x00}},
        {"one wrong weekday", 1, "05-10 1 12:00", {0x15, 0x10, 0x12, 0x00}},
        {"one within two intervals", 1, "05-10 7 12:10", {0x75, 0x10, 0x12, 0x10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2026-05-10 12:00"));
        { Station first(dir); }
        Bytes mem = ReadFile(dir / "StationEmulator.mem");
        std::copy(c.bytes.begin(), c.bytes.end(), mem.begin() + Slot(29));
        if (c.count == 2) {  // 11:55 made 24 September 11:55
            const Bytes older{0x49, 0x24, 0x11, 0x55};
            std::copy(older.begin(), older.end(), mem.begin() + Slot(28));
        }
        WriteMemory(dir, mem);
        ASSERT_EQ(SlotDateText(mem, 29), c.dateText);
        int load = 1;
        for (const char* start : {"2026-05-10 12:30", "2026-05-10 13:00"}) {
            SCOPED_TRACE(start);
            dir.WriteIni(Scenario(start));
            { Station next(dir, "USB-" + std::to_string(++load) + ".DLL"); }
            const auto truth = ReadTruth(dir / "StationEmulator.csv");
            const int newer = start[12] == '2' ? 6 : 12;  // records since 12:00
            ASSERT_EQ(truth.size(), static_cast<size_t>(30 + newer));
            for (int k = 0; k < 30 + newer; ++k) {
                const TruthRow& row = truth[static_cast<size_t>(k)];
                EXPECT_EQ(Cell(row, "slot"), std::to_string(k));
                EXPECT_EQ(Cell(row, "time"), CivilPlus("2026-05-10 09:35", 5LL * k)) << k;
                EXPECT_EQ(Cell(row, "garbled"), k >= 30 - c.count && k < 30 ? "1" : "0") << k;
            }
            const Bytes now = ReadFile(dir / "StationEmulator.mem");
            EXPECT_EQ(SlotDateText(now, 29), c.dateText);
            EXPECT_EQ(SlotDateText(now, 30), "05-10 7 12:05");
        }
    }
}

// The same with the fault keys: a newest record garbled in the memory (GarbleAge) or garbled
// as it was recorded (GarbleAt), and the loads after it.
TEST(EmulatorHistory, GarbledByTheFaultKeysTheStationRecordsOn) {
    for (const std::string faults : {"GarbleAge=0\n", "GarbleAge=0\nGarbleShift=-197280\n",
                                     "GarbleAt=2026-05-10 11:55,2026-05-10 12:00\n"}) {
        SCOPED_TRACE(faults);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2026-05-10 12:00", faults));
        { Station first(dir); }
        const Bytes garbled = ReadFile(dir / "StationEmulator.mem");
        int load = 1;
        for (const char* start : {"2026-05-10 12:20", "2026-05-10 12:20", "2026-05-10 13:00"}) {
            dir.WriteIni(Scenario(start));
            { Station next(dir, "USB-" + std::to_string(++load) + ".DLL"); }
        }
        const Bytes mem = ReadFile(dir / "StationEmulator.mem");
        const auto truth = ReadTruth(dir / "StationEmulator.csv");
        ASSERT_EQ(truth.size(), 42u);
        const int first = faults.find("GarbleAt") == 0 ? 28 : 29;
        for (int k = 0; k < 42; ++k) {
            const std::string stamp = CivilPlus("2026-05-10 09:35", 5LL * k);
            EXPECT_EQ(Cell(truth[static_cast<size_t>(k)], "time"), stamp) << k;
            const bool isGarbled = k >= first && k < 30;
            EXPECT_EQ(Cell(truth[static_cast<size_t>(k)], "garbled"), isGarbled ? "1" : "0") << k;
            if (!isGarbled) {
                EXPECT_EQ(SlotDateText(mem, k), DateTextOf(stamp)) << k;
            }
        }
        // The garbled slots keep the bytes they had.
        EXPECT_TRUE(std::equal(garbled.begin() + Slot(0), garbled.begin() + Slot(30),
                               mem.begin() + Slot(0)));
    }
}

// Without the state file (a memory written before there was one, or the state lost) the ring
// is dated from its bytes and the station records on from its newest record; a state file that
// cannot be read counts as missing. A slot a test rewrote with another record is dated from its
// bytes, the others keep what the station recorded.
TEST(EmulatorHistory, WithoutItsStateTheStationDatesTheRingFromItsBytes) {
    for (const char* state : {"", "garbage\n"}) {
        SCOPED_TRACE(state);
        ScratchFolder dir;
        dir.WriteIni(Scenario("2026-05-10 12:00"));
        { Station first(dir); }
        const fs::path stateFile = dir / "StationEmulator.mem.state";
        ASSERT_TRUE(fs::exists(stateFile));
        if (*state)
            std::ofstream(stateFile) << state;
        else
            fs::remove(stateFile);
        dir.WriteIni(Scenario("2026-05-10 12:30"));
        { Station second(dir, "USB-2.DLL"); }
        const auto truth = ReadTruth(dir / "StationEmulator.csv");
        ASSERT_EQ(truth.size(), 36u);
        for (int k = 0; k < 36; ++k) {
            EXPECT_EQ(Cell(truth[static_cast<size_t>(k)], "time"),
                      CivilPlus("2026-05-10 09:35", 5LL * k));
            EXPECT_EQ(Cell(truth[static_cast<size_t>(k)], "garbled"), "0");
        }
    }

    ScratchFolder dir;
    dir.WriteIni(Scenario("2026-05-10 12:00"));
    { Station first(dir); }
    Bytes mem = ReadFile(dir / "StationEmulator.mem");
    // Slot 10 rewritten with the record of slot 4 (values and date), slot 12 only its values
    // part changed (its date bytes still hold its time), slot 20 only its date (garbled).
    std::copy(mem.begin() + Slot(4), mem.begin() + Slot(5), mem.begin() + Slot(10));
    mem[static_cast<size_t>(Slot(12)) + 6] ^= 0x01;
    mem[static_cast<size_t>(Slot(20)) + 1] = 0x28;
    WriteMemory(dir, mem);
    dir.WriteIni(Scenario("2026-05-10 12:10"));
    { Station second(dir, "USB-2.DLL"); }
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), 32u);
    for (int k = 0; k < 32; ++k) {
        const TruthRow& row = truth[static_cast<size_t>(k)];
        EXPECT_EQ(Cell(row, "time"), CivilPlus("2026-05-10 09:35", 5LL * (k == 10 ? 4 : k))) << k;
        EXPECT_EQ(Cell(row, "garbled"), k == 20 ? "1" : "0") << k;
    }
    EXPECT_EQ(ChangedSlots(mem, ReadFile(dir / "StationEmulator.mem")),
              (std::vector<long long>{30, 31}));
}
