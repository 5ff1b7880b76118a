// Where the axes of the history line charts go home, and what the user's gestures hold.
#include <gtest/gtest.h>

#include <cmath>

#include "main/station/Unitconvertunits.h"
#include "main/views/HistoryAxisHome.h"

namespace {

using C = TDiagramChart;

TEST(HistoryAxisHome, FixedValueAxesAndTheSliceAxis) {
    TConvertUnits hpa;
    TConvertUnits inhg;
    inhg.UnitPressure = 2;
    const TAxisSpan slice{46000.0, 46001.0};
    struct Case {
        C chart;
        bool fixedInForce;
        bool sliceAxis;
        const TConvertUnits* units;
        std::optional<TAxisSpan> left;
    } cases[] = {
        {C::WindDir, true, false, &hpa, TAxisSpan{0, 360}},
        {C::WindDir, false, false, &hpa, std::nullopt},
        {C::Pressure, true, true, &hpa, TAxisSpan{940, 1060}},
        {C::Pressure, true, false, &inhg,
         TAxisSpan{inhg.ConvertPressure(940), inhg.ConvertPressure(1060)}},
        {C::Pressure, false, false, &hpa, std::nullopt},
        // Only those two have a fixed range, whatever the flag says.
        {C::Temperature, true, true, &hpa, std::nullopt},
        {C::WindGustSpeed, true, false, &hpa, std::nullopt},
    };
    for (const Case& c : cases) {
        const TAxisHome home = HistoryAxisHome(
            c.chart, c.fixedInForce, c.sliceAxis ? std::optional(slice) : std::nullopt, *c.units);
        EXPECT_EQ(home.Left, c.left) << DiagramChartName(c.chart);
        EXPECT_EQ(home.Bottom, c.sliceAxis ? std::optional(slice) : std::nullopt)
            << DiagramChartName(c.chart);
    }
    EXPECT_DOUBLE_EQ(HistoryLeftStep(C::WindDir), 22.5);
    EXPECT_DOUBLE_EQ(HistoryLeftStep(C::Pressure), 0.0);
}

TEST(HistoryAxisHome, HoldsReleasesAndUnitChanges) {
    THistoryAxisHold hold;
    EXPECT_TRUE(hold.FixedLeft(C::WindDir));
    EXPECT_TRUE(hold.FixedLeft(C::Pressure));
    EXPECT_FALSE(hold.FixedLeft(C::Temperature));
    hold.Hold(C::WindGustSpeed, true, true);
    hold.Hold(C::WindDir, true, false);
    EXPECT_TRUE(hold.HoldsBottom(C::WindDir));
    EXPECT_FALSE(hold.HoldsLeft(C::WindDir));
    hold.Release(C::WindGustSpeed, true, false);
    EXPECT_FALSE(hold.HoldsBottom(C::WindGustSpeed));
    EXPECT_TRUE(hold.HoldsLeft(C::WindGustSpeed));
    hold.EndFixedLeft(C::Pressure);
    EXPECT_FALSE(hold.FixedLeft(C::Pressure));
    EXPECT_TRUE(hold.FixedLeft(C::WindDir));
    hold.ReleaseAll();
    EXPECT_FALSE(hold.HoldsLeft(C::WindGustSpeed));
    EXPECT_TRUE(hold.FixedLeft(C::WindDir));  // releasing holds keeps the fixed ranges
    hold.EndFixedLeftAll();
    EXPECT_FALSE(hold.FixedLeft(C::WindDir));
    // Charts without zoom (the rain bars, the pies) hold nothing.
    hold.Hold(C::WindDirPie, true, true);
    EXPECT_FALSE(hold.HoldsBottom(C::WindDirPie));

    TConvertUnits units;
    EXPECT_TRUE(hold.UnitsChanged(units));  // the first look
    EXPECT_FALSE(hold.UnitsChanged(units));
    units.UnitTemp = 1;
    EXPECT_TRUE(hold.UnitsChanged(units));
    EXPECT_FALSE(hold.UnitsChanged(units));
}

TEST(HistoryAxisHome, FixedPressureAxisWidensByItsLabelStepToHoldTheValues) {
    // The chart's values in hPa (local pressure at 1000 m is about 890 hPa, at 2000 m about
    // 795 hPa) and the ends the axis should take, in label steps beyond 940 and 1060.
    struct Case {
        double low, high;
        int stepsBelow, stepsAbove;
    } cases[] = {
        {960, 1030, 0, 0},        // inside: the designed range
        {940, 1060, 0, 0},        // on the ends
        {880, 1030, 3, 0},        // 1000 m
        {795, 1020, 8, 0},        // 2000 m
        {960, 1071, 0, 1},        // a storm high above the range
        {939.99, 1060.01, 1, 1},  // a hair outside: one step each side
    };
    for (int unit : {0, 1, 2}) {  // hPa, mmHg, inHg
        TConvertUnits units;
        units.UnitPressure = static_cast<int16_t>(unit);
        const double step = FixedPressureStep(units);
        const double lo = units.ConvertPressure(940), hi = units.ConvertPressure(1060);
        // The step labels the fixed range with a handful of round labels.
        EXPECT_GE((hi - lo) / step, 3.0) << unit;
        EXPECT_LE((hi - lo) / step, 6.0 + 1e-9) << unit;
        for (const Case& c : cases) {
            const TAxisSpan values{units.ConvertPressure(c.low), units.ConvertPressure(c.high)};
            const TAxisHome home = HistoryAxisHome(C::Pressure, true, std::nullopt, units, values);
            ASSERT_TRUE(home.Left) << unit;
            const TAxisSpan& got = *home.Left;
            // Whole label steps beyond the fixed ends, the fewest that hold the values.
            const double below = (lo - got.Min) / step, above = (got.Max - hi) / step;
            EXPECT_NEAR(below, std::round(below), 1e-9) << unit << " " << c.low;
            EXPECT_NEAR(above, std::round(above), 1e-9) << unit << " " << c.high;
            EXPECT_LE(got.Min, values.Min);
            EXPECT_GE(got.Max, values.Max);
            if (below > 0.5) {
                EXPECT_GT(got.Min + step, values.Min) << unit << " " << c.low;
            }
            if (above > 0.5) {
                EXPECT_LT(got.Max - step, values.Max) << unit << " " << c.high;
            }
            if (unit == 0) {
                EXPECT_EQ(std::lround(below), c.stepsBelow) << c.low;
                EXPECT_EQ(std::lround(above), c.stepsAbove) << c.high;
            }
        }
    }
    TConvertUnits hpa;
    EXPECT_DOUBLE_EQ(FixedPressureStep(hpa), 20.0);
    // The direction chart keeps its 0 to 360 whatever its values; without the fixed range in
    // force the pressure axis is automatic.
    EXPECT_EQ(HistoryAxisHome(C::WindDir, true, std::nullopt, hpa, TAxisSpan{-5, 400}).Left,
              TAxisSpan(0, 360));
    EXPECT_EQ(HistoryAxisHome(C::Pressure, false, std::nullopt, hpa, TAxisSpan{800, 900}).Left,
              std::nullopt);
    // A garbled value far out leaves the designed range rather than an axis of millions.
    EXPECT_EQ(HistoryAxisHome(C::Pressure, true, std::nullopt, hpa, TAxisSpan{-1e9, 1000}).Left,
              TAxisSpan(940, 1060));
}

}  // namespace
