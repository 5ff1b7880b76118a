// The road when the station fails it: a link lost in the middle of a read, a station that stops
// answering, one that is still initialising, a foreign device and an unknown version.
#include <gtest/gtest.h>

#include <thread>

#include "road_support.h"

using namespace roadtest;

namespace {

struct KavraRun {
    KavraRun(ProgramDir& dir, const std::string& library) : core(dir.Path()) {
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        loaded = LoadUsbLibrary(library, core.Usb);
    }
    RoadCore core;
    bool loaded = false;
};

// Lets the station answer a number of status queries with replies, then nothing: the device
// stays attached but mute.
struct MuteAfter {
    static inline USBGetStatusFn real = nullptr;
    static inline int repliesLeft = 0;
    static int32_t Status(void* h, int32_t* ready, int32_t* sent) {
        int32_t r = real(h, ready, sent);
        if (*ready >= 34) {
            if (repliesLeft <= 0)
                *ready = 0;
            else
                --repliesLeft;
        }
        return r;
    }
};

void ExpectCleanState(ProgramDir& dir) {
    EXPECT_EQ(
        FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), ReadAll(dir / "StationEmulator.mem")),
        "");
    auto truth = TruthRows(dir / "StationEmulator.csv");
    EXPECT_EQ(TableRecordCount(dir / "Data/KavraOrg.dbf"), truth.size());
    std::string report;
    EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf", dir / "StationEmulator.csv", 0, &report), 0)
        << report;
}

}  // namespace

// A complete read that loses the link, and one whose station goes mute, change neither mirror
// nor table; the program is offline, and the next start brings the state of a clean read.
TEST(RoadFailure, LinkLostOrMuteDuringCompleteRead) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "mute" : "link lost");
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario("Kavra", 120, "2025-07-01 10:00");
        {
            KavraRun first(dir, dir.NewLibraryCopy());
            ASSERT_TRUE(first.loaded);
            first.core.StartStationConnection();
            ASSERT_TRUE(first.core.Logged("All data successfully read ..."));
        }
        // A mirror the station does not match (so the next start reads completely) and a
        // station that has since recorded ten more records.
        std::string mirror = ReadAll(dir / "Mirror/KavraOrg.mem");
        mirror[257 + 38 * 119 + 4] ^= 0x01;
        WriteAll(dir / "Mirror/KavraOrg.mem", mirror);
        const std::string tableBefore = ReadAll(dir / "Data/KavraOrg.dbf");
        dir.Scenario("Kavra", 120, "2025-07-01 10:50", mute ? "" : "LinkLostAfterBlocks=60\n");
        boxes.Boxes.clear();
        {
            KavraRun second(dir, dir.NewLibraryCopy());
            ASSERT_TRUE(second.loaded);
            if (mute) {
                MuteAfter::real = second.core.Usb.USBGetStatus;
                MuteAfter::repliesLeft = 60;
                second.core.Usb.USBGetStatus = MuteAfter::Status;
            }
            second.core.StartStationConnection();
            EXPECT_TRUE(second.core.Logged("Reading of complete data was not successful!"));
            EXPECT_FALSE(second.core.Logged("All data successfully read ..."));
            EXPECT_EQ(second.core.PanelLED, LedColor::Red);
            EXPECT_FALSE(second.core.OnlineLayoutActive);
            EXPECT_FALSE(second.core.MirrorValid);
            EXPECT_EQ(FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), mirror), "");
            EXPECT_EQ(FirstDifference(ReadAll(dir / "Data/KavraOrg.dbf"), tableBefore), "");
            EXPECT_TRUE(boxes.Boxes.empty())
                << (boxes.Boxes.empty() ? "" : boxes.Boxes[0].text);  // a lost link shows no box
        }
        dir.Scenario("Kavra", 120, "2025-07-01 10:50");
        KavraRun third(dir, dir.NewLibraryCopy());
        third.core.StartStationConnection();
        EXPECT_TRUE(third.core.Logged("All data successfully read ..."));
        ExpectCleanState(dir);
    }
}

