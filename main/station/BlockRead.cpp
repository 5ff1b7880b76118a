// The block read that fills the EEpromBuffer and the block write, in 32-byte blocks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "StationFrames.h"
#include "VeltoCore.h"
#include "platform/Wait.h"

namespace {
// The name goes into the log line only; the storage decisions in ReadEEpromDataToBuffer test the
// mode number itself.
const char* ModeName(int mode) {
    switch (mode) {
        case 1:
            return "ReadEEpromDataToEEpromMatch";
        case 2:
            return "ReadInstantDataToBuffer";
        default:
            return "ReadEEpromDataToBuffer";
    }
}
// The write limit covers one block across its trials, because w is cleared per block and not per
// trial. The poll limit starts afresh in each trial: 35 polls of 15 ms make about half a second of
// waiting for a reply.
constexpr int kMaxWrites = 35;
constexpr int kMaxPolls = 35;
constexpr int kMaxTrials = 5;
}  // namespace

// Fetches the range block by block and stores it by mode: 0 into the EEPROM image, 1 into
// EEpromMatchBuffer, otherwise into the instant block at the front of EEpromBuffer. A lost link
// returns 0, though blocks stored before it stay in the buffer. Mode 1 returns the bytes stored;
// the others return the last reported reply length, so a positive value means success but is no
// byte count of the range. An empty range also returns 0.
int TVeltoCore::ReadEEpromDataToBuffer(int mode, uint32_t address, int count) {
    char head[64];
    std::snprintf(head, sizeof head, ": &H%04X, %d", static_cast<unsigned>(address), count);
    LogMessage(std::string(ModeName(mode)) + head);

    if (!Usb.USBWrite || !Usb.USBGetStatus || !Usb.USBRead || !UsbDeviceHandle || !EEpromBuffer) {
        ShowDisconnected();
        return 0;
    }
    // Whatever address and count a caller passes, nothing is stored outside the buffer's
    // part for the mode.
    if (count < 0) count = 0;
    if (mode == 1) count = std::min(count, static_cast<int>(sizeof EEpromMatchBuffer));
    // A count of exactly 4 is a case of its own: those bytes go to offset 0 below, while other
    // counts are held to one block and go to offset 4.
    if (mode == 2) count = std::min(count, count == 4 ? 4 : kBlockSize);
    // The sum is formed in 64 bits, so a high address plus the count cannot wrap round to a small
    // end.
    uint64_t end = static_cast<uint64_t>(address) + static_cast<uint64_t>(count);
    // Blocks beyond the image would have nowhere to go: they are not asked for.
    if (mode == 0 && end > static_cast<uint64_t>(kEEpromImageSize))
        end = std::max<uint64_t>(address, kEEpromImageSize);

    uint8_t frame[8];
    std::vector<uint8_t> reply(1024);
    uint64_t position = address;
    int crcErrors = 0;
    int matchIndex = 0;
    int blockRequests = 0;
    int w = 0, r = 0;
    int32_t ready = 0, sent = 0;

    // The position moves on only after a good checksum, so a garbled block is requested again at
    // the same address.
    while (position < end) {
        ++blockRequests;
        BuildReadCommand(static_cast<uint32_t>(position), CommandLength, frame);
        w = 0;
        r = 0;
        ready = 0;
        bool replied = false;
        for (int trial = 1; trial <= kMaxTrials && !replied; ++trial) {
            EmptyLibraryInput();
            ++w;
            sent = Usb.USBWrite(UsbDeviceHandle, frame, CommandLength, 0);
            Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
            // A command the driver took only in part is sent again until the full length is
            // reported or the block's writes are used up.
            while (sent != CommandLength && w < kMaxWrites) {
                ProcessMessages();
                Usb.USBWrite(UsbDeviceHandle, frame, CommandLength, 0);
                Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
                ++w;
            }
            if (sent != CommandLength || w > kMaxWrites) continue;
            ProcessMessages();
            Pause(25);
            r = 0;
            // A reply is read only once it is there in full; fewer than kReplySize bytes after the
            // last poll lead to a new trial with a fresh command.
            while (ready < kReplySize && r < kMaxPolls) {
                ProcessMessages();
                Pause(15);
                Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
                ++r;
            }
            replied = ready >= kReplySize;
        }
        if (!replied) {
            ShowDisconnected();
            return 0;
        }

        std::fill(reply.begin(), reply.end(), 0);
        int got = Usb.USBRead(UsbDeviceHandle, reply.data(), 0x400);
        if (got >= kReplySize && ReplyChecksumGood(reply.data())) {
            // A good block clears the count, so the limit further down applies to consecutive
            // errors on one block and not to errors spread over a long read.
            if (crcErrors > 0) {
                LogMessage("CRC Valid Checksum found after " + std::to_string(crcErrors) +
                           " trials");
                MessageBeep(0x40);
                crcErrors = 0;
            }
            // The payload starts after the first byte of the reply.
            const uint8_t* data = reply.data() + 1;
            if (mode == 0) {
                // The image lies behind the instant block, hence the offset. The last block may
                // reach past the range: with a count of 40 the second block stores 8 bytes and
                // leaves what follows untouched.
                for (int i = 0; i < kBlockSize; ++i) {
                    uint64_t a = position + static_cast<uint64_t>(i);
                    if (a >= end || a >= static_cast<uint64_t>(kEEpromImageSize)) break;
                    EEpromBuffer[kInstantBlockSize + a] = data[i];
                }
            } else if (mode == 1) {
                for (int i = 0; i < kBlockSize && matchIndex + i < count; ++i)
                    EEpromMatchBuffer[matchIndex + i] = data[i];
                matchIndex += kBlockSize;
            } else {
                int at = count == 4 ? 0 : 4;
                for (int i = 0; i < count; ++i) EEpromBuffer[at + i] = data[i];
            }
            position += kBlockSize;
        } else {
            ++crcErrors;
            LogMessage("CRC-Error");
            MessageBeep(0x10);
            if (crcErrors > kMaxChecksumRepeats) {
                // The same block keeps coming back garbled: treat it as a lost link.
                ShowDisconnected();
                return 0;
            }
        }
        SetText(StationText::BytesCounter, std::to_string(static_cast<long long>(position) - 1));
        ToggleUsbLed();
        SetProgress(static_cast<int>(position), ProgressVisible);
    }
    SetText(StationText::Readcycles, std::to_string(blockRequests));
    SetText(StationText::WriteTrials, std::to_string(w));
    SetText(StationText::ReadTrials, std::to_string(r));
    SetText(StationText::WrongCheckSum, std::to_string(crcErrors));
    // matchIndex grows in whole blocks: for a count of 40 it ends at 64, and the smaller value,
    // 40, is returned.
    if (mode == 1) return std::min(matchIndex, count);
    return ready;
}

// Sends one frame and returns what USBWrite reported for it, or 0 when nothing could be sent. The
// wait for an acknowledgement ends at the first byte or after 25 reads and does not change that
// result.
int TVeltoCore::WriteDataToEEprom(uint32_t address, const uint8_t* data, int n) {
    if (!Usb.USBWrite || !UsbDeviceHandle || !data || n < 0) return 0;
    std::vector<uint8_t> frame = BuildWriteFrame(address, CommandLength, data, n);
    int accepted =
        Usb.USBWrite(UsbDeviceHandle, frame.data(), static_cast<int32_t>(frame.size()), 0);
    Pause(300);
    ProcessMessages();
    uint8_t ack[4] = {};
    for (int i = 0; i < 25 && Usb.USBRead; ++i) {
        int got = Usb.USBRead(UsbDeviceHandle, ack, 1);
        ProcessMessages();
        if (got > 0) break;
    }
    return accepted;
}
