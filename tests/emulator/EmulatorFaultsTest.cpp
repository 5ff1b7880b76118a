// The fault keys of the scenario, each doing what it says and no more.
#include <gtest/gtest.h>

#include <chrono>

#include "EmulatorHarness.h"
#include "support/EventWait.h"

using namespace emutest;

namespace {

std::string Scenario(const std::string& faults, const std::string& station = "") {
    return "[Station]\nModel=Kavra\nSeed=5\nStoredRecords=20\nIntervalCode=1\n"
           "StartTime=2025-06-10 08:00\nClock=fixed\nSpeed=0\n" +
           station + "[Faults]\n" + faults;
}

bool Answers(Station& st, int address = 0) { return st.ReadBlock(address, 2).has_value(); }

}  // namespace

TEST(EmulatorFaults, BadChecksumEveryNthReply) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("BadChecksumEvery=3\n"));
    Station st(dir);
    std::vector<bool> good;
    for (int i = 0; i < 7; ++i) {
        const Bytes reply = st.Exchange(ReadFrame(0x20 * i, 2));
        ASSERT_EQ(reply.size(), 34u);
        good.push_back(reply[33] == XorOf(reply, 33));
    }
    EXPECT_EQ(good, (std::vector<bool>{true, true, false, true, true, false, true}));
}

TEST(EmulatorFaults, DropRepliesSilencesTheFirstRequestsOnly) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("DropReplies=2\n"));
    Station st(dir);
    // A malformed frame does not count: it gets no answer anyway.
    EXPECT_TRUE(st.Exchange(ReadFrame(0, 3)).empty());
    EXPECT_FALSE(Answers(st));
    // A dropped write is not applied either.
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_TRUE(st.Exchange(WriteFrame(0xA0, 2, Bytes(32, 0x11))).empty());
    EXPECT_EQ(ReadFile(dir / "StationEmulator.mem"), mem);
    EXPECT_TRUE(Answers(st));
    EXPECT_TRUE(Answers(st));
}

TEST(EmulatorFaults, LinkLostAfterBlocks) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("LinkLostAfterBlocks=3\n"));
    Station st(dir);
    EXPECT_TRUE(Answers(st));
    EXPECT_TRUE(st.Attached());
    EXPECT_EQ(st.Exchange(WriteFrame(0xA0, 2, Bytes(32, 0))).size(), 1u);  // a reply too
    EXPECT_TRUE(Answers(st));  // the third reply still arrives
    EXPECT_FALSE(st.Attached());
    EXPECT_FALSE(Answers(st));
    const Bytes frame = ReadFrame(0, 2);
    EXPECT_EQ(st.Lib().USBWrite(st.Handle(), frame.data(), 4, 0), 0);
    // Opening again does not bring the device back.
    void* again = st.Lib().USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
    EXPECT_EQ(st.Lib().USBCheck(again), 0);
}

TEST(EmulatorFaults, InitialisingStationShowsFFAtE2ForItsSeconds) {
    // Two seconds: far more than the two reads below take on the slowest run.
    for (const double seconds : {0.0, 2.0}) {
        ScratchFolder dir;
        dir.WriteIni(Scenario("InitialisingSeconds=" + std::to_string(seconds) + "\n"));
        const auto opened = std::chrono::steady_clock::now();
        Station st(dir);
        const auto block = st.ReadBlock(0xE0, 2);
        ASSERT_TRUE(block);
        EXPECT_EQ((*block)[2] == 0xFF, seconds > 0) << seconds;
        // Only the reply shows it; the memory keeps its year byte.
        EXPECT_NE(ReadFile(dir / "StationEmulator.mem")[0xE2], 0xFF);
        // Any block that covers 0xE2 shows it, and after the time the byte is back.
        const auto other = st.ReadBlock(0xD0, 2);
        ASSERT_TRUE(other);
        EXPECT_EQ((*other)[0x12] == 0xFF, seconds > 0);
        if (seconds > 0) {
            ASSERT_TRUE(RunEventsUntil([&] {
                const auto again = st.ReadBlock(0xE0, 2);
                return again && (*again)[2] != 0xFF;
            }));
            EXPECT_GE(std::chrono::steady_clock::now() - opened,
                      std::chrono::duration<double>(seconds));
        }
    }
}

