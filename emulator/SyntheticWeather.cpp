/*
 * Computes weather by hashing the seed, a salt and a time index, so no state is carried and times
 * can be asked for in any order. Unit gives single draws and Smooth joins them into curves; Values
 * builds a complete set from these, and Sample then lays sensor faults over it. Each series has
 * its own salt, and reusing one would make two series move together. Changing a salt or a formula
 * changes the records that a given seed produces.
 */
#include "SyntheticWeather.h"

#include <algorithm>
#include <cmath>

#include "CivilTime.h"

namespace emu {

namespace {

// The SplitMix64 step: neighbouring inputs, such as successive minutes, give unrelated outputs.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr double kPi = 3.14159265358979323846;

// Per channel: offset from the outdoor base, daily swing, humidity offset.
struct ChannelShape {
    double offset, swing, humOffset;
};
constexpr ChannelShape kShapes[kChannels] = {
    {0, 0, 0},  // indoor: handled apart
    {0.0, 5.0, 0}, {-1.5, 3.5, 6}, {2.0, 6.5, -8}, {-4.0, 2.0, 10}, {1.0, 4.0, -4},
};

// Halves round away from zero, so -2.5 becomes -3, where a plain cast would cut it to -2.
int RoundInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

double SyntheticWeather::Unit(uint64_t salt, int64_t k) const {
    const uint64_t h = Mix(seed_ * 0x100000001B3ull ^ Mix(salt) ^ Mix(static_cast<uint64_t>(k)));
    // The shift keeps 53 bits, as many as a double holds exactly, and the divisor is 2^53. The
    // result is at least 0 and always below 1, which callers rely on when they scale and truncate
    // it.
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

double SyntheticWeather::Smooth(uint64_t salt, double x) const {
    const double f = std::floor(x);
    const int64_t k = static_cast<int64_t>(f);
    const double t = x - f;
    // This weight has slope 0 at t = 0 and t = 1, so the curve passes each whole x without a kink;
    // t = 0.25 gives 0.15625 and t = 0.5 gives 0.5.
    const double s = t * t * (3 - 2 * t);
    const double a = Unit(salt, k) * 2 - 1, b = Unit(salt, k + 1) * 2 - 1;
    return a + (b - a) * s;
}

int SyntheticWeather::Pressure16(int64_t time) const {
    const double days = static_cast<double>(time) / 86400.0;
    // The slow part gets a new target every 2.5 days and the fast one every half day; together
    // they stay within 995 to 1031 hPa.
    const double hpa = 1013.0 + 14.0 * Smooth(11, days / 2.5) + 4.0 * Smooth(12, days * 2.0);
    return RoundInt(hpa * 16.0);
}

int SyntheticWeather::TipsInHour(int64_t hour) const {
    // Showers come in spells of a few hours, more often when the pressure is low.
    const int64_t spell = hour / 3;
    // The pressure at the start of the spell is used, so its three hours share one chance and one
    // draw and are wet or dry together. The chance runs from 0.04 at high pressure to 0.22 at low.
    const double low = (1013.0 * 16 - Pressure16(spell * 3 * 3600)) / (14.0 * 16);  // ~ -1..1
    const double chance = 0.10 + 0.12 * std::clamp(low, -0.5, 1.0);
    if (Unit(21, spell) >= chance) return 0;
    return 1 + static_cast<int>(Unit(22, hour) * 14);
}

int64_t SyntheticWeather::RainTipsBetween(int64_t from, int64_t to) const {
    if (to <= from) return 0;
    int64_t tips = 0;
    for (int64_t hour = from / 3600; hour * 3600 < to; ++hour) {
        const int n = TipsInHour(hour);
        for (int j = 0; j < n; ++j) {
            // Tips sit in the middle of n equal parts of the hour: two tips fall at 900 and 2700
            // seconds. As the interval excludes `from` and includes `to`, adjoining intervals
            // count each tip once.
            const int64_t at = hour * 3600 + (3600 * (2 * j + 1)) / (2 * n);
            if (at > from && at <= to) ++tips;
        }
    }
    return tips;
}

bool SyntheticWeather::RainDropout(int64_t time) const { return Unit(31, time / 60) < 1.0 / 350; }

int SyntheticWeather::InitialRainCount() const {
    return 200 + static_cast<int>(Unit(32, 0) * 3000);
}

StationRecord SyntheticWeather::Values(int64_t time) const {
    StationRecord r;
    // Rounds down to the full minute, also for negative times: -30 becomes -60, where a single %
    // would give 0.
    r.time = time - ((time % 60) + 60) % 60;
    const CivilDate d = FromSeconds(r.time);
    const double days = static_cast<double>(r.time) / 86400.0;
    const double hourOfDay = d.hour + d.minute / 60.0;
    const int dayOfYear =
        static_cast<int>(DaysFromCivil(d.year, d.month, d.day) - DaysFromCivil(d.year, 1, 1));
    const double season = -std::cos(2 * kPi * (dayOfYear - 15) / 365.25);  // -1 mid January
    const double daily = std::sin(2 * kPi * (hourOfDay - 9.0) / 24.0);     // peak at 15:00
    const double outdoorBase = 9.5 + 9.5 * season + 3.0 * Smooth(1, days / 1.7);

    for (int c = 0; c < kChannels; ++c) {
        ChannelValues& v = r.ch[c];
        double t, h;
        if (c == 0) {
            t = 21.0 + 1.2 * daily + 0.6 * Smooth(2, days * 3);
            h = 45.0 - 6.0 * season + 4.0 * Smooth(3, days * 2);
        } else {
            const ChannelShape& s = kShapes[c];
            t = outdoorBase + s.offset + s.swing * daily + 0.8 * Smooth(40 + c, days * 6);
            // Humidity drops 2.2 points per degree above the shared base. With the noise at 0,
            // channel 1 at 15:00 is 5 degrees above it and gets 72 - 11 = 61.
            h = 72.0 + s.humOffset - 2.2 * (t - outdoorBase) + 8.0 * Smooth(50 + c, days * 1.3);
        }
        v.tempTenths = std::clamp(RoundInt(t * 10), -999, 999);
        v.humidity = std::clamp(RoundInt(h), 5, 99);
    }

    r.pressure16 = Pressure16(r.time);
    // Compares with three hours earlier; 16 sixteenths make 1 hPa, so smaller changes count as
    // cloudy.
    const int trend = Pressure16(r.time) - Pressure16(r.time - 3 * 3600);
    r.forecast = trend > 16 ? 0 : trend < -16 ? 2 : 1;  // sunny, rainy or cloudy

    const double speed =
        std::max(0.0, 6.0 + 5.0 * Smooth(60, days * 4) + 3.0 * daily + 2.0 * Smooth(61, days * 40));
    r.speedTenths = std::clamp(RoundInt(speed * 10), 0, 1999);
    // Adds 3 to 8 tenths per mph, which is 30 to 80 percent: 10 mph gusts to between 13 and 18.
    r.gustTenths =
        std::clamp(r.speedTenths + RoundInt(speed * (3.0 + 5.0 * Unit(62, r.time / 60))), 0, 1999);
    // Noise of 0.5 gives 28 and so sector 12; the remainder brings the top value 32 round to
    // sector 0.
    r.direction = static_cast<int>(std::floor(8.0 + 8.0 * Smooth(63, days * 1.5) + 16.0)) % 16;
    // Wind chill from the first outdoor channel (the usual formula, in Fahrenheit).
    const double tc = r.ch[1].tempTenths / 10.0;
    double chill = tc;
    // The formula is meant for 50 F (10 C) or colder and wind above 3 mph; otherwise the chill
    // equals the temperature. At 0 C and 10 mph it gives about -4.6 C.
    if (tc <= 10.0 && speed > 3.0) {
        const double tf = tc * 9 / 5 + 32;
        const double cf = 35.74 + 0.6215 * tf - 35.75 * std::pow(speed, 0.16) +
                          0.4275 * tf * std::pow(speed, 0.16);
        chill = std::min(tc, (cf - 32) * 5 / 9);
    }
    r.chillTenths = std::clamp(RoundInt(chill * 10), -999, 999);
    return r;
}

StationRecord SyntheticWeather::Sample(int64_t time) const {
    StationRecord r = Values(time);
    const int64_t minute = r.time / 60;
    for (int c = 0; c < kChannels; ++c) {
        ChannelValues& v = r.ch[c];
        const double u = Unit(70 + c, minute);
        if (c > 0 && u < 1.0 / 180) {  // an outdoor sensor that was not heard
            // Splits the 1 in 180 range into equal thirds, one for each sensor state. The garbled
            // case below uses the top end of the same draw, so both can't happen at once.
            v.tempStatus = u < 1.0 / 540 ? -2 : u < 2.0 / 540 ? -3 : -1;
            v.humValid = false;
        } else if (u > 1.0 - 1.0 / 400) {  // a humidity reading that came garbled
            v.humValid = false;
        }
    }
    if (Unit(80, minute) < 1.0 / 300) r.pressureValid = false;
    // One draw covers all three, so chill, gust and speed go missing together.
    if (Unit(81, minute) < 1.0 / 250) r.chillValid = r.gustValid = r.speedValid = false;
    const double s = Unit(82, minute);
    if (s < 1.0 / 500)
        r.status = kStatusRestart;
    else if (s < 2.0 / 500)
        r.status = kStatusMissLink;
    return r;
}

// Matches Sample for the same minute except where Sample drew a fault or another status.
StationRecord SyntheticWeather::Display(int64_t time) const { return Values(time); }

}  // namespace emu
