#pragma once
// Request frames of the station protocol. L = command length: 0xAF (read) or 0xAE (write),
// L-2 address bytes least significant first, then the XOR of the preceding bytes.
#include <cstdint>
#include <vector>

uint8_t XorBytes(const uint8_t* bytes, int count);
// Fills frame[0 .. L-1]; frame must hold L bytes.
void BuildReadCommand(uint32_t address, int commandLength, uint8_t* frame);
// The head of a write request: 0xAE, the address and (in byte L-1) the XOR of these bytes,
// which the write frame overwrites with its first data byte.
void BuildWriteCommand(uint32_t address, int commandLength, uint8_t* frame);
// A whole write request: head, the data bytes and the XOR of all preceding bytes.
std::vector<uint8_t> BuildWriteFrame(uint32_t address, int commandLength, const uint8_t* data,
                                     int n);
// A 34-byte reply whose last byte is the XOR of bytes 0 .. 32.
bool ReplyChecksumGood(const uint8_t* reply);
