// Summer-time zones: rule dates, the period around now and the state, with the clock set.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "main/station/UnitLocation.h"
#include "main/station/Unitdecode.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"

namespace {

// "dd.mm.yyyy hh:nn" as the rules compute it (day + hours / 24 + minutes / 1440).
TDateTime At(const std::string& text) {
    int d, m, y, h, n;
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(std::sscanf(text.c_str(), "%d.%d.%d %d:%d", &d, &m, &y, &h, &n), 5) << text;
    TDateTime date = 0;
    EXPECT_TRUE(TryEncodeDate(y, m, d, date)) << text;
    // The tests compare these sums for exact equality and probe the switch moment itself, so the
    // order of the additions matters: a different last bit could put a moment inside the period.
    return date + h / 24.0 + n / 1440.0;
}

// TDateTime counts in days, so a minute is 1/1440. It is the smallest step that shows in the texts
// compared here.
constexpr double kMinute = 1.0 / 1440;

// A "dd.mm.yyyy hh:nn" text as the user's regional settings show it: the dots are the date
// separator and the colon the time separator of the locale.
std::string Shown(const std::string& text) {
    // Works on a copy, as the tables keep their dates in one fixed form whatever the locale of the
    // machine running the tests.
    std::string shown = text;
    for (char& c : shown) {
        if (c == '.') c = LocaleDateSeparator();
        if (c == ':') c = LocaleTimeSeparator();
    }
    return shown;
}

// Keeps the outputs of the last state query as members, so a test asks with StateAt and then looks
// at begin, end and state. These are overwritten by the next query and must be checked before it.
class SummerTimeTest : public ::testing::Test {
  protected:
    void SetUp() override { GermanTexts = true; }
    void TearDown() override {
        // Clock and language are global; left as they are, they would change the results of tests
        // that run later.
        SetNowForTests(0);
        GermanTexts = true;
    }
    // Sets the clock, then asks. The state text gets a marker first, which shows whether the query
    // wrote it at all; "NO" and "ON" do not. The offset is the location's time zone in hours.
    int StateAt(const std::string& zone, TDateTime now, double offset = 0) {
        SetNowForTests(now);
        state = "unchanged";
        return GetSummerTimeState(zone, begin, end, state, offset, texts);
    }
    LocationTexts texts;
    std::string begin, end, state;
};

// Begin and end of every switching zone by its rule, in two years (time zone 0 for "SE").
struct ZoneYears {
    const char* zone;
    bool southern;
    // Begin first, then end, both within the same calendar year. For a southern zone the end
    // therefore lies before the begin: "SA" ends on 30.03.2025 and begins again on 26.10.2025.
    const char* dates2025[2];
    const char* dates2026[2];
};
// Holds the fifteen zones that switch. "NO" and "ON" have no dates and are tested on their own.
const ZoneYears kZones[] = {
    {"SA",
     true,
     {"26.10.2025 02:00", "30.03.2025 03:00"},
     {"25.10.2026 02:00", "29.03.2026 03:00"}},
    {"SB",
     true,
     {"19.10.2025 00:00", "09.02.2025 00:00"},
     {"18.10.2026 00:00", "08.02.2026 00:00"}},
    {"SC",
     true,
     {"12.10.2025 00:00", "09.03.2025 00:00"},
     {"11.10.2026 00:00", "08.03.2026 00:00"}},
    {"SE",
     false,
     {"30.03.2025 01:00", "26.10.2025 02:00"},
     {"29.03.2026 01:00", "25.10.2026 02:00"}},
    {"SG",
     false,
     {"25.04.2025 00:00", "26.09.2025 00:00"},
     {"24.04.2026 00:00", "25.09.2026 00:00"}},
    {"SH",
     false,
     {"06.04.2025 00:00", "26.10.2025 01:00"},
     {"05.04.2026 00:00", "25.10.2026 01:00"}},
    {"SI",
     false,
     {"01.04.2025 03:00", "01.10.2025 04:00"},
     {"01.04.2026 03:00", "01.10.2026 04:00"}},
    {"SK",
     false,
     {"30.03.2025 02:00", "26.10.2025 03:00"},
     {"29.03.2026 02:00", "25.10.2026 03:00"}},
    {"SM",
     true,
     {"21.09.2025 00:00", "16.03.2025 02:00"},
     {"20.09.2026 00:00", "15.03.2026 02:00"}},
    {"SN",
     true,
     {"07.09.2025 02:00", "06.04.2025 02:00"},
     {"06.09.2026 02:00", "05.04.2026 02:00"}},
    {"SP",
     true,
     {"19.10.2025 00:00", "09.03.2025 01:00"},
     {"18.10.2026 00:00", "08.03.2026 01:00"}},
    {"SQ",
     false,
     {"21.03.2025 00:00", "21.09.2025 00:00"},
     {"21.03.2026 00:00", "21.09.2026 00:00"}},
    {"ST",
     true,
     {"05.10.2025 02:00", "30.03.2025 03:00"},
     {"04.10.2026 02:00", "29.03.2026 03:00"}},
    {"SU",
     false,
     {"06.04.2025 02:00", "26.10.2025 02:00"},
     {"05.04.2026 02:00", "25.10.2026 02:00"}},
    {"SZ",
     true,
     {"05.10.2025 02:00", "16.03.2025 03:00"},
     {"04.10.2026 02:00", "15.03.2026 03:00"}},
};

TEST_F(SummerTimeTest, RuleDatesOfEveryZoneInTwoYears) {
    for (const ZoneYears& z : kZones) {
        SCOPED_TRACE(z.zone);
        EXPECT_EQ(IsSouthernDstZone(z.zone), z.southern);
        for (int year : {2025, 2026}) {
            const char* const* expected = year == 2025 ? z.dates2025 : z.dates2026;
            // Starts at -1 so that a date the rule does not set cannot match the expected text.
            TDateTime b = -1, e = -1;
            ASSERT_TRUE(SummerTimeRuleDates(z.zone, year, 0, b, e));
            // In the format nn stands for the minutes, as mm is the month. The output carries the
            // locale's separators, hence Shown on the other side.
            EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", b), Shown(expected[0])) << year;
            EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", e), Shown(expected[1])) << year;
        }
    }
}

// Around both switches of both years: strictly inside is summer time, the switch moments
// themselves are not. Southern zones take the season across the turn of the year.
TEST_F(SummerTimeTest, StateAroundEverySwitchWithStrictBoundaries) {
    for (const ZoneYears& z : kZones) {
        for (int year : {2025, 2026}) {
            SCOPED_TRACE(std::string(z.zone) + " " + std::to_string(year));
            const char* const* dates = year == 2025 ? z.dates2025 : z.dates2026;
            const TDateTime b = At(dates[0]);
            const TDateTime e = At(dates[1]);
            // One minute before the begin is outside for southern zones too: their previous season
            // ended in spring of the same year.
            EXPECT_EQ(StateAt(z.zone, b - kMinute), 0);
            EXPECT_EQ(StateAt(z.zone, b), 0);
            EXPECT_EQ(state, "Zur Zeit keine Sommerzeit");
            EXPECT_EQ(StateAt(z.zone, b + kMinute), 1);
            EXPECT_EQ(state, "Zur Zeit ist Sommerzeit");
            EXPECT_EQ(begin, Shown(dates[0]));
            // For a southern zone this moment belongs to the season that began in the year before,
            // so only the end is compared with this year's dates.
            EXPECT_EQ(StateAt(z.zone, e - kMinute), 1);
            EXPECT_EQ(end, Shown(dates[1]));
            EXPECT_EQ(StateAt(z.zone, e), 0);
            EXPECT_EQ(StateAt(z.zone, e + kMinute), 0);
        }
        if (z.southern) {
            SCOPED_TRACE(z.zone);
            // Just after this year's begin the season ends next year ...
            StateAt(z.zone, At(z.dates2025[0]) + kMinute);
            // For "SA" at 26.10.2025 02:01 the end shown must be 29.03.2026 03:00, not the date
            // already past in March 2025.
            EXPECT_EQ(end, Shown(z.dates2026[1]));
            // ... and just before next year's end it began this year.
            StateAt(z.zone, At(z.dates2026[1]) - kMinute);
            // The same season seen from its other side: on 29.03.2026 at 02:59 the begin shown is
            // still 26.10.2025.
            EXPECT_EQ(begin, Shown(z.dates2025[0]));
        }
    }
}

TEST_F(SummerTimeTest, EuropeanZoneSwitchesAtOneHourUniversalTimeOfTheLocationAsked) {
    EXPECT_EQ(StateAt("SE", At("15.07.2025 12:00"), 1), 1);
    // The begin is 1:00 plus the offset in winter time and the end 2:00 plus the offset, because
    // the clock is then an hour ahead. With offset 1 this gives 02:00 and 03:00.
    EXPECT_EQ(begin, Shown("30.03.2025 02:00"));
    EXPECT_EQ(end, Shown("26.10.2025 03:00"));
    EXPECT_EQ(state, "Zur Zeit ist Sommerzeit");
    EXPECT_EQ(StateAt("SE", At("26.10.2025 03:00"), 1), 0);
    EXPECT_EQ(StateAt("SE", At("26.10.2025 02:59"), 1), 1);

    // Another location's time zone moves its dates, not the home location's.
    StateAt("SE", At("15.07.2025 12:00"), 2);
    EXPECT_EQ(begin, Shown("30.03.2025 03:00"));
    EXPECT_EQ(end, Shown("26.10.2025 04:00"));
    StateAt("SE", At("15.07.2025 12:00"), 0);
    EXPECT_EQ(begin, Shown("30.03.2025 01:00"));
}

// Asks in each of the three parts of a year. In January the season began last year, in November it
// ends next year.
TEST_F(SummerTimeTest, SouthernSeasonAcrossTheTurnOfTheYear) {
    EXPECT_EQ(StateAt("SA", At("15.01.2025 12:00")), 1);
    EXPECT_EQ(begin, Shown("27.10.2024 02:00"));
    EXPECT_EQ(end, Shown("30.03.2025 03:00"));

    // Between two seasons both dates come from the current year, so the end shown lies before the
    // begin.
    EXPECT_EQ(StateAt("SA", At("15.06.2025 12:00")), 0);
    EXPECT_EQ(begin, Shown("26.10.2025 02:00"));
    EXPECT_EQ(end, Shown("30.03.2025 03:00"));

    EXPECT_EQ(StateAt("SA", At("15.11.2025 12:00")), 1);
    EXPECT_EQ(end, Shown("29.03.2026 03:00"));
}

TEST_F(SummerTimeTest, NeverAlwaysAndTextsThatAreNoZone) {
    EXPECT_EQ(StateAt("NO", At("15.07.2025 12:00")), 0);
    EXPECT_EQ(begin, "Keine Sommerzeit");
    EXPECT_EQ(end, begin);
    EXPECT_EQ(state, "unchanged");

    // The result is 0 even though summer time always applies: it does not cover this case, so a
    // caller has to recognise "ON" itself.
    EXPECT_EQ(StateAt("ON", At("15.07.2025 12:00")), 0);
    EXPECT_EQ(begin, "Immer Sommerzeit");
    EXPECT_EQ(end, begin);
    EXPECT_EQ(state, "unchanged");

    // Codes must match exactly, in case and length. "0" is also what LoadGeoData puts into a
    // location whose zone is missing from the file.
    for (const char* zone : {"XX", "SE ", "se", "", "0"}) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(StateAt(zone, At("15.07.2025 12:00")), 0);
        // 30.12.1899 is day 0 of TDateTime, so both dates are simply 0 when no rule applies.
        EXPECT_EQ(begin, Shown("30.12.1899 00:00"));
        EXPECT_EQ(end, Shown("30.12.1899 00:00"));
        EXPECT_FALSE(IsDstZoneCode(zone));
    }
    EXPECT_TRUE(IsDstZoneCode("ON"));
    EXPECT_TRUE(IsDstZoneCode("SZ"));

