#pragma once
// The rain of the rain counter's readings taken in time order: the one rule every rain figure
// over a period follows (the diagram's bars, the display page's windows of the last hours).
// Each reading adds its rise over the counter before it. A fall is a reset of the counter (the
// station restarted): it adds nothing, and later rises count from the new value. A lone low
// reading, after which the counter is back at or above the value before the fall, is a glitch:
// it is passed over, so the next reading adds its rise over the value before the fall.
// Readings without a counter (blank, or the station's invalid one) are not given at all: their
// rain falls to the next reading that has one. Plain C++.
#include <vector>

class TRainCounter {
  public:
    // The next reading; returns the rain it adds. The first reading adds nothing: there is no
    // counter before it.
    double Add(double counter);
    // True when the last reading is the counter the next rise is taken from (no fall waits for
    // the next reading): the same reading again then adds nothing and changes nothing.
    bool Steady() const { return started_ && !fallen_; }

  private:
    bool started_ = false;
    double base_ = 0;      // the counter the next rise is taken from
    bool fallen_ = false;  // the last reading fell below base_: a reset or a lone glitch
    double low_ = 0;       // that reading
};

// The rain of readings in time order by the rule above.
double RainOfReadings(const std::vector<double>& readings);
