// Dating the station's ring records. A record holds month, day, weekday, hour and minute but no
// year; the years are resolved walking back from the newest record, each record against the
// one recorded after it, and a garbled date is told from a step of the station's clock.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "StationCalendar.h"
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
    TDateTime t = 0;
    if (newer <= 0) {
        // Nothing recorded after it is known: the station keeps the year of its newest record
        // in the header (the year before it when a newer record was garbled across New Year).
        // A weekday that does not fall on the date in those years is garbled: it must not
        // carry the record, the station's clock and the ring dated from them years away.
        for (const int y : {lastYear, lastYear - 1})
            if (FindRecordYear(y, r.Month, r.Day, r.Weekday) == y &&
                TryEncodeDate(y, r.Month, r.Day, t))
                return t + clock;
        return 0;
    }
    // The decoder's year: the latest up to the newest record's in which the date falls on the
    // stored weekday.
    const int own = FindRecordYear(lastYear, r.Month, r.Day, r.Weekday);
    bool found = own != 0 && TryEncodeDate(own, r.Month, r.Day, t);
    int year = own;
    // A record may belong to a year after the newest record's: the clock was set back across
    // New Year (01.01 00:30 to 31.12 00:30), or by a year, or twice by a year between two
    // reads. Of those years, the one that puts it nearest the newer record.
    int laterYear = 0;
    TDateTime later = 0;
    for (const int y : {lastYear + 1, lastYear + 2}) {
        TDateTime d = 0;
        if (FindRecordYear(y, r.Month, r.Day, r.Weekday) != y ||
            !TryEncodeDate(y, r.Month, r.Day, d))
            continue;
        if (laterYear == 0 || std::llabs(Minutes(d + clock) - Minutes(newer)) <
                                  std::llabs(Minutes(later + clock) - Minutes(newer))) {
            laterYear = y;
            later = d;
        }
    }
    // No year up to the newest record's holds the date on its weekday (29 February, after a
    // step back into the year before): a later year does.
    if (!found) return laterYear != 0 ? later + clock : 0;
    // A record up to the tolerance later than the one recorded after it keeps its year: the
    // station's clock was set back (summer time ending, a clock set by hand). Only a larger
    // inversion means that the record lies in another year, and only when that year puts it
    // nearer the newer record: the earlier years in which the date falls on the same weekday
    // lie five years or more back, so a clock set back by hours or days keeps the record's own
    // year.
    const long long slack = CadenceTolerance(RecordCadenceMinutes());
    if (laterYear != 0 && Minutes(newer) - Minutes(t + clock) > slack && laterYear > year &&
        std::llabs(Minutes(later + clock) - Minutes(newer)) < Minutes(newer) - Minutes(t + clock)) {
        year = laterYear;
        t = later;
    }
    // No earlier year at all (29 February repeats its weekday only every 28 years, and the
    // early station years have none after the first) leaves the record in its own year, which
    // was right: the clock was set back by hours or days.
    while (Minutes(t + clock) > Minutes(newer) + slack) {
        const int earlier = FindRecordYear(year - 1, r.Month, r.Day, r.Weekday);
        TDateTime e = 0;
        if (earlier == 0 || !TryEncodeDate(earlier, r.Month, r.Day, e)) break;
        if (Minutes(t + clock) - Minutes(newer) < Minutes(newer) - Minutes(e + clock)) break;
        year = earlier;
        t = e;
    }
    return t + clock;
}

