#pragma once
// Road runs over a history table the test has changed between them: a Kavra station of 150
// records, program runs and due reads of the read cycle, the boxes they show, the table compared
// with the emulator's truth and read by an outside dBase reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "Unitdbf3.h"
#include "road_support.h"

namespace roadtest {

// library: a copy of the emulator made beforehand (dir.NewLibraryCopy()), or empty for a new one.
struct GridRun {
    GridRun(ProgramDir& dir, const std::string& start, const std::string& library = "")
        : core(dir.Path()) {
        dir.Scenario("Kavra", 150, start);
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        core.LogLineInStatusPanel = true;
        ok = LoadUsbLibrary(library.empty() ? dir.NewLibraryCopy() : library, core.Usb);
        if (ok) core.StartStationConnection();
    }
    // A due read of the read cycle, with the station's clock at start.
    void DueRead(ProgramDir& dir, const std::string& start, const std::string& library = "") {
        dir.Scenario("Kavra", 150, start);
        UsbLibrary later;
        ASSERT_TRUE(LoadUsbLibrary(library.empty() ? dir.NewLibraryCopy() : library, later));
        core.Usb.USBClose(core.UsbDeviceHandle, 0);
        core.Usb = later;
        core.UsbDeviceHandle = later.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
        SetNowForTests(46000.0);
        core.LastReadTime = Now();
        SetNowForTests(Now() + 1.5 / 1440);
        core.TimerCheckReadTimer();
        SetNowForTests(0);
    }
    RoadCore core;
    bool ok = false;
};

inline int BoxesStarting(const BoxRecorder& boxes, const std::string& start) {
    int n = 0;
    for (const auto& b : boxes.Boxes) n += b.text.rfind(start, 0) == 0;
    return n;
}

inline int BoxesNaming(const BoxRecorder& boxes, const std::string& what) {
    int n = 0;
    for (const auto& b : boxes.Boxes) n += b.text.find(what) != std::string::npos;
    return n;
}

inline void ExpectTableIsTheTruth(ProgramDir& dir, const fs::path& table, int prefixRows) {
    const size_t truth = TruthRows(dir / "StationEmulator.csv").size();
    EXPECT_EQ(TableRecordCount(table), truth + static_cast<size_t>(prefixRows));
    std::string report;
    EXPECT_EQ(CheckHistory(table, dir / "StationEmulator.csv", prefixRows, &report), 0) << report;
}

// The record count and the DATE_TIMEs an outside dBase reader (python3-dbfread) finds; false
// when that reader is not installed.
inline bool OutsideReader(const fs::path& table, size_t& records, bool& ascending) {
    const std::string command =
        "/usr/bin/python3 -c \"import sys\ntry:\n from dbfread import DBF\nexcept ImportError:\n "
        "sys.exit(77)\nt=DBF(sys.argv[1],load=True)\nprint(len(t.records))\nd=[r['DATE_TIME'] "
        "for r in t.records]\nprint(int(all(a<b for a,b in zip(d,d[1:]))))\" '" +
        table.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char buf[256] = {};
    std::string out;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
    EXPECT_EQ(status, 0) << out;
    unsigned long count = 0;
    int sorted = 0;
    EXPECT_EQ(std::sscanf(out.c_str(), "%lu %d", &count, &sorted), 2) << out;
    records = count;
    ascending = sorted == 1;
    return true;
}

inline const char kCheckTool[] = "\"Datenbank prüfen/reparieren\" (Zev_Check)";

}  // namespace roadtest
