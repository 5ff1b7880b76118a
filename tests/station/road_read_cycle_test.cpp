// The one-second read cycle, the start timer and the exclusive use of the link, headless.
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "road_support.h"

using namespace roadtest;

namespace {

// A Kavra station read once, with the clock of the program under the test's control.
struct Connected {
    explicit Connected(const std::string& faults = "") : core(dir.Path()) {
        dir.Scenario("Kavra", 50, "2025-03-01 12:00", faults);
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb);
        SetNowForTests(46000.5);
        core.LastReadTime = Now();
        core.StartStationConnection();
        core.Log.clear();
    }
    ~Connected() { SetNowForTests(0); }
    void MinutesLater(double minutes) { SetNowForTests(Now() + minutes / 1440.0); }
    BoxRecorder boxes;
    ProgramDir dir;
    RoadCore core;
};

}  // namespace

TEST(RoadReadCycle, DueTickReadsIncrementallyAndShowsTheState) {
    Connected c;
    ASSERT_TRUE(c.core.MirrorValid);
    c.MinutesLater(0.5);
    c.core.TimerCheckReadTimer();
    EXPECT_FALSE(c.core.Logged("TryToReadIncremental"));  // not due yet
    EXPECT_EQ(c.core.StatusPanels[1], "0:30");

    c.MinutesLater(0.6);
    c.core.TimerCheckReadTimer();
    EXPECT_TRUE(c.core.Logged("TryToReadIncremental"));
    EXPECT_TRUE(c.core.Logged("No Changes To Dynamic Buffer"));
    EXPECT_EQ(c.core.LastReadTime, Now());
    EXPECT_EQ(c.core.PanelLED, LedColor::Green);
    EXPECT_EQ(c.core.StatusPanels[0], "warten ...");
    EXPECT_TRUE(c.core.LinkIdle);
    EXPECT_FALSE(c.core.ReadBusy);
}

// A due read that finds the link taken or a read running is skipped, and the next one is due
// a minute after that tick.
TEST(RoadReadCycle, DueReadIsSkippedWhileTheLinkIsTaken) {
    for (bool busy : {false, true}) {
        Connected c;
        c.MinutesLater(2);
        if (busy)
            c.core.ReadBusy = true;
        else
            c.core.TakeLink();
        const LedColor led = c.core.PanelLED;
        c.core.TimerCheckReadTimer();
        EXPECT_FALSE(c.core.Logged("TryToReadIncremental"));
        EXPECT_EQ(c.core.LastReadTime, Now());
        EXPECT_EQ(c.core.PanelLED, led);
    }
}

// With the indicator red a due tick resets the device and reconnects before it reads; when the
// reconnect fails, it does not read.
TEST(RoadReadCycle, LostLinkIsReconnectedBeforeTheRead) {
    {
        Connected c;
        c.core.DevconPresent = true;
        c.core.ShowDisconnected();
        c.core.ResetProtocolPauses();
        c.MinutesLater(2);
        c.core.TimerCheckReadTimer();
        EXPECT_EQ(c.core.Devcon, (std::vector<std::string>{"disable", "enable"}));
        EXPECT_GE(c.core.ProtocolPauseMs, 500 + 1500 + 2500);
        EXPECT_TRUE(c.core.Logged("CheckUSBOperation"));
        EXPECT_TRUE(c.core.Logged("TryToReadIncremental"));
        EXPECT_EQ(c.core.PanelLED, LedColor::Green);
        EXPECT_TRUE(c.core.OnlineLayoutActive);
    }
    {
        Connected c;
        c.core.ShowDisconnected();
        c.core.Usb.USBOpen = nullptr;  // the device does not come back
        c.MinutesLater(2);
        c.core.TimerCheckReadTimer();
        EXPECT_TRUE(c.core.Devcon.empty());  // no device console in this folder
        EXPECT_TRUE(c.core.Logged("CheckUSBOperation"));
        EXPECT_FALSE(c.core.Logged("TryToReadIncremental"));
        EXPECT_FALSE(c.core.Logged("Read Complete(Type1) To Buffer"));
        EXPECT_EQ(c.core.StatusPanels[0], "N.C.");
        EXPECT_TRUE(c.core.LinkIdle);
    }
}

// A station whose initialisation byte is still 0xFF gets clock and countdown only.
TEST(RoadReadCycle, NoReadWithoutAStationHeader) {
    BoxRecorder boxes;
    ProgramDir dir;
    RoadCore core(dir.Path());
    core.LastReadTime = Now() - 1;
    core.TimerCheckReadTimer();
    EXPECT_TRUE(core.Log.empty());
    EXPECT_FALSE(core.Text(StationText::PcTime).empty());
}

// A transaction that wants the link while another holds it runs after the holder has given it
// back, never inside; several run in the order they asked.
TEST(RoadLinkExclusion, DeferredTransactionsNeverInterleave) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    std::vector<std::string> order;
    core.RunWithLink([&] {
        order.push_back("holder begins");
        core.RunWithLink([&] { order.push_back("first deferred"); });
        core.RunWithLink([&] {
            order.push_back("second deferred");
            EXPECT_FALSE(core.LinkIdle);
        });
        order.push_back("holder ends");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"holder begins", "holder ends", "first deferred",
                                               "second deferred"}));
    EXPECT_TRUE(core.LinkIdle);
}

// "Neue Daten lesen" during a periodic read starts its connection after the read.
TEST(RoadLinkExclusion, ConnectionStartWaitsForTheHolder) {
    Connected c;
    c.core.TakeLink();
    c.core.NeueDatenLesenClick();
    EXPECT_FALSE(c.core.Logged("CheckUSBOperation"));
    c.core.GiveLinkBack();
    EXPECT_TRUE(c.core.Logged("CheckUSBOperation"));
    EXPECT_TRUE(c.core.Logged("All data successfully read ..."));
    EXPECT_TRUE(c.core.LinkIdle);
}

TEST(RoadReadCycle, FirstPaintStartsOnce) {
    BoxRecorder boxes;
    ProgramDir dir;
    RoadCore core(dir.Path());
    core.OnFirstPaint();
    core.OnFirstPaint();
    EXPECT_TRUE(core.FirstPaintDone);
    EXPECT_EQ(core.CountLogged("TimerStartProgramTimer"), 1);
}