bool TVeltoCore::DateFitsWithoutWeekday(int slot, TDateTime newer, unsigned distance,
                                        unsigned older, int cadence) {
    RecordDate r;
    if (cadence <= 0 || newer <= 0 || !DecodeRecordDate(EEpromBuffer, slot, RingRecordCount, r))
        return false;
    const long long tol = CadenceTolerance(cadence);
    // The date in the year of a neighbour (or the one before it), where its weekday does not
    // fall on it, `gap` minutes from it.
    const auto fitsIn = [&](TDateTime neighbour, bool after, unsigned apart) {
        int year = 0, month = 0, day = 0;
        DecodeDate(neighbour, year, month, day);
        for (const int y : {year, year - 1}) {
            TDateTime d = 0;
            if (!TryEncodeDate(y, r.Month, r.Day, d) ||
                IsoWeekdayOf(y, r.Month, r.Day) == r.Weekday)
                continue;
            const long long own = Minutes(d + EncodeTime(r.Hour, r.Minute, 0, 0));
            const long long gap = after ? Minutes(neighbour) - own : own - Minutes(neighbour);
            if (gap >= -tol && gap <= static_cast<long long>(apart) * cadence + tol) return true;
        }
        return false;
    };
    if (fitsIn(newer, true, distance)) return true;
    // The records before it, dated as the records on the far side of the run would date them
    // (a step of the clock may lie after it).
    const int n = RingRecordCount;
    for (unsigned d = 1; d <= std::min(kStrayLookBack, older) && static_cast<int>(d) < n; ++d) {
        const TDateTime o = RecordTimeBefore((slot - static_cast<int>(d) + n) % n, newer);
        if (o > 0 && fitsIn(o, false, d)) return true;
    }
    return false;
}

long long TVeltoCore::StationClockNear(TDateTime reference) {
    const DynamicDataSet& now = InstantDataSet;
    if (now.Valid == 0) return -1;
    // The instant block holds no year: the clock lies in the year that puts it nearest the
    // reference (the ring's newest record, which the header dates; the instant block may
    // have been read before the header that a step of the clock moved into another year).
    // Its year is searched around the reference's, not around the instant block's, which
    // comes from a header that may be years older when the station ran on unread, or a year
    // later when the clock was set back a year since.
    int year = now.Year, month = 0, monthDay = 0;
    if (reference > 0) DecodeDate(reference, year, month, monthDay);
    long long clock = -1, best = -1;
    for (int y = year - 1; y <= year + 1; ++y) {
        TDateTime day = 0;
        if (!TryEncodeDate(y, now.Month, now.Day, day)) continue;
        const long long c = Minutes(day + EncodeTime(now.Hour, now.Minute, 0, 0));
        const long long distance = std::llabs(c - Minutes(reference));
        if (best < 0 || distance < best) {
            best = distance;
            clock = c;
        }
    }
    return clock;
}

bool TVeltoCore::AfterStationClock(TDateTime t, TDateTime reference, int spacing) {
    if (spacing <= 0) return false;
    const long long clock = StationClockNear(reference);
    return clock >= 0 && Minutes(t) > clock + CadenceTolerance(spacing);
}

bool TVeltoCore::OlderRecordsPlace(int slot, TDateTime t, unsigned older, unsigned skip,
                                   int reach) {
    const int n = RingRecordCount;
    if (n <= 0) return false;
    const unsigned lookBack = std::min({kStrayLookBack + skip, 2 * kStrayLookBack, older});
    const long long at = Minutes(t);
    // Each older record is dated against this one, as the walk would date it had this record
    // been taken; against this one rather than the one after it, so that a garbled record
    // among them cannot carry those before it into another year. The `skip` records next to
    // it are dated but do not place it: they are the rest of a run too short to vouch for
    // itself.
    long long times[2 * kStrayLookBack + 1] = {};
    for (unsigned d = 1; d <= lookBack && static_cast<int>(d) < n; ++d) {
        const TDateTime o = RecordTimeBefore((slot - static_cast<int>(d) + n) % n, t);
        times[d] = o > 0 ? Minutes(o) : 0;
    }
    // The cadence is that of the records placing it, not the header's: its interval may have
    // been changed since they were made.
    int cadence = RecordCadenceMinutes();
    for (unsigned d = skip + 1; d + 1 <= lookBack; ++d)
        if (times[d] > 0 && times[d + 1] > 0 && times[d] > times[d + 1]) {
            cadence = static_cast<int>(std::min<long long>(times[d] - times[d + 1], 1440));
            break;
        }
    const long long tol = CadenceTolerance(cadence);
    // The first record after an interval change lies one new interval after the last before.
    const long long step = std::max(cadence, reach);
    // Minutes between the record and the one before, and so on: `skip` + 2 of them.
    long long spacing[kStrayLookBack] = {};
    const unsigned spacings = std::min<unsigned>(skip + 2, kStrayLookBack);
    long long newer = at;
    for (unsigned d = 1; d <= lookBack && static_cast<int>(d) < n; ++d) {
        if (times[d] <= 0) continue;
        const long long gap = at - times[d];
        // In the cadence behind it: a clock step lies after this record, not before it.
        if (d > skip && cadence > 0 && gap >= -tol && gap <= static_cast<long long>(d) * step + tol)
            return true;
        if (d <= spacings) spacing[d - 1] = newer - times[d];
        newer = times[d];
    }
    // Spaced as the records before it are, give or take a clock adjustment: a run recorded at
    // an interval the header no longer holds (the interval was changed since).
    for (unsigned k = 0; k < spacings; ++k)
        if (spacing[k] <= 0 || std::llabs(spacing[k] - spacing[0]) > tol) return false;
    return true;
}

