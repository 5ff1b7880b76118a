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
        int click;
        TZoomGesture gesture;
    } cases[] = {
        {100, 50, 200, 150, 3, 0, TZoomGesture::Zoom},
        {100, 50, 102, 150, 3, 0, TZoomGesture::None},   // too narrow
        {100, 50, 103, 53, 3, 0, TZoomGesture::Zoom},
        {100, 50, 114, 150, 15, 0, TZoomGesture::None},  // the pressure chart asks for 15
        {100, 50, 115, 65, 15, 0, TZoomGesture::Zoom},
        {200, 50, 100, 150, 3, 0, TZoomGesture::UndoZoom},  // towards the left
        {100, 150, 200, 50, 3, 0, TZoomGesture::UndoZoom},  // upwards
        {100, 50, 100, 50, 3, 0, TZoomGesture::None},      // a click
        // A hand that drifts by a few pixels still clicks: neither undo nor zoom.
        {100, 50, 99, 50, 3, 10, TZoomGesture::None},
        {100, 50, 96, 45, 3, 10, TZoomGesture::None},
        {100, 50, 106, 53, 3, 10, TZoomGesture::None},
        {100, 50, 95, 45, 3, 10, TZoomGesture::UndoZoom},  // |dx| + |dy| reaches the distance
        {100, 50, 105, 55, 3, 10, TZoomGesture::Zoom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyZoomDrag(c.x0, c.y0, c.x1, c.y1, c.minimum, c.click), c.gesture)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
}

TEST(ChartZoomPanTest, GroupsAndZoomPair) {
    using C = TDiagramChart;
    EXPECT_EQ(ClimateGroup(), (std::vector{C::Temperature, C::Humidity, C::Dewpoint}));
    EXPECT_EQ(WindGroup(), (std::vector{C::WindChill, C::WindGustSpeed, C::WindDir}));
    // Which group takes the time range after a pan step: only the dew point moves the climate
    // group, every wind chart the wind group.
    struct Case {
        C chart;
        TScrollSync scroll;
        std::optional<C> partner;
        bool undoResetsPair;
    } cases[] = {
        {C::Temperature, TScrollSync::None, std::nullopt, false},
        {C::Humidity, TScrollSync::None, std::nullopt, false},
        {C::Dewpoint, TScrollSync::ClimateGroup, std::nullopt, false},
        {C::WindChill, TScrollSync::WindGroup, std::nullopt, false},
        {C::WindGustSpeed, TScrollSync::WindGroup, C::WindDir, true},
        {C::WindDir, TScrollSync::WindGroup, C::WindGustSpeed, true},
        {C::Pressure, TScrollSync::None, std::nullopt, false},
        {C::Rainfall, TScrollSync::None, std::nullopt, false},
        {C::RainfallHistory, TScrollSync::None, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const TChartBehaviour& b = ChartBehaviour(c.chart);
        EXPECT_EQ(b.Scroll, c.scroll) << DiagramChartName(c.chart);
        EXPECT_EQ(ZoomPartner(c.chart), c.partner) << DiagramChartName(c.chart);
        EXPECT_EQ(b.ZoomMovesPartner, c.partner.has_value()) << DiagramChartName(c.chart);
        EXPECT_EQ(b.UndoResetsWindPair, c.undoResetsPair) << DiagramChartName(c.chart);
    }
}

TEST(ChartZoomPanTest, BehaviourTable) {
    using C = TDiagramChart;
    for (int i = 0; i < kDiagramChartCount; ++i) {
        const auto chart = static_cast<C>(i);
        EXPECT_EQ(ChartBehaviour(chart).Chart, chart);
        EXPECT_EQ(ChartBehaviour(chart).ZoomAndPan, i < kInteractiveChartCount)
            << DiagramChartName(chart);
    }
    EXPECT_EQ(ChartBehaviour(C::Pressure).MinimumZoomPixels, 15);
    EXPECT_EQ(ChartBehaviour(C::Pressure).DateFormat, TDateFormatHook::BeforeSeries);
    EXPECT_EQ(ChartBehaviour(C::Rainfall).DateFormat, TDateFormatHook::None);
    EXPECT_EQ(ChartBehaviour(C::Temperature).DateFormat, TDateFormatHook::BeforeAxes);
    EXPECT_STREQ(DiagramChartName(C::WindDirPie), "ChartWindDirPie");
    EXPECT_STREQ(DiagramChartName(C::RainfallHistory), "ChartRainfallHistory");
}

}  // namespace
