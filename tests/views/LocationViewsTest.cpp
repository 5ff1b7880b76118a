// The location dialog's logic: a stored location and a city of the table to the controls, the
// controls back to the location that is sent, and the summer-time texts.
#include <gtest/gtest.h>

#include "main/views/LocationViews.h"
#include "platform/LanguageSelect.h"

namespace {

// Checks the location dialog's conversions in both directions. Table lines and stored locations
// become numbers and list items for the controls, and the controls become the location to send,
// with the time offset as text. The helper here builds one split table line: the offset is field
// 2, the latitude starts at field 4 and the longitude at field 7, while code, short name and city
// name are fixed. The last test switches the global text language, so its texts depend on which
// setting is active at each call.
CityTableLine Line(const std::string& tz, const std::string& zone, const std::string& latDeg,
                   const std::string& latMin, const std::string& ns, const std::string& lonDeg,
                   const std::string& lonMin, const std::string& we) {
    return {"7", "XYZ", tz, zone, latDeg, latMin, ns, lonDeg, lonMin, we, "Somewhere"};
}

}  // namespace

// The sign has its own item because -0.5 leaves 0 in the hours and would otherwise lose its minus.
TEST(LocationViews, TimeZoneToControlsAndBack) {
    struct Case {
        double offset;
        int sign, hours, minutes;
        const char* text;
    };
    // Minutes are only 0 or 30, cut down and not rounded: 5.25 gives 5:00 and 5.75 gives 5:30.
    // Hours stop at 12, so -13 comes back as "-12.0".
    for (Case c : {Case{-3.5, 1, 3, 30, "-3.5"}, Case{5.25, 0, 5, 0, "5.0"}, Case{0, 0, 0, 0, "0.0"},
                   Case{-0.5, 1, 0, 30, "-0.5"}, Case{1, 0, 1, 0, "1.0"}, Case{5.75, 0, 5, 30, "5.5"},
                   Case{12.5, 0, 12, 30, "12.5"}, Case{-13, 1, 12, 0, "-12.0"}}) {
        const TTimeZoneControls z = TimeZoneToControls(c.offset);
        EXPECT_EQ(z.SignItem, c.sign) << c.offset;
        EXPECT_EQ(z.Hours, c.hours) << c.offset;
        EXPECT_EQ(z.Minutes, c.minutes) << c.offset;
        EXPECT_EQ(TimeOffsetText(z), c.text) << c.offset;
    }
}

