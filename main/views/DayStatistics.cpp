/*
 * Scans a range of history records once and keeps the smallest and largest value of twenty fields.
 * ClearStatistics24h marks the entries as unset, and the first value found for an entry then
 * becomes both its minimum and its maximum.
 */
#include "DayStatistics.h"

#include "HistoryRecordReader.h"

void ClearStatistics24h(TStatistics24h& s) {
    for (int k = 0; k < 20; ++k) s.Min[k] = s.Max[k] = kNoValueSentinel;
}

int StatisticsField(int k) {
    // Entries 0..17 are the history fields 1..18, so the order of those fields fixes the order of
    // the entries.
    if (k < 18) return k + 1;
    return k == 18 ? fiW_GUST : fiW_SPEED;
}

bool Compute24hStatistics(const std::string& path, int first, int last, TStatistics24h& s) {
    ClearStatistics24h(s);
    THistoryRecordReader table(path);
    if (!table.IsOpen() || table.RecordCount() == 0) return false;
    // The range is clipped to the table. If nothing is left of it, the loop does not run and the
    // result is true with every entry unset.
    if (first < 0) first = 0;
    if (last >= table.RecordCount()) last = table.RecordCount() - 1;
    for (int j = first; j <= last; ++j) {
        if (!table.Read(j) || table.Blank(fiDATE_TIME)) continue;
        for (int k = 0; k < 20; ++k) {
            double v = 0;
            if (!table.Take(StatisticsField(k), v)) continue;
            if (!StatisticSet(s.Min[k]) || v < s.Min[k]) s.Min[k] = v;
            if (!StatisticSet(s.Max[k]) || v > s.Max[k]) s.Max[k] = v;
        }
    }
    return true;
}
