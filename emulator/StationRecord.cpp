/*
 * Translates a StationRecord to and from the station's byte layouts. EncodeRecord and
 * EncodeInstant share PutDate and PutValues and differ only in the offsets they pass, so a change
 * to the value order affects both blocks. Reading back is split in two: DecodeSlotDate checks the
 * date bytes and DecodeRecordValues takes the rest without judging whether the slot holds a
 * record. The date bytes carry no year, so neither of them can restore the record's full time.
 */
#include "StationRecord.h"

#include "CivilTime.h"
#include "FieldCodings.h"

namespace emu {

namespace {

// Offsets of the channel temperature low byte and humidity byte in a ring record.
constexpr int kRecTemp[kChannels] = {4, 7, 10, 13, 17, 20};
// Channel 3 has its temperature in bytes 13 and 14 but its humidity in 16, because the spare byte
// 15 lies between them; channels 4 and 5 move up by one as well.
constexpr int kRecHum[kChannels] = {6, 9, 12, 16, 19, 22};

void Put(uint8_t* p, BytePair b) {
    p[0] = b.low;
    p[1] = b.high;
}
BytePair Get(const uint8_t* p) { return {p[0], p[1]}; }

// Values from the channel temperature to the rain counter; `temp` and `hum` give the channel
// offsets, `base` the offset of the UV field (the rest follows it in the same order).
void PutValues(const StationRecord& r, uint8_t* out, const int* temp, const int* hum, int base) {
    for (int c = 0; c < kChannels; ++c) {
        const ChannelValues& v = r.ch[c];
        Put(out + temp[c], v.tempStatus == 0 ? EncodeTemperature(v.tempTenths)
                                             : EncodeTemperatureFault(v.tempStatus));
        out[hum[c]] = v.humValid ? EncodeHumidity(v.humidity) : kHumidityNoData;
    }
    // UV is written as "no data" whatever the record holds, since StationRecord has no UV field.
    Put(out + base, kUvNoData);
    Put(out + base + 2, r.pressureValid ? EncodePressure(r.pressure16) : kPressureNoData);
    out[base + 4] = static_cast<uint8_t>(r.forecast & 0x0F);
    Put(out + base + 5, r.chillValid ? EncodeWindChill(r.chillTenths) : WindChillNoData());
    Put(out + base + 7, r.gustValid ? EncodeWindSpeed(r.gustTenths) : kWindSpeedNoData);
    Put(out + base + 9, r.speedValid ? EncodeWindSpeed(r.speedTenths) : kWindSpeedNoData);
    out[base + 11] = EncodeStatusDirection(r.status, r.direction);
    // Rain marks a missing value with a reserved count, not a byte pair, so the marker goes
    // through EncodeRain like a real count.
    Put(out + base + 12, EncodeRain(r.rainValid ? r.rainCount : kRainNoData));
}

void PutDate(int64_t time, uint8_t* out) {
    const CivilDate d = FromSeconds(time);
    out[0] = EncodeMonthWeekday(d.month, IsoWeekday(time));
    out[1] = PlainBcd(d.day);
    out[2] = PlainBcd(d.hour);
    out[3] = PlainBcd(d.minute);
}

}  // namespace

std::array<uint8_t, kSlotDateSize> EncodeSlotDate(int64_t time) {
    std::array<uint8_t, kSlotDateSize> out{};
    PutDate(time, out.data());
    return out;
}

std::array<uint8_t, kRecordSize> EncodeRecord(const StationRecord& r) {
    std::array<uint8_t, kRecordSize> out{};
    PutDate(r.time, out.data());
    // PutValues skips bytes 15 and 37, so the spare markers are set here.
    out[15] = kRecordSpare15;
    out[37] = kRecordSpare37;
    PutValues(r, out.data(), kRecTemp, kRecHum, 23);
    return out;
}

std::array<uint8_t, kInstantSize> EncodeInstant(const StationRecord& r) {
    std::array<uint8_t, kInstantSize> out{};
    PutDate(r.time, out.data());
    int temp[kChannels], hum[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        // The instant block has no spare byte among the channels, so each takes three bytes:
        // channel 5 has its temperature at 19 and humidity at 21, and the other values start at
        // 22.
        temp[c] = 4 + 3 * c;
        hum[c] = 6 + 3 * c;
    }
    PutValues(r, out.data(), temp, hum, 22);
    return out;
}

std::optional<SlotDate> DecodeSlotDate(const uint8_t* slot) {
    SlotDate d{slot[0] & 0x0F, slot[0] >> 4, 0, 0, 0};
    bool ok1 = false, ok2 = false, ok3 = false;
    d.day = FromPlainBcd(slot[1], ok1);
    d.hour = FromPlainBcd(slot[2], ok2);
    d.minute = FromPlainBcd(slot[3], ok3);
    // A slot full of 0xFF fails here, as its month nibble is 15. The day is compared with 31
    // whatever the month.
    if (!ok1 || !ok2 || !ok3 || d.month < 1 || d.month > 12 || d.weekday < 1 || d.weekday > 7 ||
        d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59)
        return std::nullopt;
    return d;
}

StationRecord DecodeRecordValues(const uint8_t* slot) {
    StationRecord r;
    for (int c = 0; c < kChannels; ++c) {
        ChannelValues& v = r.ch[c];
        v.tempStatus = DecodeTemperature(Get(slot + kRecTemp[c]), v.tempTenths);
        v.humValid = DecodeHumidity(slot[kRecHum[c]], v.humidity);
    }
    // These fixed offsets are base 23 of EncodeRecord plus the steps in PutValues (pressure 23 + 2
    // = 25), so both must change together.
    r.pressureValid = DecodePressure(Get(slot + 25), r.pressure16);
    r.forecast = slot[27] & 0x0F;
    r.chillValid = DecodeWindChill(Get(slot + 28), r.chillTenths);
    r.gustValid = DecodeWindSpeed(Get(slot + 30), r.gustTenths);
    r.speedValid = DecodeWindSpeed(Get(slot + 32), r.speedTenths);
    r.status = slot[34] >> 4;
    r.direction = slot[34] & 0x0F;
    // Low byte first: 0x2C in byte 35 and 0x01 in byte 36 give 256 + 44 = 300.
    r.rainCount = slot[36] * 256 + slot[35];
    r.rainValid = r.rainCount != kRainNoData;
    return r;
}

}  // namespace emu
