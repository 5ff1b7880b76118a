// Station clocks set back and forward between reads: the program stores, of the records the
// ring holds at each read, every record newer than all stored before it, with the values the
// station recorded under that time, whatever the reads' moments relative to the steps.
#include <gtest/gtest.h>

#include "StationHistory.h"

using namespace roadtest;

namespace {

constexpr long long kYear = 525600;

HistoryOutcome ExpectExact(const StationHistory& h, size_t expectedRows = 0) {
    SCOPED_TRACE(h.Describe());
    HistoryPlayer player(h);
    HistoryOutcome out = player.Play();
    EXPECT_EQ(out.faults, "");
    if (expectedRows) {
        EXPECT_EQ(out.expected.size(), expectedRows);
    }
    return out;
}

bool TableAheadShown(const HistoryOutcome& out) {
    for (const auto& text : out.boxes)
        if (text.rfind("Die letzte Aufzeichnung der Datenbank-Datei", 0) == 0) return true;
    return false;
}

std::string LogTime(int y, int mo, int d, int h, int mi) {
    TDateTime day = 0;
    TryEncodeDate(y, mo, d, day);
    return DateTimeToStr(day + EncodeTime(h, mi, 0, 0));
}

}  // namespace

// Set back further than the time since the last read, then read while the station's newest
// record lies at or one interval after the table's last: the records made before the step that
// are newer than the table are stored, with their own values, not those recorded later under
// the same times.
TEST(RoadContinueAfterClockSteps, StepBackFurtherThanTheLastReadKeepsTheRecordsBeforeIt) {
    const struct {
        const char* model;
        long long stepBack;
    } cases[] = {{"Kavra", 120}, {"Kavra", 600}, {"Velto", 120}, {"Velto", 1440}, {"Velto", 10080}};
    for (const auto& c : cases) {
        for (const long long past : {0, 5}) {
            StationHistory h;
            h.model = c.model;
            h.stored = 100;
            h.start = "2026-05-10 12:00";
            // At 13:00 the clock is set back; the read comes when the newest record shows
            // 12:00 (or 12:05), one more an hour later.
            h.loads = {{c.stepBack + past, 60, -c.stepBack, Read::Incremental},
                       {60, 0, 0, Read::Incremental}};
            const HistoryOutcome out = ExpectExact(h);
            // The update log names the first record stored: the one of 12:05 before the step.
            EXPECT_NE(out.updateLog.find("Continue record: " + LogTime(2026, 5, 10, 12, 5)),
                      std::string::npos)
                << out.updateLog;
        }
    }
}

// The year set forward and corrected. Read while the clock was forward, the records stamped
// a year ahead are stored; the station's records after the correction are not newer than them,
// and the program says so. Read only after the correction, the records stamped a year ahead lie
// after the station's clock between records that fit each other across them: byte for byte a
// run of records garbled on the next weekday. They are left out, and every record after the
// correction is stored.
TEST(RoadContinueAfterClockSteps, YearSetForwardAndCorrectedBeforeTheNextRead) {
    for (const char* model : {"Kavra", "Velto"}) {
        for (const bool readWhileForward : {false, true}) {
            StationHistory h;
            h.model = model;
            h.stored = 100;
            h.start = "2026-05-10 10:00";
            h.loads = {{180, 60, kYear, readWhileForward ? Read::Incremental : Read::None},
                       {60, 0, -kYear, Read::Incremental},
                       {240, 0, 0, Read::Incremental}};
            // 10:05 to 10:55 of 2026, then either 11:00 to 13:00 stamped 2027, or the 12 and
            // 48 records after the correction.
            const HistoryOutcome out =
                ExpectExact(h, readWhileForward ? 100 + 11 + 25 : 100 + 11 + 60);
            EXPECT_EQ(TableAheadShown(out), readWhileForward) << out.updateLog;
            // The update log names the newest record stamped a year ahead only where it was
            // stored.
            EXPECT_EQ(out.updateLog.find(LogTime(2027, 5, 10, 13, 0)) != std::string::npos,
                      readWhileForward)
                << out.updateLog;
        }
    }
}