    // With German switched off the words come from the LocationTexts record, so each one checked
    // below is set here first.
    GermanTexts = false;
    texts.msgNeverDst = "No DST";
    texts.msgAlwaysDst = "DST always";
    texts.msgCurrentlyDst = "DST now";
    StateAt("NO", At("15.07.2025 12:00"));
    EXPECT_EQ(begin, "No DST");
    StateAt("ON", At("15.07.2025 12:00"));
    EXPECT_EQ(begin, "DST always");
    StateAt("SU", At("15.07.2025 12:00"));
    EXPECT_EQ(state, "DST now");
}

// The zone list the location dialog shows: its users find a zone by the first two characters
// of a line, so line k must start with the station's zone code k, and "ON" comes last.
TEST(SummerTimeZoneList, LinesInStationOrderWithTheirTexts) {
    const char* const expected[17] = {"NO <Keine Sommerzeit>",
                                      "SA Australien",
                                      "SB Brasilien",
                                      "SC Chile",
                                      "SE Europa",
                                      "SG Ägypten",
                                      "SH (div.) April bis Okt.",
                                      "SI Irak und Syrien",
                                      "SK (div.) März bis Okt.,",
                                      "SM (div.) Sept. bis März",
                                      "SN Namibia",
                                      "SP Paraquay",
                                      "SQ Iran",
                                      "ST Tasmanien",
                                      "SU Amerika (USA)",
                                      "SZ Neuseeland",
                                      "ON <Immer Sommerzeit>"};
    for (int k = 0; k < 17; ++k) {
        const std::string line = kDstZoneLines[k];
        EXPECT_EQ(line, expected[k]);
        const std::string code = line.substr(0, 2);
        // The index k is also the zone number in the station's location block, where 4 means "SE".
        // "ON" has no such number, as the station marks it by a separate bit, and is therefore
        // kept outside kDstZoneCodes.
        EXPECT_EQ(code, k < 16 ? kDstZoneCodes[k] : kDstZoneAlways);
        EXPECT_TRUE(IsDstZoneCode(code)) << code;
        // The blank ends the code, so cutting a line after two characters loses nothing of it.
        EXPECT_EQ(line[2], ' ');
    }
}

