// Records whose date bytes the station garbled, at the edges of what the dating looks at: the
// ring's oldest and newest record, the first records of a read, the first after a step of the
// clock, two in a row. Each is left out, and every other record the station made is stored
// once with its own values, at this read and at every later one.
#include <gtest/gtest.h>

#include "StationHistory.h"

using namespace roadtest;

namespace {

constexpr long long kFarAhead = 197280;  // 137 days
constexpr long long kYear = 525600;

struct Kind {
    const char* name;
    long long shift;
    bool weekday;
};
const Kind kKinds[] = {{"far ahead", kFarAhead, false}, {"wrong weekday", 0, true}};

GarbleFault Garble(const Kind& k, std::vector<long long> at, std::vector<int> slots = {},
                   int age = -1) {
    GarbleFault g;
    g.at = std::move(at);
    g.slots = std::move(slots);
    g.age = age;
    g.shift = k.shift;
    g.weekday = k.weekday;
    return g;
}

HistoryOutcome ExpectExact(const StationHistory& h) {
    SCOPED_TRACE(h.Describe());
    HistoryPlayer player(h);
    HistoryOutcome out = player.Play();
    EXPECT_EQ(out.faults, "");
    return out;
}

long long At(const char* text) { return CivilMinutes(text); }

// A Kavra with a full ring whose clock shows `start` at the first read.
StationHistory FullKavra(const char* start) {
    StationHistory h;
    h.model = "Kavra";
    h.stored = h.RingSize();
    h.start = start;
    return h;
}

}  // namespace

// A record garbled when it was made is left out at the read that finds it, and stays left out
// while it moves back through the ring, also when a read finds it as the ring's oldest record,
// where nothing older is left to judge it by.
TEST(RoadGarbledRecords, RecordGarbledWhenMadeIsLeftOutUntilItIsTheOldest) {
    for (const char* model : {"Kavra", "Velto"})
        for (const Kind& kind : kKinds)
            for (const Read oldestRead : {Read::Incremental, Read::Complete}) {
                StationHistory h;
                h.model = model;
                h.stored = h.RingSize();
                h.start = "2026-05-10 12:00";
                h.loads.push_back(
                    {120, 0, 0, Read::Incremental, 0, Garble(kind, {At("2026-05-10 12:35")})});
                // Reads every two hours while the record ages (the Velto's ring is too long
                // for that: one read half way), then the read at which it is the oldest.
                const long long untilOldest = 35 + (h.RingSize() - 1) * 5 - 120;
                long long left = untilOldest;
                if (h.Kavra())
                    for (; left > 120; left -= 120)
                        h.loads.push_back({120, 0, 0, Read::Incremental});
                else {
                    h.loads.push_back({left / 2, 0, 0, Read::Incremental});
                    left -= left / 2;
                }
                h.loads.push_back({left, 0, 0, oldestRead});
                h.loads.push_back({120, 0, 0, Read::Incremental});
                const HistoryOutcome out = ExpectExact(h);
                EXPECT_EQ(out.updateLog.find("Sep 2026"), std::string::npos) << out.updateLog;
            }
}

// No table yet, a full ring whose oldest record is garbled: every other record is stored.
TEST(RoadGarbledRecords, GarbledOldestRecordAtTheFirstRead) {
    for (const char* model : {"Kavra", "Velto"})
        for (const Kind& kind : kKinds) {
            StationHistory h;
            h.model = model;
            h.stored = h.RingSize();
            h.start = "2026-05-10 12:00";
            h.firstGarble = Garble(kind, {}, {0});
            h.loads = {{60, 0, 0, Read::Incremental}};
            const HistoryOutcome out = ExpectExact(h);
            EXPECT_EQ(out.expected.size(), static_cast<size_t>(h.RingSize() - 1 + 12));
        }
}

