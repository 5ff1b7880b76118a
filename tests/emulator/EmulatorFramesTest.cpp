// The station's request/reply protocol: which frames it answers, with what, and how the
// library's buffer and status behave.
#include <gtest/gtest.h>

#include <cstring>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

const char* kFixedVelto =
    "[Station]\nModel=Velto\nSeed=3\nStoredRecords=40\nIntervalCode=1\n"
    "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n";
const char* kFixedKavra =
    "[Station]\nModel=Kavra\nSeed=3\nStoredRecords=40\nIntervalCode=1\n"
    "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n";

}  // namespace

TEST(EmulatorFrames, HandleCarriesTheProductIdAndForeignIdsFindNoDevice) {
    ScratchFolder dir;
    dir.WriteIni(kFixedVelto);
    Station st(dir);
    ASSERT_TRUE(st.Loaded());
    uint32_t product = 0;
    std::memcpy(&product, static_cast<const uint8_t*>(st.Handle()) + kUsbHandleProductIdOffset, 4);
    EXPECT_EQ(product, 0x6801u);
    EXPECT_TRUE(st.Attached());
    EXPECT_EQ(st.Lib().USBOpen(0, 0x1130, 0x6802, 0x800, 0x800, 0), nullptr);
    EXPECT_EQ(st.Lib().USBOpen(0, 0x1131, 0x6801, 0x800, 0x800, 0), nullptr);
    // A handle the library never gave out is refused, not followed.
    int32_t ready = -1, sent = -1;
    uint8_t fake[32] = {};
    EXPECT_EQ(st.Lib().USBCheck(fake), 0);
    st.Lib().USBGetStatus(fake, &ready, &sent);
    EXPECT_EQ(ready, 0);
}

TEST(EmulatorFrames, ReadReplyHoldsTheMemoryAndItsXor) {
    ScratchFolder dir;
    dir.WriteIni(kFixedVelto);
    Station st(dir);
    const Bytes frame = ReadFrame(0xE0, 3);
    EXPECT_EQ(frame, (Bytes{0xAF, 0xE0, 0x00, 0x00, 0x4F}));
    const Bytes reply = st.Exchange(frame);
    ASSERT_EQ(reply.size(), 34u);
    EXPECT_EQ(reply[33], XorOf(reply, 33));
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    ASSERT_EQ(mem.size(), static_cast<size_t>(kVeltoSize));
    EXPECT_TRUE(std::equal(reply.begin() + 1, reply.begin() + 33, mem.begin() + 0xE0));
    // A block that runs past the ring is read from the same image.
    const auto high = st.ReadBlock(0x1FFE0, 3);
    ASSERT_TRUE(high);
    EXPECT_TRUE(std::equal(high->begin(), high->end(), mem.begin() + 0x1FFE0));
}

TEST(EmulatorFrames, OnlyWellFormedRequestsAreAnswered) {
    ScratchFolder dir;
    dir.WriteIni(kFixedVelto);
    Station st(dir);
    Bytes badXor = ReadFrame(0x100, 3);
    badXor.back() ^= 1;
    Bytes badCommand = ReadFrame(0x100, 3);
    badCommand[0] = 0xAD;
    badCommand.back() = XorOf(badCommand, 4);
    Bytes longer = ReadFrame(0x100, 3);
    longer.push_back(0);
    Bytes shortWrite = WriteFrame(0x100, 3, Bytes(31, 0));
    Bytes badWriteXor = WriteFrame(0x100, 3, Bytes(32, 0));
    badWriteXor.back() ^= 0x80;
    const struct {
        const char* what;
        Bytes frame;
    } cases[] = {
        {"wrong xor", badXor},
        {"unknown command", badCommand},
        {"one byte too many", longer},
        {"kavra width", ReadFrame(0x100, 2)},
        {"write of 31 bytes", shortWrite},
        {"write with wrong xor", badWriteXor},
        {"single byte", Bytes{0xAF}},
    };
    for (const auto& c : cases) EXPECT_TRUE(st.Exchange(c.frame).empty()) << c.what;
    // None of them changed the station.
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(mem[0x100], 0xC0);
    EXPECT_EQ(st.Exchange(ReadFrame(0x100, 3)).size(), 34u);
}

TEST(EmulatorFrames, AddressWidthProbeFindsTheModel) {
    // The program probes with lengths 5, 4 and 3 at address 0xE0 and keeps the first that
    // answers: 5 on a Velto, 4 on a Kavra, 3 (nothing answered) on a mute station.
    const struct {
        const char* ini;
        const char* extra;
        int expected;
    } cases[] = {
        {kFixedVelto, "", 5},
        {kFixedKavra, "", 4},
        {kFixedVelto, "[Faults]\nMute=1\n", 3},
    };
    for (const auto& c : cases) {
        ScratchFolder dir;
        dir.WriteIni(std::string(c.ini) + c.extra);
        Station st(dir);
        int length = 6;
        bool answered = false;
        while (!answered && length > 3) {
            --length;
            answered = st.Exchange(ReadFrame(0xE0, length - 2)).size() == 34;
        }
        EXPECT_EQ(length, c.expected) << c.ini << c.extra;
    }
}