// Three steps around New Year, the only read after the last one: the records newer than the
// table are found, not taken for a table ahead of the station.
TEST(RoadContinueAfterClockSteps, StepsAroundNewYearWithOneReadAfterTheLast) {
    StationHistory h;
    h.stored = 60;
    h.start = "2027-12-31 18:00";
    h.loads = {
        {200, 105, 120, Read::Incremental},  // +2 h at 19:45; read at 23:20 (shown)
        {60, 40, -10080, Read::None},        // a week back at New Year
        {600, 565, -1440, Read::None},       // a day back at 09:25
        {150, 0, 0, Read::Incremental},      // the only read after the last step
        {60, 0, 0, Read::Incremental},
    };
    ExpectExact(h);
}

// Steps back of 1.5 to 3 hours at 20- and 30-minute records are steps of the clock, not
// garbled dates: the records before the step stay, and no older record takes their place.
TEST(RoadContinueAfterClockSteps, StepBackOfHoursAtLongIntervalsIsNoGarbledDate) {
    int cases = 0;
    for (const char* model : {"Kavra", "Velto"})
        for (const int code : {3, 4})
            for (const long long back : {90, 120, 180})
                for (const char* at : {"2026-05-10 12:00", "2028-01-01 00:00", "2028-02-29 12:00"})
                    for (const bool incremental : {false, true}) {
                        StationHistory h;
                        h.model = model;
                        h.intervalCode = code;
                        h.stored = 50;
                        const long long step = CivilMinutes(at);
                        // The first read an hour before the step, or the first read after it.
                        const long long first = step - (incremental ? 60 : 300);
                        h.start = CivilText(first);
                        h.firstRead = incremental ? Read::Complete : Read::None;
                        h.loads = {{step - first + 240, step - first, -back, Read::Incremental}};
                        ExpectExact(h);
                        ++cases;
                    }
    EXPECT_EQ(cases, 72);
}

// Set back by 60 days on 29 February: the records of 29 February made before the step keep
// their date, though the station's newest record lies in the year before.
TEST(RoadContinueAfterClockSteps, LeapDayBeforeAStepBackIntoTheYearBefore) {
    for (const bool incremental : {false, true}) {
        StationHistory h;
        h.stored = 40;
        h.start = incremental ? "2028-02-28 23:00" : "2028-02-29 01:00";
        h.firstRead = incremental ? Read::Complete : Read::None;
        const long long toStep = incremental ? 120 : 0;
        h.loads = {{toStep + 120, toStep, -60 * 1440, Read::Incremental}};
        HistoryPlayer player(h);
        const HistoryOutcome out = player.Play();
        EXPECT_EQ(out.faults, "") << h.Describe();
        size_t leapDay = 0;
        for (const auto& row : out.expected) leapDay += TimeOf(row).rfind("2028-02-29", 0) == 0;
        EXPECT_GE(leapDay, 12u);
    }
}

// A run of records between an interval change and a step of the clock is placed by its own
// spacing, not by the header's interval now: a lone 3-hour record among 5-minute ones, a lone
// 4-hour record before a step back and daily records.
TEST(RoadContinueAfterClockSteps, RecordsNextToAnIntervalChangeArePlacedByTheirOwnSpacing) {
    StationHistory kavra;
    kavra.intervalCode = 3;
    kavra.stored = 6;
    kavra.start = "2026-09-26 04:01";
    kavra.loads = {{84, 0, 0, Read::None, 1},
                   {1556, 355, -52, Read::None, 8},
                   {190, 80, -27, Read::None, 1},
                   {97, 73, -566, Read::Incremental}};
    StationHistory velto;
    velto.model = "Velto";
    velto.intervalCode = 2;
    velto.stored = 3448;
    velto.start = "2028-02-28 11:53";
    velto.loads = {{1473, 389, -537, Read::None, 9}, {2880, 0, 0, Read::Incremental, 11}};
    for (const StationHistory& h : {kavra, velto}) ExpectExact(h);
}
