#pragma once
// Axis arithmetic of the small charts: a readable step for a range and the ticks on it.
#include <vector>

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts lo..hi into about `parts` pieces
// (at least minStep).
double MiniAxisStep(double lo, double hi, int parts, double minStep = 0);
// Multiples of step within lo..hi.
std::vector<double> MiniAxisTicks(double lo, double hi, double step);
// A range to draw: hi > lo always (an empty or flat range is widened).
void MiniAxisWiden(double& lo, double& hi);
