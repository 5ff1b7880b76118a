// The header's ring pointer: a pointer at or beyond the ring size is a bad header, and no read
// uses it as a slot.
#include <gtest/gtest.h>

#include "road_fake_usb.h"
#include "road_support.h"

using namespace roadtest;

namespace {

struct PointerCase {
    int width;  // address bytes: 3 Velto, 2 Kavra
    int ring;
    int pointer;
    int newest;  // -1: bad header
};

void PutPointer(fakeusb::State& usb, int pointer) {
    usb.memory[0xFD] = static_cast<uint8_t>(pointer >> 8);
    usb.memory[0xFF] = static_cast<uint8_t>(pointer & 0xFF);
}

}  // namespace

TEST(RoadRingPointer, NewestRecordReadOnlyForAPointerInsideTheRing) {
    for (PointerCase c : {PointerCase{2, 208, 0, 207}, PointerCase{2, 208, 207, 206},
                          PointerCase{2, 208, 208, -1}, PointerCase{2, 208, 255, -1},
                          PointerCase{3, 3442, 0, 3441}, PointerCase{3, 3442, 3441, 3440},
                          PointerCase{3, 3442, 3442, -1}, PointerCase{3, 3442, 0xFFFF, -1}}) {
        SCOPED_TRACE(std::to_string(c.ring) + " pointer " + std::to_string(c.pointer));
        RoadCore core(NowhereFolder());
        fakeusb::State& usb = fakeusb::Install(core, c.width);
        core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
        core.CommandLength = c.width + 2;
        core.RingRecordCount = c.ring;
        core.RecordIndexWidth = c.width == 3 ? 2 : 1;
        core.CurrentRecordIndex = 17;
        PutPointer(usb, c.pointer);
        std::copy(usb.memory.begin(), usb.memory.begin() + 256, EEpromBuffer + kInstantBlockSize);

        core.ReadCurrentRecordToBuffer();
        EXPECT_EQ(core.RingPointerOk, c.newest >= 0);
        if (c.newest >= 0) {
            EXPECT_EQ(core.CurrentRecordIndex, c.newest);
            ASSERT_FALSE(usb.writes.empty());
            const uint8_t* request = usb.writes.front().data();
            const uint32_t address =
                request[1] | request[2] << 8 | (c.width == 3 ? request[3] << 16 : 0);
            EXPECT_EQ(address, static_cast<uint32_t>(257 + 38 * c.newest));
        } else {
            EXPECT_EQ(core.CurrentRecordIndex, 17);  // the old index stays, unused
            EXPECT_TRUE(usb.writes.empty()) << "a record was read for a bad pointer";
            EXPECT_TRUE(core.Logged("Bad header: ring pointer " + std::to_string(c.pointer) +
                                    " outside the ring of " + std::to_string(c.ring) + " records"));
        }
    }
}

// An incremental read that meets a bad header reads no record, writes no mirror and keeps the
// position it had, so the next good header carries on from there.
TEST(RoadRingPointer, IncrementalReadStopsAtABadHeader) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    fakeusb::State& usb = fakeusb::Install(core, 2);
    core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
    core.CommandLength = 4;
    core.RingRecordCount = 208;
    core.EEpromSize = 0x2000;
    core.RecordIndexWidth = 1;
    core.InstantAddress = 0;
    core.MirrorValid = true;
    core.PreviousReadRecordPosition = 40;
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    core.SetLed(LedColor::Green);
    PutPointer(usb, 208);

    EXPECT_FALSE(core.TryToReadIncremental());
    EXPECT_EQ(usb.writes.size(), 8u);  // the header's eight blocks, no record
    EXPECT_EQ(core.PreviousReadRecordPosition, 40);
    EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
    EXPECT_FALSE(fs::exists(dir / "Data/KavraOrg.dbf"));
}

// Without a ring (offline without a mirror, or a memory size the program does not know) no
// read, search or append divides by the ring size or takes a slot.
TEST(RoadRingPointer, NoRingNoSlot) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    fakeusb::State& usb = fakeusb::Install(core, 2);
    core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
    core.CommandLength = 4;
    core.RingRecordCount = 0;
    core.RecordIndexWidth = 1;
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    core.SetLed(LedColor::Green);
    int c = 0, first = 0, last = 0;
    EXPECT_FALSE(core.ReadRecordRange(0, 0));
    EXPECT_FALSE(core.UpdateRecords(0, 0));
    EXPECT_FALSE(core.FindContinueRecord(c, 0));
    EXPECT_FALSE(core.AppendRecordsToDbf(1, 0));
    EXPECT_EQ(core.GetRecordTimeFromBuffer(0), 0.0);
    core.FindRecordBounds(first, last);
    EXPECT_FALSE(core.ReadCompleteToBuffer());
    core.MirrorValid = true;
    core.PreviousReadRecordPosition = 0;
    EXPECT_FALSE(core.TryToReadIncremental());
    EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
    EXPECT_FALSE(fs::exists(dir / "Data/KavraOrg.dbf"));
    (void)usb;
}

// The record up-down ends at the last slot of the ring.
TEST(RoadRingPointer, RecordUpDownEndsAtTheLastSlot) {
    struct UpDownCore : RoadCore {
        using RoadCore::RoadCore;
        void SetRecordUpDownMaximum(int highest) override { maximum = highest; }
        int maximum = -100;
    };
    for (int ring : {208, 3442}) {
        UpDownCore core(NowhereFolder());
        fakeusb::Install(core, ring == 208 ? 2 : 3);
        core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
        core.CommandLength = ring == 208 ? 4 : 5;
        core.RingRecordCount = ring;
        core.RecordIndexWidth = ring == 208 ? 1 : 2;
        core.ReadCurrentRecordToBuffer();
        EXPECT_EQ(core.maximum, ring - 1);
    }
}
