// The zoom gesture, and the rules by which the other charts of
// a group or the zoom partner follow.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/views/ChartHandlerTable.h"
#include "main/views/ChartZoomPan.h"

namespace {

TEST(ChartZoomPanTest, DragDirectionDecidesZoomOrUndo) {
    struct Case {
        double x0, y0, x1, y1;
        int minimum;
        TZoomGesture gesture;
    } cases[] = {
        {100, 50, 200, 150, 3, TZoomGesture::Zoom},
        {100, 50, 102, 150, 3, TZoomGesture::None},   // too narrow
        {100, 50, 103, 53, 3, TZoomGesture::Zoom},
        {100, 50, 114, 150, 15, TZoomGesture::None},  // the pressure chart asks for 15
        {100, 50, 115, 65, 15, TZoomGesture::Zoom},
        {200, 50, 100, 150, 3, TZoomGesture::UndoZoom},  // towards the left
        {100, 150, 200, 50, 3, TZoomGesture::UndoZoom},  // upwards
        {100, 50, 100, 50, 3, TZoomGesture::None},      // a click
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyZoomDrag(c.x0, c.y0, c.x1, c.y1, c.minimum), c.gesture)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
}

std::vector<THistoryChart> ChartsOf(const std::vector<TAxisChange>& changes) {
    std::vector<THistoryChart> charts;
    for (const TAxisChange& c : changes) charts.push_back(c.Chart);
    return charts;
}

TEST(ChartZoomPanTest, GroupsFollowAPanStep) {
    using C = THistoryChart;
    const TAxisSpan range{200.0, 201.5};
    struct Case {
        C chart;
        std::vector<C> followers;
    } cases[] = {
        {C::Temperature, {}},
        {C::Humidity, {}},
        {C::Dewpoint, {C::Temperature, C::Humidity}},
        {C::WindChill, {C::WindGustSpeed, C::WindDir}},
        {C::WindGustSpeed, {C::WindChill, C::WindDir}},
        {C::WindDir, {C::WindChill, C::WindGustSpeed}},
        {C::Pressure, {}},
        {C::Rainfall, {}},
    };
    for (const Case& c : cases) {
        const auto changes = ChangesAfterScroll(c.chart, range);
        EXPECT_EQ(ChartsOf(changes), c.followers) << HistoryChartName(c.chart);
        for (const TAxisChange& ch : changes) {
            EXPECT_TRUE(ch.SetBottom);
            EXPECT_EQ(ch.Bottom, range);
            EXPECT_FALSE(ch.LeftAutomatic);
        }
    }
}

TEST(ChartZoomPanTest, ZoomPairAndUndoZoom) {
    using C = THistoryChart;
    const TAxisSpan range{300.0, 300.25};
    EXPECT_EQ(ChartsOf(ChangesAfterZoom(C::WindGustSpeed, range)), std::vector{C::WindDir});
    EXPECT_EQ(ChartsOf(ChangesAfterZoom(C::WindDir, range)), std::vector{C::WindGustSpeed});
    EXPECT_EQ(ChangesAfterZoom(C::WindDir, range)[0].Bottom, range);
    for (C chart : {C::WindChill, C::Temperature, C::Dewpoint, C::Pressure, C::Rainfall})
        EXPECT_TRUE(ChangesAfterZoom(chart, range).empty()) << HistoryChartName(chart);

    // Undo on either wind chart resets both partners' time axes but not the wind chill's.
    for (C chart : {C::WindGustSpeed, C::WindDir}) {
        const auto changes = ChangesAfterUndoZoom(chart);
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].Chart, chart);
        EXPECT_TRUE(changes[0].BottomAutomatic && changes[0].LeftAutomatic);
        EXPECT_EQ(changes[1].Chart, chart == C::WindDir ? C::WindGustSpeed : C::WindDir);
        EXPECT_TRUE(changes[1].BottomAutomatic);
        EXPECT_FALSE(changes[1].LeftAutomatic);
    }
    const auto pressure = ChangesAfterUndoZoom(C::Pressure);
    ASSERT_EQ(pressure.size(), 1u);
    EXPECT_TRUE(pressure[0].BottomAutomatic && pressure[0].LeftAutomatic);
    EXPECT_EQ(ChangesAfterUndoZoom(C::WindChill).size(), 1u);
}

TEST(ChartZoomPanTest, BehaviourTable) {
    using C = THistoryChart;
    for (int i = 0; i < kHistoryChartCount; ++i) {
        const auto chart = static_cast<C>(i);
        EXPECT_EQ(ChartBehaviour(chart).Chart, chart);
        EXPECT_EQ(ChartBehaviour(chart).ZoomAndPan, i < kInteractiveChartCount)
            << HistoryChartName(chart);
    }
    EXPECT_EQ(ChartBehaviour(C::Pressure).MinimumZoomPixels, 15);
    EXPECT_EQ(ChartBehaviour(C::Pressure).DateFormat, TDateFormatHook::BeforeSeries);
    EXPECT_EQ(ChartBehaviour(C::Rainfall).DateFormat, TDateFormatHook::None);
    EXPECT_EQ(ChartBehaviour(C::Temperature).DateFormat, TDateFormatHook::BeforeAxes);
    EXPECT_STREQ(HistoryChartName(C::WindDirPie), "ChartWindDirPie");
    EXPECT_STREQ(HistoryChartName(C::RainfallHistory), "ChartRainfallHistory");
}

}  // namespace
