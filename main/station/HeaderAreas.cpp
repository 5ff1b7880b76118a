/*
 * Compares two station headers byte by byte and reports where they differ. The functions share no
 * state: one lists raw addresses, one maps differences to German area names through a fixed table,
 * and one looks at just the ring pointer. Both arguments must point to 256 bytes, since addresses
 * up to 0xFF are read.
 */
#include "HeaderAreas.h"

#include <cstdio>

namespace {
struct HeaderArea {
    int First, Last;
    const char* Name;
};
// Bounds are inclusive and ascend, which gives the names their order. Bytes between areas, such as
// 0x0F or 0xFA, belong to none: a change there shows in the hex line without a name.
const HeaderArea kAreas[] = {
    {0x00, 0x05, "Datum"},
    {0x06, 0x0D, "Ort"},
    {0x0E, 0x0E, "Uhrzeitformat"},
    {0x10, 0x14, "Alarmzeiten"},
    {0x16, 0x1D, "Wahlort"},
    {0x1F, 0x22, "Temperaturalarm"},
    {0x24, 0x48, "Min/Max Chn0 ... Chn5"},
    {0x49, 0x4B, "Trendanzeige"},
    {0x4C, 0x4C, "Batteriestatus"},
    {0x4D, 0x58, "UV-Historie"},
    {0x5A, 0x5F, "Stationshöhe"},
    {0x60, 0x97, "Luftdruck-Historie"},
    {0x98, 0x9C, "Hardware-Versionen"},
    {0x9E, 0x9F, "... 0xA0 nicht verwendet"},
    {0xA0, 0xA8, "Alarmwerte Regen und Wind"},
    {0xAA, 0xAD, "Maxima bei Wind und Böen"},
    {0xAE, 0xB3, "Regenzähler"},
    {0xB5, 0xE0, "... 0xE0 nicht verwendet"},
    {0xE1, 0xF9, "Aufzeichnungsjahr der letzten 25 Datensätze"},
    {0xFB, 0xFB, "Jahr der letzten Aufzeichnung"},
    {0xFC, 0xFC, "Speicherindex (Speichergröße)"},
    {0xFD, 0xFD, "Record-Idx (Hi)"},
    {0xFE, 0xFE, "Aufzeichnungsintervall"},
    {0xFF, 0xFF, "Record-Idx (Lo)"},
};
}  // namespace

std::string HeaderChangesLine(const uint8_t* now, const uint8_t* before) {
    std::string line;
    for (int a = 0; a < 256; ++a) {
        if (now[a] == before[a]) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02X", a);
        line += hex;
    }
    return line.empty() ? line : "D_HeaderChanges :" + line;
}

std::vector<std::string> ChangedHeaderAreas(const uint8_t* now, const uint8_t* before) {
    std::vector<std::string> names;
    for (const HeaderArea& area : kAreas) {
        for (int a = area.First; a <= area.Last; ++a) {
            if (now[a] != before[a]) {
                names.emplace_back(area.Name);
                // One differing byte is enough; going on would repeat the name.
                break;
            }
        }
    }
    return names;
}

bool RingPointerChanged(const uint8_t* now, const uint8_t* before) {
    return now[0xFD] != before[0xFD] || now[0xFF] != before[0xFF];
}