TEST(LocationViews, CityOfTheTableToControls) {
    struct Case {
        CityTableLine line;
        bool ok;
        TLocationControls expected;
    };
    TLocationControls a;
    a.LatitudeDegrees = 40;
    a.LatitudeMinutes = 43;
    // Item 0 stands for N in the latitude list and for W in the longitude list; item 1 is S or E.
    a.LatitudeItem = 0;
    a.LongitudeDegrees = 74;
    a.LongitudeMinutes = 0;
    a.LongitudeItem = 0;
    // Sign item, hours, minutes: "-5.5" splits into minus, 5 and 30.
    a.Zone = {1, 5, 30};
    // The copy keeps latitude 40 and 43 minutes, so the second city differs in both directions,
    // the longitude degrees and the zone.
    TLocationControls b = a;
    b.LatitudeItem = 1;
    b.LongitudeItem = 1;
    b.LongitudeDegrees = 151;
    b.Zone = {0, 1, 0};
    const Case cases[] = {
        {Line("-5.5", "SU", "40", "43", "N", "74", "00", "W"), true, a},
        {Line("1", "SE", "40", "43", "S", "151", "00", "E"), true, b},
        // Anything but exactly "N" or "W" is south or east.
        {Line("1", "SE", "40", "43", "n", "151", "0", "w"), true, b},
        {Line("x", "SE", "40", "43", "N", "74", "0", "W"), false, {}},
        {Line("1", "SE", "91", "43", "N", "74", "0", "W"), false, {}},
        {Line("1", "SE", "40", "60", "N", "74", "0", "W"), false, {}},
        {Line("1", "SE", "40", "43", "N", "181", "0", "W"), false, {}},
        {Line("1", "SE", "", "43", "N", "74", "0", "W"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line[2] + " " + c.line[4] + " " + c.line[5] + " " + c.line[7]);
        TLocationControls got;
        // 99 is a marker no accepted line can produce, since 91 degrees of latitude is already
        // refused. It shows that a refused line leaves the controls untouched.
        got.LatitudeDegrees = 99;  // stays when the line is refused
        ASSERT_EQ(CityLineToControls(c.line, got), c.ok);
        if (!c.ok) {
            EXPECT_EQ(got.LatitudeDegrees, 99);
            // A refused case has only default expected values, so comparing the remaining fields
            // would mean nothing.
            continue;
        }
        EXPECT_EQ(got.LatitudeDegrees, c.expected.LatitudeDegrees);
        EXPECT_EQ(got.LatitudeMinutes, c.expected.LatitudeMinutes);
        EXPECT_EQ(got.LatitudeItem, c.expected.LatitudeItem);
        EXPECT_EQ(got.LongitudeDegrees, c.expected.LongitudeDegrees);
        EXPECT_EQ(got.LongitudeItem, c.expected.LongitudeItem);
        EXPECT_EQ(got.Zone.SignItem, c.expected.Zone.SignItem);
        EXPECT_EQ(got.Zone.Hours, c.expected.Zone.Hours);
        EXPECT_EQ(got.Zone.Minutes, c.expected.Zone.Minutes);
    }
}

TEST(LocationViews, StoredLocationToControlsAndPendingLocation) {
    CityStructure stored;
    stored.LatitudeDegrees = 50;
    stored.LatitudeMinutes = 7;
    stored.LongitudeDegrees = 8;
    stored.LongitudeMinutes = 41;
    stored.LongitudeWEIdx = 1;
    stored.TimeZoneOffset = -3.5;
    stored.CityName = "Kept";
    const TLocationControls c = StoredLocationToControls(stored);
    EXPECT_EQ(c.LatitudeDegrees, 50);
    EXPECT_EQ(c.LongitudeItem, 1);
    EXPECT_EQ(c.Zone.SignItem, 1);
    EXPECT_EQ(c.Zone.Minutes, 30);
    // The mode sent is the leading two-letter code of the chosen list text, here "SE" from "SE
    // Europa". The offset text is built from the controls: minus, 3 and 30 give "-3.5".
    const CityStructure sent = PendingFromControls(stored, 200, c, "SE Europa");
    EXPECT_EQ(sent.CityCode, 132);
    EXPECT_EQ(sent.strSwitchMode, "SE");
    EXPECT_EQ(sent.strTimeOffset, "-3.5");
    EXPECT_EQ(sent.LongitudeDegrees, 8);
    EXPECT_EQ(sent.CityName, "Kept");  // fields the dialog does not set stay
    // Only the zone changes in this copy; a whole number of hours still gets its decimal, as
    // "2.0".
    TLocationControls zero = c;
    zero.Zone = {0, 2, 0};
    EXPECT_EQ(PendingFromControls(stored, 123, zero, "ON <Immer Sommerzeit>").strTimeOffset, "2.0");
}

TEST(LocationViews, CityItemsZonesAndSummerTimeTexts) {
    // A line without tabs still yields an item: the text itself, cut from 80 to 64 characters.
    CityTableLine noTab = SplitCityTableLine(std::string(80, 'a'));
    EXPECT_EQ(CityComboItem(noTab), std::string(64, 'a'));
    CityTableLine city = SplitCityTableLine("5\tROM\t1\tSE\t41\t54\tN\t12\t29\tE\tRom");
    EXPECT_EQ(CityComboItem(city), "Rom");
    // The table holds single-byte text, where FC is the letter ü; the combo item must come out as
    // UTF-8. The escape ends before the n because n is no hex digit.
    CityTableLine umlaut = SplitCityTableLine("5\tMUC\t1\tSE\t48\t8\tN\t11\t34\tE\tM\xFCnchen");
    EXPECT_EQ(CityComboItem(umlaut), "München");

    const std::vector<std::string> zones(std::begin(kDstZoneLines), std::end(kDstZoneLines));
    EXPECT_EQ(DstZoneIndex(zones, "NO"), 0);
    EXPECT_EQ(DstZoneIndex(zones, "SE"), 4);
    EXPECT_EQ(DstZoneIndex(zones, "ON"), 16);
    // A code must match in full: "S" does not find "SE", and an unknown or empty code gives -1.
    for (const char* none : {"XX", "", "S"}) EXPECT_EQ(DstZoneIndex(zones, none), -1) << none;

    LocationTexts texts;
    const TDstNeverText never{"never active"};
    // The language is global and read at each call. In German the built-in wording wins over the
    // text in never, which appears only after the switch to English below.
    GermanTexts = true;
    EXPECT_EQ(DstModeText("NO", texts, never), "niemals aktiv");
    EXPECT_EQ(DstModeText("ON", texts, never), "immer aktiv");
    EXPECT_EQ(DstModeText("SE", texts, never), "wird umgeschaltet");
    const TCityTexts t = CityLineTexts(city, texts, never);
    EXPECT_EQ(t.Latitude, "41° 54' N");
    EXPECT_EQ(t.Longitude, "12° 29' E");
    // The offset is shown as the table writes it, "1", not in the "1.0" form built from the
    // controls.
    EXPECT_EQ(t.TimeOffset, "1");
    EXPECT_EQ(t.DstSwitched, "wird umgeschaltet");
    TDstPeriodTexts p = DstPeriodTexts("NO", 1, texts, never);
    EXPECT_EQ(p.Begin, "Keine Sommerzeit");
    EXPECT_EQ(p.State, "niemals aktiv");
    EXPECT_EQ(DstPeriodTexts("ON", 1, texts, never).State, "immer aktiv");
    EXPECT_EQ(DstPeriodTexts("SE", 1, texts, never).Begin.size(), 16u);  // dd.mm.yyyy hh:nn
    GermanTexts = false;
    EXPECT_EQ(DstModeText("NO", texts, never), "never active");
    EXPECT_EQ(DstModeText("ON", texts, never), "always active");
    EXPECT_EQ(DstPeriodTexts("NO", 1, texts, never).State, "never active");
    // Puts German back so that tests running later in the same process do not get English texts.
    GermanTexts = true;
}