// The newest record's weekday garbled at the first read: the ring keeps the header's year, and
// the next read stores no record a second time under another year.
TEST(RoadGarbledRecords, NewestRecordWithAWrongWeekdayKeepsTheRingInItsYear) {
    for (const char* model : {"Kavra", "Velto"}) {
        StationHistory h;
        h.model = model;
        h.stored = h.RingSize();
        h.start = "2026-05-10 12:00";  // a Sunday; the garbled record says Monday
        h.firstGarble = Garble(kKinds[1], {}, {}, 0);
        h.loads = {{60, 0, 0, Read::Incremental}};
        const HistoryOutcome out = ExpectExact(h);
        EXPECT_EQ(out.updateLog.find("2021"), std::string::npos) << out.updateLog;
        EXPECT_EQ(out.updateLog.find("2020"), std::string::npos) << out.updateLog;
    }
}

// The first record after a real step of the clock garbled: the station's clock shows it lies
// far after its present, or its weekday alone would move it; the step itself is kept.
TEST(RoadGarbledRecords, GarbledRecordRightAfterAClockStep) {
    for (const long long step : {-120LL, 120LL, 1440LL})
        for (const Kind& kind : kKinds) {
            StationHistory h;
            h.model = "Kavra";
            h.stored = 100;
            h.start = "2026-05-10 12:00";
            // The clock steps at 13:01; the first record after it is that of 13:05.
            h.loads = {{120, 61, step, Read::Incremental, 0,
                        Garble(kind, {At("2026-05-10 13:05") + step})},
                       {120, 0, 0, Read::Incremental}};
            ExpectExact(h);
        }
}

// Two garbled records in a row, wherever they lie: the records on both sides of the pair fit
// each other across it.
TEST(RoadGarbledRecords, TwoGarbledRecordsInARow) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const StationHistory base = FullKavra("2026-05-10 12:00");
        const struct {
            const char* where;
            std::vector<long long> at;
            std::vector<int> firstSlots;
        } cases[] = {
            {"mid-ring", {At("2026-05-10 12:30"), At("2026-05-10 12:35")}, {}},
            {"first new records", {At("2026-05-10 12:05"), At("2026-05-10 12:10")}, {}},
            {"oldest slots at the first read", {}, {0, 1}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.where);
            StationHistory h = base;
            if (!c.firstSlots.empty()) h.firstGarble = Garble(kind, {}, c.firstSlots);
            h.loads = {{120, 0, 0, Read::Incremental, 0, Garble(kind, c.at)},
                       {120, 0, 0, Read::Incremental}};
            ExpectExact(h);
        }
    }
}

// The year set back twice with no read between: the records made before the first step, one
// interval after the table's last and on their weekday in the table's year, are stored.
TEST(RoadGarbledRecords, YearSetBackTwiceBetweenTwoReads) {
    for (const char* model : {"Kavra", "Velto"}) {
        StationHistory h;
        h.model = model;
        h.stored = 100;
        h.start = "2026-05-10 12:00";
        h.loads = {{36, 16, -kYear, Read::None},  // three records, the step, four more
                   {25, 1, -kYear, Read::None},
                   {30, 0, 0, Read::Incremental},
                   {60, 0, 0, Read::Incremental}};
        const HistoryOutcome out = ExpectExact(h);
        EXPECT_GE(out.expected.size(), static_cast<size_t>(100 + 3));
    }
}

