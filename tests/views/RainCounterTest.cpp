// The rain counter's rule: rises count, a fall is a reset counted from its own reading on, a
// lone low reading is a glitch passed over.
#include <gtest/gtest.h>

#include "main/views/RainCounter.h"

TEST(RainCounter, RisesResetsAndLoneDips) {
    struct Case {
        const char* what;
        std::vector<double> readings;
        double rain;
    } cases[] = {
        {"none", {}, 0},
        {"one reading", {100}, 0},
        {"rises", {100, 100.5, 101.3, 101.3}, 1.3},
        {"reset to 0", {100, 101, 0, 0.5, 1.0}, 2.0},
        {"reset to a lower value", {100, 101, 50, 52}, 3.0},
        {"reset at the end", {100, 101, 50}, 1.0},
        {"reset held for two readings", {100, 20, 20, 25}, 5.0},
        {"reset, then back above the old value", {100, 0, 30, 120}, 120.0},
        {"reset to a value the next one stays below", {100, 20, 60}, 40.0},
        {"two resets in a row", {100, 50, 30, 40}, 10.0},
        {"lone dip", {100, 101, 20, 101.5}, 1.5},
        {"lone dip back to the value before it", {100, 20, 100, 100.2}, 0.2},
        {"lone dip to 0", {100, 0, 100.4}, 0.4},
        {"two lone dips", {100, 20, 100.5, 30, 101}, 1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(RainOfReadings(c.readings), c.rain, 1e-9) << c.what;
    // Each reading's own share: the dip adds nothing, the reading after it the rise over 101.
    TRainCounter counter;
    const double shares[][2] = {{100, 0}, {101, 1}, {20, 0}, {101.5, 0.5}, {0, 0}, {0.3, 0.3}};
    for (const auto& s : shares) EXPECT_NEAR(counter.Add(s[0]), s[1], 1e-9) << s[0];
}