TEST(EmulatorFrames, ReadTakesAtMostTheMaximumAndStatusReportsWhatIsLeft) {
    ScratchFolder dir;
    dir.WriteIni(kFixedKavra);
    Station st(dir);
    const UsbLibrary& lib = st.Lib();
    const Bytes frame = ReadFrame(0x00, 2);
    EXPECT_EQ(lib.USBWrite(st.Handle(), frame.data(), 4, 0), 4);
    int32_t ready = 0, sent = 0;
    lib.USBGetStatus(st.Handle(), &ready, &sent);
    EXPECT_EQ(ready, 34);
    EXPECT_EQ(sent, 4);
    uint8_t buf[1024];
    EXPECT_EQ(lib.USBRead(st.Handle(), buf, 1), 1);
    lib.USBGetStatus(st.Handle(), &ready, &sent);
    EXPECT_EQ(ready, 33);
    EXPECT_EQ(lib.USBRead(st.Handle(), buf, 0x400), 33);
    EXPECT_EQ(lib.USBRead(st.Handle(), buf, 0x400), 0);
    // Two requests without reading: both replies wait in order.
    lib.USBWrite(st.Handle(), frame.data(), 4, 0);
    lib.USBWrite(st.Handle(), ReadFrame(0x20, 2).data(), 4, 0);
    lib.USBGetStatus(st.Handle(), &ready, &sent);
    EXPECT_EQ(ready, 68);
    EXPECT_EQ(lib.USBRead(st.Handle(), nullptr, 10), 0);
}

TEST(EmulatorFrames, WriteChangesExactlyItsBlockAndIsAnsweredWithOneByte) {
    for (const bool velto : {true, false}) {
        ScratchFolder dir;
        dir.WriteIni(velto ? kFixedVelto : kFixedKavra);
        Station st(dir);
        const int width = velto ? 3 : 2;
        const Bytes before = ReadFile(dir / "StationEmulator.mem");
        Bytes data(32);
        for (int i = 0; i < 32; ++i) data[static_cast<size_t>(i)] = static_cast<uint8_t>(0x30 + i);
        const Bytes reply = st.Exchange(WriteFrame(0xA0, width, data));
        EXPECT_EQ(reply.size(), 1u);
        const Bytes after = ReadFile(dir / "StationEmulator.mem");
        ASSERT_EQ(after.size(), before.size());
        for (size_t a = 0; a < after.size(); ++a) {
            const bool inBlock = a >= 0xA0 && a < 0xC0;
            if (inBlock)
                EXPECT_EQ(after[a], data[a - 0xA0]) << a;
            else if (after[a] != before[a])
                ADD_FAILURE() << "byte " << a << " changed outside the block";
        }
        EXPECT_EQ(st.ReadBlock(0xA0, width), data);
    }
}

TEST(EmulatorFrames, WritingTheIntervalBlockBackUnchangedKeepsTheRing) {
    // The record-interval writer sends 0xFE..0x11D: the interval, the ring pointer, the gap
    // byte and the start of record 0, as it just read them, with only 0xFE changed.
    ScratchFolder dir;
    dir.WriteIni(kFixedKavra);
    Station st(dir);
    auto block = st.ReadBlock(0xFE, 2);
    ASSERT_TRUE(block);
    const Bytes truthBefore = ReadFile(dir / "StationEmulator.csv");
    (*block)[0] = 3;
    EXPECT_EQ(st.Exchange(WriteFrame(0xFE, 2, *block)).size(), 1u);
    const Bytes mem = ReadFile(dir / "StationEmulator.mem");
    EXPECT_EQ(mem[0xFE], 3);
    EXPECT_EQ(mem[0xFF], 40);
    EXPECT_EQ(ReadFile(dir / "StationEmulator.csv"), truthBefore);
}

TEST(EmulatorFrames, InstantBlockIsReadInTwoPartsAfterTheEeprom) {
    // Date and time at the instant address, the 32 value bytes from the next address on; on a
    // Kavra the program tells instant data from plain memory by comparing bytes 1..3 of the
    // first read with bytes 0..2 of the second.
    for (const bool velto : {true, false}) {
        ScratchFolder dir;
        dir.WriteIni(velto ? kFixedVelto : kFixedKavra);
        Station st(dir);
        const int ia = velto ? 0x20000 : 0x2000, width = velto ? 3 : 2;
        const auto head = st.ReadBlock(ia, width);
        const auto values = st.ReadBlock(ia + 1, width);
        ASSERT_TRUE(head && values);
        // 1 March 2025, a Saturday, 12:00.
        EXPECT_EQ(Bytes(head->begin(), head->begin() + 4), (Bytes{0x63, 0x01, 0x12, 0x00}));
        EXPECT_NE(Bytes(head->begin() + 1, head->begin() + 4),
                  Bytes(values->begin(), values->begin() + 3));
        const auto indoor = Temperature((*values)[0], (*values)[1]);
        ASSERT_TRUE(indoor);
        EXPECT_GT(*indoor, 15.0);
        EXPECT_LT(*indoor, 28.0);
        EXPECT_TRUE(Pressure((*values)[20], (*values)[21]));
        // The display's rain counter is the one of the newest record (the clock stands on it).
        const Bytes mem = ReadFile(dir / "StationEmulator.mem");
        const uint8_t* newest = mem.data() + Slot(39);
        const int recordRain = newest[36] * 256 + newest[35];
        if (recordRain != 65535) {
            EXPECT_EQ((*values)[31] * 256 + (*values)[30], recordRain);
        }
    }
}
