// The 3D view: a wall behind the plot area, ribbons behind the lines, faces on the bars and a
// rim under the pies; switched off, the chart is drawn as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QImage>
#include <QPieSeries>
#include <cmath>

#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/ChartView.h"
#include "ChartTestApplication.h"
#include "support/ScreenPath.h"

namespace {

QImage Draw(QChartView& view, const char* lookAt = nullptr) {
    view.resize(700, 420);
    view.show();
    QApplication::processEvents();
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (lookAt != nullptr) image.save(ScreenPath(lookAt));
    return image;
}

bool Grey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 250; }

TChartSeries Line(const char* title, uint32_t colour, double base, bool stairs) {
    TChartSeries s;
    s.Title = title;
    s.Color = colour;
    s.Stairs = stairs;
    for (int i = 0; i <= 48; ++i) s.Add(40000 + i / 24.0, base + 4 * std::sin(i / 5.0), i != 20);
    return s;
}

TEST(ChartDepth, LinesGetWallAndRibbons) {
    EnsureApplication();
    TChartView view;
    view.SetTitle("Temperatur / °C");
    view.Series() = {Line("IN", 0x0000FF, 20, false), Line("Chn1", 0xFF0000, 8, true)};
    view.SeriesChanged();
    const QImage flat = Draw(view);
    const QRectF plotFlat = view.PlotRect();

    SetChartDepth(&view, true);
    SetChartDepth(&view, true);  // a second time changes nothing
    EXPECT_TRUE(ChartDepthShown(&view));
    const QImage deep = Draw(view, "chart_3d.png");
    const QRectF plot = view.PlotRect();
    // Room for the depth: the plot area moved down and got narrower.
    EXPECT_LT(plot.width(), plotFlat.width());
    EXPECT_GT(plot.top(), plotFlat.top());
    // The back wall above the plot area's right end, the floor under its left end.
    const int d = kChartDepthPixels;
    EXPECT_TRUE(Grey(deep.pixel(plot.right() + d / 2, plot.top() - 2)));
    EXPECT_TRUE(Grey(deep.pixel(plot.left() + 2 * d, plot.bottom() - 2)));
    // Behind the line: the ribbon's colour above the line's own pixels (a lighter red for the
    // lower, red series somewhere in a column).
    int ribbon = 0;
    for (int y = plot.top(); y < plot.bottom(); ++y) {
        const QRgb c = deep.pixel(plot.center().x(), y);
        ribbon += qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 230 && qBlue(c) > 80 &&
                          qBlue(c) < 230
                      ? 1
                      : 0;
    }
    EXPECT_GT(ribbon, 0);

    SetChartDepth(&view, false);
    EXPECT_FALSE(ChartDepthShown(&view));
    const QImage again = Draw(view);
    EXPECT_EQ(view.PlotRect(), plotFlat);
    EXPECT_EQ(again, flat);
}

TEST(ChartDepth, BarsAndPies) {
    EnsureApplication();
    TChartSeries rain;
    rain.Color = 0xFF7979;
    for (int i = 0; i < 4; ++i) rain.AddLabelled(i, 1.0 + i, "0" + std::to_string(i + 1) + ".03.");
    QChartView bars;
    ShowBarSeries(&bars, rain, "#0.0");
    const QImage flatBars = Draw(bars);
    SetChartDepth(&bars, true);
    const QImage deepBars = Draw(bars, "bars_3d.png");
    EXPECT_NE(deepBars, flatBars);

    TChartSeries sectors;
    for (int i = 0; i < 4; ++i) sectors.AddLabelled(i, 1.0 + i, "S" + std::to_string(i));
    QChartView pie;
    ShowPieSeries(&pie, sectors);
    const QImage flatPie = Draw(pie, "pie_flat.png");
    const QRectF flatArea = pie.chart()->plotArea();
    SetChartDepth(&pie, true, false);
    const QImage deepPie = Draw(pie, "pie_3d.png");
    // The rim below the disc: darker than the background there before.
    auto* series = qobject_cast<QPieSeries*>(pie.chart()->series().first());
    ASSERT_NE(series, nullptr);
    const QRectF plot = flatArea;
    EXPECT_EQ(pie.chart()->plotArea(), flatArea) << "a pie keeps its layout";
    const double radius = series->pieSize() * std::min(plot.width(), plot.height()) / 2;
    const QPoint below(plot.center().x() + 1, plot.center().y() + radius + kChartDepthPixels / 2);
    EXPECT_GT(qGray(flatPie.pixel(below)), 200);
    EXPECT_LT(qGray(deepPie.pixel(below)), 200);
    SetChartDepth(&pie, false);
    const QImage again = Draw(pie, "pie_again.png");
    EXPECT_EQ(pie.chart()->plotArea(), flatArea);
    EXPECT_EQ(again, flatPie);
}

}  // namespace

namespace {

// Switched on before the chart was ever shown or laid out: it takes its full size later.
TEST(ChartDepth, SwitchedOnBeforeTheFirstShow) {
    EnsureApplication();
    TChartView view;
    view.Series() = {Line("IN", 0x0000FF, 20, false)};
    view.SeriesChanged();
    SetChartDepth(&view, true);
    const QImage deep = Draw(view, "chart_3d_late.png");
    EXPECT_GT(view.chart()->size().width(), 600);
    EXPECT_GT(view.PlotRect().width(), 400);
}

}  // namespace
