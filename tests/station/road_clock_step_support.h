#pragma once
// Scenarios of a station whose clock steps, and what a reader that stores only records newer
// than the table's last must hold afterwards.
#include <string>
#include <vector>

#include "check/TableCheck.h"
#include "road_support.h"
#include "shared/dbf/Unitdbf3.h"

namespace roadtest {

struct Ring {
    const char* model;
    int stored;
    int intervalCode;   // 1 = 5 minutes, 5 = one hour
    const char* start;  // on the clock as it would have run on without the step
};

inline void WriteScenario(ProgramDir& dir, const Ring& r, int stepMinutes,
                          const std::string& stepAt = "2025-10-26 12:00") {
    std::string ini = "[Station]\nModel=" + std::string(r.model) +
                      "\nSeed=7\nStoredRecords=" + std::to_string(r.stored) +
                      "\nIntervalCode=" + std::to_string(r.intervalCode) +
                      "\nStartTime=" + r.start + "\nClock=fixed\nSpeed=0\n[Faults]\n";
    if (stepMinutes != 0)
        ini += "ClockStepAt=" + stepAt + "\nClockStepMinutes=" + std::to_string(stepMinutes) + "\n";
    ini += "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    WriteAll(dir / "StationEmulator.ini", ini);
}

inline std::string TimeOf(const std::string& row) {
    const size_t a = row.find(',') + 1;
    return row.substr(a, row.find(',', a) - a);  // "yyyy-mm-dd hh:nn" sorts as it runs
}

// A truth file of the given rows, for the table check against what the program must store.
inline fs::path ExpectedRows(ProgramDir& dir, const std::vector<std::string>& rows) {
    const std::string header = ReadAll(dir / "StationEmulator.csv")
                                   .substr(0, ReadAll(dir / "StationEmulator.csv").find('\n') + 1);
    std::string csv = header;
    for (const auto& r : rows) csv += r + "\n";
    WriteAll(dir / "Expected.csv", csv);
    return dir / "Expected.csv";
}

// The rows of a ring (oldest first) a reader that stores only records newer than the newest
// one before them takes over: after a step back, the repeated stretch is left out.
inline std::vector<std::string> NewerThanAllBefore(const std::vector<std::string>& rows,
                                                   std::string newest = "") {
    std::vector<std::string> kept;
    for (const auto& r : rows)
        if (TimeOf(r) > newest) {
            kept.push_back(r);
            newest = TimeOf(r);
        }
    return kept;
}

// The PC's clock while the check tool runs in a road test: the stations' clocks of these runs
// lie anywhere up to the 2030s, and none of their records is dated after it (01.01.2100).
inline constexpr double kCheckToolPresent = 73051.0;

// The check tool's six checks over a table, at the present given: no flag set.
inline int CheckToolFlags(const fs::path& table, double present = kCheckToolPresent) {
    BoxRecorder boxes;
    TCheckTexts texts;
    SetGermanCheckTexts(texts);
    TCheckEvents events;
    TTableCheck check(texts, events);
    check.DbfFileName = table.string();
    SetNowForTests(present);
    check.Run();
    SetNowForTests(0);
    return check.AllFlags();
}

inline std::string TableOf(const Ring& r) {
    return std::string(r.model) == "Kavra" ? "Data/KavraOrg.dbf" : "Data/VeltoOrg.dbf";
}

}  // namespace roadtest
