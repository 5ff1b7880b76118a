/*
 * Checks the conversion between single-byte ANSI text and UTF-8 in both directions, including what
 * becomes of input that has no counterpart.
 */
#include <gtest/gtest.h>

#include "platform/AnsiText.h"

namespace {

TEST(AnsiText, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The counter is an int because an 8-bit one would never reach 256; the zero byte is left out.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiText, MapsTheTableBothWays) {
    // The degree sign's literal is split because its hex escape would otherwise take the C as
    // another digit.
    struct Case {
        std::string ansi;
        std::string utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\xE4\xF6\xFC\xDF", "äöüß"},
        {"\x80", "€"},
        {"\x84\x93", "„“"},
        {"\xB0"
         "C",
         "°C"},
        {"\x9F", "Ÿ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    }
}

TEST(AnsiText, UnmappableAndMalformedBecomeQuestionMarks) {
    // One mark per character, not per byte: the five bytes of Ω and the arrow give two.
    EXPECT_EQ(Utf8ToAnsi("Ω→x"), "??x");
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");            // cut sequence at the end
    EXPECT_EQ(Utf8ToAnsi("a\xC3z"), "a?z");          // bad continuation
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");  // outside the BMP
}

}  // namespace
