#pragma once
// The label format of a chart's time axis by the span it shows, chosen before every drawing:
// times alone within one day, dates alone beyond a week, date and time between.
#include <string>

// Patterns of platform/DateTime's FormatDateTime; "dd.mm" follows the locale's date separator.
std::string DateAxisLabelFormat(double bottomMin, double bottomMax);
// The rain line keeps its designed pattern whatever it shows.
inline constexpr const char* kRainfallDateAxisFormat = "dd.mm.yy hh:nn";
// The axis's label increment, raised to one minute when it asks for less.
double DateAxisIncrement(double desiredDays);
inline constexpr double kOneMinuteDays = 1.0 / 1440.0;
