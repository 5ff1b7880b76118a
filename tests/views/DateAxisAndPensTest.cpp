// Date labels by visible span, the one-minute floor of the label increment, and the pens the
// 3D switch sets.
#include <gtest/gtest.h>

#include "main/views/ChartPens3D.h"
#include "main/views/DateAxisFormat.h"
#include "platform/DateTime.h"

namespace {

// Times lie in 2006; the date is a whole number of days and the time of day a fraction added to
// it.
TDateTime At(int month, int day, int hour, int minute = 0) {
    TDateTime d = 0;
    TryEncodeDate(2006, month, day, d);
    return d + EncodeTime(hour, minute, 0, 0);
}

// The span counts day numbers, not elapsed time: 10 May 00:00 to 17 May 23:00 lasts almost 8 days
// and keeps the hours, while 10 May 23:00 to 18 May 00:00 lasts 7 days and an hour and loses them.
TEST(DateAxisFormatTest, FormatBySpan) {
    struct Case {
        TDateTime min, max;
        const char* format;
    } cases[] = {
        {At(5, 10, 8), At(5, 10, 20), "hh:nn"},
        {At(5, 10, 0), At(5, 10, 23, 59), "hh:nn"},
        {At(5, 10, 23), At(5, 11, 0), "dd.mm hh:nn"},  // one day number apart
        {At(5, 10, 0), At(5, 13, 0), "dd.mm hh:nn"},
        {At(5, 10, 0), At(5, 17, 23), "dd.mm hh:nn"},  // 7 day numbers apart
        {At(5, 10, 23), At(5, 18, 0), "dd.mm"},        // 8
        {At(5, 10, 0), At(5, 18, 0), "dd.mm"},
        {At(3, 1, 0), At(6, 1, 0), "dd.mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateAxisLabelFormat(c.min, c.max), c.format)
            << FormatDateTime("dd'.'mm hh':'nn", c.min) << " .. "
            << FormatDateTime("dd'.'mm hh':'nn", c.max);
}

// A day is 1, so 1/1440 is one minute; half a minute (1/2880) and 0 are raised to it, while 0.25,
// six hours, passes unchanged.
TEST(DateAxisFormatTest, IncrementAtLeastOneMinute) {
    EXPECT_DOUBLE_EQ(DateAxisIncrement(0.0), 1.0 / 1440);
    EXPECT_DOUBLE_EQ(DateAxisIncrement(1.0 / 2880), 1.0 / 1440);
    EXPECT_DOUBLE_EQ(DateAxisIncrement(1.0 / 1440), 1.0 / 1440);
    EXPECT_DOUBLE_EQ(DateAxisIncrement(0.25), 0.25);
}

struct Pen {
    int width;  // -1 = unchanged
    bool visible;
};

// Returns the first setting for the series. Width -1 means the series is listed without a width,
// -2 that it is not listed at all, so the table below can tell a pen whose width is kept from one
// the switch does not touch.
Pen Find(const std::vector<TPenSetting>& pens, TDiagramChart chart, int series) {
    for (const TPenSetting& p : pens)
        if (p.Chart == chart && p.Series == series) return {p.Width.value_or(-1), p.MakeVisible};
    return {-2, false};  // not touched
}

TEST(ChartPens3DTest, WidthsWithAndWithout3D) {
    using C = TDiagramChart;
    const auto on = PenSettings3D(true);
    const auto off = PenSettings3D(false);
    struct Case {
        C chart;
        int series;
        int on, off;
    } cases[] = {
        {C::Temperature, 0, 1, 2}, {C::Temperature, 5, 1, 2}, {C::Humidity, 3, 1, 2},
        {C::Dewpoint, 5, 1, 2},    {C::WindChill, 1, 1, 2},   {C::WindGustSpeed, 1, 1, 2},
        {C::WindDir, 0, 1, 2},     {C::Pressure, 0, 1, 2},    {C::Pressure, 1, 1, 2},
        {C::Rainfall, 0, 1, 2},
        {C::Pressure, 2, -2, -2},   // the normal-value line keeps its pen
        {C::Temperature, 6, -2, -2},
        {C::WindDir, 1, -2, -2},
        {C::RainfallHistory, 0, 1, -1},  // the bars' outline stays thin, only shown again
        {C::WindSpeedPie, 0, -2, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(on, c.chart, c.series).width, c.on) << DiagramChartName(c.chart) << c.series;
        EXPECT_EQ(Find(off, c.chart, c.series).width, c.off)
            << DiagramChartName(c.chart) << c.series;
    }
    EXPECT_TRUE(Find(off, C::RainfallHistory, 0).visible);
    EXPECT_FALSE(Find(on, C::RainfallHistory, 0).visible);
    // Equal sizes catch a pen that is set in one direction and forgotten in the other.
    EXPECT_EQ(on.size(), off.size());
    EXPECT_EQ(Charts3D().size(), 11u);
}

}  // namespace
