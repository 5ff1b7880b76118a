// The station identity test and the hardware version classification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_test_buffer.h"
#include "main/station/StationCompatibility.h"
#include "platform/MessageBox.h"

namespace {

// Fixture that answers message boxes with Ok and keeps each request, so a test can tell a silent
// classification from a reported one.
class CompatStation : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so TearDown must replace it before the
        // object is destroyed.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return MsgResult::Ok;
        });
    }
    void TearDown() override { SetMessageBoxAnswerer({}); }
    int Classify(std::initializer_list<uint8_t> version) {
        // The buffer starts as zeros, so a list shorter than five bytes would leave zeros in the
        // remaining version addresses up to 0x9C.
        StationBuffer b(0x00, kEEpromOffset + 0x100);
        b.put(0x98, version);
        return ClassifyStationVersion(b.data(), 0x98, 0x99, 0x9A, 0x9B, 0x9C);
    }
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(CompatStation, IdentityNeedsTheWholeUvAreaZero) {
    StationBuffer b(0xFF, kEEpromOffset + 0x100);
    for (int a = 0x4D; a <= 0x58; ++a) b.at(a) = 0x00;
    EXPECT_EQ(CheckStationIdentity(b.data()), 1);  // the bytes around it do not count
    // One byte at a time is spoiled, first with 0x5A, then with a single bit, and set back to
    // zero, so each failure belongs to one address.
    for (int a = 0x4D; a <= 0x58; ++a) {
        b.at(a) = 0x5A;
        EXPECT_EQ(CheckStationIdentity(b.data()), 0) << std::hex << a;
        b.at(a) = 0x01;
        EXPECT_EQ(CheckStationIdentity(b.data()), 0) << std::hex << a;
        b.at(a) = 0x00;
    }
    // Erased memory, all 0xFF, must not pass as a station.
    StationBuffer erased(0xFF, kEEpromOffset + 0x100);
    EXPECT_EQ(CheckStationIdentity(erased.data()), 0);
}

TEST_F(CompatStation, KnownVersionsAndTheirMasks) {
    // The first two rows differ only in the last byte, 0x52 against 0x57, yet give classes 1 and
    // 2.
    const struct {
        std::initializer_list<uint8_t> bytes;
        int versionClass;
    } cases[] = {
        {{0x12, 0x21, 0x33, 0x41, 0x52}, 1},  // the station the emulator models by default
        {{0x12, 0x21, 0x33, 0x41, 0x57}, 2},  // a later system-controller revision
        {{0x12, 0x21, 0x33, 0x4F, 0x50}, 3}, {{0x12, 0x21, 0x3E, 0x40, 0x5E}, 4},
        {{0x11, 0x21, 0x31, 0x41, 0x51}, 5}, {{0x11, 0x2A, 0x3B, 0x4C, 0x5D}, 6},
        {{0x1F, 0x2F, 0x3F, 0x4F, 0x5F}, 7}, {{0x2C, 0x21, 0x33, 0x41, 0x52}, 8},
        {{0x2C, 0x2C, 0x3C, 0x4C, 0x5C}, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(Classify(c.bytes), c.versionClass);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CompatStation, UnknownVersionIsReportedWithItsBytes) {
    for (std::initializer_list<uint8_t> bytes :
         {std::initializer_list<uint8_t>{0xFF, 0xEE, 0xDD, 0xCC, 0xBB},
          std::initializer_list<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00},
          std::initializer_list<uint8_t>{0x12, 0x21, 0x33, 0x41, 0x62}}) {
        // Emptied for each version so that the count below means exactly one box per unknown
        // version.
        boxes.clear();
        EXPECT_EQ(Classify(bytes), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].buttons, MsgButtons::Ok);
    }
    boxes.clear();
    // The text lists the bytes in address order, 0x98 to 0x9C.
    Classify({0xFF, 0xEE, 0xDD, 0xCC, 0xBB});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unknown Version\r\n0xFF, 0xEE, 0xDD, 0xCC, 0xBB");
}

}  // namespace
