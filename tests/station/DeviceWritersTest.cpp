// The settings writers against the station emulator: the bytes each one changes, nothing else
// in the station's memory, one write frame, the pause before the re-read, the comparison with
// what the station holds, and what happens when the link goes or the station records between
// the writer's reads.
#include <gtest/gtest.h>

#include <optional>

#include "FieldEncoders.h"
#include "road_support.h"
#include "shared/dbf/Unitdbf3.h"

using namespace roadtest;

namespace {

constexpr int kKavraWriteFrame = 1 + 2 + 32 + 1;

// A Kavra station with a full ring whose program has read it completely.
struct WriterRun {
    explicit WriterRun(const std::string& faults = "") : core(dir.Path()) {
        std::ostringstream ini;
        ini << "[Station]\nModel=Kavra\nSeed=7\nStoredRecords=300\nIntervalCode=1\n"
               "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n[Faults]\n"
            << faults
            << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n"
               "FrameLog=frames.log\n";
        WriteAll(dir / "StationEmulator.ini", ini.str());
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        ok = LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb);
        if (ok) core.StartStationConnection();
        ok = ok && core.Logged("All data successfully read ...");
        framesBefore = ReadAll(dir / "frames.log").size();
        memoryBefore = Memory();
        tableRowsBefore = TableRecordCount(dir / "Data/KavraOrg.dbf");
    }
    std::string Memory() const { return ReadAll(dir / "StationEmulator.mem"); }
    // Lines of the frame log since the connection start that contain what.
    int FramesSince(const std::string& what) const {
        const std::string log = ReadAll(dir / "frames.log").substr(framesBefore);
        int n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
    int WriteFrames() const { return FramesSince("[AE "); }
    // Requests the station answered during the connection start (the address-width probe
    // also sends frames that are no request of this station).
    int AnsweredBefore() const {
        const std::string log = ReadAll(dir / "frames.log").substr(0, framesBefore);
        auto count = [&](const std::string& what) {
            int n = 0;
            for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
                ++n;
            return n;
        };
        return count("[AF ") + count("[AE ") - count("not a request of this station");
    }
    // Addresses whose byte differs from the memory before the writer.
    std::vector<int> ChangedAddresses() const {
        const std::string now = Memory();
        std::vector<int> changed;
        for (size_t a = 0; a < now.size() && a < memoryBefore.size(); ++a)
            if (now[a] != memoryBefore[a]) changed.push_back(static_cast<int>(a));
        return changed;
    }
    uint8_t StationByte(int address) const { return static_cast<uint8_t>(Memory()[address]); }

    // Runs a writer and returns its outcome; done must come exactly once.
    template <class Start>
    std::optional<TWriteOutcome> Run(Start start) {
        std::optional<TWriteOutcome> outcome;
        int calls = 0;
        core.ResetProtocolPauses();
        start([&](TWriteOutcome o) {
            outcome = o;
            ++calls;
        });
        pauseMs = core.ProtocolPauseMs;
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    BoxRecorder boxes{MsgResult::Yes};
    ProgramDir dir;
    RoadCore core;
    bool ok = false;
    size_t framesBefore = 0;
    std::string memoryBefore;
    size_t tableRowsBefore = 0;
    double pauseMs = 0;
};

// The table holds every record it held before and the new ones, each once, in time order.
void ExpectTableWithoutGapOrDuplicate(const WriterRun& run, size_t newRecords = 0) {
    const fs::path table = run.dir / "Data/KavraOrg.dbf";
    const std::vector<double> times = TableTimes(table);
    EXPECT_EQ(times.size(), run.tableRowsBefore + newRecords);
    for (size_t i = 1; i < times.size(); ++i)
        ASSERT_LT(times[i - 1], times[i]) << "row " << i << " repeats or goes back";
}

}  // namespace

// Each writer changes the bytes of its setting and nothing else, with one write frame and the
// station's pause before the re-read (none for the record interval), and says so only when the
// station holds what was sent.
TEST(DeviceWriters, EachWriterChangesOnlyItsSetting) {
    struct Case {
        const char* name;
        std::function<void(TVeltoCore&, TWriteDone)> start;
        std::vector<std::pair<int, uint8_t>> bytes;  // address, expected value
        std::pair<int, int> span;                    // the only addresses that may change
        bool pause;
    };
    TRainWindAlarmSetting rain;
    rain.Rain = 1999;
    rain.WindMph = 31;
    rain.GustMph = 45;
    TAlarmTimesSetting alarms;
    alarms.PreAlarmOn = true;  // neither alarm on: the pre-alarm bit stays clear
    alarms.WeekdayHours = 6;
    alarms.WeekdayMinutes = 30;
    alarms.SingleHours = 7;
    alarms.SingleMinutes = 45;
    alarms.PreAlarmCode = 6;
    alarms.Snooze = 5;
    const Case cases[] = {
        {"altitude -12", [](TVeltoCore& c, TWriteDone d) { c.WriteStationAltitude(-12, d); },
         {{0x5A, 0x0C}, {0x5B, 0x00}, {0x5C, 0x08}}, {0x5A, 0x5C}, true},
        {"altitude 300", [](TVeltoCore& c, TWriteDone d) { c.WriteStationAltitude(300, d); },
         {{0x5A, 0x2C}, {0x5B, 0x01}, {0x5C, 0x00}}, {0x5A, 0x5C}, true},
        {"rain 1999, wind 31 mph, all off",
         [rain](TVeltoCore& c, TWriteDone d) { c.WriteRainWindAlarms(rain, d); },
         {{0xA0, 0x00}, {0xA1, 0x99}, {0xA2, 0x19}, {0xA3, 0}, {0xA4, 0x10}, {0xA5, 0x03},
          {0xA6, 0}},
         {0xA0, 0xA8}, true},
        {"alarm times, neither alarm on",
         [alarms](TVeltoCore& c, TWriteDone d) { c.WriteAlarmTimes(alarms, d); },
         {{0x14, 0x65}},
         {0x10, 0x14}, true},
        {"record interval 10 min", [](TVeltoCore& c, TWriteDone d) { c.WriteRecordInterval(2, d); },
         {{0xFE, 0x02}}, {0xFE, 0xFE}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriterRun run;
        ASSERT_TRUE(run.ok);
        const auto outcome = run.Run([&](TWriteDone d) { c.start(run.core, d); });
        EXPECT_EQ(outcome, TWriteOutcome::Verified);
        for (const auto& [address, value] : c.bytes)
            EXPECT_EQ(run.StationByte(address), value) << std::hex << address;
        for (int a : run.ChangedAddresses())
            EXPECT_TRUE(a >= c.span.first && a <= c.span.second) << "changed 0x" << std::hex << a;
        EXPECT_EQ(run.WriteFrames(), 1);
        EXPECT_EQ(run.FramesSince("USBWrite len=" + std::to_string(kKavraWriteFrame)), 1);
        if (c.pause)
            EXPECT_GE(run.pauseMs, 2500);
        else
            EXPECT_LT(run.pauseMs, 2500);
        if (std::string(c.name).rfind("alarm times", 0) == 0) {
            EXPECT_EQ(run.StationByte(0x12) & 0x08, 0);
            EXPECT_EQ(run.core.StaticEEpromRange.SingleAlarmTime, "07:45");
            EXPECT_EQ(run.core.StaticEEpromRange.PreAlarmPeriod, 6);
        }
        // The next periodic read takes over exactly the records the station holds.
        ASSERT_TRUE(run.core.TryToReadIncremental());
        ExpectTableWithoutGapOrDuplicate(run);
    }
}

// The two location writers send the pending location into their block and keep the clock, the
// station language and the other location; GeoData.ini follows what was read back.
TEST(DeviceWriters, LocationWritersSendThePendingLocation) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "second");
        WriterRun run;
        ASSERT_TRUE(run.ok);
        const uint8_t languageNibble = run.StationByte(0x0C) & 0x0F;
        CityStructure& p = run.core.PendingLocation;
        p = home ? run.core.HomeLocation : run.core.SecondLocation;
        p.CityCode = 200;  // above the table: sent as 132
        p.LatitudeDegrees = 33;
        p.LatitudeMinutes = 52;
        p.LatitudeNSIdx = 1;
        p.LongitudeDegrees = 151;
        p.LongitudeMinutes = 12;
        p.LongitudeWEIdx = 1;
        p.strSwitchMode = "SA";
        p.strTimeOffset = "10.0";
        const auto outcome = run.Run([&](TWriteDone d) {
            home ? run.core.WriteHomeLocation(d) : run.core.WriteSecondLocation(d);
        });
        EXPECT_EQ(outcome, TWriteOutcome::Verified);
        const int b = home ? kHomeLocationBlock : kSecondLocationBlock;
        for (int a : run.ChangedAddresses())
            EXPECT_TRUE(a >= b && a <= b + 7) << "changed 0x" << std::hex << a;
        const CityStructure& l = home ? run.core.HomeLocation : run.core.SecondLocation;
        EXPECT_EQ(l.CityCode, 132);
        EXPECT_EQ(l.LatitudeDegrees, 33);
        EXPECT_EQ(l.LatitudeNSIdx, 1);
        EXPECT_EQ(l.LongitudeDegrees, 151);
        EXPECT_EQ(l.LongitudeWEIdx, 1);
        EXPECT_EQ(l.strSwitchMode, "SA");
        EXPECT_DOUBLE_EQ(l.TimeZoneOffset, 10.0);
        if (home) {
            EXPECT_EQ(run.StationByte(0x0C) & 0x0F, languageNibble);
        }
        EXPECT_EQ(run.WriteFrames(), 1);
        EXPECT_GE(run.pauseMs, 2500);
        const std::string geo = ReadAll(run.dir / "GeoData.ini");
        EXPECT_NE(geo.find("CityCode=132"), std::string::npos) << geo;
    }
}

