// Dating the station's ring records. A record holds month, day, weekday, hour and minute but no
// year; the years are resolved walking back from the newest record, each record against the
// one recorded after it, and a garbled date is told from a step of the station's clock.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "StationGeometry.h"
#include "VeltoCore.h"
#include "platform/DateTime.h"

namespace {
long long Minutes(TDateTime t) { return std::llround(t * 1440.0); }
// How far a record may lie from its place in the ring's cadence and still count as fitting it:
// one record interval, at least an hour (a clock set by radio, summer time).
long long CadenceTolerance(int cadence) { return std::max(cadence, 60); }
// Older records looked at to tell a stray date from a step of the clock or a real gap.
constexpr unsigned kStrayLookBack = 3;
}  // namespace

int TVeltoCore::RecordCadenceMinutes() const {
    return RecordIntervalCodeMinutes(StaticEEpromRange.RecordIntervalCode);
}

TDateTime TVeltoCore::RecordTimeBefore(int slot, TDateTime newer) {
    RecordDate r;
    if (!DecodeRecordDate(EEpromBuffer, slot, RingRecordCount, r)) return 0;
    const TDateTime clock = EncodeTime(r.Hour, r.Minute, 0, 0);
    const int lastYear = StaticEEpromRange.LastRecordYear;
    // The decoder's year: the latest up to the newest record's in which the date falls on the
    // stored weekday.
    const int own = FindRecordYear(lastYear, r.Month, r.Day, r.Weekday);
    TDateTime t = 0;
    bool found = own != 0 && TryEncodeDate(own, r.Month, r.Day, t);
    int year = own;
    // A record may belong to the year after the newest record's: the clock was set back across
    // New Year (01.01 00:30 to 31.12 00:30), or by a year.
    const int nextYear = lastYear + 1;
    TDateTime after = 0;
    const bool nextYearFits = newer > 0 &&
                              FindRecordYear(nextYear, r.Month, r.Day, r.Weekday) == nextYear &&
                              TryEncodeDate(nextYear, r.Month, r.Day, after);
    // No year up to the newest record's holds the date on its weekday (29 February, after a
    // step back into the year before): the year after it does.
    if (!found) return nextYearFits ? after + clock : 0;
    // A record up to the tolerance later than the one recorded after it keeps its year: the
    // station's clock was set back (summer time ending, a clock set by hand). Only a larger
    // inversion means that the record lies in another year, and only when that year puts it
    // nearer the newer record: the earlier years in which the date falls on the same weekday
    // lie five years or more back, so a clock set back by hours or days keeps the record's own
    // year.
    const long long slack = CadenceTolerance(RecordCadenceMinutes());
    if (nextYearFits && Minutes(newer) - Minutes(t + clock) > slack && nextYear > year &&
        std::llabs(Minutes(after + clock) - Minutes(newer)) < Minutes(newer) - Minutes(t + clock)) {
        year = nextYear;
        t = after;
    }
    // No earlier year at all (29 February repeats its weekday only every 28 years, and the
    // early station years have none after the first) leaves the record in its own year, which
    // was right: the clock was set back by hours or days.
    while (newer > 0 && Minutes(t + clock) > Minutes(newer) + slack) {
        const int earlier = FindRecordYear(year - 1, r.Month, r.Day, r.Weekday);
        TDateTime e = 0;
        if (earlier == 0 || !TryEncodeDate(earlier, r.Month, r.Day, e)) break;
        if (Minutes(t + clock) - Minutes(newer) < Minutes(newer) - Minutes(e + clock)) break;
        year = earlier;
        t = e;
    }
    return t + clock;
}

bool TVeltoCore::OlderRecordsPlace(int slot, TDateTime t, unsigned older) {
    const int cadence = RecordCadenceMinutes();
    const int n = RingRecordCount;
    if (n <= 0) return false;
    const unsigned lookBack = std::min(kStrayLookBack, older);
    const long long tol = CadenceTolerance(cadence), at = Minutes(t);
    // Each older record is dated against the one recorded after it, as the walk would date it
    // had this record been taken.
    TDateTime newer = t;
    long long spacing[2] = {-1, -1};  // minutes between the record and the one before, twice
    for (unsigned d = 1; d <= lookBack && static_cast<int>(d) < n; ++d) {
        const TDateTime o = RecordTimeBefore((slot - static_cast<int>(d) + n) % n, newer);
        if (o <= 0) continue;
        const long long gap = at - Minutes(o);
        // In the cadence behind it: a clock step lies after this record, not before it.
        if (cadence > 0 && gap >= -tol && gap <= static_cast<long long>(d) * cadence + tol)
            return true;
        if (d <= 2) spacing[d - 1] = Minutes(newer) - Minutes(o);
        newer = o;
    }
    // Spaced as the two records before it are: a run recorded at an interval the header no
    // longer holds (the interval was changed since).
    return spacing[0] > 0 && spacing[0] == spacing[1];
}

