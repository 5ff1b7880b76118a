// The header change log, and when the mirror's header follows the station's.
#include <gtest/gtest.h>

#include <cstring>

#include "HeaderAreas.h"
#include "road_support.h"

using namespace roadtest;

namespace {

struct HeaderFixture {
    HeaderFixture() : core(dir.Path()) {
        for (int a = 0; a < 256; ++a) header[a] = static_cast<uint8_t>(a * 3);
        header[0xFD] = 0x00;
        header[0xFF] = 0x20;
        for (int a = 0x4D; a <= 0x58; ++a) header[a] = 0;  // a station of this family
        std::string mirror(reinterpret_cast<char*>(header), 256);
        mirror += std::string(0x2000 - 256, '\x11');
        WriteAll(dir / "Mirror/KavraOrg.mem", mirror);
        core.AppInfo.MirrorFile = (dir / "Mirror/KavraOrg.mem").string();
        core.MirrorValid = true;
        core.MirrorMatched = true;  // the run has shown the mirror to be this station's
        core.HeaderReadOk = true;
        core.EEpromSize = 0x2000;
        core.RingRecordCount = 208;
        core.RecordIndexWidth = 1;
        std::memcpy(core.PreviousHeader, header, 256);
    }
    void StationHeader(int address, uint8_t value) {
        std::memcpy(EEpromBuffer + kInstantBlockSize, header, 256);
        EEpromBuffer[kInstantBlockSize + address] = value;
    }
    std::string MirrorHeader() { return ReadAll(dir / "Mirror/KavraOrg.mem").substr(0, 256); }
    ProgramDir dir;
    RoadCore core;
    uint8_t header[256];
};

}  // namespace

TEST(RoadHeaderChanges, AreaNamesOfChangedBytes) {
    uint8_t a[256] = {}, b[256] = {};
    a[0x05] = 1;
    a[0x4C] = 1;
    a[0x59] = 1;  // in no area
    a[0xB2] = 1;
    a[0xFD] = 1;
    EXPECT_EQ(HeaderChangesLine(a, b), "D_HeaderChanges : 05 4C 59 B2 FD");
    EXPECT_EQ(
        ChangedHeaderAreas(a, b),
        (std::vector<std::string>{"Datum", "Batteriestatus", "Regenzähler", "Record-Idx (Hi)"}));
    EXPECT_EQ(HeaderChangesLine(b, b), "");
}

// An alarm change with the ring pointer unchanged rewrites the mirror's header; a new pointer
// (in either of its bytes) leaves it to the record update.
TEST(RoadHeaderChanges, MirrorHeaderFollowsOnlyWithTheSamePointer) {
    {
        HeaderFixture f;
        f.StationHeader(0xA1, 0x99);
        f.core.CheckForHeaderChanges();
        EXPECT_TRUE(f.core.Logged("D_HeaderChanges : A1"));
        EXPECT_TRUE(f.core.Logged("Alarmwerte Regen und Wind"));
        EXPECT_TRUE(f.core.Logged("WriteHeaderEEpromBufferToFile"));
        EXPECT_EQ(static_cast<uint8_t>(f.MirrorHeader()[0xA1]), 0x99);
        EXPECT_EQ(f.core.PreviousHeader[0xA1], 0x99);
    }
    {
        // Not yet shown to be this station's memory: equal pointers prove nothing.
        HeaderFixture f;
        f.core.MirrorMatched = false;
        const std::string before = f.MirrorHeader();
        f.StationHeader(0xA1, 0x99);
        f.core.CheckForHeaderChanges();
        EXPECT_FALSE(f.core.Logged("WriteHeaderEEpromBufferToFile"));
        EXPECT_EQ(f.MirrorHeader(), before);
    }
    for (int pointerByte : {0xFD, 0xFF}) {
        SCOPED_TRACE(pointerByte);
        HeaderFixture f;
        const std::string before = f.MirrorHeader();
        f.StationHeader(pointerByte, 0x01);
        f.core.CheckForHeaderChanges();
        EXPECT_TRUE(f.core.Logged("Header changed"));
        EXPECT_EQ(f.MirrorHeader(), before);
    }
    {
        HeaderFixture f;
        f.StationHeader(0x00, f.header[0]);
        f.core.CheckForHeaderChanges();
        EXPECT_TRUE(f.core.Logged("No HeaderChanges"));
    }
    {
        // A device the identity test refuses: its header is logged, never put into the mirror.
        HeaderFixture f;
        const std::string before = f.MirrorHeader();
        f.StationHeader(0x50, 0x5A);
        f.core.CheckForHeaderChanges();
        EXPECT_TRUE(f.core.Logged("UV-Historie"));
        EXPECT_FALSE(f.core.Logged("WriteHeaderEEpromBufferToFile"));
        EXPECT_EQ(f.MirrorHeader(), before);
    }
    {
        // The last header read already brought a new pointer, but its records never reached
        // the mirror (the update failed). An alarm change now must not carry that pointer into
        // the mirror's header, or the records up to it would never be read.
        HeaderFixture f;
        const std::string before = f.MirrorHeader();
        f.core.PreviousHeader[0xFF] = 0x25;
        f.StationHeader(0xFF, 0x25);
        EEpromBuffer[kInstantBlockSize + 0xA1] = 0x99;
        f.core.CheckForHeaderChanges();
        EXPECT_TRUE(f.core.Logged("D_HeaderChanges : A1"));
        EXPECT_FALSE(f.core.Logged("Header changed"));
        EXPECT_FALSE(f.core.Logged("WriteHeaderEEpromBufferToFile"));
        EXPECT_EQ(f.MirrorHeader(), before);
        EXPECT_EQ(f.core.PreviousHeader[0xA1], 0x99);
    }
}

// The pointer a mirror holds, as the next read starts from it.
TEST(RoadMirror, PreviousReadPositionFromTheMirrorHeader) {
    struct Case {
        uint8_t sizeCode, high, low;
        int ring, expected;
    };
    for (Case c : {Case{0, 0x00, 0x00, 208, 207}, Case{0, 0x05, 0x10, 208, 15},
                   Case{2, 0x0D, 0x71, 3442, 3440}, Case{2, 0x00, 0x00, 3442, 3441},
                   Case{2, 0x01, 0x00, 3442, 255}, Case{0, 0x00, 0xFF, 208, -1},
                   // A pointer equal to the ring size names no slot: nothing was taken over.
                   Case{2, 0x0D, 0x72, 3442, -1}, Case{0, 0x00, 208, 208, -1}}) {
        ProgramDir dir;
        RoadCore core(dir.Path());
        core.RingRecordCount = c.ring;
        std::string mirror(256, '\0');
        mirror[0xFC] = static_cast<char>(c.sizeCode);
        mirror[0xFD] = static_cast<char>(c.high);
        mirror[0xFF] = static_cast<char>(c.low);
        WriteAll(dir / "m.mem", mirror);
        EXPECT_EQ(core.GetPreviousReadRecordPosition((dir / "m.mem").string()), c.expected)
            << int(c.sizeCode) << " " << int(c.high) << " " << int(c.low);
    }
}
