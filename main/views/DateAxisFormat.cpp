/*
 * Picks label format and spacing from day numbers. Whole days are compared, not hours: 23:50 to
 * 00:10 crosses midnight and so gets the date too, and a difference of exactly 7 days still shows
 * the time.
 */
#include "DateAxisFormat.h"

#include <cmath>

std::string DateAxisLabelFormat(double bottomMin, double bottomMax) {
    const double dayMin = std::trunc(bottomMin);
    const double dayMax = std::trunc(bottomMax);
    if (dayMin == dayMax) return "hh:nn";
    if (dayMax - dayMin > 7) return "dd.mm";
    return "dd.mm hh:nn";
}

double DateAxisIncrement(double desiredDays) {
    return desiredDays < kOneMinuteDays ? kOneMinuteDays : desiredDays;
}
