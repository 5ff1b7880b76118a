#include "StationCompatibility.h"

#include <cstdio>
#include <string>

#include "Unitdecode.h"
#include "platform/MessageBox.h"

namespace {

// The identity test looks at the UV-history area: a station of this family has no UV sensor
// and leaves those twelve bytes 0x00. This condition is the program's own choice.
constexpr int kIdentityFirst = 0x4D;
constexpr int kIdentityLast = 0x58;

// The known hardware versions: the bytes of 0x98..0x9C (baro, 5-channel/UV, radio clock/sunrise,
// wind/rain, system controller), each compared under its mask. Tried in this order; the first
// entry that matches gives the class. The entries are the program's own choice: exact known
// versions first, then families that accept later revisions of some of the controllers.
struct KnownVersion {
    uint8_t value[5];
    uint8_t mask[5];
    int32_t versionClass;
};
constexpr KnownVersion kKnownVersions[9] = {
    {{0x12, 0x21, 0x33, 0x41, 0x52}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1},
    {{0x12, 0x21, 0x33, 0x41, 0x50}, {0xFF, 0xFF, 0xFF, 0xFF, 0xF0}, 2},
    {{0x12, 0x21, 0x33, 0x40, 0x50}, {0xFF, 0xFF, 0xFF, 0xF0, 0xF0}, 3},
    {{0x12, 0x21, 0x30, 0x40, 0x50}, {0xFF, 0xFF, 0xF0, 0xF0, 0xF0}, 4},
    {{0x11, 0x21, 0x31, 0x41, 0x51}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 5},
    {{0x11, 0x20, 0x30, 0x40, 0x50}, {0xFF, 0xF0, 0xF0, 0xF0, 0xF0}, 6},
    {{0x10, 0x20, 0x30, 0x40, 0x50}, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0}, 7},
    {{0x20, 0x21, 0x33, 0x41, 0x52}, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 8},
    {{0x20, 0x20, 0x30, 0x40, 0x50}, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0}, 9},
};

}  // namespace

uint8_t CheckStationIdentity(const uint8_t* buffer) {
    for (int a = kIdentityFirst; a <= kIdentityLast; ++a)
        if (buffer[kEEpromOffset + a] != 0x00) return 0;
    return 1;
}

std::string UnknownVersionText(const uint8_t* buffer, int address0, int address1, int address2,
                               int address3, int address4) {
    const int addresses[5] = {address0, address1, address2, address3, address4};
    std::string text = "Unknown Version\r\n";
    for (int k = 0; k < 5; ++k) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", buffer[kEEpromOffset + addresses[k]]);
        if (k > 0) text += ", ";
        text += hex;
    }
    return text;
}

int32_t ClassifyStationVersion(const uint8_t* buffer, int address0, int address1, int address2,
                               int address3, int address4) {
    const int addresses[5] = {address0, address1, address2, address3, address4};
    for (const KnownVersion& known : kKnownVersions) {
        bool match = true;
        for (int k = 0; k < 5 && match; ++k)
            match = (buffer[kEEpromOffset + addresses[k]] & known.mask[k]) == known.value[k];
        if (match) return known.versionClass;
    }
    ShowMessageBox(UnknownVersionText(buffer, address0, address1, address2, address3, address4));
    return 0;
}
