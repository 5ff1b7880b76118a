#pragma once
// A history table with made-up records for the tests of the history views and the benchmark:
// n records every five minutes from a start time, every field as the history writer fills
// it, with an empty humidity now and then. Header-only; needs only the table module.
#include <cmath>
#include <string>

#include "shared/dbf/Unitdbf3.h"

namespace historysample {

constexpr double kFiveMinutes = 1.0 / 288.0;

// Record k: channel c temperature 20.0 + c + k/10 (cut to one decimal), humidity 40 + (k + c) %
// 50 (empty when (k + c) % 7 == 6), dew point 5.0 + c; pressures, wind and rain from k.
inline bool WriteHistoryTable(const std::string& path, int n, double start) {
    if (!CreateHistoryTable(path)) return false;
    TDBF t;
    t.ReadStructure(path);
    if (t.OpenAppend() < 0) return false;
    for (int k = 0; k < n; ++k) {
        t.BlankRecordText();
        t.SetFieldValue(fiDATE_TIME, start + k * kFiveMinutes);
        for (int c = 0; c < 6; ++c) {
            t.SetFieldValue(HistoryChannelDeg(c), 20.0 + c + (k % 100) / 10.0);
            if ((k + c) % 7 != 6) t.SetFieldValue(HistoryChannelRf(c), 40 + (k + c) % 50);
            t.SetFieldValue(HistoryChannelDew(c), 5.0 + c);
        }
        t.SetFieldValue(fiPRES_LOC, 960.5 + (k % 20) / 10.0);
        t.SetFieldValue(fiPRES_ABS, 1013.2 + (k % 20) / 10.0);
        t.SetFieldValue(fiFORECAST, k % 3);
        t.SetFieldValue(fiW_CHILL, 18.5);
        t.SetFieldValue(fiW_TEMP, 19.5);
        t.SetFieldValue(fiW_GUST, 10.0 + k % 5);
        t.SetFieldValue(fiW_SPEED, 5.0 + k % 5);
        t.SetFieldValue(fiDIRECTION, 22.5 * (k % 16));
        t.SetFieldValue(fiRAIN_SUM, 0.7 * (k % 10));
        t.SetFieldValue(fiERR_CODE, 0);
        if (!t.AppendRecord(false)) return false;
    }
    const bool ok = t.WriteRecordCount() && t.WriteEofMarker();
    t.Close();
    return ok;
}

}  // namespace historysample
