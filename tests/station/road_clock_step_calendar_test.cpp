// A station clock set back by hours, a day or a week on dates whose weekday no earlier station
// year repeats: 29 February (every 28 years) and the first station years (none after 2005).
// The records before the step keep their own year: none is dropped, and no record made after
// the step takes its place under the same time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "road_clock_step_support.h"
#include "support/OutsideDbfReader.h"

using namespace roadtest;

namespace {

struct CalendarCase {
    std::string model;
    int intervalCode;
    int stepMinutes;
    std::string stepAt;
    std::string start;  // on the clock as it would have run on without the step
};

int RingOf(const std::string& model) { return model == "Kavra" ? 208 : 3442; }

// The rings (model and interval code) of a case. The Kavra at 5 minutes (17 hours) reads at
// noon of the step's day, the others a few days later: each ring still holds the step's day
// from before the step.
enum RingSet { kAllRings, kKavraFiveMinutes, kTwoRings };

void AddCases(std::vector<CalendarCase>& cases, const std::string& day, int stepMinutes,
              RingSet rings, const std::string& laterRead) {
    for (const char* model : {"Kavra", "Velto"})
        for (const int interval : {1, 5}) {
            const bool kavraFive = std::string(model) == "Kavra" && interval == 1;
            const bool veltoHourly = std::string(model) == "Velto" && interval == 5;
            if (rings == kKavraFiveMinutes && !kavraFive) continue;
            if (rings == kTwoRings && !kavraFive && !veltoHourly) continue;
            cases.push_back({model, interval, stepMinutes, day + " 01:00",
                             kavraFive ? day + " 12:00" : laterRead});
        }
}

// The table holds every record the continue rule allows, with its own values, and an outside
// dBase reader reads it whole; false (with the faults reported) when not.
bool TableHoldsTheRecordsBeforeTheStep(const CalendarCase& c) {
    BoxRecorder boxes;
    ProgramDir dir;
    const Ring ring{c.model.c_str(), RingOf(c.model), c.intervalCode, c.start.c_str()};
    WriteScenario(dir, ring, c.stepMinutes, c.stepAt);
    ProgramRun run(dir, dir.NewLibraryCopy(), c.model == "Kavra");
    EXPECT_TRUE(run.ok);
    EXPECT_TRUE(run.core.Logged("All data successfully read ..."));
    const auto truth = TruthRows(dir / "StationEmulator.csv");
    const auto expected = NewerThanAllBefore(truth);
    // The ring holds the records of the step's day from before the step.
    const std::string stepDay = c.stepAt.substr(0, 10);
    bool beforeStep = false;
    for (const auto& row : expected) beforeStep |= TimeOf(row).rfind(stepDay + " 00:", 0) == 0;
    EXPECT_TRUE(beforeStep) << "the scenario holds no record of " << stepDay << " 00:00-00:59";
    const fs::path table = dir / TableOf(ring);
    std::string report;
    const int faults = CheckHistory(table, ExpectedRows(dir, expected), 0, &report);
    EXPECT_EQ(faults, 0) << report;
    EXPECT_EQ(CheckToolFlags(table), 0);
    size_t outside = 0;
    bool ascending = false;
    if (OutsideReader(table, outside, ascending)) {
        EXPECT_EQ(outside, expected.size());
        EXPECT_TRUE(ascending);
    }
    return faults == 0;
}

}  // namespace

// Every ring and step on 29 February; the early station years with fewer rings, as their
// dates fail alike (a Velto ring of 3442 records at 5 minutes is the slowest to read).
TEST(RoadClockStepCalendar, RecordsBeforeAStepBackKeepTheirOwnYear) {
    std::vector<CalendarCase> cases;
    for (const int step : {-120, -1440, -10080})
        AddCases(cases, "2028-02-29", step, kAllRings, "2028-03-02 12:00");
    for (const std::string year : {"2006", "2013"}) {
        AddCases(cases, year + "-05-10", -1440, kAllRings, year + "-05-14 12:00");
        AddCases(cases, year + "-05-10", -120, kKavraFiveMinutes, "");
        AddCases(cases, year + "-05-10", -10080, kKavraFiveMinutes, "");
    }
    for (const std::string year : {"2007", "2008", "2009", "2010"})
        AddCases(cases, year + "-05-10", -1440, kTwoRings, year + "-05-14 12:00");
    int failed = 0;
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.model + " interval code " + std::to_string(c.intervalCode) + ", step " +
                     std::to_string(c.stepMinutes) + " at " + c.stepAt + ", read " + c.start);
        failed += TableHoldsTheRecordsBeforeTheStep(c) ? 0 : 1;
    }
    std::printf("[figures] step back on a date no earlier year repeats: %d of %zu cases failed\n",
                failed, cases.size());
}
