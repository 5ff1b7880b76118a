// The regional-settings report under the C and the German locale: every line holds the C
// library's value for its meaning, and a line the C library has nothing for stays empty.
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <QApplication>
#include <QListWidget>
#include <string>
#include <vector>

#include "check/RegionalSettingsReport.h"
#include "check/UnitFormGetUserDefaultLCID.h"
#include "platform/LanguageSelect.h"
#include "platform/LocaleInfo.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace {

// Makes name the process's locale for the test's duration and restores the one before.
class ProcessLocale {
  public:
    explicit ProcessLocale(const char* name) {
        const char* current = setlocale(LC_ALL, nullptr);
        before_ = current ? current : "C";
        ok_ = setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { setlocale(LC_ALL, before_.c_str()); }
    bool Ok() const { return ok_; }

  private:
    std::string before_;
    bool ok_ = false;
};

// The report as the window builds it for the user's default locale.
std::vector<std::string> Report() {
    const TLocaleInfo locale = TLocaleInfo::UserDefault();
    return BuildRegionalSettingsReport([&](uint32_t type) { return locale.Text(type); });
}

// The text of the line of name in the report; "<missing>" when there is no such line.
std::string LineText(const std::vector<std::string>& report, const std::string& name) {
    const std::string head = name + ": '";
    for (const std::string& line : report)
        if (line.compare(0, head.size(), head) == 0 && line.back() == '\'')
            return line.substr(head.size(), line.size() - head.size() - 1);
    return "<missing>";
}

const char* const kLocales[] = {"C.UTF-8", "de_DE.UTF-8"};

// Lines that show one item of the C library as it stands.
struct DirectCase {
    const char* line;
    nl_item item;
};
const DirectCase kDirect[] = {
    {"LOCALE_SNATIVELANGNAME", _NL_ADDRESS_LANG_NAME},
    {"LOCALE_ICOUNTRY", _NL_TELEPHONE_INT_PREFIX},
    {"LOCALE_SCOUNTRY", _NL_ADDRESS_COUNTRY_NAME},
    {"LOCALE_SENGLANGUAGE", _NL_IDENTIFICATION_LANGUAGE},
    {"LOCALE_SENGCOUNTRY", _NL_IDENTIFICATION_TERRITORY},
    {"LOCALE_SABBREVCTRYNAME", _NL_ADDRESS_COUNTRY_AB3},
    {"LOCALE_SDECIMAL", RADIXCHAR},
    {"LOCALE_STHOUSAND", THOUSEP},
    {"LOCALE_SCURRENCY", CURRENCY_SYMBOL},
    {"LOCALE_SMONDECIMALSEP", MON_DECIMAL_POINT},
    {"LOCALE_SMONTHOUSANDSEP", MON_THOUSANDS_SEP},
    {"LOCALE_S1159", AM_STR},
    {"LOCALE_S2359", PM_STR},
    {"LOCALE_SPOSITIVESIGN", POSITIVE_SIGN},
    {"LOCALE_SNEGATIVESIGN", NEGATIVE_SIGN},
    {"LOCALE_SDAYNAME1", DAY_2},  // Monday
    {"LOCALE_SDAYNAME7", DAY_1},  // Sunday
    {"LOCALE_SABBREVDAYNAME3", ABDAY_4},
    {"LOCALE_SMONTHNAME1", ALTMON_1},
    {"LOCALE_SMONTHNAME3", ALTMON_3},
    {"LOCALE_SMONTHNAME12", ALTMON_12},
    {"LOCALE_SABBREVMONTHNAME3", _NL_ABALTMON_3},
};

// Lines that map the C library's data to their meaning: the value under C.UTF-8 and under
// de_DE.UTF-8, as `locale -k` gives those data.
struct MappedCase {
    const char* line;
    const char* c;
    const char* de;
};
const MappedCase kMapped[] = {
    {"LOCALE_ILANGUAGE", "007f", "0407"},
    {"LOCALE_SLANGUAGE", "", "Deutsch (Deutschland)"},  // lang_name (country_name)
    {"LOCALE_SABBREVLANGNAME", "", "DEU"},              // lang_term
    {"LOCALE_IDEFAULTCODEPAGE", "65001", "65001"},      // codeset UTF-8
    {"LOCALE_SLIST", "", ""},                           // not kept by the C library
    {"LOCALE_IMEASURE", "0", "0"},                      // measurement=1: metric
    {"LOCALE_SGROUPING", "", "3;0"},                    // grouping -1 / 3;3
    {"LOCALE_IDIGITS", "", ""},                         // not kept by the C library
    {"LOCALE_ILZERO", "1", "1"},                        // 0.5 is written "0.5"
    {"LOCALE_SNATIVEDIGITS", "0123456789", "0123456789"},
    {"LOCALE_SINTLSYMBOL", "", "EUR"},  // "EUR " without its blank
    {"LOCALE_SMONGROUPING", "", "3;0"},
    {"LOCALE_ICURRDIGITS", "", "2"},  // frac_digits
    {"LOCALE_IINTLCURRDIGITS", "", "2"},
    {"LOCALE_ICURRENCY", "", "3"},  // "1.1 $"
    {"LOCALE_INEGCURR", "", "8"},   // "-1.1 $"
    {"LOCALE_SDATE", "/", "."},     // d_fmt %m/%d/%y / %d.%m.%Y
    {"LOCALE_STIME", ":", ":"},
    {"LOCALE_STIMEFORMAT", "HH:mm:ss", "HH:mm:ss"},  // t_fmt %H:%M:%S / %T
    {"LOCALE_SSHORTDATE", "MM/dd/yy", "dd.MM.yyyy"},
    {"LOCALE_SLONGDATE", "ddd MMM d yyyy", "ddd d. MMM yyyy"},  // date_fmt without the time
    {"LOCALE_IDATE", "0", "1"},
    {"LOCALE_ILDATE", "0", "1"},
    {"LOCALE_ITIME", "1", "1"},
    {"LOCALE_ICENTURY", "0", "1"},
    {"LOCALE_ITLZERO", "1", "1"},
    {"LOCALE_IDAYLZERO", "1", "1"},
    {"LOCALE_IMONLZERO", "1", "1"},
    {"LOCALE_IPOSSIGNPOSN", "", "1"},  // p_sign_posn -1 / 1
    {"LOCALE_INEGSIGNPOSN", "", "1"},
    {"LOCALE_IPOSSYMPRECEDES", "", "0"},
    {"LOCALE_IPOSSEPBYSPACE", "", "1"},
    {"LOCALE_INEGSYMPRECEDES", "", "0"},
    {"LOCALE_INEGSEPBYSPACE", "", "1"},
    {"LOCALE_NOUSEROVERRIDE", "", ""},
};

}  // namespace