// A station that stores a record between the interval writer's two reads: the block is read
// again, the write carries the new ring pointer and the new record's start, and the next read
// finds every record exactly once.
TEST(DeviceWriters, IntervalWriteAfterTheStationStoredARecord) {
    WriterRun run("RecordOnReadOf=254\nRecordOnReadFrom=2\nRecordOnReadTimes=1\n");
    ASSERT_TRUE(run.ok);
    const size_t heldBefore = TruthRows(run.dir / "StationEmulator.csv").size();
    const uint8_t pointerBefore = run.StationByte(0xFF);
    const auto outcome = run.Run([&](TWriteDone d) { run.core.WriteRecordInterval(3, d); });
    EXPECT_EQ(outcome, TWriteOutcome::Verified);
    EXPECT_TRUE(run.core.Logged("WriteRecordInterval: the station stored a record; block read again"));
    EXPECT_EQ(run.WriteFrames(), 1);
    EXPECT_EQ(run.StationByte(0xFE), 3);
    // The pointer moved on by the one record and did not go back.
    EXPECT_EQ(run.StationByte(0xFF), static_cast<uint8_t>((pointerBefore + 1) % 208));
    EXPECT_EQ(TruthRows(run.dir / "StationEmulator.csv").size(), heldBefore);  // full ring
    ASSERT_TRUE(run.core.TryToReadIncremental());
    ExpectTableWithoutGapOrDuplicate(run, 1);
    EXPECT_EQ(FirstDifference(ReadAll(run.dir / "Mirror/KavraOrg.mem"), run.Memory()), "");
}

