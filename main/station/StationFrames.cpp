/*
 * Builds the request frames of the station protocol and checks its replies by one XOR checksum.
 * Read and write requests share the same head layout and differ in the command byte.
 */
#include "StationFrames.h"

#include <cstddef>

uint8_t XorBytes(const uint8_t* bytes, int count) {
    uint8_t x = 0;
    for (int i = 0; i < count; ++i) x ^= bytes[i];
    return x;
}

static void PutHead(uint8_t command, uint32_t address, int commandLength, uint8_t* frame) {
    frame[0] = command;
    // Least significant byte first: with length 5, address 0x012345 becomes 45 23 01 in frame[1]
    // to frame[3].
    for (int i = 1; i <= commandLength - 2; ++i)
        frame[i] = static_cast<uint8_t>(address >> (8 * (i - 1)));
    frame[commandLength - 1] = XorBytes(frame, commandLength - 1);
}

void BuildReadCommand(uint32_t address, int commandLength, uint8_t* frame) {
    PutHead(0xAF, address, commandLength, frame);
}

void BuildWriteCommand(uint32_t address, int commandLength, uint8_t* frame) {
    PutHead(0xAE, address, commandLength, frame);
}

std::vector<uint8_t> BuildWriteFrame(uint32_t address, int commandLength, const uint8_t* data,
                                     int n) {
    std::vector<uint8_t> frame(static_cast<size_t>(commandLength + n));
    BuildWriteCommand(address, commandLength, frame.data());
    // Data starts at commandLength - 1, over the head's XOR, which leaves exactly the last byte
    // for the checksum of the whole frame.
    for (int i = 0; i < n; ++i) frame[static_cast<size_t>(commandLength - 1 + i)] = data[i];
    frame.back() = XorBytes(frame.data(), commandLength + n - 1);
    return frame;
}

bool ReplyChecksumGood(const uint8_t* reply) { return XorBytes(reply, 33) == reply[33]; }
