/*
 * Lists the held records as CSV, one row each in the order given. The values are decoded from the
 * memory image, so the rows show what the ring holds, while the time comes from HeldRecord because
 * the slot's date bytes have no year and may be garbled. The last column tells whether those bytes
 * disagree with that time.
 */
#include "TruthFile.h"

#include <charconv>
#include <cstdio>

#include "CivilTime.h"
#include "DateGarbling.h"
#include "StationGeometry.h"
#include "StationRecord.h"

namespace emu {

namespace {

// The sign is written apart because -5 / 10 is 0 in integer division and would lose it: -5 becomes
// "-0.5".
std::string Tenths(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%d.%d", v < 0 ? "-" : "", (v < 0 ? -v : v) / 10,
                  (v < 0 ? -v : v) % 10);
    return buf;
}

const char* StatusText(int status) {
    switch (status) {
        case 0x0:
            return "Measurement";
        case 0xA:
            return "Restart";
        case 0xD:
            return "Clear memory";
        case 0xE:
            return "Miss link";
        default:
            return "Unknown";
    }
}

}  // namespace

std::string TruthCsv(const uint8_t* mem, const std::vector<HeldRecord>& held) {
    std::string out = "slot,time";
    for (int c = 0; c < kChannels; ++c)
        out += ",ch" + std::to_string(c) + "_temp,ch" + std::to_string(c) + "_hum";
    out +=
        ",pressure,forecast,wind_chill,gust_mph,speed_mph,direction_sector,rain_count,status,"
        "garbled\n";
    for (const HeldRecord& h : held) {
        const StationRecord r = DecodeRecordValues(mem + SlotAddress(h.slot));
        out += std::to_string(h.slot) + "," + FormatCivilMinute(h.time);
        for (int c = 0; c < kChannels; ++c) {
            out += ",";
            // A missing value leaves its field empty; the comma is written regardless, so the
            // columns stay aligned.
            if (r.ch[c].tempStatus == 0) out += Tenths(r.ch[c].tempTenths);
            out += ",";
            if (r.ch[c].humValid) out += std::to_string(r.ch[c].humidity);
        }
        out += ",";
        if (r.pressureValid) {
            // Sixteenths of a hPa have four decimals exactly; never the locale's separator.
            char buf[24];
            const auto res = std::to_chars(buf, buf + sizeof buf, r.pressure16 / 16.0,
                                           std::chars_format::fixed, 4);
            // to_chars writes no terminating zero, so the end of the text must come from res.ptr.
            out.append(buf, res.ptr);
        }
        // A forecast nibble of 15 is written as 7; other values appear as stored.
        out.append(",").append(std::to_string(r.forecast == 15 ? 7 : r.forecast)).append(",");
        if (r.chillValid) out += Tenths(r.chillTenths);
        out += ",";
        if (r.gustValid) out += Tenths(r.gustTenths);
        out += ",";
        if (r.speedValid) out += Tenths(r.speedTenths);
        out.append(",").append(std::to_string(r.direction)).append(",");
        if (r.rainValid) out += std::to_string(r.rainCount);
        out += std::string(",") + StatusText(r.status);
        out += DateBytesDiffer(mem + SlotAddress(h.slot), h.time) ? ",1\n" : ",0\n";
    }
    return out;
}

}  // namespace emu