// A station that records at every read of the block: nothing is sent, and the user is told.
TEST(DeviceWriters, IntervalWriteGivesUpWhileTheStationKeepsRecording) {
    WriterRun run("RecordOnReadOf=254\nRecordOnReadFrom=2\nRecordOnReadTimes=10\n");
    ASSERT_TRUE(run.ok);
    const auto outcome = run.Run([&](TWriteDone d) { run.core.WriteRecordInterval(3, d); });
    EXPECT_EQ(outcome, TWriteOutcome::StationBusy);
    EXPECT_EQ(run.WriteFrames(), 0);
    EXPECT_EQ(run.StationByte(0xFE), 1);
}

// A link that goes before or during a transfer: nothing is sent after a failed read, and a
// write whose re-read fails is no success.
TEST(DeviceWriters, LostLinkSendsNothingAndReportsFailure) {
    int requests = 0;
    {
        WriterRun probe;
        ASSERT_TRUE(probe.ok);
        requests = probe.AnsweredBefore();
    }
    ASSERT_GT(requests, 0);
    struct Case {
        int extraReplies;
        bool interval;
        TWriteOutcome expected;
    };
    for (Case c : {Case{0, false, TWriteOutcome::NoDevice}, Case{0, true, TWriteOutcome::NoDevice},
                   Case{1, true, TWriteOutcome::BlockReadFailed},
                   Case{1, false, TWriteOutcome::ReadBackFailed},
                   Case{2, false, TWriteOutcome::ReadBackFailed}}) {
        SCOPED_TRACE(std::to_string(c.extraReplies) + (c.interval ? " interval" : " altitude"));
        WriterRun run("LinkLostAfterBlocks=" + std::to_string(requests + c.extraReplies) + "\n");
        ASSERT_TRUE(run.ok);
        const auto outcome = run.Run([&](TWriteDone d) {
            c.interval ? run.core.WriteRecordInterval(4, d) : run.core.WriteStationAltitude(50, d);
        });
        EXPECT_EQ(outcome, c.expected);
        if (c.expected != TWriteOutcome::ReadBackFailed) {
            EXPECT_EQ(run.WriteFrames(), 0);
            EXPECT_EQ(FirstDifference(run.Memory(), run.memoryBefore), "");
        }
        EXPECT_EQ(run.core.PanelLED, LedColor::Red);
        EXPECT_TRUE(run.core.LinkIdle);
    }
}

