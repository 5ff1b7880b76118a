// The device-settings dialog's logic: capacity texts, pre-alarm items, alarm-time split, the
// altitude from two pressures, the wind-alarm limits in every wind unit, the status lines.
#include <gtest/gtest.h>

#include "main/station/Unitconvertunits.h"
#include "main/views/DeviceSettingsViews.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"

namespace {

// Sets the decimal separator for a block. The destructor resets it to 0 and does not bring back
// the previous one, so after a nested scope ends the outer scope's separator is gone too.
struct SeparatorScope {
    explicit SeparatorScope(char c) { SetLocaleDecimalSeparator(c); }
    ~SeparatorScope() { SetLocaleDecimalSeparator(0); }
};

// A fixed start, 1 March 2026 at 12:00 (0.5 is half a day), so that the end dates below do not
// depend on the clock.
TDateTime Noon() {
    TDateTime d = 0;
    TryEncodeDate(2026, 3, 1, d);
    return d + 0.5;
}

}  // namespace

TEST(DeviceSettingsViews, CapacityTextForBothModelsAndEveryInterval) {
    SeparatorScope comma(',');
    struct Case {
        int records, minutes;
        const char* line1;
        const char* line2;
    };
    // The end is now plus records times minutes: 3442 * 5 = 17210 minutes, or 11 days 22:50, which
    // leads from 1 March 12:00 to 13 March 10:50. Days and weeks are cut to whole ones (11.95 days
    // give 11, 47.8 days give 6 weeks), but years are rounded to one decimal: 860.5 days are 2.36
    // years and show as 2,4.
    const Case cases[] = {
        {3442, 5, "Von jetzt bis ... 13.03.2026 10:50", "(über ca. 11 Tage)"},
        {3442, 10, "Von jetzt bis ... 25.03.2026 09:40", "(über ca. 23 Tage)"},
        {3442, 20, "Von jetzt bis ... 18.04.2026 07:20", "(über ca. 6 Wochen)"},
        {3442, 30, "Von jetzt bis ... 12.05.2026 05:00", "(über ca. 10 Wochen)"},
        {3442, 60, "Von jetzt bis ... 22.07.2026 22:00", "(über ca. 20 Wochen)"},
        {3442, 90, "Von jetzt bis ... 02.10.2026 15:00", "(über ca. 30 Wochen)"},
        {3442, 120, "Von jetzt bis ... 13.12.2026 08:00", "(über ca. 40 Wochen)"},
        {3442, 180, "Von jetzt bis ... 05.05.2027 18:00", "(über ca. 1,2 Jahre)"},
        {3442, 240, "Von jetzt bis ... 26.09.2027 04:00", "(über ca. 1,6 Jahre)"},
        {3442, 360, "Von jetzt bis ... 09.07.2028 00:00", "(über ca. 2,4 Jahre)"},
        {3442, 1440, "Von jetzt bis ... 03.08.2035 12:00", "(über ca. 9,4 Jahre)"},
        {208, 5, "Von jetzt bis ... 02.03.2026 05:20", "(über ca. 0 Tage)"},
        {208, 1440, "Von jetzt bis ... 25.09.2026 12:00", "(über ca. 29 Wochen)"},
        // No interval chosen (station code 0): the end is now.
        {3442, 0, "Von jetzt bis ... 01.03.2026 12:00", "(über ca. 0 Tage)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.minutes) + " min");
        const auto lines = CapacityLines(c.records, c.minutes, Noon(), TCapacityTexts{});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.line1);
        EXPECT_EQ(lines[1], c.line2);
    }
    // Declared while the comma scope is still alive; the later call wins, so the years now carry a
    // point.
    SeparatorScope point('.');
    TCapacityTexts english{"From now until ...", "about", "days", "weeks", "years"};
    EXPECT_EQ(CapacityLines(3442, 360, Noon(), english)[1], "(about 2.4 years)");
}