// A run of garbled records of any length that lies after the station's clock, between records
// that fit each other across it, is left out: stored, it would lie ahead of every record until
// the clock reaches it, and the table would take none of them.
TEST(RoadGarbledRecords, LongRunAfterTheStationClockIsLeftOut) {
    const struct {
        const char* what;
        long long stepBack;
        std::vector<long long> at;
        Kind kind;
        std::vector<long long> undecodable = {};
    } cases[] = {
        {"five on the next weekday",
         0,
         {At("2027-02-20 12:15"), At("2027-02-20 12:20"), At("2027-02-20 12:25"),
          At("2027-02-20 12:30"), At("2027-02-20 12:35")},
         kKinds[1]},
        {"four on the next weekday after a step back of a week",
         7 * 1440,
         {At("2027-02-13 12:10"), At("2027-02-13 12:15"), At("2027-02-13 12:20"),
          At("2027-02-13 12:25")},
         kKinds[1]},
        {"three on the next weekday, the first records after a step back of a week",
         7 * 1440,
         {At("2027-02-13 12:05"), At("2027-02-13 12:10"), At("2027-02-13 12:15")},
         kKinds[1]},
        {"six far ahead",
         0,
         {At("2027-02-20 12:15"), At("2027-02-20 12:20"), At("2027-02-20 12:25"),
          At("2027-02-20 12:30"), At("2027-02-20 12:35"), At("2027-02-20 12:40")},
         kKinds[0]},
        {"three far ahead right after one whose date cannot be read",
         0,
         {At("2027-02-20 12:15"), At("2027-02-20 12:20"), At("2027-02-20 12:25")},
         kKinds[0],
         {At("2027-02-20 12:10")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationHistory h = FullKavra("2027-02-20 12:00");
        // 24 records after the first read (the clock, stepped back at 12:01, runs on), then
        // reads an hour and a day later.
        // A date spoiled after the station made the record: the station runs on a minute
        // before the read that finds it.
        if (!c.undecodable.empty())
            h.loads = {{120, 1, -c.stepBack, Read::None, 0, Garble(c.kind, c.at), c.undecodable},
                       {1, 0, 0, Read::Incremental},
                       {60, 0, 0, Read::Incremental},
                       {1440, 0, 0, Read::Incremental}};
        else
            h.loads = {{120, 1, -c.stepBack, Read::Incremental, 0, Garble(c.kind, c.at)},
                       {60, 0, 0, Read::Incremental},
                       {1440, 0, 0, Read::Incremental}};
        const HistoryOutcome out = ExpectExact(h);
        EXPECT_EQ(out.updateLog.find("2028"), std::string::npos) << out.updateLog;
        EXPECT_EQ(out.updateLog.find("Jul 2027"), std::string::npos) << out.updateLog;
    }
}

// The tolerance that lets a record lie a little after the one recorded after it counts in the
// spacing of the records themselves: a header whose interval was changed after they were made
// does not widen it.
TEST(RoadGarbledRecords, ToleranceCountsInTheRecordsOwnSpacing) {
    const struct {
        const char* what;
        int firstCode;
        std::vector<long long> at;
        long long shift;
        int laterCode;
        long long laterAdvance;
    } cases[] = {
        // 5-minute records, two garbled by 6 h, the header then set to 6 h.
        {"5 minutes, then 6 h", 1, {At("2026-05-10 13:35"), At("2026-05-10 13:40")}, 360, 10, 1},
        // Daily records, the newest garbled by a day, the header then set to 1 h.
        {"daily, then 1 h", 11, {At("2026-05-13 00:00")}, 1440, 5, 23 * 60 + 1},
        {"daily, then 1 h, read at once", 11, {At("2026-05-13 00:00")}, 1440, 5, 1},
        {"daily, then 1 h, garbled back", 11, {At("2026-05-13 00:00")}, -1440, 5, 23 * 60 + 1},
        {"daily, then 1 h, garbled back, read at once", 11, {At("2026-05-13 00:00")}, -1440, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationHistory h;
        h.model = "Kavra";
        h.intervalCode = c.firstCode;
        h.stored = 100;
        h.start = "2026-05-10 12:00";
        GarbleFault g;
        g.at = c.at;
        g.shift = c.shift;
        const long long firstAdvance = c.firstCode == 1 ? 120 : 3 * 1440;
        h.loads = {{firstAdvance, 0, 0, Read::None, 0, g},
                   {c.laterAdvance, 0, 0, Read::Incremental, c.laterCode},
                   {360, 0, 0, Read::Incremental}};
        ExpectExact(h);
    }
}
