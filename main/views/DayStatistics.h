#pragma once
// Minima and maxima of the last day's history records: temperature, humidity and dew point of
// every channel, gust and wind speed. Blank fields and records without a time are skipped.
#include <string>

#include "main/views/MainWindowState.h"

// An entry without a value.
constexpr double kNoValueSentinel = -1000.0;
inline bool StatisticSet(double v) { return v > kNoValueSentinel; }

// Sets every entry to kNoValueSentinel.
void ClearStatistics24h(TStatistics24h& s);
// Records first..last of the table at path into s (cleared first). False when the table could
// not be read; s is cleared then.
bool Compute24hStatistics(const std::string& path, int first, int last, TStatistics24h& s);
// The history field of statistics entry k (0..19).
int StatisticsField(int k);