// The first argument counts years from the clock's year, then follow the month, which Sunday or
// Friday with 0 for the last one, and the hour. (1, 3, 3, 3) is thus the third Sunday of March
// next year at 03:00.
TEST_F(SummerTimeTest, RuleDateHelpersInTheYearOfTheClock) {
    // The helpers take their year from the clock, so the expected dates hold only with this
    // setting.
    SetNowForTests(At("15.06.2025 12:00"));
    EXPECT_EQ(GetNthSundayDate(0, 3, 0, 2), At("30.03.2025 02:00"));
    EXPECT_EQ(GetNthSundayDate(-1, 10, 0, 2), At("27.10.2024 02:00"));
    EXPECT_EQ(GetNthSundayDate(1, 3, 3, 3), At("15.03.2026 03:00"));
    // A month that starts or ends on the wanted weekday is where a search is easily off by a week.
    EXPECT_EQ(GetNthSundayDate(0, 6, 1, 0), At("01.06.2025 00:00"));  // the 1st is a Sunday
    EXPECT_EQ(GetNthSundayDate(0, 8, 0, 0), At("31.08.2025 00:00"));  // the last day is one
    EXPECT_EQ(GetNthFridayDate(0, 4, 0, 0), At("25.04.2025 00:00"));
    EXPECT_EQ(GetNthFridayDate(0, 10, 0, 0), At("31.10.2025 00:00"));
    EXPECT_EQ(GetNthFridayDate(0, 8, 1, 0), At("01.08.2025 00:00"));
    EXPECT_EQ(GetFixedDayDate(0, 9, 21, 0), At("21.09.2025 00:00"));
    // Valid because the year before is the leap year 2024; the same day in 2025 gives 0 below.
    EXPECT_EQ(GetFixedDayDate(-1, 2, 29, 5), At("29.02.2024 05:00"));

    // Dates that do not exist give 0 rather than a day of another month.
    EXPECT_EQ(GetFixedDayDate(0, 2, 29, 0), 0);
    EXPECT_EQ(GetNthSundayDate(0, 2, 5, 0), 0);  // February 2025 has four Sundays
    EXPECT_EQ(GetNthSundayDate(0, 13, 1, 0), 0);
    // This one takes the year itself instead of a distance from the clock. March 2025 has Sundays
    // on 2, 9, 16, 23 and 30, so the fifth exists and equals the last.
    EXPECT_EQ(NthSundayDateOfYear(2025, 3, 5, 0), At("30.03.2025 00:00"));
}

}  // namespace
