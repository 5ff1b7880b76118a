/*
 * Sums rain in whole gauge counts: stored millimetres become counts, one TRainCounter takes them
 * in record order with the live counter last, and only the total is turned back into millimetres.
 */
#include "RainSums.h"

#include <cmath>

#include "HistoryRecordReader.h"
#include "RainCounter.h"
#include "main/station/Unitconvertunits.h"

double RainWindowStart(double end, int hours) { return end - hours / 24.0 - 1.0 / 1440; }

namespace {

// Rounding keeps a stored value slightly off a whole count from passing as a small rise or fall.
double CountsOfMm(double mm) { return std::round(mm / TConvertUnits::kMmPerRainCount); }
double MmOfCounts(double counts) {
    return std::round(counts * TConvertUnits::kMmPerRainCount * 10) / 10;
}

}  // namespace

double RainBetweenCounters(double mmThen, double countsNow) {
    return MmOfCounts(RainOfReadings({CountsOfMm(mmThen), countsNow}));
}

TRainSum RainSumInWindow(const std::string& path, int first, int last, double counterNow) {
    TRainSum sum;
    if (counterNow < 0 || last < first) return sum;
    THistoryRecordReader table(path);
    if (!table.IsOpen()) return sum;
    if (first < 0) first = 0;
    if (last >= table.RecordCount()) last = table.RecordCount() - 1;
    TRainCounter counter;
    double counts = 0;
    for (int i = first; i <= last; ++i) {
        double mm = 0;
        // Blank, or the -0.1 of an invalid station counter: no reading.
        if (!table.Read(i) || !table.Take(fiRAIN_SUM, mm) || mm < 0) continue;
        counts += counter.Add(CountsOfMm(mm));
        sum.HasValue = true;
    }
    // Must come before the live counter is added: as a first reading that would add 0 and pass for
    // a dry window.
    if (!sum.HasValue) return sum;
    counts += counter.Add(std::trunc(counterNow));
    sum.Mm = MmOfCounts(counts);
    return sum;
}
