// The record-range read: which bytes it asks for, in chunks of at most 1024 bytes with a pause
// of 1.5 s after every 8 KB.
#include <gtest/gtest.h>

#include "road_fake_usb.h"
#include "road_support.h"

using namespace roadtest;

namespace {

struct VeltoOnFake {
    VeltoOnFake() : core(NowhereFolder()), usb(fakeusb::Install(core, 3)) {
        core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
        core.CommandLength = 5;
        core.RingRecordCount = 3442;
        core.EEpromSize = 0x20000;
        core.SetLed(LedColor::Green);
        core.ResetProtocolPauses();
    }
    uint8_t Image(int a) const { return EEpromBuffer[kInstantBlockSize + a]; }
    // The protocol's long pauses: everything beyond the 25 ms of each block (every reply of the
    // fake is ready at the first status query, so no poll pauses).
    int LongPauses() const {
        const double rest = core.ProtocolPauseMs - 25.0 * static_cast<double>(usb.writes.size());
        return static_cast<int>(rest / 1500.0 + 0.5);
    }
    RoadCore core;
    fakeusb::State& usb;
};

}  // namespace

TEST(RoadRecordRange, BytesChunksAndPauses) {
    struct Case {
        int from, to;
        int firstByte, endByte;  // what lands in the image: [firstByte, endByte)
        size_t blocks;
        int longPauses;
        const char* toRead;
    };
    const Case cases[] = {
        // Slot 0 takes the gap byte before it along, so the mirror holds it too.
        {0, 0, 256, 295, 2, 0, "1"},
        {10, 10, 257 + 380, 257 + 418, 2, 0, "1"},
        {5, 9, 257 + 190, 257 + 380, 6, 0, "5"},
        // The whole ring and the bytes behind it: 128 chunks, a pause after each full 8 KB.
        {0, 3441, 256, 0x20000, 4088, 15, "3442"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        VeltoOnFake f;
        ASSERT_TRUE(f.core.ReadRecordRange(c.from, c.to));
        EXPECT_EQ(f.usb.writes.size(), c.blocks);
        EXPECT_EQ(f.LongPauses(), c.longPauses);
        EXPECT_EQ(f.core.Text(StationText::RecordsToRead), c.toRead);
        EXPECT_EQ(f.Image(c.firstByte - 1), 0xFF);
        for (int a = c.firstByte; a < c.endByte; ++a)
            ASSERT_EQ(f.Image(a), f.usb.memory[static_cast<size_t>(a)]) << a;
        if (c.endByte < 0x20000) {
            EXPECT_EQ(f.Image(c.endByte), 0xFF);
        }
    }
}

// A range the ring does not hold is not read at all.
TEST(RoadRecordRange, RefusesRangesOutsideTheRing) {
    for (auto [from, to] : {std::pair{-1, 3}, std::pair{5, 4}, std::pair{0, 3442}}) {
        VeltoOnFake f;
        EXPECT_FALSE(f.core.ReadRecordRange(from, to)) << from << ".." << to;
        EXPECT_TRUE(f.usb.writes.empty());
    }
}
