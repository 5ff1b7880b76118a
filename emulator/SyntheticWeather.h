#pragma once
// Synthetic but plausible weather, a pure function of the seed and the station time, so a
// scenario gives the same records on every run: a daily temperature cycle per channel over a
// seasonal base, humidity that falls as it gets warmer, a slow pressure trend, wind with gusts
// and a wandering direction, rain showers, and now and then a missing sensor value or a status
// other than "Measurement".
#include <cstdint>

#include "StationRecord.h"

namespace emu {

class SyntheticWeather {
  public:
    explicit SyntheticWeather(uint64_t seed) : seed_(seed) {}

    // The values of a record taken at `time`; rain is left to the caller (RainTipsBetween),
    // which keeps the running gauge counter.
    StationRecord Sample(int64_t time) const;
    // The same values as the station's display shows them: no sensor drop-outs, status
    // "Measurement".
    StationRecord Display(int64_t time) const;

    // Sea-level pressure in sixteenths of a hPa at `time` (also the header's pressure history).
    int Pressure16(int64_t time) const;
    // Gauge counts that tip in (from, to]; showers last some hours, most hours are dry.
    int64_t RainTipsBetween(int64_t from, int64_t to) const;
    // Whether the rain sensor delivers no value for the record at `time`.
    bool RainDropout(int64_t time) const;
    // A counter value for a station that has never been read before.
    int InitialRainCount() const;

  private:
    double Unit(uint64_t salt, int64_t k) const;   // uniform 0..1
    double Smooth(uint64_t salt, double x) const;  // smooth noise -1..1
    int TipsInHour(int64_t hour) const;
    StationRecord Values(int64_t time) const;
    uint64_t seed_;
};

}  // namespace emu