bool TVeltoCore::NewestRecordFits(int slot, TDateTime t, unsigned behind) {
    const int header = RecordCadenceMinutes();
    const int n = RingRecordCount;
    if (header <= 0 || n <= 0) return true;
    // The tolerance after the clock counts in the spacing the records before it show; the
    // newest may lie up to the longer of that and the header's interval before the clock (the
    // interval was changed since it was made).
    const long long before = SpacingBefore(slot, t);
    const int cadence = LocalCadence(0, before);
    // A spacing wider than the header's widens the tolerance after the clock only when the
    // record before shows it too: a single wide gap is where the newest records' garbled
    // neighbours lie, garbled by as much.
    int clockCadence = cadence;
    if (before > header) {
        const int previous = (slot - 1 + n) % n;
        const TDateTime o1 = RecordTimeBefore(previous, t);
        if (o1 <= 0 || SpacingBefore(previous, o1) != before) clockCadence = header;
    }
    const long long tol = CadenceTolerance(clockCadence), at = Minutes(t);
    const unsigned older = static_cast<unsigned>(n) - 1 - std::min<unsigned>(behind, n - 1);
    // The station's clock: the newest record lies no later than it and no further before it
    // than the records recorded after it.
    const long long clock = StationClockNear(t);
    const bool clockKnown = clock >= 0;
    if (clockKnown && at <= clock + tol &&
        clock - at <= static_cast<long long>(behind + 1) * std::max(cadence, header) +
                          CadenceTolerance(cadence))
        return true;
    // Later than the station's clock: only the end of a run recorded before the clock was set
    // back, which a run of one or two garbled dates is not.
    if (AfterStationClock(t, t, clockCadence)) return OlderRecordsPlace(slot, t, older, 1);
    // Earlier than the clock allows, while a record before it lies later and where the clock
    // says the newest must lie: this one (and any between) is garbled, however well the
    // records next to it place it; a pair garbled alike places itself.
    for (unsigned d = 1; clockKnown && d + 1 <= kStrayLookBack && d <= older; ++d) {
        const TDateTime o = RecordTimeBefore((slot - static_cast<int>(d) + n) % n, -1);
        const long long om = o > 0 ? Minutes(o) : 0;
        if (o > 0 && om > at + tol && om <= clock + tol &&
            clock - om <= static_cast<long long>(behind + d + 1) * std::max(cadence, header) +
                              CadenceTolerance(cadence))
            return false;
    }
    if (OlderRecordsPlace(slot, t, older, 0, header)) return true;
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
    // A record holds no year: the newest takes the header's, and walking back from it each
    // record lies no later than the one recorded after it (give or take a clock set back),
    // which decides between the years in which its date falls on its weekday. Weekdays repeat
    // after five or six years, and a ring of daily records spans over nine.
    //
    // A garbled date must not cost other records. Each record that does not fit the one
    // recorded after it is judged from both sides:
    // - the records on both sides of a run of one or two fit each other across it: the run is
    //   garbled, unless the records before it place it in their cadence (then a step of the
    //   clock lies after it);
    // - a run of one or two that lies after the station's clock, or that its weekday alone
    //   moves into another year, or that would lie after the record recorded after it with
    //   nothing older in the ring to vouch for it, is garbled unless a longer run before it
    //   places it: taken, it would make every later record look old;
    // - a run of one or two that fits neither side is garbled;
    // - anything else is a step of the clock or a real gap (the station was off), and kept.
    // The newest record is held against the station's clock and the records before it the
    // same way.
    const unsigned n = static_cast<unsigned>(RingRecordCount);
    const int header = RecordCadenceMinutes();
    const auto slotOf = [n](unsigned i) { return static_cast<int>(i % n); };
    // Fitting the record after it: no later than the tolerance, no earlier than `distance`
    // intervals of `reach` and the tolerance.
    const auto fits = [](TDateTime t, TDateTime newer, unsigned distance, int cadence, int reach) {
        const long long gap = Minutes(newer) - Minutes(t);
        const long long tol = CadenceTolerance(cadence);
        return gap >= -tol && gap <= static_cast<long long>(distance) * reach + tol;
    };
    std::vector<TDateTime> times(to - from + 1, 0.0);
    if (n == 0) return times;
    TDateTime newer = -1, anchor = -1;  // the record taken last, and the newest taken
    long long newerSpacing = -1;        // minutes from the record taken last to the one before
    bool newerRun = false;              // the two records after that one are spaced so too
    long long runSpacing = -1;          // the last spacing that was not cut by a step
    unsigned newerAt = 0;
    // The same of the record taken before the last one.
    TDateTime previous = -1;
    long long previousSpacing = -1;
    bool previousRun = false;
    unsigned previousAt = 0;
    TRunAfterClock run;
    for (unsigned i = to + 1; i-- > from;) {
        const TDateTime t = RecordTimeBefore(slotOf(i), newer);
        if (t <= 0) continue;
        if (newer < 0 && !NewestRecordFits(slotOf(i), t, to - i)) continue;
        // Judged in the spacing the records after it show, not in the header's interval: it
        // may have been changed since they were made. A spacing counts when it is the
        // header's, the records after it show it twice, or the records before it show it too;
        // else it is an interval cut or stretched by a step of the clock after it (or a real
        // gap), and tells nothing of the spacing the record was made in: a narrower one does
        // not narrow the tolerance, a wider one does not widen it.
        long long spacingBefore = -1;
        const auto before = [&] {
            if (spacingBefore < 0) spacingBefore = SpacingBefore(slotOf(i), t);
            return spacingBefore;
        };
        const bool stepped = newer > 0 && header > 0 && newerSpacing > 0 && !newerRun &&
                             newerSpacing != header && newerSpacing != before();
        if (newerSpacing > 0 && !stepped) runSpacing = newerSpacing;
        // Spaced as the records after it are, it belongs to their run, also at an interval the
        // header no longer holds. Right before a step nothing after it tells the spacing but
        // the run on the far side of the step: recorded at the same interval, it lies exactly
        // so far.
        const auto spacedAs = [&](long long spacing) {
            return spacing > 0 &&
                   Minutes(newer) - Minutes(t) == spacing * static_cast<long long>(newerAt - i);
        };
        const bool inNewerRun = spacedAs(newerSpacing) || spacedAs(runSpacing);
        // With no spacing after it (the record after it is the newest, or lies across a step
        // back), the spacing before it counts, no wider than the one from the record before it
        // to this one (the first record after an interval change lies one new interval on) or
        // the one to the record the ring holds after it (left out with a garbled run).
        const auto into = [&] {
            long long b = before();
            const auto narrow = [&b](long long own) {
                if (own > 0 && own <= 1440 && (b <= 0 || own < b)) b = own;
            };
            const TDateTime o = RecordTimeBefore(slotOf(i + n - 1), t);
            if (o > 0) narrow(Minutes(t) - Minutes(o));
            if (i < to && newerAt != i + 1) {
                const TDateTime next = RecordTimeBefore(slotOf(i + 1), newer);
                if (next > 0) narrow(Minutes(next) - Minutes(t));
            }
            return b;
        };
        const int cadence = newer <= 0 || header <= 0          ? header
                            : stepped && newerSpacing < header ? LocalCadence(0, before())
                            : newerSpacing > 0 && (newerSpacing <= header || newerRun)
                                ? static_cast<int>(std::min<long long>(newerSpacing, 1440))
                            : newerSpacing <= 0 ? LocalCadence(0, into())
                                                : LocalCadence(newerSpacing, before());
        // The first record after an interval change lies one new interval after the last one
        // before it: the spacing of the records after it; with only one after it, the header's
        // interval; with a step after it, also the spacing of the run after the step.
        const int reach = newerSpacing > 0 && !stepped
                              ? cadence
                              : static_cast<int>(std::max<long long>(
                                    {cadence, header, std::min<long long>(runSpacing, 1440)}));
        const long long tol = CadenceTolerance(cadence);
        // The last record before an interval change lies one old interval before the first
        // after it: placed by the spacing of the records before it, which may be wider.
        const auto placedByItsRun = [&] {
            const long long own = std::min<long long>(before(), 1440);
            const long long gap = Minutes(newer) - Minutes(t);
            return own > reach && gap >= 0 &&
                   gap <= static_cast<long long>(newerAt - i) * own + tol;
        };
        bool judged = header > 0 && newer > 0 && !fits(t, newer, newerAt - i, cadence, reach) &&
                      !inNewerRun && !placedByItsRun();
        // The record taken last lay later than the one after it, within the tolerance (as a
        // clock set back a little), and this one fits the one after it across it: the record
        // taken last is the garbled one, its date off by up to two intervals.
        if (judged && previous > 0 && Minutes(newer) > Minutes(previous) &&
            fits(t, previous, previousAt - i, cadence, reach)) {
            times[newerAt - from] = 0;
            newer = previous;
            newerAt = previousAt;
            newerSpacing = previousSpacing;
            newerRun = previousRun;
            previous = -1;
            judged = false;
        }
        if (judged) {
            // The older records looked at may lie before the range (an incremental read that
            // starts at this record): the buffer holds them from the mirror.
            // Never past the ring's oldest record, though: before it lie the newest.
            const unsigned older = i + n - 1 - to;
            const bool afterClock = AfterStationClock(t, anchor, cadence);
            const bool next = newerAt - i == 1;  // right before the record taken last
            // A run of any length after the station's clock, between records that fit each
            // other across it, is garbled: stored, it would lie ahead of every later record.
            if (afterClock && GarbledRunAfterClock(i, older, newer, newerAt, anchor, cadence, run))
                continue;
            unsigned bridge = 0;
            for (unsigned d = 1; d <= std::min(kStrayLookBack, older) && bridge == 0; ++d) {
                const TDateTime o = RecordTimeBefore(slotOf(i + n - d), newer);
                if (o > 0 && fits(o, newer, newerAt - i + d, cadence, reach)) bridge = d;
            }
            if (bridge != 0) {
                if (!OlderRecordsPlace(slotOf(i), t, older, bridge - 1, reach)) continue;
            } else if (const bool edge = DatedRecordsBefore(i, older, 2) < 2;
                       afterClock || (edge && Minutes(t) > Minutes(newer) + tol) ||
                       (DateFitsWithoutWeekday(slotOf(i), newer, newerAt - i, older, cadence) &&
                        !(edge && TableVouchesFor(t, newer)))) {
                if (!OlderRecordsPlace(slotOf(i), t, older, 1, reach) &&
                    !TableGoesOnWith(slotOf(i), t) && !(next && SpacedBetween(slotOf(i), t, newer)))
                    continue;
            } else if (DatedRecordsBefore(i, older, 3) == 3 &&
                       !OlderRecordsPlace(slotOf(i), t, older, 1, reach) &&
                       !SpacedAsTheTwoBefore(slotOf(i), t) &&
                       !(next && SpacedBetween(slotOf(i), t, newer))) {
                // A run of one or two records that fits neither the records after it nor
                // those before it: dates garbled between two runs (next to a step of the
                // clock) look so; real records are hardly ever so few between two steps.
                continue;
            }
        }
        times[i - from] = t;
        if (newer < 0) anchor = t;
        previous = newer;
        previousSpacing = newerSpacing;
        previousRun = newerRun;
        previousAt = newerAt;
        const long long spacing = newer > 0 ? (Minutes(newer) - Minutes(t)) / (newerAt - i) : -1;
        newerRun = spacing > 0 && spacing == newerSpacing;
        newerSpacing = spacing;
        newer = t;
        newerAt = i;
    }
    return times;
}

