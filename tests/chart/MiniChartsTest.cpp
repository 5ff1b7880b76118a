// The small charts of the display page: axis steps, and pictures of bars, lines and the wind
// rose grabbed offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "main/chart/MiniAxis.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniLineChart.h"
#include "main/chart/MiniWindRose.h"
#include "ChartTestApplication.h"

namespace {

// Pixels of the colour (Windows value) in the picture, and the bounding box of them.
struct TColourArea {
    int Count = 0;
    QRect Box;
};
TColourArea FindColour(const QImage& image, uint32_t windows) {
    const QColor want(windows & 0xFF, (windows >> 8) & 0xFF, (windows >> 16) & 0xFF);
    TColourArea a;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                    std::abs(c.blue() - want.blue()) > 30)
                continue;
            ++a.Count;
            a.Box = a.Box.isNull() ? QRect(x, y, 1, 1) : a.Box.united(QRect(x, y, 1, 1));
        }
    return a;
}

TEST(MiniAxis, StepsTicksAndFlatRanges) {
    struct Case {
        double lo, hi;
        int parts;
        double step;
    };
    const Case cases[] = {{0, 10, 5, 2}, {1013, 1020, 3, 2.5}, {0, 1, 4, 0.25}, {-4.5, 7.9, 3, 5},
                          {0, 0, 4, 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(MiniAxisStep(c.lo, c.hi, c.parts), c.step) << c.lo << " " << c.hi;
    EXPECT_DOUBLE_EQ(MiniAxisStep(0, 3, 4, 1), 1);  // at least the wind rose's ring of 1
    EXPECT_EQ(MiniAxisTicks(-4.5, 7.9, 5), (std::vector<double>{0, 5}));
    double lo = 0, hi = 0;
    MiniAxisWiden(lo, hi);
    EXPECT_EQ(lo, 0);  // all zero: the axis still starts at 0
    EXPECT_GT(hi, lo);
    lo = hi = 1013;
    MiniAxisWiden(lo, hi);
    EXPECT_LT(lo, 1013);
    EXPECT_GT(hi, 1013);
}

TEST(MiniCharts, BarsStandWhereTheirValuesAre) {
    EnsureApplication();
    TMiniBarChart chart;
    chart.resize(300, 160);
    TMiniBarData d;
    d.Series.Color = 0x00FF0000;  // blue
    d.BottomMin = -0.5;
    d.BottomMax = 1.5;
    d.Series.Add(0, 10);
    d.Series.Add(1, 5);
    d.Labels = {"a", "b"};
    d.Values = {"10.0", "5.0"};
    chart.SetData(d);
    const QImage image = chart.grab().toImage();
    const TColourArea all = FindColour(image, 0x00FF0000);
    ASSERT_GT(all.Count, 100);
    // The left bar is about twice as tall as the right one.
    const TColourArea left = FindColour(image.copy(0, 0, 150, 160), 0x00FF0000);
    const TColourArea right = FindColour(image.copy(170, 0, 130, 160), 0x00FF0000);
    EXPECT_NEAR(static_cast<double>(left.Box.height()) / right.Box.height(), 2.0, 0.25)
        << left.Box.top() << " " << left.Box.bottom() << " " << right.Box.top() << " " << right.Box.bottom();
    EXPECT_EQ(left.Box.bottom(), right.Box.bottom());

    // Bars below the axis minimum are not drawn out of the plot.
    d.AutoAxis = false;
    d.AxisMin = 6;
    d.AxisMax = 11;
    chart.SetData(d);
    EXPECT_GT(FindColour(chart.grab().toImage(), 0x00FF0000).Count, 50);
}

TEST(MiniCharts, LineBreaksAtInvisiblePoints) {
    EnsureApplication();
    TMiniLineChart chart;
    chart.resize(300, 140);
    chart.SetLineColor(0x000000FF);  // red
    chart.SetBottomRange(0, 1);
    TChartSeries s;
    s.Add(0.0, 1);
    s.Add(0.3, 1);
    s.Add(0.5, 1, false);
    s.Add(0.7, 2);
    s.Add(1.0, 2);
    chart.SetSeries(s);
    const QImage image = chart.grab().toImage();
    const TColourArea line = FindColour(image, 0x000000FF);
    ASSERT_GT(line.Count, 50);
    // Nothing red in the gap between 0.3 and 0.7.
    const int plotLeft = 4 + 42, plotRight = 300 - 10;
    const int gapFrom = plotLeft + static_cast<int>((plotRight - plotLeft) * 0.4);
    const int gapTo = plotLeft + static_cast<int>((plotRight - plotLeft) * 0.6);
    EXPECT_EQ(FindColour(image.copy(gapFrom, 0, gapTo - gapFrom, 140), 0x000000FF).Count, 0);
    EXPECT_EQ(chart.Series().Color, 0x000000FFu);  // the series keeps the chart's colour
}

TEST(MiniCharts, WindRoseNorthIsUp) {
    EnsureApplication();
    TMiniWindRose rose;
    rose.resize(200, 200);
    TChartSeries history, instant, current;
    history.Add(0, 0, false);
    instant.Add(0, 0, false);
    current.Add(360, 9.5);  // north, 9.5 units
    rose.SetSeries(history, instant, current);
    EXPECT_DOUBLE_EQ(rose.OuterRadius(), 10);
    const TColourArea dot = FindColour(rose.grab().toImage(), 0x000000FF);
    ASSERT_GT(dot.Count, 10);
    EXPECT_NEAR(dot.Box.center().x(), 100, 4);
    EXPECT_LT(dot.Box.center().y(), 60);
    current.Points[0] = {270, 9.5};  // 360 - 90: east, to the right
    rose.SetSeries(history, instant, current);
    const TColourArea east = FindColour(rose.grab().toImage(), 0x000000FF);
    EXPECT_GT(east.Box.center().x(), 140);
    EXPECT_NEAR(east.Box.center().y(), 100, 6);
}

}  // namespace