// A station that does not answer the first requests, and one that is still initialising, is
// tried again in 10 s and read once it is ready; nothing is written before.
TEST(RoadFailure, SilentOrInitialisingStationIsTriedAgain) {
    // Initialising for two seconds: far longer than the first start takes on the slowest run.
    for (const char* faults : {"DropReplies=1\n", "InitialisingSeconds=2\n"}) {
        SCOPED_TRACE(faults);
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario("Kavra", 80, "2025-02-02 02:00", faults);
        KavraRun run(dir, dir.NewLibraryCopy());
        run.core.TimerStartProgramTimer();
        EXPECT_EQ(run.core.ArmedMs, std::vector<int>{10000});
        EXPECT_TRUE(run.core.StartTimerArmed);
        EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
        EXPECT_FALSE(fs::exists(dir / "Data"));
        const bool initialising = std::string(faults).rfind("Init", 0) == 0;
        // Only a station that answered is said to be initialising.
        EXPECT_EQ(run.core.StatusPanels[3] == "Gerät ist noch bei der Initialisierung ...",
                  initialising);
        // The station's clock is real time: once its seconds have passed, it is ready.
        if (initialising) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        // The start timer's tick.
        run.core.TimerStartProgramTimer();
        EXPECT_TRUE(run.core.Logged("All data successfully read ...")) << [&] {
            std::string all;
            for (auto& l : run.core.Log) all += l + "\n";
            return all;
        }();
        EXPECT_EQ(run.core.ArmedMs.size(), 1u);
        ExpectCleanState(dir);
        EXPECT_TRUE(run.core.LinkIdle);
    }
}

TEST(RoadFailure, ForeignDeviceIsRefusedAndNothingWritten) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 80, "2025-02-02 02:00", "ForeignDevice=1\n");
    KavraRun run(dir, dir.NewLibraryCopy());
    run.core.StartStationConnection();
    EXPECT_TRUE(boxes.Shown("Gerät ist keine ZEV Station!\r\nDas Programm wird beendet!"));
    EXPECT_TRUE(run.core.CloseRequested);
    EXPECT_FALSE(run.core.DeviceIdentityOk);
    EXPECT_FALSE(run.core.ReadBusy);
    EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
    EXPECT_FALSE(fs::exists(dir / "Data"));
}

TEST(RoadFailure, UnknownVersionIsReportedWithItsBytes) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Velto", 30, "2025-02-02 02:00", "UnknownVersion=1\n");
    RoadCore core(dir.Path());
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    EXPECT_TRUE(boxes.Shown("Unknown Version\r\n0xFF, 0xEE, 0xDD, 0xCC, 0xBB"));
    EXPECT_FALSE(core.CloseRequested);
    EXPECT_TRUE(core.Logged("All data successfully read ..."));
}

// Without the library the start goes offline with the model of the mirror file it finds.
TEST(RoadFailure, NoLibraryGoesOfflineWithTheMirrorsModel) {
    for (const char* mirror : {"Mirror/KavraOrg.mem", "Mirror/Mirror.mem", ""}) {
        SCOPED_TRACE(mirror);
        BoxRecorder boxes;
        ProgramDir dir;
        if (*mirror) WriteAll(dir / mirror, std::string(16, '\0'));
        RoadCore core(dir.Path());
        core.AppInfo.AppName = "unchanged";
        core.StartStationConnection();
        EXPECT_TRUE(boxes.Shown("USB DLL nicht gefunden"));
        EXPECT_EQ(core.StatusPanels[3], "Offline-Betrieb");
        EXPECT_EQ(core.Refreshes, 1);
        const int expected = *mirror == 0                                             ? 0
                             : std::string(mirror).find("Kavra") != std::string::npos ? 208
                                                                                      : 3442;
        EXPECT_EQ(core.RingRecordCount, expected);
        EXPECT_EQ(core.AppInfo.AppName, expected == 208    ? "ZEV_Kavra"
                                        : expected == 3442 ? "ZEV_Velto"
                                                           : "unchanged");
        // The read cycle starts nothing without a header of this run.
        core.LastReadTime = Now() - 1.0;
        core.TimerCheckReadTimer();
        EXPECT_FALSE(core.Logged("TryToReadIncremental"));
        EXPECT_FALSE(core.Logged("Header Read To Buffer"));
    }
}

// A header read that breaks off decides nothing on the image it leaves: no identity test on
// the old bytes, no refusal, no end of the program; the start goes offline.
TEST(RoadFailure, BrokenHeaderReadGoesOfflineWithoutIdentityTest) {
    BoxRecorder boxes;
    ProgramDir dir;
    // A mirror whose identity area would fail the test, and a link lost inside the header read.
    std::string mirror(0x2000, '\0');
    for (int a = 0x4D; a <= 0x58; ++a) mirror[a] = 0x5A;
    WriteAll(dir / "Mirror/KavraOrg.mem", mirror);
    dir.Scenario("Kavra", 80, "2025-02-02 02:00", "LinkLostAfterBlocks=7\n");
    KavraRun run(dir, dir.NewLibraryCopy());
    run.core.StartStationConnection();
    EXPECT_FALSE(run.core.CloseRequested);
    EXPECT_TRUE(run.core.DeviceIdentityOk);
    EXPECT_FALSE(boxes.Shown("Gerät ist keine ZEV Station!"));
    EXPECT_EQ(run.core.PanelLED, LedColor::Red);
    EXPECT_FALSE(run.core.OnlineLayoutActive);
    EXPECT_TRUE(run.core.Logged("Reading of complete data was not successful!"));
    EXPECT_EQ(FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), mirror), "");
    EXPECT_FALSE(fs::exists(dir / "Data/KavraOrg.dbf"));
}

