#pragma once
// Rain of the last hours: the station's rain counter now against the counter the history table
// held at the start of the window.
#include <string>

struct TRainSum {
    bool HasValue = false;  // false: no counter now, or no record with a counter in the window
    double Mm = 0;          // rounded to 0.1 mm
};

// The window start of n hours before time end (one minute of slack, as records are stamped
// to the minute).
double RainWindowStart(double end, int hours);

// Records first..last of the table lie in the window (last < first: none). The first of them
// whose RAIN_SUM is not blank gives the counter at the window's start; a blank counter (the
// station's counter was invalid) is never read as 0. counterNow in gauge counts; below 0 it is
// invalid. A counter now below the table's (a reset) gives 0.0.
TRainSum RainSumInWindow(const std::string& path, int first, int last, double counterNow);

// The rain in mm between two gauge counters, rounded to 0.1 mm, never negative.
double RainBetweenCounters(double mmThen, double countsNow);