TEST(EmulatorFaults, IdentityAndVersionBytes) {
    const struct {
        std::string faults, station;
        uint8_t identity;
        Bytes version;
    } cases[] = {
        {"", "", 0x00, {0x12, 0x21, 0x33, 0x41, 0x52}},
        {"ForeignDevice=1\n", "", 0x5A, {0x12, 0x21, 0x33, 0x41, 0x52}},
        {"UnknownVersion=1\n", "", 0x00, {0xFF, 0xEE, 0xDD, 0xCC, 0xBB}},
        {"UnknownVersion=1\n", "HardwareVersion=01 02 0A 0b FF\n", 0x00, {1, 2, 0x0A, 0x0B, 0xFF}},
    };
    for (const auto& c : cases) {
        ScratchFolder dir;
        dir.WriteIni(Scenario(c.faults, c.station));
        Station st(dir);
        const auto header = [&] {
            Bytes h;
            for (int a = 0; a < 256; a += 32) {
                const auto b = st.ReadBlock(a, 2);
                if (!b) return Bytes{};
                h.insert(h.end(), b->begin(), b->end());
            }
            return h;
        }();
        ASSERT_EQ(header.size(), 256u);
        EXPECT_EQ(Bytes(header.begin() + 0x4D, header.begin() + 0x59), Bytes(12, c.identity))
            << c.faults;
        EXPECT_EQ(Bytes(header.begin() + 0x98, header.begin() + 0x9D), c.version) << c.faults;
    }
}

TEST(EmulatorFaults, ForeignDeviceAppliesToAStoredMemoryToo) {
    // The identity is a property of the device, not of its memory.
    ScratchFolder dir;
    dir.WriteIni(Scenario(""));
    { Station first(dir); }
    dir.WriteIni(Scenario("ForeignDevice=1\n"));
    Station second(dir, "USB-2.DLL");
    const auto block = second.ReadBlock(0x40, 2);
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[0x0D], 0x5A);
}

TEST(EmulatorFaults, MuteStationIsAttachedButNeverAnswers) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("Mute=1\n"));
    Station st(dir);
    EXPECT_TRUE(st.Attached());
    for (int width : {3, 2, 1}) EXPECT_TRUE(st.Exchange(ReadFrame(0xE0, width)).empty());
    EXPECT_TRUE(st.Exchange(WriteFrame(0xA0, 2, Bytes(32, 0))).empty());
}

TEST(EmulatorFaults, UnreadableValuesFallBackToDefaults) {
    ScratchFolder dir;
    dir.WriteIni(
        "[Station]\nModel=Zeppelin\nStoredRecords=many\nIntervalCode=42\nStartTime=yesterday\n"
        "Clock=fixed\nSpeed=-3\nHardwareVersion=12 34\n[Faults]\nBadChecksumEvery=x\nMute=maybe\n");
    Station st(dir);
    ASSERT_TRUE(st.Loaded());
    // Velto (the default model) answers 3-byte addresses, with good checksums.
    const auto block = st.ReadBlock(0x80, 3);
    ASSERT_TRUE(block);
    EXPECT_EQ(Bytes(block->begin() + 0x18, block->begin() + 0x1D),
              (Bytes{0x12, 0x21, 0x33, 0x41, 0x52}));
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    ASSERT_EQ(mem.size(), static_cast<size_t>(kVeltoSize));
    EXPECT_EQ(mem[0xFE], 1);
}

TEST(EmulatorFaults, NumbersWithALeadingZeroAreDecimal) {
    // "010" is ten records and "08" the three-hour interval, as anyone editing the ini means them.
    ScratchFolder dir;
    dir.WriteIni(
        "[Station]\nModel=Kavra\nStoredRecords=010\nIntervalCode=08\n"
        "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n");
    Station st(dir);
    ASSERT_TRUE(st.Loaded());
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    ASSERT_EQ(mem.size(), static_cast<size_t>(kKavraSize));
    EXPECT_EQ(mem[0xFE], 8);
    EXPECT_EQ(RingPointer(mem, false), 10);
    EXPECT_EQ(ReadTruth(dir / "StationEmulator.csv").size(), 10u);
}