bool TVeltoCore::NewestRecordFits(int slot, TDateTime t, unsigned behind) {
    const int cadence = RecordCadenceMinutes();
    const int n = RingRecordCount;
    if (cadence <= 0 || n <= 0) return true;
    const long long tol = CadenceTolerance(cadence), at = Minutes(t);
    // The station's clock: the newest record lies no later than it and no further before it
    // than the records recorded after it. The instant block holds no year; around New Year
    // its day may belong to the year after the newest record's.
    const DynamicDataSet& now = InstantDataSet;
    const bool clockKnown = now.Valid != 0;
    for (int k = 0; k < 2 && clockKnown; ++k) {
        TDateTime day = 0;
        if (!TryEncodeDate(now.Year + k, now.Month, now.Day, day)) continue;
        const long long clock = Minutes(day + EncodeTime(now.Hour, now.Minute, 0, 0));
        if (at <= clock + tol && clock - at <= static_cast<long long>(behind + 1) * cadence + tol)
            return true;
    }
    const unsigned older = static_cast<unsigned>(n) - 1 - std::min<unsigned>(behind, n - 1);
    if (OlderRecordsPlace(slot, t, older)) return true;
    // Nothing fits: with the clock known that is a garbled date. Without it only a record
    // earlier than those before it is one; a later one may follow a real gap (station off).
    if (clockKnown) return false;
    for (unsigned d = 1; d <= std::min(kStrayLookBack, older); ++d) {
        const TDateTime o = RecordTimeBefore((slot - static_cast<int>(d) + n) % n, -1);
        if (o > 0 && at - Minutes(o) < -tol) return false;
    }
    return true;
}

std::vector<TDateTime> TVeltoCore::RangeRecordTimes(unsigned from, unsigned to) {
    // A record holds no year: the decoder takes the latest year up to that of the newest record
    // in which the date falls on the stored weekday. Weekdays repeat after five or six years, so
    // in a ring that spans more (3442 daily records are over nine years) the oldest records
    // would come out years too late. Walking back from the newest record, each record lies no
    // later than the one recorded after it (give or take a clock set back), which decides
    // between those years.
    //
    // One garbled date must not decide the years of all older records: a record that lies far
    // outside the ring's cadence, that the records before it do not place in theirs, while one
    // of them still fits the last good one, is a stray date. It is left out as not decodable,
    // and the records around it keep their own years. A record the older ones place in their
    // cadence is the last one before a step of the clock, however large the step and whatever
    // the interval; a real gap (the station was off) is kept as well: no older record fits
    // across it. The newest record is held against the station's clock and the records before
    // it the same way.
    const unsigned n = static_cast<unsigned>(RingRecordCount);
    const int cadence = RecordCadenceMinutes();
    const auto slotOf = [n](unsigned i) { return static_cast<int>(i % n); };
    const auto fits = [cadence](TDateTime t, TDateTime newer, unsigned distance) {
        const long long gap = Minutes(newer) - Minutes(t), tol = CadenceTolerance(cadence);
        return gap >= -tol && gap <= static_cast<long long>(distance) * cadence + tol;
    };
    std::vector<TDateTime> times(to - from + 1, 0.0);
    if (n == 0) return times;
    TDateTime newer = -1;
    unsigned newerAt = 0;
    for (unsigned i = to + 1; i-- > from;) {
        const TDateTime t = RecordTimeBefore(slotOf(i), newer);
        if (t <= 0) continue;
        if (newer < 0 && !NewestRecordFits(slotOf(i), t, to - i)) continue;
        if (cadence > 0 && newer > 0 && !fits(t, newer, newerAt - i)) {
            // The older records looked at may lie before the range (an incremental read that
            // starts at this record): the buffer holds them from the mirror.
            // Never past the ring's oldest record, though: before it lie the newest.
            const unsigned older = i + n - 1 - to;
            bool olderFitsNewer = false;
            for (unsigned d = 1; d <= std::min(kStrayLookBack, older) && !olderFitsNewer; ++d) {
                const TDateTime o = RecordTimeBefore(slotOf(i + n - d), newer);
                olderFitsNewer = o > 0 && fits(o, newer, newerAt - i + d);
            }
            if (olderFitsNewer && !OlderRecordsPlace(slotOf(i), t, older)) continue;
        }
        times[i - from] = t;
        newer = t;
        newerAt = i;
    }
    return times;
}
