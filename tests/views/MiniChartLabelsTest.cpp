// The labels of the display page's small charts over the units: the left axis of the 24-hour
// pressure bars holds at least two labels in every pressure unit, with the decimals the range
// needs; the rain bars carry their "#0.0" texts in both rain units and both separators.
#include <gtest/gtest.h>

#include <set>

#include "main/chart/MiniAxis.h"
#include "main/views/MiniBarData.h"
#include "platform/Locale.h"

namespace {

// The widened range the chart draws the bars' axis over.
TMiniAxisLabels PressureAxis(const TMiniBarData& d, int parts) {
    double lo = d.AxisMin, hi = d.AxisMax;
    MiniAxisWiden(lo, hi);
    return MiniAxisLabels(lo, hi, parts, 0);
}

TEST(MiniChartLabels, PressureAxisInEveryUnit) {
    struct Case {
        int unit;
        double fromHpa, toHpa;  // the station's 24 hours rise from .. to
        int decimals;           // of the axis labels
        const char* why;
    };
    const Case cases[] = {
        {0, 1005, 1020, 0, "hPa over 15 hPa: whole numbers"},
        {0, 1013.1, 1013.6, 1, "a flat day in hPa holds no whole number twice"},
        {1, 754, 766, 0, "mmHg"},
        {2, 1018.3, 1020.7, 2, "inHg 30.07 to 30.14: no whole number, no two tenths"},
        {2, 990, 1030, 0, "inHg over 40 hPa: whole inches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TConvertUnits units;
        units.UnitPressure = c.unit;
        double history[25] = {};
        for (int h = 0; h <= 24; ++h) history[h] = c.toHpa - (c.toHpa - c.fromHpa) * h / 24;
        const TMiniBarData d = Pressure24hBars(history, units);
        for (int parts : {3, 4, 6}) {
            const TMiniAxisLabels axis = PressureAxis(d, parts);
            ASSERT_GE(axis.Texts.size(), 2u) << parts;
            EXPECT_EQ(axis.Decimals, c.decimals) << parts;
            // Every label says something of its own.
            EXPECT_EQ(std::set<std::string>(axis.Texts.begin(), axis.Texts.end()).size(),
                      axis.Texts.size());
            for (const std::string& t : axis.Texts) {
                const size_t point = t.find_first_of(".,");
                EXPECT_EQ(point == std::string::npos ? 0 : t.size() - point - 1,
                          static_cast<size_t>(c.decimals))
                    << t;
            }
        }
    }
}

TEST(MiniChartLabels, RainBarTextsKeepTheirForm) {
    struct Case {
        int unit;
        char separator;
        double mm;
        const char* text;
    };
    const Case cases[] = {
        {0, '.', 1000, "1000.0"}, {0, '.', 36, "36.0"}, {0, '.', 0, "0.0"},
        {0, ',', 1043.5, "1043,5"}, {1, '.', 25.4 * 36, "36.0"}, {1, ',', 0, "0,0"},
    };
    for (const Case& c : cases) {
        SetLocaleDecimalSeparator(c.separator);
        TConvertUnits units;
        units.UnitRain = c.unit;
        const std::string text = units.FormatRain(c.mm);
        EXPECT_EQ(text, c.text);
        const TMiniBarData d = RainHistoryBars({{"last hour", text}});
        ASSERT_EQ(d.Values.size(), 1u);
        EXPECT_EQ(d.Values[0], c.text);
        EXPECT_NEAR(d.Series.Points[0].Y, units.ConvertRain(c.mm), 0.05);
    }
    SetLocaleDecimalSeparator(0);
}

}  // namespace