TEST(DeviceSettingsViews, IntervalTextsAndPreAlarmItems) {
    const std::vector<std::string> texts = {"0: unbestimmt", "1: 5 min", "2: 10 min"};
    EXPECT_EQ(IntervalCodeText(0, texts), "0: unbestimmt");
    EXPECT_EQ(IntervalCodeText(2, texts), "2: 10 min");
    // A code past the end of the list, or a negative one, must give "?" and not index the vector.
    for (int code : {3, 12, 15, -1}) EXPECT_EQ(IntervalCodeText(code, texts), "?") << code;

    // Station code -> combo item.
    const int items[] = {0, 1, 2, 3, 4, 5, 5, -1, -1};
    // Codes 5 and 6 share item 5, so the item alone cannot tell which of them the station holds;
    // codes above 6 have no item.
    for (int code = 0; code <= 8; ++code) EXPECT_EQ(PreAlarmItemOfCode(code), items[code]) << code;
    struct Send {
        int item, stationCode;
        bool changed;
        int sent;
    };
    // Item 5 therefore needs the station's code: untouched it goes back as 5 or 6, just as it was
    // read, and once changed it is sent as 6. Items 0 and 3 are sent as their own number. An item
    // outside 0 to 5 gives -1, even when the user has changed something.
    for (Send s : {Send{5, 6, false, 6}, Send{5, 5, false, 5}, Send{5, 5, true, 6},
                   Send{0, 0, false, 0}, Send{0, 5, false, 0}, Send{3, 3, true, 3},
                   Send{-1, 9, false, -1}, Send{-1, 9, true, -1}, Send{6, 6, false, -1}}) {
        EXPECT_EQ(PreAlarmCodeToSend(s.item, s.stationCode, s.changed), s.sent)
            << s.item << " " << s.stationCode << " " << s.changed;
    }
}

TEST(DeviceSettingsViews, AlarmTimeSplit) {
    struct Case {
        const char* text;
        int hours, minutes;
    };
    // Hours and minutes are read independently, and a part that is missing or does not start with
    // a digit counts as 0: "12:x5" keeps its 12 hours, and "7" without a colon is 7:00.
    for (Case c : {Case{"07:45", 7, 45}, Case{"23:59", 23, 59}, Case{"00:00", 0, 0},
                   Case{"--:--", 0, 0}, Case{"7", 7, 0}, Case{"", 0, 0}, Case{"12:x5", 12, 0}}) {
        const TAlarmTimeParts p = SplitAlarmTime(c.text);
        EXPECT_EQ(p.Hours, c.hours) << c.text;
        EXPECT_EQ(p.Minutes, c.minutes) << c.text;
    }
}

// The units digit of an alarm-time byte is its high nibble: above 9 it is no digit, whatever
// the tens bits and flag bits beside it hold.
TEST(DeviceSettingsViews, AlarmTimeBytesWithoutDigits) {
    struct Case {
        uint8_t weekdayHour, weekdayMinute, singleHour, singleMinute;
        bool wh, wm, sh, sm;
    };
    // In the third case 0xA5 has the high nibble 10 and 0xF2 has 15, so both fail, while 0x03 (0)
    // and 0x70 (7) pass. Each byte is judged alone; a bad hour does not spoil its minute.
    for (Case c : {Case{0x00, 0x00, 0x00, 0x00, true, true, true, true},
                   Case{0x9F, 0x97, 0x9B, 0x95, true, true, true, true},
                   Case{0xA5, 0x03, 0x70, 0xF2, false, true, true, false},
                   Case{0xF3, 0xFF, 0xFF, 0xF8, false, false, false, false},
                   Case{0x0C, 0xA0, 0xB8, 0x59, true, false, false, true}}) {
        uint8_t header[0x100] = {};
        // The four bytes lie side by side from 0x10, the weekday pair before the single pair; the
        // rest of the header stays 0.
        header[0x10] = c.weekdayHour;
        header[0x11] = c.weekdayMinute;
        header[0x12] = c.singleHour;
        header[0x13] = c.singleMinute;
        const TAlarmTimeDigits d = AlarmTimeDigitsOf(header);
        SCOPED_TRACE(std::to_string(c.weekdayHour) + " " + std::to_string(c.singleMinute));
        EXPECT_EQ(d.WeekdayHours, c.wh);
        EXPECT_EQ(d.WeekdayMinutes, c.wm);
        EXPECT_EQ(d.SingleHours, c.sh);
        EXPECT_EQ(d.SingleMinutes, c.sm);
    }
    // The two flags are for hours and minutes in that order, and a false one replaces just its own
    // half with dashes.
    EXPECT_EQ(AlarmTimeShownText("20:30", false, true), "--:30");
    EXPECT_EQ(AlarmTimeShownText("07:35", true, false), "07:--");
    EXPECT_EQ(AlarmTimeShownText("25:75", false, false), "--:--");
    EXPECT_EQ(AlarmTimeShownText("07:35", true, true), "07:35");
}

