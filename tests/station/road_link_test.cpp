// The link layer: frames, the block read's trials, polls and checksum repeats, the storage
// limits of its modes, the link check and the address-width probe.
#include <gtest/gtest.h>

#include "StationFrames.h"
#include "road_fake_usb.h"
#include "road_support.h"

using namespace roadtest;

namespace {

std::vector<uint8_t> Frame(uint32_t address, int length) {
    std::vector<uint8_t> f(static_cast<size_t>(length));
    BuildReadCommand(address, length, f.data());
    return f;
}

// A core connected to the fake library with a 24-bit station.
struct FakeLinked {
    FakeLinked(int width = 3) : core(NowhereFolder()), usb(fakeusb::Install(core, width)) {
        core.UsbDeviceHandle = fakeusb::Open(0, 0, 0, 0, 0, 0);
        core.CommandLength = width + 2;
        core.SetLed(LedColor::Green);
    }
    uint8_t Image(int address) const { return EEpromBuffer[kInstantBlockSize + address]; }
    RoadCore core;
    fakeusb::State& usb;
};

}  // namespace

TEST(RoadFrames, ReadAndWriteRequests) {
    EXPECT_EQ(Frame(0xE0, 5), (std::vector<uint8_t>{0xAF, 0xE0, 0x00, 0x00, 0x4F}));
    EXPECT_EQ(Frame(0x12345, 5),
              (std::vector<uint8_t>{0xAF, 0x45, 0x23, 0x01, 0xAF ^ 0x45 ^ 0x23 ^ 0x01}));
    EXPECT_EQ(Frame(0x1FE0, 4), (std::vector<uint8_t>{0xAF, 0xE0, 0x1F, 0xAF ^ 0xE0 ^ 0x1F}));
    EXPECT_EQ(Frame(0xE0, 3), (std::vector<uint8_t>{0xAF, 0xE0, 0xAF ^ 0xE0}));

    uint8_t data[32];
    for (int i = 0; i < 32; ++i) data[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> w = BuildWriteFrame(0xA0, 4, data, 32);
    ASSERT_EQ(w.size(), 36u);
    EXPECT_EQ(w[0], 0xAE);
    EXPECT_EQ(w[1], 0xA0);
    EXPECT_EQ(w[2], 0x00);
    EXPECT_EQ(w[3], 0x00);  // first data byte in place of the head's XOR
    EXPECT_EQ(w[34], 31);
    EXPECT_EQ(w[35], XorBytes(w.data(), 35));
}

// A reply ready at the 35th poll of a trial is taken; one ready later fails that trial, and
// five failed trials lose the link.
TEST(RoadBlockRead, PollsAndTrials) {
    struct Case {
        int readyAfterQueries;  // the first status query follows the request, then the polls
        int failFirstTrials;
        bool taken;
        int requests;
    };
    for (Case c :
         {Case{36, 0, true, 1}, Case{37, 0, false, 5}, Case{1, 4, true, 5}, Case{1, 5, false, 5}}) {
        SCOPED_TRACE(std::to_string(c.readyAfterQueries) + "/" + std::to_string(c.failFirstTrials));
        FakeLinked f;
        f.usb.readyAfterQueries = c.readyAfterQueries;
        f.usb.failFirstTrials = c.failFirstTrials;
        int got = f.core.ReadEEpromDataToBuffer(0, 0x40, 32);
        EXPECT_EQ(got > 0, c.taken);
        EXPECT_EQ(f.usb.writes.size(), static_cast<size_t>(c.requests));
        EXPECT_EQ(f.core.PanelLED == LedColor::Red, !c.taken);
        if (c.taken) {
            EXPECT_EQ(f.Image(0x40), f.usb.memory[0x40]);
        } else {
            EXPECT_EQ(f.Image(0x40), 0xFF);  // nothing stored of a failed block
        }
    }
}

TEST(RoadBlockRead, ChecksumErrorsAreRepeatedAndBounded) {
    {
        FakeLinked f;
        f.usb.badChecksums = 2;
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(0, 0x20, 32), 34);
        EXPECT_EQ(f.core.CountLogged("CRC-Error"), 2);
        EXPECT_TRUE(f.core.Logged("CRC Valid Checksum found after 2 trials"));
        EXPECT_EQ(f.Image(0x20), f.usb.memory[0x20]);
    }
    {
        // A block that never comes back whole ends the read as a lost link.
        FakeLinked f;
        f.usb.badChecksums = 1000;
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(0, 0x20, 32), 0);
        EXPECT_EQ(f.core.CountLogged("CRC-Error"), kMaxChecksumRepeats + 1);
        EXPECT_EQ(f.core.PanelLED, LedColor::Red);
        EXPECT_EQ(f.Image(0x20), 0xFF);
    }
}

