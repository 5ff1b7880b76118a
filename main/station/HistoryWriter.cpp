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

bool TVeltoCore::AppendRecordsToDbf(unsigned from, unsigned to, int* appended,
                                    const std::vector<TDateTime>* given) {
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
    const std::vector<TDateTime> times =
        given && given->size() == to - from + 1 ? *given : RangeRecordTimes(from, to);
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
        // The time comes from the ring's dating, which also dates a record whose year the
        // decoder alone cannot find (29 February after a step back into the year before).
        if (t <= 0) continue;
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