// Every seventh reply garbled: each is asked for again, logged, and the read is still clean.
TEST(RoadFailure, GarbledRepliesAreAskedAgain) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 300, "2025-02-02 02:00", "BadChecksumEvery=7\n");
    KavraRun run(dir, dir.NewLibraryCopy());
    run.core.StartStationConnection();
    EXPECT_TRUE(run.core.Logged("All data successfully read ..."));
    EXPECT_GT(run.core.CountLogged("CRC-Error"), 30);
    EXPECT_TRUE(run.core.Logged("CRC Valid Checksum found after 1 trials"));
    ExpectCleanState(dir);
}

// A link lost while an incremental read takes over the new records leaves mirror and table as
// they were; the next start reads the same records again and ends in the state of a clean read.
TEST(RoadFailure, LinkLostDuringIncrementalRead) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 2 * 208 - 30, "2025-07-01 10:00");
    {
        KavraRun first(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(first.loaded);
        first.core.StartStationConnection();
        ASSERT_TRUE(first.core.Logged("All data successfully read ..."));
    }
    const std::string mirrorBefore = ReadAll(dir / "Mirror/KavraOrg.mem");
    const std::string tableBefore = ReadAll(dir / "Data/KavraOrg.dbf");
    // 60 new records across the ring's end; the link goes while their blocks come in.
    dir.Scenario("Kavra", 2 * 208 - 30, "2025-07-01 15:00", "LinkLostAfterBlocks=50\n");
    {
        KavraRun second(dir, dir.NewLibraryCopy());
        second.core.StartStationConnection();
        EXPECT_TRUE(second.core.Logged("Read Incremental Changes To Dynamic Buffer"));
        EXPECT_TRUE(second.core.Logged("Reading of complete data was not successful!"));
        EXPECT_EQ(second.core.PanelLED, LedColor::Red);
        EXPECT_EQ(FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), mirrorBefore), "");
        EXPECT_EQ(FirstDifference(ReadAll(dir / "Data/KavraOrg.dbf"), tableBefore), "");
    }
    dir.Scenario("Kavra", 2 * 208 - 30, "2025-07-01 15:00");
    KavraRun third(dir, dir.NewLibraryCopy());
    third.core.StartStationConnection();
    EXPECT_TRUE(third.core.Logged("Read Incremental Changes To Dynamic Buffer"));
    EXPECT_TRUE(third.core.Logged("All data successfully read ..."));
    EXPECT_EQ(TableRecordCount(dir / "Data/KavraOrg.dbf"), 208u + 60u);
    EXPECT_EQ(
        FirstDifference(ReadAll(dir / "Mirror/KavraOrg.mem"), ReadAll(dir / "StationEmulator.mem")),
        "");
    {
        std::string report;
        EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf", dir / "StationEmulator.csv", 60, &report),
                  0)
            << report;
    }
}

// Within one run: the station goes mute in the middle of the first complete read; nothing is
// written and the program is offline. Once it answers again, the next due read of the read
// cycle reconnects and brings the state of a clean read.
TEST(RoadFailure, DueReadAfterALostLinkBringsTheCleanState) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 2 * 208 - 2, "2025-07-01 10:00");
    KavraRun run(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(run.loaded);
    MuteAfter::real = run.core.Usb.USBGetStatus;
    MuteAfter::repliesLeft = 120;
    run.core.Usb.USBGetStatus = MuteAfter::Status;
    SetNowForTests(46000.5);
    run.core.LastReadTime = Now();
    run.core.TimerStartProgramTimer();
    EXPECT_TRUE(run.core.Logged("Reading of complete data was not successful!"));
    EXPECT_EQ(run.core.PanelLED, LedColor::Red);
    EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
    EXPECT_FALSE(fs::exists(dir / "Data/KavraOrg.dbf"));

    run.core.Usb.USBGetStatus = MuteAfter::real;
    run.core.Log.clear();
    SetNowForTests(Now() + 1.5 / 1440);
    run.core.TimerCheckReadTimer();
    SetNowForTests(0);
    EXPECT_TRUE(run.core.Logged("CheckUSBOperation"));
    EXPECT_TRUE(run.core.Logged("All data successfully read ..."));
    EXPECT_EQ(run.core.PanelLED, LedColor::Green);
    EXPECT_EQ(run.core.StatusPanels[0], "warten ...");
    EXPECT_TRUE(run.core.LinkIdle);
    ExpectCleanState(dir);
}
