// How the station records: the ring at a fresh start, the ring pointer and its wrap-around, the
// year of the newest record, the records added while the program was away, and the live clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

std::string Scenario(const std::string& model, int stored, const std::string& start,
                     const std::string& extra = "") {
    return "[Station]\nModel=" + model + "\nSeed=9\nStoredRecords=" + std::to_string(stored) +
           "\nIntervalCode=1\nStartTime=" + start + "\nClock=fixed\nSpeed=0\n" + extra;
}

std::string TimeOfSlot(const Bytes& mem, int slot) {
    const uint8_t* r = mem.data() + Slot(slot);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d %02d:%02d", r[0] & 15, Bcd(r[1]), Bcd(r[2]),
                  Bcd(r[3]));
    return buf;
}

}  // namespace

TEST(EmulatorRecording, FreshRingEndsAtTheStationClock) {
    const struct {
        std::string model;
        int stored, ring, pointer;
    } cases[] = {
        {"Velto", 100, kVeltoRing, 100},
        {"Velto", 5000, kVeltoRing, 5000 % kVeltoRing},  // full and wrapped
        {"Kavra", 300, kKavraRing, 300 % kKavraRing},
        {"Kavra", 0, kKavraRing, 0},
    };
    for (const auto& c : cases) {
        ScratchFolder dir;
        dir.WriteIni(Scenario(c.model, c.stored, "2025-03-01 12:02"));
        Station st(dir);
        const Bytes mem = ReadFile(dir / "StationEmulator.mem");
        const bool velto = c.model == "Velto";
        ASSERT_EQ(mem.size(), static_cast<size_t>(velto ? kVeltoSize : kKavraSize));
        EXPECT_EQ(RingPointer(mem, velto), c.pointer) << c.model << c.stored;
        EXPECT_EQ(mem[0xFC] & 3, velto ? 2 : 0);
        const auto truth = ReadTruth(dir / "StationEmulator.csv");
        EXPECT_EQ(truth.size(), static_cast<size_t>(std::min(c.stored, c.ring)));
        if (c.stored == 0) continue;
        const int newest = (c.pointer + c.ring - 1) % c.ring;
        // 12:02 at five minutes: the newest record is the one of 12:00.
        EXPECT_EQ(TimeOfSlot(mem, newest), "03-01 12:00");
        EXPECT_EQ(truth.back().at("slot"), std::to_string(newest));
        EXPECT_EQ(truth.back().at("time"), "2025-03-01 12:00");
        EXPECT_EQ(mem[0xFB], 0x25);
        // The slot the pointer names is the oldest of a full ring, or empty.
        if (c.stored < c.ring)
            EXPECT_EQ(mem[static_cast<size_t>(Slot(c.pointer))], 0xFF);
        else
            EXPECT_EQ(truth.front().at("slot"), std::to_string(c.pointer));
    }
}

TEST(EmulatorRecording, FiftyMinutesLaterTenRecordsWereAdded) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("Velto", 30, "2025-03-01 12:00"));
    { Station first(dir); }
    const Bytes before = ReadFile(dir / "StationEmulator.mem");
    dir.WriteIni(Scenario("Velto", 30, "2025-03-01 12:50"));
    Station second(dir, "USB-2.DLL");
    const Bytes after = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(RingPointer(after, true), 40);
    EXPECT_EQ(TimeOfSlot(after, 30), "03-01 12:05");
    EXPECT_EQ(TimeOfSlot(after, 39), "03-01 12:50");
    // The records already held stay as they were.
    EXPECT_TRUE(
        std::equal(before.begin() + Slot(0), before.begin() + Slot(30), after.begin() + Slot(0)));
    EXPECT_EQ(ReadTruth(dir / "StationEmulator.csv").size(), 40u);
    // The instant block follows the clock: 12:50 on 1 March (a Saturday).
    const auto date = second.ReadBlock(0x20000, 3);
    ASSERT_TRUE(date);
    EXPECT_EQ(Bytes(date->begin(), date->begin() + 4), (Bytes{0x63, 0x01, 0x12, 0x50}));
}

TEST(EmulatorRecording, PointerWrapsAroundTheRing) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("Kavra", 205, "2025-03-01 12:00"));
    { Station first(dir); }
    dir.WriteIni(Scenario("Kavra", 205, "2025-03-01 12:50"));
    Station second(dir, "USB-2.DLL");
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(RingPointer(mem, false), (205 + 10) % kKavraRing);
    EXPECT_EQ(TimeOfSlot(mem, 207), "03-01 12:15");
    EXPECT_EQ(TimeOfSlot(mem, 0), "03-01 12:20");
    EXPECT_EQ(TimeOfSlot(mem, 6), "03-01 12:50");
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), static_cast<size_t>(kKavraRing));
    EXPECT_EQ(truth.front().at("slot"), "7");
    EXPECT_EQ(truth.back().at("slot"), "6");
    // A Kavra keeps its pointer in 0xFF alone; 0xFD is not part of it.
    EXPECT_NE(mem[0xFD], 0);
}