// A reply that arrived after its request had given up is not taken for the next block's data.
TEST(RoadBlockRead, StaleInputIsDropped) {
    FakeLinked f;
    for (int i = 0; i < 34; ++i) f.usb.input.push_back(0xEE);
    ASSERT_GT(f.core.ReadEEpromDataToBuffer(0, 0x60, 32), 0);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(f.Image(0x60 + i), f.usb.memory[0x60 + i]) << i;
}

// What each mode stores, whatever address and count it is given.
TEST(RoadBlockRead, StorageLimitsOfTheModes) {
    {
        FakeLinked f;
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(0, 0, 0x100), 34);
        EXPECT_EQ(f.usb.writes.size(), 8u);
        EXPECT_EQ(f.Image(0xFF), f.usb.memory[0xFF]);
        EXPECT_EQ(f.Image(0x100), 0xFF);
    }
    {
        FakeLinked f;
        f.core.ReadEEpromDataToBuffer(0, 0x200, 40);  // two replies, 40 bytes kept
        EXPECT_EQ(f.Image(0x227), f.usb.memory[0x227]);
        EXPECT_EQ(f.Image(0x228), 0xFF);
    }
    {
        // The end of the image: nothing lands past it, and nothing beyond it is asked for.
        FakeLinked f;
        f.core.ReadEEpromDataToBuffer(0, 0x1FFF0, 0x100);
        EXPECT_EQ(f.Image(0x1FFFF), f.usb.memory[0x1FFFF]);
        EXPECT_EQ(f.usb.writes.size(), 1u);
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(0, 0x30000, 64), 0);
        EXPECT_EQ(f.usb.writes.size(), 1u);
    }
    {
        FakeLinked f;
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(1, 0x101, 38), 38);
        EXPECT_EQ(f.usb.writes.size(), 2u);
        EXPECT_EQ(f.core.EEpromMatchBuffer[37], f.usb.memory[0x101 + 37]);
        EXPECT_EQ(f.core.ReadEEpromDataToBuffer(1, 0x101, 500), 38);  // the buffer holds 38
    }
    {
        FakeLinked f;
        std::memset(EEpromBuffer, 0x55, kInstantBlockSize);
        f.core.ReadEEpromDataToBuffer(2, 0x20000, 4);
        EXPECT_EQ(EEpromBuffer[3], f.usb.memory[3]);
        EXPECT_EQ(EEpromBuffer[4], 0x55);
        f.core.ReadEEpromDataToBuffer(2, 0x20001, 500);
        EXPECT_EQ(EEpromBuffer[4], f.usb.memory[1]);
        EXPECT_EQ(EEpromBuffer[35], f.usb.memory[32]);
        EXPECT_EQ(EEpromBuffer[kInstantBlockSize], 0xFF);  // the image is not touched
    }
}

TEST(RoadBlockWrite, SendsOneFrameAndWaitsForTheAcknowledgement) {
    FakeLinked f;
    uint8_t data[32] = {1, 2, 3};
    EXPECT_EQ(f.core.WriteDataToEEprom(0xFE, data, 32), 37);
    ASSERT_EQ(f.usb.writes.size(), 1u);
    EXPECT_EQ(f.usb.writes[0], BuildWriteFrame(0xFE, 5, data, 32));
    EXPECT_TRUE(f.usb.input.empty());  // the acknowledgement was taken
}

// The four steps of the link check: each failure names its step in its control and in the
// error box, and leaves the program offline.
TEST(RoadLinkCheck, FailureTable) {
    struct Case {
        const char* what;
        std::function<void(TVeltoCore&, fakeusb::State&)> spoil;
        StationText control;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"no library", [](TVeltoCore& c, fakeusb::State&) { c.Usb = UsbLibrary(); },
         StationText::UsbDLL, "USB DLL nicht gefunden"},
        {"no open", [](TVeltoCore&, fakeusb::State& s) { s.openFails = true; },
         StationText::UsbDriver, "USB Handler nicht geladen"},
        {"foreign product", [](TVeltoCore&, fakeusb::State& s) { s.productId = 0x1234; },
         StationText::UsbDriver, "USB Handler nicht geladen"},
        {"no USBOpen entry", [](TVeltoCore& c, fakeusb::State&) { c.Usb.USBOpen = nullptr; },
         StationText::UsbDriver, "USB Handler nicht geladen"},
        {"no cable", [](TVeltoCore&, fakeusb::State& s) { s.attached = false; },
         StationText::UsbCable, "USB-Kabel nicht angeschlossen!"},
        {"no USBCheck entry", [](TVeltoCore& c, fakeusb::State&) { c.Usb.USBCheck = nullptr; },
         StationText::UsbCable, "USB-Kabel nicht angeschlossen!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        RoadCore core(NowhereFolder());
        fakeusb::State& usb = fakeusb::Install(core);
        c.spoil(core, usb);
        EXPECT_FALSE(core.CheckUSBOperation());
        EXPECT_EQ(core.Text(c.control), c.text);
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].text, c.text);
        EXPECT_EQ(boxes.Boxes[0].caption, "USB Fehler aufgetreten ...");
        EXPECT_EQ(boxes.Boxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(core.PanelLED, LedColor::Red);
        EXPECT_FALSE(core.OnlineLayoutActive);
        EXPECT_EQ(usb.callsWithBadHandle, 0);
        core.EnterOfflineMode();  // a second time moves nothing
        EXPECT_EQ(core.OfflineLayouts, 1);
    }
}

