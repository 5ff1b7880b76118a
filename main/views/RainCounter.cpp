#include "RainCounter.h"

double TRainCounter::Add(double counter) {
    if (!started_) {
        started_ = true;
        base_ = counter;
        return 0;
    }
    if (fallen_) {
        fallen_ = false;
        // Lower again than the value before the fall: the fall was a reset, counted from its
        // own reading on.
        if (counter < base_) base_ = low_;
    }
    if (counter < base_) {
        // Whether this is a reset or a glitch tells the next reading; it adds nothing either way.
        fallen_ = true;
        low_ = counter;
        return 0;
    }
    const double rise = counter - base_;
    base_ = counter;
    return rise;
}

double RainOfReadings(const std::vector<double>& readings) {
    TRainCounter counter;
    double rain = 0;
    for (double r : readings) rain += counter.Add(r);
    return rain;
}