TEST(DeviceSettingsViews, AltitudeFromTwoPressures) {
    struct Case {
        const char *displayed, *altitude, *reference;
        char separator;
        std::optional<int> result;
    };
    // The altitude follows from the displayed pressure against the reference: 11.96 hPa below it
    // gives 100 m, 12 hPa above it gives -99 m. A text that is empty, not a number or written with
    // the other separator gives no result, which differs from an altitude of 0.
    const Case cases[] = {
        {"1013,25", "0", "1013,25", ',', 0},
        {"1013.25", "0", "1013.25", '.', 0},
        // The same pressures keep the altitude that is set.
        {"1020,0", "350", "1020,0", ',', 350},
        // 1001.3 hPa at sea level is about 100 m of standard atmosphere.
        {"1001,29", "0", "1013,25", ',', 100},
        {"1025,25", "0", "1013,25", ',', -99},
        {"abc", "0", "1013,25", ',', std::nullopt},
        {"1013,25", "0", "", ',', std::nullopt},
        {"1013.25", "0", "1013,25", ',', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.displayed) + " / " + c.reference);
        EXPECT_EQ(AltitudeFromTwoPressures(c.displayed, c.altitude, c.reference, c.separator),
                  c.result);
    }
}

// Every limit the station holds survives the way through the edit in every wind unit; texts
// outside what the station holds are refused.
TEST(DeviceSettingsViews, WindAlarmLimitsInEveryWindUnit) {
    // WindAlarmText takes no separator while the parser is handed '.', so the locale must be set
    // to the same character for the round trip to work.
    SeparatorScope point('.');
    TConvertUnits units;
    for (int16_t unit = 0; unit <= 5; ++unit) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        units.UnitWind = unit;
        for (int mph = 0; mph <= kMaxSpeedAlarmMph; ++mph) {
            const std::string text = WindAlarmText(mph, units);
            int back = -1;
            ASSERT_TRUE(WindAlarmMphFromText(text, units, '.', back)) << text;
            // In unit 5 several speeds share one text: 31 mph shows as "6", and "6" reads back as
            // 26. Only the text can be compared there, while the other units must return the exact
            // mph.
            if (unit == 5)
                EXPECT_EQ(WindAlarmText(back, units), text) << mph;  // the same level
            else
                EXPECT_EQ(back, mph) << text;
        }
        int ignored = 0;
        for (const char* bad : {"abc", "", "-1", "1e9"})
            EXPECT_FALSE(WindAlarmMphFromText(bad, units, '.', ignored)) << bad;
    }
    struct Case {
        int16_t unit;
        const char* text;
        int mph;  // -1 = refused
    };
    // A typed speed: to km/h, half a km/h added, the mph of that cut to whole ones.
    for (Case c : {Case{1, "50", 31}, Case{1, "321", 199}, Case{1, "322", -1}, Case{0, "199", 199},
                   Case{0, "200", -1}, Case{2, "26.9", 31}, Case{3, "13.9", 31},
                   Case{1, "41.2", 25}, Case{1, "41.5", 26}, Case{1, "0", 0}, Case{0, "30.6", 30},
                   Case{4, "50", 34}, Case{5, "12", 74}, Case{5, "13", -1}, Case{5, "4.5", -1},
                   Case{5, "0", 0}, Case{5, "6", 26}}) {
        // Worked in km/h: 50 + 0.5 = 50.5 is 31.4 mph, cut to 31. 41.2 ends at 25.9 and so at 25,
        // 41.5 at 26.1 and so at 26. The upper end is tested after the cut: 321 gives 199 and is
        // taken, 322 gives 200 and is refused.
        units.UnitWind = c.unit;
        int mph = -1;
        const bool ok = WindAlarmMphFromText(c.text, units, '.', mph);
        // On refusal the result is forced to -1, so the test does not depend on what the call left
        // in mph.
        EXPECT_EQ(ok ? mph : -1, c.mph) << c.unit << " " << c.text;
    }
    units.UnitWind = 1;
    int mph = 0;
    // The locale still has a point here, so the comma is accepted because of the argument alone.
    EXPECT_TRUE(WindAlarmMphFromText("49,9", units, ',', mph));
    EXPECT_EQ(mph, 31);
}

