#include "RainSums.h"

#include <cmath>

#include "HistoryRecordReader.h"
#include "main/station/Unitconvertunits.h"

double RainWindowStart(double end, int hours) { return end - hours / 24.0 - 1.0 / 1440; }

double RainBetweenCounters(double mmThen, double countsNow) {
    const double countsThen = std::round(mmThen / TConvertUnits::kMmPerRainCount);
    double diff = countsNow - countsThen;
    if (diff < 0) diff = 0;
    return std::round(diff * TConvertUnits::kMmPerRainCount * 10) / 10;
}

TRainSum RainSumInWindow(const std::string& path, int first, int last, double counterNow) {
    TRainSum sum;
    if (counterNow < 0 || last < first) return sum;
    THistoryRecordReader table(path);
    if (!table.IsOpen()) return sum;
    if (first < 0) first = 0;
    if (last >= table.RecordCount()) last = table.RecordCount() - 1;
    for (int i = first; i <= last; ++i) {
        double mm = 0;
        if (!table.Read(i) || !table.Take(fiRAIN_SUM, mm)) continue;
        sum.HasValue = true;
        sum.Mm = RainBetweenCounters(mm, std::trunc(counterNow));
        return sum;
    }
    return sum;
}
