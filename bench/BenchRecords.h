#pragma once
// The values of the benchmark's history records, the same for the module's programs and the
// floor programs: record k of a station that stores every five minutes, a channel missing now
// and then. Every value has at most the decimals of its field, so no rounding tie arises.
#include <cmath>

#include "shared/dbf/Unitdbf3.h"

namespace bench {

// The value of field f in record k, from the time key; false for a missing value.
inline bool RecordValue(int k, double key, int f, double& v) {
    if (f == fiDATE_TIME) {
        v = key;
        return true;
    }
    if (f >= HistoryChannelDeg(0) && f <= HistoryChannelDew(5)) {
        const int c = (f - 1) / 3;
        if ((k + c) % 17 == 0) return false;
        const int kind = (f - 1) % 3;
        if (kind == 0) v = std::round(10 * (20.0 * std::sin(k / 144.0 + c) + c)) / 10;
        if (kind == 1) v = 40 + (k + 7 * c) % 50;
        if (kind == 2) v = std::round(10 * (5.0 + std::cos(k / 100.0 + c))) / 10;
        return true;
    }
    switch (f) {
        case fiPRES_LOC:
            v = 1013.25 + (k % 200) / 10.0;
            return true;
        case fiPRES_ABS:
            v = 960.5 + (k % 200) / 10.0;
            return true;
        case fiFORECAST:
            v = k % 3;
            return true;
        case fiW_CHILL:
            v = 3.5 + (k % 40) / 10.0;
            return true;
        case fiW_TEMP:
            v = 4.5 + (k % 40) / 10.0;
            return true;
        case fiW_GUST:
            v = (k % 120) / 10.0;
            return true;
        case fiW_SPEED:
            v = (k % 80) / 10.0;
            return true;
        case fiDIRECTION:
            v = 22.5 * (k % 16);
            return true;
        case fiRAIN_SUM:
            v = (k / 50) * 0.3;
            return true;
        case fiERR_CODE:
            v = k % 17 == 0 ? 1.1 : 0.0;
            return true;
        default:
            return false;
    }
}

// The time key of record k: five-minute steps from a day in 2009.
inline double RecordTime(int k) { return 40000.0 + k / 288.0; }

}  // namespace bench
