#pragma once
// Axis arithmetic of the small charts: a readable step for a range and the ticks on it.
#include <string>
#include <vector>

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts lo..hi into about `parts` pieces
// (at least minStep).
double MiniAxisStep(double lo, double hi, int parts, double minStep = 0);
// Multiples of step within lo..hi.
std::vector<double> MiniAxisTicks(double lo, double hi, double step);
// A range to draw: hi > lo always (an empty or flat range is widened).
void MiniAxisWiden(double& lo, double& hi);

// The labelled ticks of a left axis over lo..hi: no step finer than `decimals` decimals can
// tell apart, unless the range then holds fewer than two ticks (30.07 to 30.14 inHg holds no
// whole number): the step then gets finer until it gives two, and the labels take the decimals
// it needs (at most four).
struct TMiniAxisLabels {
    int Decimals = 0;
    std::vector<double> Values;
    std::vector<std::string> Texts;  // "#0" or "#0.0..." with the user's separator
};
TMiniAxisLabels MiniAxisLabels(double lo, double hi, int parts, int decimals);