bool TVeltoCore::SpacedAsTheTwoBefore(int slot, TDateTime t) {
    const int n = RingRecordCount;
    if (n < 3) return false;
    const TDateTime o1 = RecordTimeBefore((slot - 1 + n) % n, t);
    const TDateTime o2 = RecordTimeBefore((slot - 2 + n) % n, t);
    if (o1 <= 0 || o2 <= 0) return false;
    const long long a = Minutes(t) - Minutes(o1), b = Minutes(o1) - Minutes(o2);
    return a > 0 && b > 0 &&
           std::llabs(a - b) <= CadenceTolerance(static_cast<int>(std::min(b, 1440LL)));
}

bool TVeltoCore::SpacedBetween(int slot, TDateTime t, TDateTime newer) {
    // Exactly as far from the record before it as from the one after it: the middle of a run
    // of three at an interval neither side's other records show (two changes of the interval
    // a record apart, or one next to a step of the clock). A garbled date does not land in
    // the middle of its own neighbours: that is its own place.
    const int n = RingRecordCount;
    if (n < 2) return false;
    const TDateTime o = RecordTimeBefore((slot - 1 + n) % n, t);
    if (o <= 0) return false;
    const long long before = Minutes(t) - Minutes(o), after = Minutes(newer) - Minutes(t);
    return before > 0 && before == after;
}

