#pragma once
// Rain of the last hours: the rain counter's readings of the history table in the window and
// the station's counter now, by the counter's rule (RainCounter.h).
#include <string>

struct TRainSum {
    bool HasValue = false;  // false: no counter now, or no record with a counter in the window
    double Mm = 0;          // rounded to 0.1 mm
};

// The window start of n hours before time end (one minute of slack, as records are stamped
// to the minute).
double RainWindowStart(double end, int hours);

// Records first..last of the table lie in the window (last < first: none). Their counters that
// have a value, each as whole gauge counts, then the counter now (gauge counts; below 0 it is
// invalid) are the readings: the first of them is the counter at the window's start, a blank
// counter (the station's counter was invalid) is never read as 0, and a reset in the window or
// since its last record counts the rain after it. In mm, rounded to 0.1.
TRainSum RainSumInWindow(const std::string& path, int first, int last, double counterNow);

// The rain in mm between two gauge counters, rounded to 0.1 mm, never negative.
double RainBetweenCounters(double mmThen, double countsNow);
