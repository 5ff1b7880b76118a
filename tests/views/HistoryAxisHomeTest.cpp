// Where the axes of the history line charts go home, and what the user's gestures hold.
#include <gtest/gtest.h>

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

}  // namespace
