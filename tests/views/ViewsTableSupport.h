#pragma once
// Small history tables for the builder tests, made by the table creator: each record a time and
// the fields given as texts (an empty text leaves the field blank).
#include <map>
#include <string>
#include <vector>

#include "dbf/DbfTestSupport.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"
#include "platform/TempFolder.h"

struct TTestRecord {
    double Time = 0;
    std::map<int, double> Values;  // field index to value; fields not listed stay blank
};

inline void MakeHistoryTable(const std::string& path, const std::vector<TTestRecord>& records) {
    CreateHistoryTable(path);
    dbftest::AppendRecords(path, static_cast<int>(records.size()), [&](TDBF& t, int k) {
        const TTestRecord& r = records[static_cast<size_t>(k)];
        if (r.Time != 0) t.SetFieldValue(fiDATE_TIME, r.Time);
        for (const auto& [field, value] : r.Values) t.SetFieldValue(field, value);
    });
}

inline double Day(int y, int m, int d, int h = 0, int n = 0) {
    TDateTime date = 0;
    TryEncodeDate(y, m, d, date);
    return date + EncodeTime(h, n, 0, 0);
}

// A converter in the default units (°C, hPa, mph, mm) with German compass names.
inline TConvertUnits DefaultUnits() {
    TConvertUnits u;
    u.UnitWind = 0;
    u.DirectionNames = {"N", "NNO", "NO", "ONO", "O", "OSO", "SO", "SSO",
                        "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    return u;
}
