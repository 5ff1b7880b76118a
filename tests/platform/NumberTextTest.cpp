/*
 * Tests the conversion of numbers to text by mask and of text to numbers, neither of which may
 * depend on the C library's locale. One table of masks runs twice, first as the process stands and
 * then under a German C locale. The way back returns 0 for text that is no number, so a caller
 * cannot tell bad text from a real 0.
 */
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "support/GermanCLocale.h"

namespace {

TEST(NumberText, MaskFormatsRoundHalfAwayFromZero) {
    // Ties are decided on the decimal value: the double nearest 2.675 lies just below it, yet 2.68
    // is expected. The sign and the section of a mask are chosen after rounding, so -0.04 gives
    // "0.0" without a minus and 0.2 under "#0;(#0);zero" gives "zero".
    struct Case {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"#0.0", 0.05, "0.1"},
        {"#0.0", -0.05, "-0.1"},
        {"#0.0", 2.25, "2.3"},
        {"#0.0", -2.25, "-2.3"},
        {"0.00", 2.675, "2.68"},
        {"#0", 0.5, "1"},
        {"#0", -0.5, "-1"},
        {"#0", 1.4999, "1"},
        {"#0", 9.5, "10"},
        {"#0.0", 99.96, "100.0"},
        {"0.0", 12.0, "12.0"},
        {"#0.0", 1013.25, "1013.3"},
        {"#0.0", -0.04, "0.0"},
        {"#0", -0.4, "0"},
        {"#0.0", -0.0, "0.0"},
        {"00", 7, "07"},
        {"#.##", 0.5, ".5"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2.0, "2"},
        {"#,##0", 1234567, "1,234,567"},
        {"#0.0 °C", 21.26, "21.3 °C"},
        {"#0.0' hPa'", 1000, "1000.0 hPa"},
        {"0.000", 1e-7, "0.000"},
        {"#0;(#0)", -3, "(3)"},
        {"#0;(#0);zero", 0.2, "zero"},
        {"#0.0", 123456789.05, "123456789.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value, '.'), c.expected) << c.mask << " " << c.value;
    EXPECT_EQ(FormatFloat("#0.0", -7.25, ','), "-7,3");
    // The same under a C library that writes a decimal comma.
    GermanCLocale german;
    ASSERT_TRUE(german.Active()) << "de_DE.UTF-8 is missing: run scripts/install-deps";
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value, '.'), c.expected) << c.mask << " " << c.value;
}

TEST(NumberText, TextConversionsNeverRaise) {
    // The separator stays in force for the calls that follow until it is set again: "3.5" reads as
    // 0 here and as 3.5 once the point is set.
    SetLocaleDecimalSeparator(',');
    EXPECT_DOUBLE_EQ(TextToFloatDef0(" 3,5 "), 3.5);
    EXPECT_DOUBLE_EQ(TextToFloatDef0("-0,25"), -0.25);
    EXPECT_DOUBLE_EQ(TextToFloatDef0("3.5"), 0.0);  // not the locale's separator
    EXPECT_DOUBLE_EQ(TextToFloatDef0("1,2e3"), 1200.0);
    // Text counts whole or not at all: "12x" gives 0, not 12.
    for (const char* bad : {"", " ", "abc", "1,2,3", "--1", ",", "1e", "12x"})
        EXPECT_DOUBLE_EQ(TextToFloatDef0(bad), 0.0) << bad;
    SetLocaleDecimalSeparator('.');
    EXPECT_DOUBLE_EQ(TextToFloatDef0("3.5"), 3.5);
    SetLocaleDecimalSeparator(0);

    EXPECT_EQ(TextToIntDef0("42"), 42);
    EXPECT_EQ(TextToIntDef0(" -17 "), -17);
    // 99999999999 exceeds a 32-bit int and gives 0, not a clipped value.
    for (const char* bad : {"", "4.2", "x1", "99999999999", "+", "--5", "+-5", "-+5", "$1F"})
        EXPECT_EQ(TextToIntDef0(bad), 0) << bad;
}

}  // namespace
