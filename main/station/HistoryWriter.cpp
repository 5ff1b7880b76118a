// The history table writer: creating the table, appending the station's records with their
// value mapping and the ERR_CODE digits, and the backup button of the test page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HistoryFieldValues.h"
#include "HistoryTableAppend.h"
#include "StationGeometry.h"
#include "Unitconvertunits.h"
#include "Unitdbf3.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace fs = std::filesystem;

namespace {
// Position of ERR_CODE digit k (1..8) in the text "0.00000000".
constexpr size_t ErrDigit(int k) { return static_cast<size_t>(1 + k); }
}  // namespace

bool TVeltoCore::CreateArchiveFile(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    return CreateHistoryTable(path);
}

namespace {
long long Minutes(TDateTime t) { return std::llround(t * 1440.0); }

}  // namespace

namespace {
// How far a record may lie from its place in the ring's cadence and still count as fitting it:
// one record interval, at least an hour (a clock set by radio, summer time).
long long CadenceTolerance(int cadence) { return std::max(cadence, 60); }
// Older records looked at to tell a stray date from a real gap in the ring.
constexpr unsigned kStrayLookBack = 3;
}  // namespace

int TVeltoCore::RecordCadenceMinutes() const {
    return RecordIntervalCodeMinutes(StaticEEpromRange.RecordIntervalCode);
}

TDateTime TVeltoCore::RecordTimeBefore(int slot, TDateTime newer) {
    DecodeRecord(slot);
    const DynamicDataSet& r = RecordDataSet;
    if (!r.Valid) return 0;
    const TDateTime clock = EncodeTime(r.Hour, r.Minute, 0, 0);
    TDateTime t = 0;
    int year = r.Year;
    bool found = TryEncodeDate(year, r.Month, r.Day, t);
    // A record up to the tolerance later than the one recorded after it keeps its year: the
    // station's clock was set back (summer time ending, a clock set by hand). Only a larger
    // inversion means that the record lies in an earlier year, and only when that year puts it
    // nearer the newer record: the earlier years in which the date falls on the same weekday
    // lie five years or more back, so a clock set back by hours or days keeps the record's own
    // year.
    const long long slack = CadenceTolerance(RecordCadenceMinutes());
    // A record far earlier than the one recorded after it may belong to the year after the
    // newest record's: the clock was set back across New Year (01.01 00:30 to 31.12 00:30).
    // It takes that year when the date falls on its weekday there and that puts it nearer.
    const int nextYear = StaticEEpromRange.LastRecordYear + 1;
    TDateTime after = 0;
    if (found && newer > 0 && Minutes(newer) - Minutes(t + clock) > slack && nextYear > year &&
        FindRecordYear(nextYear, r.Month, r.Day, r.Weekday) == nextYear &&
        TryEncodeDate(nextYear, r.Month, r.Day, after) &&
        std::llabs(Minutes(after + clock) - Minutes(newer)) < Minutes(newer) - Minutes(t + clock)) {
        year = nextYear;
        t = after;
    }
    // No earlier year at all (29 February repeats its weekday only every 28 years, and the
    // early station years have none after the first) leaves the record in its own year, which
    // was right: the clock was set back by hours or days.
    while (found && newer > 0 && Minutes(t + clock) > Minutes(newer) + slack) {
        const int earlier = FindRecordYear(year - 1, r.Month, r.Day, r.Weekday);
        TDateTime e = 0;
        if (earlier == 0 || !TryEncodeDate(earlier, r.Month, r.Day, e)) break;
        if (Minutes(t + clock) - Minutes(newer) < Minutes(newer) - Minutes(e + clock)) break;
        year = earlier;
        t = e;
    }
    return found ? t + clock : 0;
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
    // The records before it: one of them lies in the cadence behind it.
    bool olderSeen = false, laterThanOlder = true;
    for (unsigned d = 1; d <= kStrayLookBack && static_cast<int>(d) < n; ++d) {
        const int older = static_cast<int>((slot - static_cast<int>(d) + n) % n);
        const TDateTime o = RecordTimeBefore(older, -1);
        if (o <= 0) continue;
        olderSeen = true;
        const long long gap = at - Minutes(o);
        if (gap >= -tol && gap <= static_cast<long long>(d) * cadence + tol) return true;
        if (gap < -tol) laterThanOlder = false;
    }
    // Nothing fits: with the clock known that is a garbled date. Without it only a record
    // earlier than those before it is one; a later one may follow a real gap (station off).
    if (clockKnown) return false;
    return !olderSeen || laterThanOlder;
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
    // outside the ring's cadence while an older record still fits the last good one is a stray
    // date. It is left out as not decodable, and the records around it keep their own years.
    // A real gap (the station was off) is kept: no older record fits across it. The newest
    // record is held against the station's clock and the records before it the same way.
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
            bool stray = false;
            for (unsigned d = 1; d <= kStrayLookBack && d < n && !stray; ++d) {
                const TDateTime older = RecordTimeBefore(slotOf(i + n - d), newer);
                stray = older > 0 && fits(older, newer, newerAt - i + d);
            }
            if (stray) continue;
        }
        times[i - from] = t;
        newer = t;
        newerAt = i;
    }
    return times;
}

