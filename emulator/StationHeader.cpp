#include "StationHeader.h"

#include <algorithm>
#include <cstring>

#include "CivilTime.h"
#include "FieldCodings.h"
#include "StationRecord.h"

namespace emu {

namespace {

void Put(uint8_t* mem, int address, BytePair b) {
    mem[address] = b.low;
    mem[address + 1] = b.high;
}

// A location block: latitude and longitude in degrees and minutes, flags, zone, city, zone hours.
struct Location {
    int latDeg, latMin, lonDeg, lonMin;
    bool south, east;
    int zoneIndex;
    int cityCode;
    int language;  // home block only
    int hours;
    bool negative, halfHour;
};

void WriteLocation(uint8_t* mem, int b, const Location& l) {
    mem[b + 0] = SwappedBcd(l.latDeg);
    mem[b + 1] = SwappedBcd(l.latMin);
    mem[b + 2] = SwappedBcd(l.lonDeg % 100);
    mem[b + 3] = SwappedBcd(l.lonMin);
    mem[b + 4] = static_cast<uint8_t>((l.south ? 0x80 : 0) | (l.east ? 0x40 : 0) |
                                      (l.negative ? 0x08 : 0) | (l.halfHour ? 0x03 : 0));
    mem[b + 5] = static_cast<uint8_t>((l.lonDeg >= 100 ? 0x10 : 0) | (l.zoneIndex & 0x0F));
    mem[b + 6] = static_cast<uint8_t>((l.cityCode & 0xF0) | (l.language & 0x0F));
    mem[b + 7] = static_cast<uint8_t>((l.hours & 0x0F) << 4 | (l.cityCode & 0x0F));
}

// Minimum/maximum places per channel: Tmin low, Tmin high, Tmax low, Tmax high, Hmin, Hmax.
constexpr int kMinMaxPlaces[kChannels][6] = {
    {0x24, 0x25, 0x26, 0x27, 0x28, 0x29}, {0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F},
    {0x30, 0x31, 0x32, 0x33, 0x34, 0x35}, {0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B},
    {0x3C, 0x3D, 0x3E, 0x40, 0x41, 0x42}, {0x43, 0x44, 0x45, 0x46, 0x47, 0x48},
};

// Pressure history value n: low and high byte places (value 11 straddles a spare byte).
void PressurePlaces(int n, int& low, int& high) {
    if (n <= 10) {
        low = 0x64 + 2 * n;
        high = low + 1;
    } else if (n == 11) {
        low = 0x7A;
        high = 0x7C;
    } else {
        low = 0x7D + 2 * (n - 12);
        high = low + 1;
    }
}

int TrendCode(bool validNow, int now, bool validBefore, int before, int threshold) {
    if (!validNow || !validBefore) return 0;  // no value
    if (now - before >= threshold) return 2;  // rising
    if (before - now >= threshold) return 1;  // falling
    return 3;                                 // steady
}

}  // namespace

uint8_t SpareByte(int address) { return static_cast<uint8_t>(0xC0 | (address & 0x0F)); }

void WriteFreshHeader(uint8_t* mem, const StationGeometry& g, int intervalCode) {
    std::memset(mem, 0xFF, kRingStart);
    for (int a : {0x0F, 0x15, 0x1E, 0x23, 0x3F, 0x59, 0x5D, 0x5E, 0x5F, 0x7B, 0x97, 0x9D, 0x9E,
                  0x9F, 0xA9, 0xB4, 0xFA, 0x100})
        mem[a] = SpareByte(a);
    for (int a = 0xB5; a <= 0xE0; ++a) mem[a] = SpareByte(a);
    if (!g.wideIndex) mem[hdr::kIndexHigh] = SpareByte(hdr::kIndexHigh);

    // Home: 50 deg 07' N, 8 deg 41' E, one hour east of Greenwich; second: 40 deg 43' N,
    // 74 deg 00' W, five hours west.
    // Frankfurt am Main (city 4, zone "SE", UTC+1) and New York (city 63, zone "SU", UTC-5),
    // as the city table lists them.
    WriteLocation(mem, hdr::kHomeLocation, {50, 7, 8, 41, false, true, 4, 4, 1, 1, false, false});
    WriteLocation(mem, hdr::kSecondLocation,
                  {40, 43, 74, 0, false, false, 14, 63, 0, 5, true, false});
    mem[hdr::kTimeFormat] = 0x04;  // 24-hour clock, day before month
    // Weekday alarm 06:30 on, single alarm 07:45 off, pre-alarm code 2, snooze 5 minutes.
    mem[0x10] = static_cast<uint8_t>(SwappedBcd(6) | 0x04);
    mem[0x11] = SwappedBcd(30);
    mem[0x12] = SwappedBcd(7);
    mem[0x13] = SwappedBcd(45);
    mem[0x14] = 0x25;
    // Temperature alarms (the program does not decode them): -5.0 and +30.0.
    Put(mem, hdr::kTempAlarms, EncodeTemperature(-50));
    Put(mem, hdr::kTempAlarms + 2, EncodeTemperature(300));
    mem[hdr::kBattery] = 0x00;
    // Altitude 112 m.
    mem[hdr::kAltitude] = 112;
    mem[hdr::kAltitude + 1] = 0;
    mem[hdr::kAltitude + 2] = 0;
    // Rain alarm 50 counts on, wind alarm 31 mph off, gust alarm 45 mph off.
    mem[hdr::kRainWindAlarms] = 0x04;
    Put(mem, 0xA1, EncodeRainAlarm(50));
    mem[0xA3] = 0;
    Put(mem, 0xA4, EncodeSpeedAlarm(31));
    mem[0xA6] = 0;
    Put(mem, 0xA7, EncodeSpeedAlarm(45));
    mem[hdr::kSizeCode] = g.sizeCode;
    mem[hdr::kInterval] = static_cast<uint8_t>(intervalCode);
    WriteRingPointer(mem, g, 0);
}

void ApplyHardwareFacts(uint8_t* mem, const EmulatorConfig& config) {
    // A genuine station has no UV sensor and holds twelve zero bytes in its UV history area.
    std::memset(mem + hdr::kIdentity, config.foreignDevice ? 0x5A : 0x00, hdr::kIdentitySize);
    std::memcpy(mem + hdr::kVersions, config.hardwareVersion.data(), 5);
}

void WriteClock(uint8_t* mem, int64_t clock) {
    const CivilDate d = FromSeconds(clock);
    mem[0x00] = SwappedBcd(d.minute);
    mem[0x01] = SwappedBcd(d.second);
    mem[0x02] = SwappedBcd(d.day);
    mem[0x03] = SwappedBcd(d.hour);  // radio-time age code 0 in bits 2 and 3
    mem[0x04] = SwappedBcd(d.year - 2000);
    mem[0x05] = SwappedBcd(d.month);
}

void WriteRingPointer(uint8_t* mem, const StationGeometry& g, int next) {
    mem[hdr::kIndexLow] = static_cast<uint8_t>(next & 0xFF);
    if (g.wideIndex) mem[hdr::kIndexHigh] = static_cast<uint8_t>(next >> 8);
}

int ReadRingPointer(const uint8_t* mem, const StationGeometry& g) {
    return g.wideIndex ? mem[hdr::kIndexHigh] * 256 + mem[hdr::kIndexLow] : mem[hdr::kIndexLow];
}

void RefreshDerivedHeader(uint8_t* mem, const StationGeometry& g,
                          const std::vector<HeldRecord>& held, const SyntheticWeather& weather,
                          int64_t clock, int intervalMinutes) {
    (void)g;
    // Year bytes of the newest 25 records, newest first; the clock's year where fewer exist.
    const int clockYear = FromSeconds(clock).year;
    for (int k = 0; k < 25; ++k) {
        const int idx = static_cast<int>(held.size()) - 1 - k;
        mem[hdr::kRecordYears + k] = EncodeYear(
            idx >= 0 ? FromSeconds(held[static_cast<size_t>(idx)].time).year : clockYear);
    }
    mem[hdr::kLastYear] = EncodeYear(held.empty() ? clockYear : FromSeconds(held.back().time).year);

    // Minima and maxima over the held records; wind and gust maxima likewise.
    std::vector<StationRecord> values;
    values.reserve(held.size());
    for (const HeldRecord& h : held)
        values.push_back(DecodeRecordValues(mem + SlotAddress(h.slot)));
    int windMax = 0, gustMax = 0;
    for (int c = 0; c < kChannels; ++c) {
        int tmin = 999, tmax = -999, hmin = 99, hmax = 0;
        bool anyT = false, anyH = false;
        for (const StationRecord& r : values) {
            if (r.ch[c].tempStatus == 0) {
                tmin = std::min(tmin, r.ch[c].tempTenths);
                tmax = std::max(tmax, r.ch[c].tempTenths);
                anyT = true;
            }
            if (r.ch[c].humValid) {
                hmin = std::min(hmin, r.ch[c].humidity);
                hmax = std::max(hmax, r.ch[c].humidity);
                anyH = true;
            }
        }
        const int* p = kMinMaxPlaces[c];
        const BytePair lo = anyT ? EncodeTemperature(tmin) : EncodeTemperatureFault(-1);
        const BytePair hi = anyT ? EncodeTemperature(tmax) : EncodeTemperatureFault(-1);
        mem[p[0]] = lo.low;
        mem[p[1]] = lo.high;
        mem[p[2]] = hi.low;
        mem[p[3]] = hi.high;
        mem[p[4]] = anyH ? EncodeHumidity(hmin) : kHumidityNoData;
        mem[p[5]] = anyH ? EncodeHumidity(hmax) : kHumidityNoData;
    }
    for (const StationRecord& r : values) {
        if (r.speedValid) windMax = std::max(windMax, r.speedTenths);
        if (r.gustValid) gustMax = std::max(gustMax, r.gustTenths);
    }
    Put(mem, hdr::kWindMax, EncodeWindSpeed(windMax));
    Put(mem, hdr::kGustMax, EncodeWindSpeed(gustMax));

    // Trends: the newest record against the one about an hour before it.
    uint8_t trend[3] = {0, 0, 0};
    if (values.size() >= 2) {
        const size_t back = std::min(
            values.size() - 1, static_cast<size_t>(std::max(1, 60 / std::max(1, intervalMinutes))));
        const StationRecord& now = values.back();
        const StationRecord& before = values[values.size() - 1 - back];
        for (int c = 0; c < kChannels; ++c) {
            const int t = TrendCode(now.ch[c].tempStatus == 0, now.ch[c].tempTenths,
                                    before.ch[c].tempStatus == 0, before.ch[c].tempTenths, 2);
            const int h = TrendCode(now.ch[c].humValid, now.ch[c].humidity, before.ch[c].humValid,
                                    before.ch[c].humidity, 1);
            const int shift = (c % 2) * 4;
            trend[c / 2] = static_cast<uint8_t>(trend[c / 2] | (t | h << 2) << shift);
        }
    }
    std::memcpy(mem + hdr::kTrends, trend, 3);

    // Pressure history: 25 hourly values back from the last full hour of the clock.
    const int64_t stamp = clock - ((clock % 3600) + 3600) % 3600;
    const CivilDate sd = FromSeconds(stamp);
    mem[hdr::kPressureStamp] = EncodeMonthWeekday(sd.month, IsoWeekday(stamp));
    mem[hdr::kPressureStamp + 1] = PlainBcd(sd.day);
    mem[hdr::kPressureStamp + 2] = PlainBcd(sd.hour);
    mem[hdr::kPressureStamp + 3] = PlainBcd(sd.minute);
    for (int n = 0; n < 25; ++n) {
        int low = 0, high = 0;
        PressurePlaces(n, low, high);
        const BytePair b = EncodePressure(weather.Pressure16(stamp - n * 3600));
        mem[low] = b.low;
        mem[high] = b.high;
    }

    // Rain counts of yesterday, the last week and the last month.
    const int64_t midnight = clock - ((clock % 86400) + 86400) % 86400;
    auto counts = [&](int64_t from, int64_t to) {
        return EncodeRain(
            static_cast<int>(std::min<int64_t>(weather.RainTipsBetween(from, to), 65534)));
    };
    Put(mem, hdr::kRainYesterday, counts(midnight - 86400, midnight));
    Put(mem, hdr::kRainWeek, counts(clock - 7 * 86400, clock));
    Put(mem, hdr::kRainMonth, counts(clock - 30 * 86400, clock));
}

}  // namespace emu
