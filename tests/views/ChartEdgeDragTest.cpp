// The right-button drag: edge zones at the fifths of the plot area, the cursor of each zone
// pair, and the edge rule that keeps the far end of an axis while the grabbed end moves.
#include <gtest/gtest.h>

#include "main/views/ChartEdgeDrag.h"

namespace {

// 500 x 400 pixels: one pixel is 0.2 % across and 0.25 % down.
const TPlotRect kPlot{100, 50, 600, 450};
const TChartAxes kAxes{{40000.0, 40001.0}, {-10.0, 30.0}};

TEST(ChartEdgeDragTest, ZonesAtTheFifths) {
    struct Case {
        double x, y;
        int h, v;
    } cases[] = {
        {195, 126, 1, 1},  // 19 %, 19 %
        {200, 130, 2, 2},  // 20 %: middle
        {495, 366, 2, 2},  // 79 %
        {500, 370, 3, 3},  // 80 %: far fifth
        {101, 449, 1, 3},  // just inside the corners
        {599, 51, 3, 1},
        {350, 51, 2, 1},
    };
    for (const Case& c : cases) {
        TChartDragState s;
        EXPECT_TRUE(BeginChartEdgeDrag(s, kAxes, kPlot, c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(s.HorizontalZone, c.h) << c.x;
        EXPECT_EQ(s.VerticalZone, c.v) << c.y;
        EXPECT_EQ(s.SavedBottomMin, 40000.0);
        EXPECT_EQ(s.SavedBottomMax, 40001.0);
        EXPECT_EQ(s.SavedLeftMin, -10.0);
        EXPECT_EQ(s.SavedLeftMax, 30.0);
    }
    for (int percent : {0, 19, 20, 79, 80, 99}) EXPECT_EQ(EdgeZone(percent), percent < 20 ? 1 : percent >= 80 ? 3 : 2);
}

TEST(ChartEdgeDragTest, PressOutsideSavesRangesButKeepsZones) {
    TChartDragState s;
    // First press after start on the axis labels: the zones stay 0, the cursor stays.
    EXPECT_FALSE(BeginChartEdgeDrag(s, kAxes, kPlot, 80, 200));
    EXPECT_EQ(s.HorizontalZone, 0);
    EXPECT_EQ(s.VerticalZone, 0);
    EXPECT_EQ(s.SavedBottomMax, 40001.0);
    EXPECT_EQ(ChartDragCursor(s), TDragCursor::Unchanged);
    TChartAxes panned{{39999.5, 40000.5}, {-5.0, 35.0}};
    EXPECT_EQ(ChartScrollKeepEdge(s, panned), panned) << "zones 0 pan freely";

    ASSERT_TRUE(BeginChartEdgeDrag(s, kAxes, kPlot, 110, 440));
    const TChartAxes other{{1.0, 2.0}, {3.0, 4.0}};
    // On the frame lines and beyond: outside; zones of the last inside press stay.
    for (auto [x, y] : {std::pair{100.0, 200.0}, {600.0, 200.0}, {300.0, 50.0}, {300.0, 450.0}}) {
        EXPECT_FALSE(BeginChartEdgeDrag(s, other, kPlot, x, y));
        EXPECT_EQ(s.HorizontalZone, 1);
        EXPECT_EQ(s.VerticalZone, 3);
        EXPECT_EQ(s.SavedBottomMin, 1.0);
        EXPECT_EQ(s.SavedLeftMax, 4.0);
    }
}

TEST(ChartEdgeDragTest, CursorByZonePair) {
    struct Case {
        int h, v;
        TDragCursor cursor;
    } cases[] = {
        {1, 1, TDragCursor::SizeNWSE}, {3, 3, TDragCursor::SizeNWSE},
        {1, 3, TDragCursor::SizeNESW}, {3, 1, TDragCursor::SizeNESW},
        {1, 2, TDragCursor::SizeWE},   {3, 2, TDragCursor::SizeWE},
        {2, 1, TDragCursor::SizeNS},   {2, 3, TDragCursor::SizeNS},
        {2, 2, TDragCursor::SizeAll},  {0, 0, TDragCursor::Unchanged},
        {0, 2, TDragCursor::Unchanged},
    };
    for (const Case& c : cases) {
        TChartDragState s;
        s.HorizontalZone = c.h;
        s.VerticalZone = c.v;
        EXPECT_EQ(ChartDragCursor(s), c.cursor) << c.h << c.v;
    }
}

TEST(ChartEdgeDragTest, EdgeRuleKeepsTheFarEnd) {
    TChartDragState s;
    s.SavedBottomMin = 100;
    s.SavedBottomMax = 200;
    s.SavedLeftMin = 0;
    s.SavedLeftMax = 10;
    struct Case {
        int h, v;
        TChartAxes panned, expected;
    } cases[] = {
        // Middle: the pan stands.
        {2, 2, {{90, 190}, {1, 11}}, {{90, 190}, {1, 11}}},
        // Left fifth, dragged right (range moved left): the right end stays at 200.
        {1, 2, {{90, 190}, {1, 11}}, {{90, 200}, {1, 11}}},
        // Right fifth: the left end stays at 100.
        {3, 2, {{110, 210}, {1, 11}}, {{100, 210}, {1, 11}}},
        // Top fifth: the minimum stays; bottom fifth: the maximum stays.
        {2, 1, {{90, 190}, {2, 12}}, {{90, 190}, {0, 12}}},
        {2, 3, {{90, 190}, {-2, 8}}, {{90, 190}, {-2, 10}}},
        // A corner stretches both axes.
        {1, 1, {{80, 180}, {3, 13}}, {{80, 200}, {0, 13}}},
        {3, 3, {{120, 220}, {-3, 7}}, {{100, 220}, {-3, 10}}},
        // The kept end would pass the moved one: the pan stands on that axis.
        {1, 2, {{210, 310}, {1, 11}}, {{210, 310}, {1, 11}}},
        {3, 2, {{-10, 90}, {1, 11}}, {{-10, 90}, {1, 11}}},
        {2, 1, {{90, 190}, {-20, -5}}, {{90, 190}, {-20, -5}}},
        {2, 3, {{90, 190}, {15, 30}}, {{90, 190}, {15, 30}}},
    };
    for (const Case& c : cases) {
        s.HorizontalZone = c.h;
        s.VerticalZone = c.v;
        const TChartAxes got = ChartScrollKeepEdge(s, c.panned);
        EXPECT_EQ(got, c.expected) << "zones " << c.h << c.v << ": " << got.Bottom.Min << ".."
                                   << got.Bottom.Max << " / " << got.Left.Min << ".."
                                   << got.Left.Max;
    }
}

}  // namespace
