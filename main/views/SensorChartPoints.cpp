/*
 * Reads one field of a run of history records into a chart line, converted to the user's unit, and
 * separately formats a channel's extremes from the day statistics.
 */
#include "SensorChartPoints.h"

#include "DayStatistics.h"
#include "HistoryRecordReader.h"

bool BuildSensorChart(const std::string& path, int first, int last, int field,
                      const TConvertUnits& units, double now, TSensorChart& chart) {
    THistoryRecordReader table(path);
    if (!table.IsOpen() || table.RecordCount() == 0) return false;
    // Cleared only after the last return of false, so a failed call leaves the caller's chart
    // untouched.
    chart.Series.Clear();
    if (first < 0) first = 0;
    if (last >= table.RecordCount()) last = table.RecordCount() - 1;
    const int kind = SensorFieldKind(field);
    // Dew point is converted like a temperature; humidity passes unchanged. Field 5 gives (5 - 1)
    // % 3 = 1, a humidity.
    auto value = [&](double v) { return kind == 1 ? v : units.ConvertTemp(v); };
    chart.SetBottomRange = first != last;
    if (first == last) {
        double t = 0, v = 0;
        if (table.Read(first) && table.Take(fiDATE_TIME, t) && table.Take(field, v))
            chart.Series.Add(t + 1.0 / 86400, value(v));
        return true;
    }
    chart.BottomMin = now - 1;
    chart.BottomMax = now;
    for (int j = first; j <= last; ++j) {
        // A record lacking its time or its value adds no point, so the series can end up empty
        // although the result is true.
        double t = 0, v = 0;
        if (table.Read(j) && table.Take(fiDATE_TIME, t) && table.Take(field, v))
            chart.Series.Add(t, value(v));
    }
    return true;
}

TSensorMinMaxTexts SensorMinMaxTexts(const TStatistics24h& s, int c, const TConvertUnits& units) {
    TSensorMinMaxTexts t;
    const std::string none = kNoValueText;
    const int k = 3 * c;
    // The minimum alone decides for both texts of a kind. Channel 2 starts at index 6, with
    // humidity at 7 and dew point at 8.
    const bool temp = StatisticSet(s.Min[k]);
    t.CelsMax = temp ? units.FormatTemp(s.Max[k]) : none;
    t.CelsMin = temp ? units.FormatTemp(s.Min[k]) : none;
    const bool hum = StatisticSet(s.Min[k + 1]);
    t.HumidityMax = hum ? units.FormatHumidity(s.Max[k + 1]) : none;
    t.HumidityMin = hum ? units.FormatHumidity(s.Min[k + 1]) : none;
    const bool dew = StatisticSet(s.Min[k + 2]);
    t.DewMax = dew ? units.FormatTemp(s.Max[k + 2]) : none;
    t.DewMin = dew ? units.FormatTemp(s.Min[k + 2]) : none;
    return t;
}
