/*
 * Checks the report that lists regional settings as lines of the form LOCALE_name: 'value', and
 * the locale data behind it. The report builder takes a function from setting type to text, so the
 * tests can feed it made-up answers to check order and type numbers, or the German locale to check
 * real values. Other tests query TLocaleInfo and the language identifier functions directly. The
 * last one saves lines to disk and compares the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "check/RegionalSettingsReport.h"
#include "platform/LocaleInfo.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The settings in the order the report must list them, groups separated by "|".
const char* const kExpectedOrder =
    "ILANGUAGE SLANGUAGE SENGLANGUAGE SABBREVLANGNAME SNATIVELANGNAME ICOUNTRY SCOUNTRY "
    "SENGCOUNTRY SABBREVCTRYNAME SNATIVECTRYNAME IDEFAULTLANGUAGE IDEFAULTCOUNTRY "
    "IDEFAULTCODEPAGE SLIST IMEASURE SDECIMAL STHOUSAND SGROUPING IDIGITS ILZERO | "
    "SNATIVEDIGITS SCURRENCY SINTLSYMBOL SMONDECIMALSEP SMONTHOUSANDSEP SMONGROUPING "
    "ICURRDIGITS IINTLCURRDIGITS ICURRENCY INEGCURR | "
    "SDATE STIME STIMEFORMAT SSHORTDATE SLONGDATE IDATE ILDATE ITIME ICENTURY ITLZERO "
    "IDAYLZERO IMONLZERO S1159 S2359 | "
    "SDAYNAME1 SDAYNAME2 SDAYNAME3 SDAYNAME4 SDAYNAME5 SDAYNAME6 SDAYNAME7 "
    "SABBREVDAYNAME1 SABBREVDAYNAME2 SABBREVDAYNAME3 SABBREVDAYNAME4 SABBREVDAYNAME5 "
    "SABBREVDAYNAME6 SABBREVDAYNAME7 SMONTHNAME1 SMONTHNAME2 SMONTHNAME3 SMONTHNAME4 "
    "SMONTHNAME5 SMONTHNAME6 SMONTHNAME7 SMONTHNAME8 SMONTHNAME9 SMONTHNAME10 SMONTHNAME11 "
    "SMONTHNAME12 SABBREVMONTHNAME1 SABBREVMONTHNAME2 SABBREVMONTHNAME3 SABBREVMONTHNAME4 "
    "SABBREVMONTHNAME5 SABBREVMONTHNAME6 SABBREVMONTHNAME7 SABBREVMONTHNAME8 "
    "SABBREVMONTHNAME9 SABBREVMONTHNAME10 SABBREVMONTHNAME11 SABBREVMONTHNAME12 "
    "SPOSITIVESIGN SNEGATIVESIGN IPOSSIGNPOSN INEGSIGNPOSN IPOSSYMPRECEDES IPOSSEPBYSPACE "
    "INEGSYMPRECEDES INEGSEPBYSPACE NOUSEROVERRIDE";

TEST(RegionalReport, HasNinetyFourLinesInTheGroupsAndOrderOfTheSettings) {
    // A query that answers with the type number shows that each line asks for its own type.
    const auto lines = BuildRegionalSettingsReport(
        [](uint32_t type) { return std::string("#").append(std::to_string(type)); });
    // The groups hold 20, 10, 14 and 47 settings, 91 together; the three blank lines between them
    // make 94.
    ASSERT_EQ(lines.size(), 94u);

    std::istringstream expected(kExpectedOrder);
    std::string word;
    size_t i = 0;
    while (expected >> word) {
        // Guards the index in case the expected list is longer than the report; the comparison
        // after the loop finds a shorter one.
        ASSERT_LT(i, lines.size());
        if (word == "|") {
            EXPECT_EQ(lines[i], "") << "line " << i;
        } else {
            const std::string name = "LOCALE_" + word;
            // Compares the name and the four characters ": '#". The number behind them is checked
            // only for the fixed lines below.
            EXPECT_EQ(lines[i].substr(0, name.size() + 4), name + ": '#") << "line " << i;
        }
        ++i;
    }
    EXPECT_EQ(i, lines.size());

    EXPECT_EQ(lines[0], "LOCALE_ILANGUAGE: '#1'");
    EXPECT_EQ(lines[15], "LOCALE_SDECIMAL: '#14'");
    EXPECT_EQ(lines[34], "LOCALE_STIMEFORMAT: '#4099'");
    EXPECT_EQ(lines[47], "LOCALE_SDAYNAME1: '#42'");
    EXPECT_EQ(lines[72], "LOCALE_SMONTHNAME12: '#67'");
    // 2147483648 is 0x80000000, the top bit of the 32-bit type. Handled as a signed number it
    // would come out negative.
    EXPECT_EQ(lines[93], "LOCALE_NOUSEROVERRIDE: '#2147483648'");
}

TEST(RegionalReport, UnansweredSettingEndsInTwoApostrophes) {
    // An empty answer must not drop its line, or the settings after it would move up and the fixed
    // positions would no longer hold.
    const auto lines = BuildRegionalSettingsReport([](uint32_t) { return std::string(); });
    ASSERT_EQ(lines.size(), 94u);
    EXPECT_EQ(lines[14], "LOCALE_IMEASURE: ''");
    EXPECT_EQ(lines.back(), "LOCALE_NOUSEROVERRIDE: ''");
}

TEST(RegionalReport, GermanLocaleAsTheReportShowsIt) {
    const TLocaleInfo de = TLocaleInfo::ForName("de_DE");
    EXPECT_EQ(de.Lcid(), 0x0407u);
    const auto lines = BuildRegionalSettingsReport([&](uint32_t t) { return de.Text(t); });
    ASSERT_EQ(lines.size(), 94u);
    EXPECT_EQ(lines[0], "LOCALE_ILANGUAGE: '0407'");
    EXPECT_EQ(lines[2], "LOCALE_SENGLANGUAGE: 'German'");
    EXPECT_EQ(lines[15], "LOCALE_SDECIMAL: ','");
    EXPECT_EQ(lines[16], "LOCALE_STHOUSAND: '.'");
    EXPECT_EQ(lines[32], "LOCALE_SDATE: '.'");
    EXPECT_EQ(lines[33], "LOCALE_STIME: ':'");
    EXPECT_EQ(lines[47], "LOCALE_SDAYNAME1: 'Montag'");
    EXPECT_EQ(lines[63], "LOCALE_SMONTHNAME3: 'März'");
    EXPECT_EQ(lines.back(), "LOCALE_NOUSEROVERRIDE: ''");

    // Every line is a name, ": '", one line of text and "'", or one of the three group ends.
    const std::regex line("LOCALE_[A-Z0-9]+: '[^\r\n]*'");
    for (size_t i = 0; i < lines.size(); ++i) {
        // The blank lines follow from the group sizes: settings take indices 0 to 19, 21 to 30 and
        // 32 to 45, which leaves 20, 31 and 46 between them.
        if (i == 20 || i == 31 || i == 46)
            EXPECT_EQ(lines[i], "") << "line " << i;
        else
            EXPECT_TRUE(std::regex_match(lines[i], line)) << "line " << i << ": " << lines[i];
    }
}

struct LocaleCase {
    const char* locale;
    uint32_t type;
    const char* expected;
};

TEST(LocaleInfo, SettingsDerivedFromTheLocaleData) {
    // An empty expected text stands for a setting without an answer: Text then returns an empty
    // string, also for a locale that is not installed.
    const LocaleCase cases[] = {
        {"de_DE", LOCALE_SCURRENCY, "€"},
        {"de_DE", LOCALE_SINTLSYMBOL, "EUR"},
        {"de_DE", LOCALE_ICURRDIGITS, "2"},
        {"de_DE", LOCALE_ICURRENCY, "3"},  // 1,50 €
        {"de_DE", LOCALE_INEGCURR, "8"},   // -1,50 €
        {"de_DE", LOCALE_SGROUPING, "3;0"},
        {"de_DE", LOCALE_IDATE, "1"},  // day, month, year
        {"de_DE", LOCALE_ITIME, "1"},  // 24 hours
        {"de_DE", LOCALE_IMEASURE, "0"},
        {"de_DE", LOCALE_SNATIVELANGNAME, "Deutsch"},
        {"de_DE", LOCALE_SENGCOUNTRY, "Germany"},
        {"de_DE", LOCALE_NOUSEROVERRIDE, ""},
        {"de_DE", LOCALE_SLIST, ""},     // the C library keeps none
        {"xx_YY", LOCALE_SDECIMAL, ""},  // not installed here: no data, no other source
        {"xx_YY", LOCALE_SDAYNAME1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLocaleInfo::ForName(c.locale).Text(c.type), c.expected)
            << c.locale << " type " << c.type;
}

TEST(LocaleInfo, LanguageIdentifiers) {
    // An identifier holds the language in its low ten bits and the regional variant above them:
    // 0x0407, 0x0807 and 0x0C07 share language 7 and have the variants 1, 2 and 3.
    EXPECT_EQ(LanguageIdName(0x0407), "German (Germany)");
    EXPECT_EQ(LanguageIdName(0x0C07), "German (Austria)");
    EXPECT_EQ(LanguageIdName(0x0470), "Language Neutral");
    // Underscore and hyphen both separate language and country, and the encoding after the dot
    // does not change the result.
    EXPECT_EQ(LanguageIdOfLocaleName("de_AT.UTF-8"), 0x0C07);
    EXPECT_EQ(LanguageIdOfLocaleName("de-CH"), 0x0807);
    EXPECT_EQ(LanguageIdOfLocaleName("de_BE"), 0x0407);  // country not listed: the language's first
    // Spain has variant 3 here, 3 * 1024 + 10 = 0x0C0A, so a listed country must be looked up and
    // not simply given variant 1.
    EXPECT_EQ(LanguageIdOfLocaleName("es_ES"), 0x0C0A);
    EXPECT_EQ(LanguageIdOfLocaleName("C"), kLangIdInvariant);
    EXPECT_EQ(LocaleNameOfLanguageId(0x0409), "en_US");
}

TEST(RegionalReport, SavedFileHoldsAnsiLinesEndedByCrLf) {
    const fs::path path = fs::temp_directory_path() / ("lcid_report_" + std::to_string(::getpid()));
    {
        // The inner block closes this stream, so the 500 bytes are on disk before the report is
        // saved over them.
        std::ofstream old(path, std::ios::binary);
        old << std::string(500, 'x');  // an existing, longer file is replaced, not overlaid
    }
    ASSERT_TRUE(SaveRegionalSettingsReport(
        {"LOCALE_SDAYNAME1: 'Montag'", "", "LOCALE_SMONTHNAME3: 'März'"}, path.string()));
    // The ä must be the single byte E4; the escape ends there because r is not a hexadecimal
    // digit. The empty line is saved as a bare CR LF, hence two in a row.
    EXPECT_EQ(ReadBytes(path),
              std::string("LOCALE_SDAYNAME1: 'Montag'\r\n\r\nLOCALE_SMONTHNAME3: 'M\xE4rz'\r\n"));
    fs::remove(path);

    // The path was removed just above, so the folder in this name does not exist; saving must
    // return false and not throw.
    EXPECT_FALSE(SaveRegionalSettingsReport({"x"}, (path / "missing" / "Lang_Set.txt").string()));
}

}  // namespace