TEST(RoadLinkCheck, SuccessAndTheHandleOfTheStartBefore) {
    BoxRecorder boxes;
    RoadCore core(NowhereFolder());
    fakeusb::State& usb = fakeusb::Install(core, 2);
    ASSERT_TRUE(core.CheckUSBOperation());
    EXPECT_EQ(core.Text(StationText::UsbDLL), "USB DLL geladen");
    EXPECT_EQ(core.Text(StationText::UsbDriver), "USB Handler geladen");
    EXPECT_EQ(core.Text(StationText::UsbCable), "USB-Kabel angeschlossen!");
    EXPECT_EQ(core.Text(StationText::UsbDevice), "USB-Gerät betriebsbereit");
    EXPECT_EQ(core.CommandLength, 4);
    void* first = core.UsbDeviceHandle;
    ASSERT_TRUE(core.CheckUSBOperation());
    EXPECT_EQ(usb.closes, 1);
    EXPECT_EQ(usb.closedHandle, first);
    EXPECT_NE(core.UsbDeviceHandle, first);
    EXPECT_TRUE(boxes.Boxes.empty());

    // Closed by the hidden action: nothing calls the library with that handle again.
    core.ConnectionClose();
    EXPECT_EQ(core.UsbDeviceHandle, nullptr);
    int calls = usb.calls;
    EXPECT_EQ(core.ReadEEpromDataToBuffer(0, 0, 32), 0);
    core.EmptyLibraryInput();
    EXPECT_FALSE(core.DeviceAttached());
    EXPECT_EQ(usb.calls, calls);
    EXPECT_EQ(usb.callsWithBadHandle, 0);
}

// The address-width probe against the emulator: 5 on the Velto, 4 on the Kavra, 3 on a station
// that never answers.
TEST(RoadLinkCheck, ProbeFindsTheAddressWidth) {
    struct Case {
        const char* model;
        const char* faults;
        int length;
    };
    for (Case c : {Case{"Velto", "", 5}, Case{"Kavra", "", 4}, Case{"Velto", "Mute=1\n", 3}}) {
        SCOPED_TRACE(std::string(c.model) + c.faults);
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario(c.model, 10, "2025-03-01 12:00", c.faults);
        RoadCore core(dir.Path());
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        EXPECT_TRUE(core.CheckUSBOperation());
        EXPECT_EQ(core.CommandLength, c.length);
    }
}

// A block write reaches the station as exactly its 32 bytes: the emulator's memory file differs
// from before in those bytes and nowhere else, and reading them back gives what was written.
TEST(RoadBlockWrite, ChangesExactlyItsBlockInTheStation) {
    for (const char* model : {"Velto", "Kavra"}) {
        SCOPED_TRACE(model);
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario(model, 40, "2025-03-01 12:00");
        RoadCore core(dir.Path());
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        ASSERT_TRUE(core.CheckUSBOperation());
        ASSERT_GT(core.ReadEEpromDataToBuffer(0, 0xA0, 32), 0);  // the station has its file now
        const std::string before = ReadAll(dir / "StationEmulator.mem");
        ASSERT_GE(before.size(), 0x2000u);

        uint8_t data[32];
        for (int i = 0; i < 32; ++i)
            data[i] = static_cast<uint8_t>(~static_cast<uint8_t>(before[0xA0 + i]));
        EXPECT_EQ(core.WriteDataToEEprom(0xA0, data, 32), core.CommandLength + 32);

        const std::string after = ReadAll(dir / "StationEmulator.mem");
        ASSERT_EQ(after.size(), before.size());
        for (size_t a = 0; a < after.size(); ++a) {
            const bool inBlock = a >= 0xA0 && a < 0xC0;
            if (inBlock)
                ASSERT_EQ(static_cast<uint8_t>(after[a]), data[a - 0xA0]) << a;
            else
                ASSERT_EQ(after[a], before[a]) << "byte 0x" << std::hex << a << " changed";
        }
        std::fill(EEpromBuffer + kInstantBlockSize + 0xA0, EEpromBuffer + kInstantBlockSize + 0xC0,
                  0);
        ASSERT_GT(core.ReadEEpromDataToBuffer(0, 0xA0, 32), 0);
        EXPECT_EQ(std::memcmp(EEpromBuffer + kInstantBlockSize + 0xA0, data, 32), 0);
    }
}