TEST(EmulatorRecording, NewYearMovesTheYearOfTheNewestRecord) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("Kavra", 10, "2026-12-31 23:40"));
    { Station first(dir); }
    EXPECT_EQ(ReadFile(dir / "StationEmulator.mem")[0xFB], 0x26);
    dir.WriteIni(Scenario("Kavra", 10, "2027-01-01 00:10"));
    Station second(dir, "USB-2.DLL");
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(mem[0xFB], 0x27);
    EXPECT_EQ(RingPointer(mem, false), 16);
    // 31 December 2026 is a Thursday, 1 January 2027 a Friday: the weekday nibble tells a
    // reader which year a record belongs to.
    EXPECT_EQ(TimeOfSlot(mem, 12), "12-31 23:55");
    EXPECT_EQ(mem[static_cast<size_t>(Slot(12))] >> 4, 4);
    EXPECT_EQ(TimeOfSlot(mem, 13), "01-01 00:00");
    EXPECT_EQ(mem[static_cast<size_t>(Slot(13))] >> 4, 5);
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), 16u);
    EXPECT_EQ(truth[12].at("time"), "2026-12-31 23:55");
    EXPECT_EQ(truth[13].at("time"), "2027-01-01 00:00");
    // The header's year bytes of the newest records, newest first.
    EXPECT_EQ(mem[0xE1], 0x27);
    EXPECT_EQ(mem[0xE1 + 3], 0x26);
}

TEST(EmulatorRecording, AYearAwayRefillsExactlyOneRing) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("Kavra", 50, "2025-03-01 12:00"));
    { Station first(dir); }
    dir.WriteIni(Scenario("Kavra", 50, "2026-03-01 12:03"));
    Station second(dir, "USB-2.DLL");
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(RingPointer(mem, false), 50);  // a whole ring later
    EXPECT_EQ(TimeOfSlot(mem, 49), "03-01 12:00");
    EXPECT_EQ(mem[0xFB], 0x26);
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    ASSERT_EQ(truth.size(), static_cast<size_t>(kKavraRing));
    EXPECT_EQ(truth.front().at("time"), "2026-02-28 18:45");
    // The rain counter went on counting through the year (it never runs backwards between
    // the last old record and the first new one, unless it wrapped).
    EXPECT_FALSE(truth.front().at("rain_count").empty() && truth[1].at("rain_count").empty());
}

TEST(EmulatorRecording, StationKeepsTheIntervalItWasGiven) {
    // The program may change the interval; the station then records at the new one, and a
    // later run keeps it, whatever the scenario's fresh-start interval says.
    ScratchFolder dir;
    dir.WriteIni(Scenario("Kavra", 10, "2025-03-01 12:00"));
    {
        Station first(dir);
        auto block = first.ReadBlock(0xFE, 2);
        ASSERT_TRUE(block);
        (*block)[0] = 4;  // 30 minutes
        ASSERT_EQ(first.Exchange(WriteFrame(0xFE, 2, *block)).size(), 1u);
    }
    dir.WriteIni(Scenario("Kavra", 10, "2025-03-01 13:10"));
    Station second(dir, "USB-2.DLL");
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(RingPointer(mem, false), 12);
    EXPECT_EQ(TimeOfSlot(mem, 10), "03-01 12:30");
    EXPECT_EQ(TimeOfSlot(mem, 11), "03-01 13:00");
}

TEST(EmulatorRecording, RunningClockAddsRecordsAsItGoes) {
    ScratchFolder dir;
    // 3000 station seconds per second: a five-minute record every 100 ms.
    dir.WriteIni(
        "[Station]\nModel=Kavra\nSeed=2\nStoredRecords=3\nIntervalCode=1\n"
        "StartTime=2025-05-05 10:00\nClock=fixed\nSpeed=3000\n");
    const auto opened = std::chrono::steady_clock::now();
    Station st(dir);
    ASSERT_TRUE(st.ReadBlock(0xE0, 2));
    // The station's clock runs with real time; every request lets it catch up. Asked until it
    // has stored five records more (the deadline only ends a hang).
    std::optional<Bytes> top;
    const auto hang = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    do {
        top = st.ReadBlock(0xE0, 2);
        ASSERT_TRUE(top);
        if ((*top)[0x1F] >= 3 + 5) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < hang);
    const double ran =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    const int pointer = (*top)[0x1F];
    EXPECT_GE(pointer, 3 + 5);
    // No more than the time that really passed brings (however slow the machine was).
    EXPECT_LE(pointer, 3 + static_cast<int>(ran * 10) + 1);
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(mem[0xFF], pointer);
    EXPECT_EQ(ReadTruth(dir / "StationEmulator.csv").size(), static_cast<size_t>(pointer));
}