// What goes to the station: the station's own limit while the edit shows it, in every unit
// (a Beaufort level spans several speeds, a shown speed is rounded), the stepped limit while the
// edit shows that, else the text converted.
TEST(DeviceSettingsViews, AnUntouchedWindLimitGoesBackAsTheStationHoldsIt) {
    SeparatorScope point('.');
    TConvertUnits units;
    for (int16_t unit = 0; unit <= 5; ++unit) {
        units.UnitWind = unit;
        for (int station = 0; station <= kMaxSpeedAlarmMph; ++station) {
            // The -1 after the station's value means that no up or down step was made.
            int mph = -1;
            ASSERT_TRUE(
                WindAlarmMphToSend(WindAlarmText(station, units), station, -1, units, '.', mph));
            EXPECT_EQ(mph, station) << "unit " << unit;
        }
    }
    struct Case {
        int16_t unit;
        const char* text;
        int station, stepped;
        int mph;  // -1 = refused
    };
    // The order of the checks matters. With "6" shown, both 31 (station) and 26 (stepped) fit, and
    // the station's 31 wins. "7" fits the stepped 35, which is sent as it is; without a step the
    // same text is converted and gives 33, where that level begins. "51.6" is shown by neither 31
    // nor 32, so it is converted and happens to give 32.
    for (Case c :
         {Case{5, "6", 31, -1, 31}, Case{5, "7", 31, -1, 33}, Case{5, "6", 31, 26, 31},
          Case{5, "7", 31, 35, 35}, Case{1, "49.9", 31, -1, 31}, Case{1, "51.5", 31, 32, 32},
          Case{1, "51.6", 31, 32, 32}, Case{1, "abc", 31, 32, -1}, Case{0, "31.0", 31, -1, 31}}) {
        units.UnitWind = c.unit;
        int mph = -1;
        const bool ok = WindAlarmMphToSend(c.text, c.station, c.stepped, units, '.', mph);
        EXPECT_EQ(ok ? mph : -1, c.mph) << c.unit << " " << c.text;
    }
}

TEST(DeviceSettingsViews, WindUpDownSteps) {
    TConvertUnits units;
    struct Case {
        int16_t unit;
        int from, direction, to;
    };
    // Only the sign of the direction counts: -3 from 50 gives 49. In unit 5 a step goes to the
    // lowest speed of the neighbouring level, from 31 up to 33 or down to 19, since single mph
    // would often leave the shown level unchanged. A step down from 1 stays at 1, and at the top
    // 199, or 74 in unit 5, stays where it is.
    for (Case c : {Case{1, 31, +1, 32}, Case{1, 31, -1, 30}, Case{1, 1, -1, 1}, Case{1, 0, +1, 1},
                   Case{1, 199, +1, 199}, Case{0, 50, -3, 49}, Case{5, 31, +1, 33},
                   Case{5, 31, -1, 19}, Case{5, 26, -1, 19}, Case{5, 74, +1, 74},
                   Case{5, 199, +1, 199}, Case{5, 2, -1, 1}, Case{5, 1, +1, 2}}) {
        units.UnitWind = c.unit;
        EXPECT_EQ(WindAlarmStep(c.from, c.direction, units), c.to)
            << c.unit << ": " << c.from << " " << c.direction;
    }
}

