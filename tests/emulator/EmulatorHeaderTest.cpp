// The header a fresh station holds, read with the field codings: settings the program decodes
// and shows, values the station keeps itself, and spare bytes that hold markers.
#include <gtest/gtest.h>

#include <fstream>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

int Swapped(uint8_t b, uint8_t tensMask = 0x0F) { return (b & tensMask) * 10 + (b >> 4); }

}  // namespace

TEST(EmulatorHeader, FreshStationHeaderDecodesToItsSettings) {
    ScratchFolder dir;
    dir.WriteIni(
        "[Station]\nModel=Velto\nSeed=8\nStoredRecords=600\nIntervalCode=2\n"
        "StartTime=2025-10-07 16:44\nClock=fixed\nSpeed=0\n");
    Station st(dir);
    const Bytes m = ReadFile(dir / "StationEmulator.mem");
    ASSERT_EQ(m.size(), static_cast<size_t>(kVeltoSize));

    // Clock: 16:44 on 7 October 2025.
    EXPECT_EQ(Swapped(m[0x00], 0x07), 44);
    EXPECT_EQ(Swapped(m[0x02], 0x03), 7);
    EXPECT_EQ(Swapped(m[0x03], 0x03), 16);
    EXPECT_EQ(Swapped(m[0x04]) + 2000, 2025);
    EXPECT_EQ(Swapped(m[0x05], 0x01), 10);
    // Home location 50 deg 07' N, 8 deg 41' E, UTC+1; second location 40 deg 43' N, 74 deg W,
    // UTC-5 (the zone's sign in bit 3 of the flags).
    EXPECT_EQ(Swapped(m[0x06]), 50);
    EXPECT_EQ(Swapped(m[0x07]), 7);
    EXPECT_EQ(Swapped(m[0x08]), 8);
    EXPECT_EQ(Swapped(m[0x09]), 41);
    EXPECT_EQ(m[0x0A] & 0xC8, 0x40);
    EXPECT_EQ(m[0x0D] >> 4, 1);
    EXPECT_EQ(Swapped(m[0x16]), 40);
    EXPECT_EQ(Swapped(m[0x18]), 74);
    EXPECT_EQ(m[0x1A] & 0xC8, 0x08);
    EXPECT_EQ(m[0x1D] >> 4, 5);
    // Rain alarm 50 on; wind 31 mph and gust 45 mph limits.
    EXPECT_EQ(m[0xA0], 0x04);
    EXPECT_EQ((m[0xA2] >> 4) * 1000 + (m[0xA2] & 15) * 100 + Bcd(m[0xA1]), 50);
    EXPECT_EQ((m[0xA5] >> 4) * 100 + (m[0xA5] & 15) * 10 + (m[0xA4] >> 4), 31);
    EXPECT_EQ((m[0xA8] >> 4) * 100 + (m[0xA8] & 15) * 10 + (m[0xA7] >> 4), 45);
    // Altitude, interval, memory size, newest year, ring pointer.
    EXPECT_EQ(m[0x5B] * 256 + m[0x5A], 112);
    EXPECT_EQ(m[0x5C] & 0x08, 0);
    EXPECT_EQ(m[0xFE], 2);
    EXPECT_EQ(m[0xFC] & 3, 2);
    EXPECT_EQ(m[0xFB], 0x25);
    EXPECT_EQ(RingPointer(m, true), 600);

    // Minima never above maxima; the pressure history holds 25 valid values.
    const int mm[6][6] = {
        {0x24, 0x25, 0x26, 0x27, 0x28, 0x29}, {0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F},
        {0x30, 0x31, 0x32, 0x33, 0x34, 0x35}, {0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B},
        {0x3C, 0x3D, 0x3E, 0x40, 0x41, 0x42}, {0x43, 0x44, 0x45, 0x46, 0x47, 0x48}};
    for (int c = 0; c < 6; ++c) {
        const auto lo = Temperature(m[mm[c][0]], m[mm[c][1]]);
        const auto hi = Temperature(m[mm[c][2]], m[mm[c][3]]);
        ASSERT_TRUE(lo && hi) << c;
        EXPECT_LT(*lo, *hi) << c;
        ASSERT_TRUE(Humidity(m[mm[c][4]]) && Humidity(m[mm[c][5]])) << c;
        EXPECT_LE(*Humidity(m[mm[c][4]]), *Humidity(m[mm[c][5]])) << c;
    }
    for (int n = 0; n < 25; ++n) {
        const int low = n <= 10 ? 0x64 + 2 * n : n == 11 ? 0x7A : 0x7D + 2 * (n - 12);
        const int high = n == 11 ? 0x7C : low + 1;
        EXPECT_TRUE(Pressure(m[static_cast<size_t>(low)], m[static_cast<size_t>(high)])) << n;
    }
    // Trend codes of a station with a history are never "no value" for the indoor channel.
    EXPECT_NE(m[0x49] & 3, 0);
    // Year bytes of the newest records; the initialising flag byte is a year, not 0xFF.
    for (int a = 0xE1; a <= 0xF9; ++a) EXPECT_EQ(m[static_cast<size_t>(a)], 0x25) << a;

    // Spare bytes hold markers (0xC0 + low nibble of the address), also inside records.
    for (int a : {0x0F, 0x15, 0x1E, 0x23, 0x3F, 0x59, 0x5D, 0x7B, 0x97, 0x9D, 0xA9, 0xB4, 0xC8,
                  0xE0, 0xFA, 0x100})
        EXPECT_EQ(m[static_cast<size_t>(a)], 0xC0 | (a & 0x0F)) << a;
    EXPECT_EQ(m[static_cast<size_t>(Slot(5) + 15)], 0xD5);
    EXPECT_EQ(m[static_cast<size_t>(Slot(5) + 37)], 0xD7);
    // Slots never written and the bytes after the ring hold what an erased EEPROM holds.
    EXPECT_EQ(m[static_cast<size_t>(Slot(600))], 0xFF);
    EXPECT_EQ(m[static_cast<size_t>(kVeltoSize - 1)], 0xFF);
}

TEST(EmulatorHeader, FilesGoWhereTheIniSaysAndTheFrameLogShowsEveryCall) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "state");
    dir.WriteIni(
        "[Station]\nModel=Kavra\nStoredRecords=5\nClock=fixed\nSpeed=0\n"
        "StartTime=2025-01-01 00:00\n[Files]\nMemory=state\\Station.mem\n"
        "Truth=state/truth.csv\nFrameLog=frames.log\n");
    Station st(dir);
    ASSERT_TRUE(st.ReadBlock(0xE0, 2));
    EXPECT_EQ(ReadFile(dir / "state" / "Station.mem").size(), static_cast<size_t>(kKavraSize));
    EXPECT_EQ(ReadTruth(dir / "state" / "truth.csv").size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(dir / "StationEmulator.mem"));
    std::ifstream log(dir / "frames.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("USBOpen"), std::string::npos);
    EXPECT_NE(text.find("USBWrite len=4 [AF E0 00 4F]"), std::string::npos);
    EXPECT_NE(text.find("USBGetStatus -> ready=34 sent=4"), std::string::npos);
    EXPECT_NE(text.find("USBRead max=1024 -> 34"), std::string::npos);
}
