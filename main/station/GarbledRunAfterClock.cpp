// A run of garbled records that lies after the station's clock: its records are spaced as the
// real records around it, so no run is too long to be one. What tells it from the last records
// made before the clock was set back is the record before it: that one fits the record after
// the run across it, in the cadence of both sides, as if the run had been recorded in its place.
// Before a real step back of the clock the records after the step lie earlier than that by
// more than the step, which is more than the tolerance, or the run would not lie after the clock.
#include <algorithm>
#include <cmath>

#include "VeltoCore.h"

namespace {
long long Minutes(TDateTime t) { return std::llround(t * 1440.0); }
long long Tolerance(long long cadence) { return std::max<long long>(cadence, 60); }
}  // namespace

bool TVeltoCore::GarbledRunAfterClock(unsigned i, unsigned older, TDateTime newer, unsigned newerAt,
                                      TDateTime anchor, int cadence, TRunAfterClock& run) {
    const unsigned n = static_cast<unsigned>(RingRecordCount);
    if (n == 0 || cadence <= 0) return false;
    // A later record of the same run, with the same record after it: the same verdict.
    if (run.known && run.newerAt == newerAt && i + n > run.end) return run.bridged;
    run = {true, false, newerAt, 0};
    const long long tol = Tolerance(cadence);
    // Its newest record on a weekday that alone moves it into another year: read without the
    // weekday, it lies right before the record after the run.
    bool offByItsWeekday =
        DateFitsWithoutWeekday(static_cast<int>(i % n), newer, newerAt - i, 0, cadence);
    TDateTime runOldest = RecordTimeBefore(static_cast<int>(i % n), newer);
    unsigned runOldestAt = 0;
    // How far its weekday moved it from that place.
    const long long moved =
        Minutes(runOldest) - (Minutes(newer) - static_cast<long long>(newerAt - i) * cadence);
    // A record that would end the run while one of the two before it goes on with the run,
    // after the clock and in its spacing as if that record were not there, is a stray date
    // within the run (garbled far back, or on a weekday of another year), and part of it.
    // The run's own spacing: that of its two oldest records so far (the interval may have
    // been changed within it).
    long long runStep = cadence;
    const auto strayInRun = [&](unsigned d) {
        // Garbled, it lies days away from the run and from the record after it; a record next
        // to them is where the run really ends.
        const TDateTime o = RecordTimeBefore(static_cast<int>((i + n - d) % n), newer);
        if (o <= 0 || std::llabs(Minutes(o) - Minutes(runOldest)) <= 1440 ||
            std::llabs(Minutes(o) - Minutes(newer)) <= 1440)
            return false;
        for (unsigned e = d + 1; e <= d + 2 && e <= older && e < n; ++e) {
            const TDateTime p = RecordTimeBefore(static_cast<int>((i + n - e) % n), newer);
            if (p > 0 && AfterStationClock(p, anchor, cadence) &&
                std::llabs(Minutes(runOldest) - Minutes(p) -
                           static_cast<long long>(e - runOldestAt) * runStep) <= Tolerance(runStep))
                return true;
        }
        return false;
    };
    for (unsigned d = 1; d <= older && d < n; ++d) {
        const int slot = static_cast<int>((i + n - d) % n);
        const TDateTime o = RecordTimeBefore(slot, newer);
        if (o <= 0) continue;  // undecodable: part of the run
        const long long gap = Minutes(newer) - Minutes(o);
        if (gap < -tol) {
            // Right after a step back of the clock the records before the run lie after the
            // clock too, but earlier than the run: a run of such weekdays that lies ahead of
            // both sides, nearer the record before it where its weekday does not move it, is
            // garbled. A year's step forward and one back beyond it, with the records of
            // neither side fitting, is what it would have to be otherwise. (A run before a
            // step back of a year is on the next weekday too, but continues the records before
            // it where its weekday puts it.)
            const long long ahead = Minutes(runOldest) - Minutes(o);
            if (offByItsWeekday && runOldest > 0 &&
                ahead > static_cast<long long>(d - runOldestAt) * cadence + tol &&
                std::llabs(Minutes(o) - (Minutes(runOldest) - moved)) < ahead) {
                run.end = i + n - d;
                run.bridged = true;
                return true;
            }
            // Still after the record after the run: part of the run while after the clock.
            if (AfterStationClock(o, anchor, cadence)) {
                // Its weekday speaks for the run only while the run goes on in one spacing.
                if (std::llabs(Minutes(runOldest) - Minutes(o) -
                               static_cast<long long>(d - runOldestAt) * cadence) > tol)
                    offByItsWeekday = false;
                const long long spacing = (Minutes(runOldest) - Minutes(o)) / (d - runOldestAt);
                if (spacing > 0 && spacing <= 1440) runStep = spacing;
                runOldest = o;
                runOldestAt = d;
                continue;
            }
            if (strayInRun(d)) continue;
            run.end = i + n - d;
            return false;
        }
        // The record before the run. Across an interval change the gap lies between the
        // distance in the one spacing and in the other.
        long long before = cadence;
        if (d + 1 <= older) {
            const TDateTime p = RecordTimeBefore(static_cast<int>((i + n - d - 1) % n), o);
            // A day at most: a wider gap is no interval (the record before the run may itself
            // lie after a step, or be garbled).
            if (p > 0 && p < o && Minutes(o) - Minutes(p) <= 1440) before = Minutes(o) - Minutes(p);
        }
        const long long distance = newerAt - i + d;
        const long long lo = distance * std::min<long long>(cadence, before) - tol;
        const long long hi = distance * std::max<long long>(cadence, before) + tol;
        if ((gap < lo || gap > hi) && strayInRun(d)) continue;
        run.end = i + n - d;
        run.bridged = gap >= lo && gap <= hi;
        return run.bridged;
    }
    run.end = i + n - std::min(older, n - 1);
    return false;
}