// A writer that finds the link taken runs after the holder has given it back; values the
// station cannot hold are refused before anything is sent.
TEST(DeviceWriters, WaitsForTheLinkAndRefusesBadValues) {
    WriterRun run;
    ASSERT_TRUE(run.ok);
    std::optional<TWriteOutcome> outcome;
    run.core.RunWithLink([&] {
        run.core.WriteStationAltitude(120, [&](TWriteOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome.has_value());  // not inside another transaction
    });
    EXPECT_EQ(outcome, TWriteOutcome::Verified);
    EXPECT_EQ(run.core.StaticEEpromRange.Altitude, 120);

    const std::string before = run.Memory();
    TRainWindAlarmSetting tooFast;
    tooFast.WindMph = 200;
    TAlarmTimesSetting noPeriod;
    noPeriod.PreAlarmCode = -1;
    std::vector<std::function<void(TWriteDone)>> refused = {
        [&](TWriteDone d) { run.core.WriteStationAltitude(5001, d); },
        [&](TWriteDone d) { run.core.WriteStationAltitude(-201, d); },
        [&](TWriteDone d) { run.core.WriteRecordInterval(0, d); },
        [&](TWriteDone d) { run.core.WriteRecordInterval(12, d); },
        [&](TWriteDone d) { run.core.WriteRainWindAlarms(tooFast, d); },
        [&](TWriteDone d) { run.core.WriteAlarmTimes(noPeriod, d); },
    };
    const int framesBefore = run.WriteFrames();
    for (auto& start : refused) EXPECT_EQ(run.Run(start), TWriteOutcome::Refused);
    EXPECT_EQ(run.WriteFrames(), framesBefore);
    EXPECT_EQ(run.Memory(), before);
}