bool TVeltoCore::TableVouchesFor(TDateTime t, TDateTime newer) {
    // At the ring's oldest edge nothing older in the ring tells a garbled weekday from the last
    // records before a step of a year; the table does: records it has not yet stored, between
    // its last and the records after them, are such records, and taking them costs none.
    const TDateTime last = GetLastArchiveRecordTime();
    return last > 0 && Minutes(t) > Minutes(last) && Minutes(t) < Minutes(newer);
}

bool TVeltoCore::TableGoesOnWith(int slot, TDateTime t) {
    // The record one interval after the table's last, which the ring holds right before it:
    // the next record the station made after the last one stored. A garbled date lands exactly
    // there only by chance; a real one may lie alone before a step of the clock.
    const int n = RingRecordCount;
    if (n < 2) return false;
    const TDateTime before = RecordTimeBefore((slot - 1 + n) % n, t);
    if (before <= 0) return false;
    const TDateTime last = GetLastArchiveRecordTime();
    if (last <= 0 || Minutes(before) != Minutes(last)) return false;
    const long long gap = Minutes(t) - Minutes(last);
    return gap > 0 && (gap == RecordCadenceMinutes() || gap == SpacingBefore(slot, t));
}

unsigned TVeltoCore::DatedRecordsBefore(unsigned i, unsigned older, unsigned most) {
    const unsigned n = static_cast<unsigned>(RingRecordCount);
    unsigned found = 0;
    RecordDate r;
    for (unsigned d = 1; d <= older && found < most; ++d)
        if (DecodeRecordDate(EEpromBuffer, static_cast<int>((i + n - d) % n), RingRecordCount, r))
            ++found;
    return found;
}

long long TVeltoCore::SpacingBefore(int slot, TDateTime t) {
    const int n = RingRecordCount;
    if (n < 3) return 0;
    const TDateTime o1 = RecordTimeBefore((slot - 1 + n) % n, t);
    const TDateTime o2 = o1 > 0 ? RecordTimeBefore((slot - 2 + n) % n, o1) : 0;
    return o2 > 0 && o1 > o2 ? Minutes(o1) - Minutes(o2) : 0;
}

int TVeltoCore::LocalCadence(long long newerSpacing, long long olderSpacing) const {
    const int header = RecordCadenceMinutes();
    // A day is the longest interval a station records at.
    const auto day = [](long long m) { return static_cast<int>(std::min<long long>(m, 1440)); };
    if (newerSpacing > 0)
        return day(std::min<long long>(newerSpacing, std::max<long long>(header, olderSpacing)));
    return olderSpacing > 0 ? day(olderSpacing) : header;
}