bool TVeltoCore::AppendRecordsToDbf(unsigned from, unsigned to, int* appended) {
    if (appended) *appended = 0;
    const unsigned n = RingRecordCount > 0 ? static_cast<unsigned>(RingRecordCount) : 0;
    if (n == 0) return false;
    TDBF dbf;
    if (!OpenHistoryTableForAppend(*this, dbf)) return false;
    // Only records newer than the newest one the table holds go in: the table stays in time
    // order and no record is stored twice, whatever range the caller passes.
    long long lastMinute = dbf.LastRecordTime < 0 ? -1 : Minutes(dbf.LastRecordTime);
    std::string errTemplate = "0.00000000";
    errTemplate[1] = LocaleDecimalSeparator();

    if (to < from) to += n;
    const std::vector<TDateTime> times = RangeRecordTimes(from, to);
    const uint32_t countBefore = dbf.RecordCount;
    int written = 0;
    bool ok = true;
    // The newest record's text names the last record taken up; it is set once, after the
    // loop, since nothing can show it in between and fitting its panel costs font measurements.
    TDateTime latestShown = 0;
    for (unsigned i = from; i <= to && ok; ++i) {
        const int slot = static_cast<int>(i >= n ? i - n : i);
        if (slot >= RingRecordCount) continue;
        DecodeRecord(slot);
        dbf.BlankRecordText();
        std::string err = errTemplate;
        const DynamicDataSet& r = RecordDataSet;
        const TDateTime t = times[i - from];
        if (!r.Valid || t <= 0) continue;
        if (Minutes(t) <= lastMinute) continue;
        latestShown = t;

        dbf.SetFieldValue(fiDATE_TIME, t);
        for (int c = 0; c < 6; ++c) {
            const size_t digit = ErrDigit(c == 0 ? 8 : c);
            if (r.TempStatus[c] != 0) {
                err[digit] = static_cast<char>('0' + (c == 0 ? 8 : c));
                continue;
            }
            dbf.SetFieldValue(HistoryChannelDeg(c), r.Temp[c]);
            if (r.HumValid[c]) {
                dbf.SetFieldValue(HistoryChannelRf(c), r.Hum[c]);
                // A dew point the decoder could not compute (humidity 0 %) stays blank.
                if (r.DewValid[c]) dbf.SetFieldValue(HistoryChannelDew(c), r.Dew[c]);
            } else {
                err[digit] = static_cast<char>('0' + (c == 0 ? 8 : c));
            }
        }
        if (r.PressureValid) {
            dbf.SetFieldValue(fiPRES_LOC, r.LocalPressure);
            dbf.SetFieldValue(fiPRES_ABS, r.Pressure);
        } else {
            err[ErrDigit(8)] = '8';
        }
        dbf.SetFieldValue(fiFORECAST, r.Forecast);
        if (r.WindChillStatus == 0) {
            dbf.SetFieldValue(fiW_CHILL, r.WindChill);
            dbf.SetFieldValue(fiW_TEMP, r.WindChillTemp);
            dbf.SetFieldValue(fiW_GUST, r.Gust);
            dbf.SetFieldValue(fiW_SPEED, r.Speed);
            dbf.SetFieldValue(fiDIRECTION, TConvertUnits::DirectionToDegrees(r.Direction));
        } else {
            err[ErrDigit(6)] = '6';
        }
        if (r.Rain >= 0) {
            dbf.SetFieldValue(fiRAIN_SUM,
                              RainCountToFieldMm(static_cast<uint32_t>(std::trunc(r.Rain))));
        } else {
            // No counter value: the field stays blank (a false 0.0 mm would look like a dry
            // interval), and the rain group's digit says so.
            err[ErrDigit(7)] = '7';
        }
        if (err != errTemplate) err[0] = '1';
        dbf.SetFieldValue(fiERR_CODE, TextToFloatDef0(err));
        // Held and written in blocks; a record a full disk cut off is taken back with the
        // ones behind it, and the count below says how many the table really took.
        if (!dbf.WriteRecord(dbf.RecordText.data())) {
            ok = false;
            break;
        }
        ++written;
        lastMinute = Minutes(t);
    }
    if (latestShown > 0) ShowLatestRecordTime(latestShown);
    if (written > 0) {
        if (!dbf.WriteRecordCount()) ok = false;
        if (!dbf.WriteEofMarker()) ok = false;
        written = static_cast<int>(dbf.RecordCount - countBefore);
    }
    dbf.Close();
    if (appended) *appended = written;
    if (!ok) ReportHistoryTableFailure(*this, AppInfo.DbfFile);
    return ok;
}

void TVeltoCore::ButtonChange_dBaseClick() {
    std::error_code ec;
    const fs::path table = AppInfo.DbfFile;
    if (!fs::exists(table, ec)) return;
    fs::path bak = table;
    bak.replace_extension(".bak");
    if (fs::exists(bak, ec)) {
        fs::path free = bak;
        free.replace_extension(".bak-001");
        for (int k = 2; fs::exists(free, ec) && k < 100000; ++k) {
            char ext[16];
            std::snprintf(ext, sizeof ext, ".bak-%03d", k);
            free = bak;
            free.replace_extension(ext);
        }
        fs::rename(bak, free, ec);
        if (ec) return;  // the old backup stays; nothing is overwritten
    }
    // A copy: the table itself stays where it is the whole time.
    fs::copy_file(table, bak, fs::copy_options::none, ec);
}
