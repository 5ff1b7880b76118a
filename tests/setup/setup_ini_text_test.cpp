/*
 * Pins down the text helpers that pick one language's piece out of a setup ini value and take
 * apart language lists. DecodeIniText turns each "@@@" into the byte 0x01, and
 * ExtractLanguageSection then looks for the text between two markers of the form that
 * LanguageMarker builds. The remaining tests fix the edge cases of replacing, searching, splitting
 * and number reading.
 */
#include <gtest/gtest.h>

#include <climits>

#include "setup/SetupIniText.h"

namespace {

struct PieceCase {
    const char* what;
    std::string value;  // as it stands after "@@@" decoding
    long id;
    std::string expected;
};

// A std::string rather than a literal, so that + can join it to the literals around it.
const std::string S = "\x01";

TEST(SetupIniText, ExtractsThePieceOfOneLanguage) {
    const std::string both =
        DecodeIniText("ID1031@@@Deutscher Titel@@@ID1031@@@ID1033@@@English title@@@ID1033");
    // A value without markers comes back whole, but one that has markers and no complete piece for
    // the id gives an empty string.
    const PieceCase cases[] = {
        {"second language", both, 1033, "English title"},
        {"first language, outer 0x01 left out", both, 1031, "Deutscher Titel"},
        {"language without a piece", both, 1036, ""},
        {"value without any piece is kept for every id", "Willkommen", 7, "Willkommen"},
        {"only one marker of the language", S + "ID7" + S + "Text", 7, ""},
        {"markers sharing their 0x01 enclose nothing", S + "ID7" + S + "ID7" + S, 7, ""},
        {"empty piece", S + "ID7" + S + S + "ID7" + S, 7, ""},
        {"ID7 is not a prefix of ID71", S + "ID71" + S + "x" + S + "ID71" + S, 7, ""},
        {"ID71 found exactly", S + "ID71" + S + "x" + S + "ID71" + S, 71, "x"},
        {"both outer bytes left out", "ID9" + S + "Nine" + S + "ID9", 9, "Nine"},
        {"text outside the pieces is ignored",
         "junk" + S + "ID9" + S + "Nine" + S + "ID9" + S + "tail", 9, "Nine"},
        {"empty value", "", 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractLanguageSection(c.value, c.id), c.expected) << c.what;
}

TEST(SetupIniText, MarkerIsBuiltFromTheNumberOnly) {
    EXPECT_EQ(LanguageMarker(1033), S + "ID1033" + S);
    EXPECT_EQ(LanguageMarker(0), S + "ID0" + S);
}

TEST(SetupIniText, ReplaceAllAndDecode) {
    EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa");  // inserted text is not searched again
    EXPECT_EQ(ReplaceAll("abcabc", "bc", ""), "aa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    // Matching runs from the left: of the four leading "@", the first three become 0x01 and the
    // fourth stays.
    EXPECT_EQ(DecodeIniText("@@@@x@@@"), S + "@x" + S);
    EXPECT_EQ(DecodeIniText("@@"), "@@");
}

TEST(SetupIniText, FindFrom) {
    EXPECT_EQ(FindFrom("abcabc", "bc", 0), 1);
    // The result counts from the beginning of the text, not from start: 4, not 2.
    EXPECT_EQ(FindFrom("abcabc", "bc", 2), 4);
    EXPECT_EQ(FindFrom("abcabc", "bc", 5), -1);
    EXPECT_EQ(FindFrom("abc", "a", 4), -1);  // text shorter than start
}

TEST(SetupIniText, LanguageListPieces) {
    EXPECT_EQ(SplitList("7,,abc,9"), (std::vector<std::string>{"7", "abc", "9"}));
    EXPECT_EQ(SplitList(",,"), std::vector<std::string>{});
    EXPECT_EQ(SplitList("1031"), std::vector<std::string>{"1031"});

    EXPECT_EQ(LeadingNumber(" 9"), 9);
    EXPECT_EQ(LeadingNumber("12x"), 12);
    // Zero also stands for "no number", so a caller cannot tell "abc" from "0".
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber("-5"), -5);
    EXPECT_EQ(LeadingNumber(""), 0);
    // Too many digits for a long: the result stops at the limit instead of wrapping.
    EXPECT_EQ(LeadingNumber("99999999999999999999999"), LONG_MAX);
}

}  // namespace