TEST(RegionalReportCLibrary, DirectLinesHoldTheCLibrarysItems) {
    for (const char* name : kLocales) {
        ProcessLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/install-deps makes it)";
        const auto report = Report();
        ASSERT_EQ(report.size(), 94u);
        for (const DirectCase& c : kDirect)
            EXPECT_EQ(LineText(report, c.line), nl_langinfo(c.item)) << name << " " << c.line;
    }
}

TEST(RegionalReportCLibrary, MappedLinesUnderTheCAndTheGermanLocale) {
    for (const char* name : kLocales) {
        ProcessLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/install-deps makes it)";
        const bool german = std::string(name) != "C.UTF-8";
        const auto report = Report();
        for (const MappedCase& c : kMapped)
            EXPECT_EQ(LineText(report, c.line), german ? c.de : c.c) << name << " " << c.line;
    }
}

TEST(RegionalReportCLibrary, ANamedLocaleGivesWhatTheProcessLocaleGives) {
    // The window asks by identifier; a named German locale reports the same lines.
    ProcessLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.Ok());
    const TLocaleInfo named = TLocaleInfo::ForName("de_DE");
    EXPECT_EQ(BuildRegionalSettingsReport([&](uint32_t t) { return named.Text(t); }), Report());
}

TEST(RegionalReportCLibrary, TheWindowListsTheProcessLocalesLines) {
    EnsureTestApplication();
    const bool germanBefore = GermanTexts;
    GermanTexts = true;
    for (const char* name : kLocales) {
        ProcessLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name;
        TFormGetUserDefaultLCID form;
        form.show();
        QApplication::processEvents();
        const auto report = Report();
        ASSERT_EQ(form.ListBoxUserItems->count(), static_cast<int>(report.size()));
        for (int i = 0; i < form.ListBoxUserItems->count(); ++i)
            EXPECT_EQ(form.ListBoxUserItems->item(i)->text().toStdString(), report[i]) << name;
        // The date and time group in view, where the two locales differ most.
        form.ListBoxUserItems->scrollToItem(form.ListBoxUserItems->item(45),
                                            QAbstractItemView::PositionAtBottom);
        QApplication::processEvents();
        const std::string file = std::string("lcid_report_") + name + ".png";
        EXPECT_TRUE(form.grab().save(ScreenPath(file.c_str())));
    }
    GermanTexts = germanBefore;
}
