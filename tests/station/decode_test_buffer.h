#pragma once
// A station buffer for the decoder tests: instant block, then the EEPROM image, every byte
// preset to one value, with helpers to place bytes at EEPROM addresses.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "main/station/Unitdecode.h"
#include "main/station/VeltoCore.h"

struct StationBuffer {
    explicit StationBuffer(uint8_t fill = 0xFF, int size = kEEpromBufferSize) : bytes(size, fill) {}
    uint8_t* data() { return bytes.data(); }
    // EEPROM address a.
    uint8_t& at(int address) { return bytes.at(kEEpromOffset + address); }
    void put(int address, std::initializer_list<uint8_t> values) {
        for (uint8_t v : values) at(address++) = v;
    }
    // Instant block offset.
    void putInstant(int offset, std::initializer_list<uint8_t> values) {
        for (uint8_t v : values) bytes.at(offset++) = v;
    }
    std::vector<uint8_t> bytes;
};
