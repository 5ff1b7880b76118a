#pragma once
// Station histories made from a seed: both models, every record interval, a first start that
// reads or not, then a few starts of the station, each running its clock on by a few records
// up to nearly a ring's worth, with now and then a step of the clock (a minute to a year, back
// or forward, at a random moment), a change of the interval and a read (incremental, or
// complete after the mirror was lost). New Year and 29 February are crossed often. Histories
// made with changesNextToSteps change the interval more often and at any moment.
//
// Two things a station cannot tell from a garbled date are left out: steps closer together
// than four records (a lone record between two steps looks exactly like one with a stray
// date), and a clock more than a year away from where it was while the ring still holds
// records of then (a record holds no year; weekdays repeat after five years).
#include <algorithm>
#include <random>

#include "StationHistory.h"

namespace roadtest {

// One or two records with garbled date bytes, at the places where a dating looks least far:
// the ring's oldest at the first read, the newest at a read, the first new records of a read,
// the first after a step of the clock, anywhere; far ahead, far back, on a wrong weekday, or
// within two intervals of the truth; now and then two in a row.
inline void AddGarbledRecords(StationHistory& h, std::mt19937& rng) {
    const auto uniform = [&rng](long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(rng);
    };
    constexpr long long kFar = 197280;  // 137 days
    const int garbles = uniform(0, 99) < 70 ? 1 : 2;
    for (int g = 0; g < garbles; ++g) {
        const int kind = static_cast<int>(uniform(0, 3));
        const int place = static_cast<int>(uniform(0, 4));
        const int count = uniform(0, 99) < 25 ? 2 : 1;
        // The interval at each start, to garble within two of them.
        std::vector<int> intervals;
        int interval = IntervalCodeMinutes(h.intervalCode);
        for (const auto& l : h.loads) {
            if (l.intervalCode) interval = IntervalCodeMinutes(l.intervalCode);
            intervals.push_back(interval);
        }
        const size_t at =
            static_cast<size_t>(uniform(0, static_cast<long long>(h.loads.size()) - 1));
        GarbleFault f;
        f.count = count;
        const int near = static_cast<int>(uniform(1, 2)) * (uniform(0, 1) ? 1 : -1);
        if (place == 0 && !h.firstGarble.Any()) {
            // The oldest records of the fresh ring (a record garbled far back there looks like
            // one made before the station was off: the first read cannot tell).
            const long long n = h.RingSize(), stored = h.stored;
            const long long oldest = (stored - std::min(stored, n)) % n;
            for (int k = 0; k < count; ++k) f.slots.push_back(static_cast<int>((oldest + k) % n));
            f.weekday = kind == 2;
            f.shift = kind == 0 || kind == 1 ? kFar
                      : kind == 3            ? near * IntervalCodeMinutes(h.intervalCode)
                                             : 0;
            h.firstGarble = f;
            continue;
        }
        f.weekday = kind == 2;
        f.shift = kind == 0 ? kFar : kind == 1 ? -kFar : kind == 3 ? near * intervals[at] : 0;
        size_t load = at;
        if (place == 1) {
            // The newest records at a read.
            for (size_t k = at; k < h.loads.size(); ++k)
                if (h.loads[k].read != Read::None) {
                    load = k;
                    break;
                }
            f.pick = GarbleFault::Pick::LastNew;
        } else if (place == 3) {
            f.pick = GarbleFault::Pick::Somewhere;
            for (size_t k = 0; k < h.loads.size(); ++k)
                if (h.loads[(at + k) % h.loads.size()].stepMinutes != 0) {
                    load = (at + k) % h.loads.size();
                    f.pick = GarbleFault::Pick::AfterStep;
                    break;
                }
        } else {
            f.pick = place == 2 ? GarbleFault::Pick::FirstNew : GarbleFault::Pick::Somewhere;
            f.where = static_cast<double>(uniform(0, 1000)) / 1000.0;
        }
        if (kind == 3) f.shift = near * intervals[load];
        if (!h.loads[load].garble.Any()) h.loads[load].garble = f;
    }
}

// With changesNextToSteps, the interval is changed more often and at any moment, also a record
// or two before or after a step of the clock (steps stay four records apart).
inline StationHistory GenerateHistory(unsigned seed, bool changesNextToSteps = false) {
    std::mt19937 rng(seed);
    const auto uniform = [&rng](long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(rng);
    };
    const auto chance = [&](int percent) { return uniform(0, 99) < percent; };
    constexpr long long kYear = 525600;

    StationHistory h;
    h.model = chance(20) ? "Velto" : "Kavra";
    const long long n = h.RingSize();
    static const int codes[] = {1, 1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 11};
    h.intervalCode = codes[uniform(0, std::size(codes) - 1)];
    static const char* days[] = {"2026-05-10", "2027-12-31", "2028-02-28",
                                 "2028-02-29", "2026-12-31", "2027-02-28"};
    long long start = 0;
    if (chance(70)) {
        start = CivilMinutes(std::string(days[uniform(0, std::size(days) - 1)]) + " 00:00");
        start += uniform(0, 1439);
    } else {
        start = CivilMinutes("2026-01-01 00:00") + uniform(0, 3 * 365) * 1440 + uniform(0, 1439);
    }
    h.start = CivilText(start);
    h.stored = static_cast<int>(chance(30) ? n + uniform(0, 50) : uniform(1, n));
    h.firstRead = chance(85) ? Read::Complete : Read::None;

    // How far the clock may stand from the true time: a window one year wide.
    const long long windows[][2] = {{-kYear, 0}, {0, kYear}, {-kYear / 2, kYear / 2}};
    const auto& window = windows[uniform(0, 2)];
    long long offset = 0;
    int interval = IntervalCodeMinutes(h.intervalCode);
    long long sinceEvent = n;  // records since the last step or interval change
    const int loads = static_cast<int>(uniform(2, 8));
    for (int k = 0; k < loads; ++k) {
        StationLoad l;
        bool changed = false;
        if (changesNextToSteps ? chance(40) : chance(10) && sinceEvent >= 4) {
            l.intervalCode = codes[uniform(0, std::size(codes) - 1)];
            interval = IntervalCodeMinutes(l.intervalCode);
            if (!changesNextToSteps) sinceEvent = 0;
            changed = true;
        }
        // Below a ring's worth, and three years at most: the station keeps years up to 2099.
        const long long most = std::min<long long>(n - 2, 3 * kYear / interval);
        const long long records =
            chance(75) ? uniform(1, std::min<long long>(40, most)) : uniform(1, most);
        l.advance = records * interval + (chance(30) ? uniform(0, interval - 1) : 0);
        if (chance(45) && sinceEvent >= 4) {
            static const long long scales[][2] = {
                {1, 59}, {60, 1440}, {1440, 43200}, {43200, kYear}, {kYear, kYear}};
            const auto& scale = scales[uniform(0, 4)];
            long long step = uniform(scale[0], scale[1]) * (chance(50) ? 1 : -1);
            if (offset + step < window[0] || offset + step > window[1]) step = -step;
            if (offset + step >= window[0] && offset + step <= window[1]) {
                // At least four records after the step, within this start of the station.
                if (l.advance < 4 * interval + 1) l.advance = 4 * interval + 1;
                l.stepAfter = uniform(0, l.advance - 4 * interval);
                // Right after an interval change, or a record or two before the next start
                // (which may change it).
                if (changesNextToSteps && chance(50))
                    l.stepAfter =
                        changed ? uniform(0, 3 * interval) : l.advance - uniform(1, 2) * interval;
                l.stepMinutes = step;
                offset += step;
                sinceEvent = 0;
            }
        }
        // (Records after a step at a start's end are those after the step alone.)
        sinceEvent += changesNextToSteps && l.stepMinutes != 0
                          ? (l.advance - l.stepAfter) / interval
                          : l.advance / interval;
        const bool last = k == loads - 1;
        if (last || chance(50)) l.read = chance(20) ? Read::Complete : Read::Incremental;
        h.loads.push_back(l);
    }
    return h;
}

// The same history with garbled records added (the clock's history stays that of the seed).
inline StationHistory GenerateGarbledHistory(unsigned seed) {
    StationHistory h = GenerateHistory(seed);
    std::mt19937 rng(seed * 7919u + 17u);
    AddGarbledRecords(h, rng);
    return h;
}

}  // namespace roadtest