TEST(EmulatorRecording, MemoryOfTheWrongSizeIsSetAsideNotOverwritten) {
    ScratchFolder dir;
    const Bytes junk(1000, 0x42);
    {
        std::FILE* f = std::fopen((dir / "StationEmulator.mem").c_str(), "wb");
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    dir.WriteIni(Scenario("Kavra", 12, "2025-03-01 12:00"));
    Station st(dir);
    EXPECT_EQ(ReadFile(dir / "StationEmulator.mem.bad"), junk);
    EXPECT_EQ(ReadFile(dir / "StationEmulator.mem").size(), static_cast<size_t>(kKavraSize));
    EXPECT_EQ(ReadTruth(dir / "StationEmulator.csv").size(), 12u);
}

TEST(EmulatorRecording, RealClockIsThePcClock) {
    // Clock=real: the station clock is the PC's local time and the newest record is the one of
    // the last five-minute mark before it.
    ScratchFolder dir;
    dir.WriteIni("[Station]\nModel=Kavra\nSeed=2\nStoredRecords=4\nIntervalCode=1\nClock=real\n");
    const std::time_t before = std::time(nullptr);
    Station st(dir);
    const auto header = st.ReadBlock(0x00, 2);
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(header);
    // Station wall-clock minutes of a PC time, counted from 1 January 2000 00:00.
    auto minutesOf = [](int year, int month, int day, int hour, int minute) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        return static_cast<long long>(timegm(&tm) / 60);  // plain calendar arithmetic
    };
    auto pcMinutes = [&](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return minutesOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min);
    };
    auto swapped = [](uint8_t b, uint8_t tensMask) { return (b & tensMask) * 10 + (b >> 4); };
    const Bytes& h = *header;
    const long long station =
        minutesOf(2000 + swapped(h[0x04], 0x0F), swapped(h[0x05], 0x01), swapped(h[0x02], 0x03),
                  swapped(h[0x03], 0x03), swapped(h[0x00], 0x07));
    EXPECT_GE(station, pcMinutes(before));
    EXPECT_LE(station, pcMinutes(after));
    const auto truth = ReadTruth(dir / "StationEmulator.csv");
    // Four at the start; a fifth only when a five-minute mark passed during the test.
    ASSERT_GE(truth.size(), 4u);
    ASSERT_LE(truth.size(), 5u);
    int y = 0, mo = 0, d = 0, hh = 0, mi = 0;
    ASSERT_EQ(std::sscanf(truth.back().at("time").c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &hh, &mi),
              5);
    const long long newest = minutesOf(y, mo, d, hh, mi);
    EXPECT_EQ(newest % 5, 0);
    EXPECT_LE(newest, station);
    EXPECT_GT(newest, station - 5);
}

// A newest record whose date bytes were garbled (dated after the station's clock or long
// before it) does not stop the station: it records on at its interval from its clock.
TEST(EmulatorRecording, GarbledNewestRecordDoesNotStopTheRecording) {
    for (const uint8_t monthAndWeekday : {0x73, 0x63}) {  // 15 March, a Sunday / a Saturday
        ScratchFolder dir;
        dir.WriteIni(Scenario("Kavra", 12, "2026-01-01 10:00"));
        { Station first(dir); }
        Bytes mem = ReadFile(dir / "StationEmulator.mem");
        mem[static_cast<size_t>(Slot(11))] = monthAndWeekday;
        mem[static_cast<size_t>(Slot(11)) + 1] = 0x15;
        {
            std::FILE* f = std::fopen((dir / "StationEmulator.mem").c_str(), "wb");
            std::fwrite(mem.data(), 1, mem.size(), f);
            std::fclose(f);
        }
        dir.WriteIni(Scenario("Kavra", 12, "2026-01-01 10:30"));
        Station second(dir, "USB-2.DLL");
        const Bytes after = ReadFile(dir / "StationEmulator.mem");
        EXPECT_EQ(RingPointer(after, false), 18);
        EXPECT_EQ(TimeOfSlot(after, 10), "01-01 09:55");
        EXPECT_EQ(TimeOfSlot(after, 12), "01-01 10:05");
        EXPECT_EQ(TimeOfSlot(after, 17), "01-01 10:30");
        EXPECT_EQ(after[0xFB], 0x26);
    }
}