TEST(DeviceSettingsViews, StatusLinesAndResultTexts) {
    // Only the fields that the checked lines show are filled in; the index, for instance, ends up
    // in "Datensatzposition: 863".
    StaticEEpromRange r;
    r.VersionText[0] = "12";
    r.VersionClass = 1;
    r.CurrentRecordIndex = 863;
    r.TimeFormat = "24h";
    r.Day = 5;
    r.Month = 3;
    r.Year = 2007;
    r.HomeStationLanguage = "1-Ger";
    r.Altitude = -12;
    r.BatteryText = "ok";
    const auto versions = VersionLines(r);
    ASSERT_EQ(versions.size(), 7u);
    EXPECT_EQ(versions[0], "Version Baro: &H12");
    EXPECT_EQ(versions[6], "Hardwareversion: Version 1");
    GermanTexts = true;
    // While GermanTexts is set the labels are built in, so the empty label struct passed here has
    // no effect.
    EXPECT_EQ(DeviceStatusLines(r, "1: 5 min", 0x20000, {}),
              (std::vector<std::string>{"Aufzeichnungsintervall: 1: 5 min", "Datensatzposition: 863",
                                        "Uhr/Datums-Format: 24h", "Datum: 5.3.2007",
                                        "Sprache: 1-Ger", "Höhe über Meeresspiegel/m: -12",
                                        "Speichergröße: 0x20000", "Batterie: ok"}));
    // The hex number is padded to five digits, so 0x2000 gets a leading zero and 0x20000 does not.
    EXPECT_EQ(MemorySizeHex(0x2000), "0x02000");
    const TWriteResultTexts english{"Data successfully transmitted", "failed", "busy"};
    // Here too the flag outranks the argument: the built-in wording comes back although other
    // texts are passed.
    EXPECT_EQ(WriteResultText(TWriteOutcome::Verified, english), "Data sucessfully transmitted");
    EXPECT_EQ(WriteResultText(TWriteOutcome::Mismatch, english),
              "D_Transmision was not sucessful - try again!");
    GermanTexts = false;
    EXPECT_EQ(WriteResultText(TWriteOutcome::Verified, english), "Data successfully transmitted");
    // With the flag off these five outcomes share one text; a busy station keeps a text of its
    // own.
    for (TWriteOutcome o : {TWriteOutcome::Mismatch, TWriteOutcome::ReadBackFailed,
                            TWriteOutcome::NoDevice, TWriteOutcome::BlockReadFailed,
                            TWriteOutcome::Refused})
        EXPECT_EQ(WriteResultText(o, english), "failed");
    EXPECT_EQ(WriteResultText(TWriteOutcome::StationBusy, english), "busy");
    TDeviceStatusTexts labels;
    labels.msgDate = "Date";
    EXPECT_EQ(DeviceStatusLines(r, "x", 0x2000, labels)[3], "Date: 5.3.2007");
    // The flag outlives this test, so it is put back for the tests that run after it. The ASSERT
    // above can leave the test early, but it stands before the flag is first changed.
    GermanTexts = true;
}

// A station value inside the entry range stands as it is; outside it one step beyond the nearer
// end with its own text, and an invalid one as "--" one step below.
TEST(DeviceSettingsViews, StationValuesOutsideTheEntryRange) {
    struct Case {
        bool valid;
        int value;
        int position;
        const char* text;
    };
    // For the range 1 to 15 the outside positions are 0 and 16: 39 goes to 16 and not to 39, and
    // -7 goes to 0. An invalid 50 also goes to 0, because validity is decided before the value is
    // looked at.
    for (const Case c : {Case{true, 1, 1, ""}, Case{true, 15, 15, ""}, Case{true, 0, 0, "0"},
                         Case{true, 39, 16, "39"}, Case{true, -7, 0, "-7"}, Case{false, 0, 0, "--"},
                         Case{false, 50, 0, "--"}}) {
        SCOPED_TRACE(std::to_string(c.value) + (c.valid ? "" : " invalid"));
        const TStationNumberShown shown = StationNumberShown(c.valid, c.value, 1, 15);
        EXPECT_EQ(shown.Position, c.position);
        EXPECT_EQ(shown.Text, c.text);
        // The empty text doubles as the mark for a value inside the range, so Outside has to agree
        // with it in each case.
        EXPECT_EQ(shown.Outside, std::string(c.text) != "");
    }
}
