#pragma once
// Road runs over a history table the test has changed between them: a Kavra station of 150
// records, program runs and due reads of the read cycle, the boxes they show, the table compared
// with the emulator's truth and read by an outside dBase reader.
#include <gtest/gtest.h>

#include "Unitdbf3.h"
#include "road_support.h"
#include "support/OutsideDbfReader.h"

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

// A first program run on a new folder, ended: the table holds the station's 150 records of
// 01.03.2025 12:00.
inline bool FirstRun(ProgramDir& dir) {
    GridRun first(dir, "2025-03-01 12:00");
    return first.ok;
}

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

inline const char kCheckTool[] = "\"Datenbank prüfen/reparieren\" (Zev_Check)";

}  // namespace roadtest
