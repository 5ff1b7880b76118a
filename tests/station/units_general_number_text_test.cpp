// The general number format (time zones in GeoData.ini and the location texts, the sun and
// moon window's figures).
#include <gtest/gtest.h>

#include "main/station/GeneralNumberText.h"
#include "support/GermanCLocale.h"

TEST(UnitsGeneralNumberText, ShortestTextOfFifteenDigits) {
    const struct {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {1, '.', "1"},
        {-5.5, ',', "-5,5"},
        {10, '.', "10"},
        {0, ',', "0"},
        {-0.0, '.', "0"},
        {0.1, '.', "0.1"},
        {1.0 / 3, '.', "0.333333333333333"},
        {2451545, '.', "2451545"},
        {2451545.25, ',', "2451545,25"},
        {0.000123, '.', "0.000123"},
        {1.5e-7, '.', "1.5E-7"},
        {-1e-6, '.', "-1E-6"},
        {123456789012345678.0, '.', "1.23456789012346E17"},
        {999999999999999.0, '.', "999999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrGeneral(c.value, c.separator), c.text) << c.value;
    }
    // The same texts when the C library writes numbers with a decimal comma.
    GermanCLocale german;
    ASSERT_TRUE(german.Active()) << "de_DE.UTF-8 is missing: run scripts/install-deps";
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrGeneral(c.value, c.separator), c.text) << c.value << " (German C locale)";
    }
}
