// The chart view drawn offscreen: decimated against full drawing, line breaks, stairs,
// automatic axes, date labels and the legend check boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartView.h"
#include "platform/DateTime.h"
#include "ChartTestApplication.h"
#include "support/ScreenPath.h"

namespace {

QImage Draw(TChartView& view) {
    view.resize(1000, 600);
    view.show();
    QApplication::processEvents();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A weather-like series of n points over a year with a daily cycle, noise and a few gaps.
TChartSeries LongSeries(int n) {
    TChartSeries s;
    s.Title = "Chn1";
    s.Color = 0x0000FF;
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = 46000.0 + i * (365.0 / n);
        const double noise = ((seed >> 16) % 1000) / 250.0 - 2.0;
        const bool gap = (i / 997) % 41 == 7;
        s.Add(x, 10 + 8 * std::sin(x * 2 * M_PI) + 6 * std::sin(x / 58.0) + noise, !gap);
    }
    return s;
}

int DifferentPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

}  // namespace

TEST(ChartView, DecimatedDrawingEqualsFullDrawing) {
    EnsureApplication();
    for (int pen : {1, 2}) {
        TChartView view;
        view.SetTitle("Temperatur");
        view.Series().push_back(LongSeries(100000));
        view.Series().back().PenWidth = pen;
        view.SeriesChanged();
        const QImage decimated = Draw(view);
        const std::size_t drawnDecimated = view.DrawnPointCount();
        view.SetDecimation(false);
        const QImage full = Draw(view);
        std::size_t visible = 0;
        for (const TChartPoint& p : view.Series().back().Points) visible += p.Visible ? 1 : 0;
        EXPECT_EQ(view.DrawnPointCount(), visible);
        EXPECT_LT(drawnDecimated, 5000u);
        // The kept points give each pixel column the same span and the same lines to its
        // neighbours as all points do: not one pixel differs.
        EXPECT_EQ(DifferentPixels(decimated, full), 0) << "pen " << pen;
        // A zoom decimates again from the full series.
        view.SetDecimation(true);
        view.SetBottomRange(46100, 46101);
        const QImage zoomed = Draw(view);
        EXPECT_LT(view.DrawnPointCount(), 1000u);
        view.SetDecimation(false);
        EXPECT_EQ(DifferentPixels(zoomed, Draw(view)), 0) << "zoomed, pen " << pen;
    }
}

TEST(ChartView, BreaksStairsAxesAndLegend) {
    EnsureApplication();
    TChartView view;
    TChartSeries a;
    a.Title = "IN";
    a.Color = 0x000000;
    a.Add(100.0, 10);
    a.Add(100.5, 10, false);  // break
    a.Add(101.0, 20);
    a.Add(102.0, 20);
    TChartSeries b;
    b.Title = "Chn1";
    b.Color = 0xFF0000;
    b.Stairs = true;
    b.Add(100.0, 12);
    b.Add(102.0, 18);
    view.Series() = {a, b};
    view.SeriesChanged();
    double x0, x1, y0, y1;
    view.BottomRange(x0, x1);
    view.LeftRange(y0, y1);
    EXPECT_DOUBLE_EQ(x0, 100.0);
    EXPECT_DOUBLE_EQ(x1, 102.0);
    EXPECT_LE(y0, 10.0);
    EXPECT_GE(y1, 20.0);
    const QImage img = Draw(view);
    img.save(ScreenPath("chart_breaks_stairs.png"));
    auto colourAt = [&](double x, double y) {
        const QPointF p = view.PositionOf(x, y);
        return QColor(img.pixel(static_cast<int>(p.x()), static_cast<int>(p.y())));
    };
    // Series a: nothing between 100 and 101 (the break), a line from 101 to 102.
    EXPECT_NE(colourAt(100.5, 15), QColor(Qt::black));
    EXPECT_EQ(colourAt(101.5, 20), QColor(Qt::black));
    // Series b in stairs: flat at 12 up to x 102, then up to 18; no diagonal.
    EXPECT_EQ(colourAt(101.0, 12), QColor(Qt::blue));
    EXPECT_NE(colourAt(101.0, 15), QColor(Qt::blue));
    // A fixed range stays when the data change; automatic follows them again.
    view.SetBottomRange(99, 103);
    view.Series()[0].Add(110, 5);
    view.SeriesChanged();
    view.BottomRange(x0, x1);
    EXPECT_DOUBLE_EQ(x1, 103);
    view.SetBottomAutomatic();
    view.BottomRange(x0, x1);
    EXPECT_DOUBLE_EQ(x1, 110);
    // The legend check box switches a series off; its points leave the drawing and the axes.
    const auto markers = view.chart()->legend()->markers();
    ASSERT_EQ(markers.size(), 2);
    EXPECT_TRUE(markers[1]->label().startsWith(QString::fromUtf8("\u2611")));
    int switched = -1;
    QObject::connect(&view, &TChartView::SeriesActiveChanged, [&](int i, bool) { switched = i; });
    emit markers[1]->clicked();
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(view.Series()[1].Active);
    EXPECT_TRUE(markers[1]->label().startsWith(QString::fromUtf8("\u2610")));
    // Date labels follow the pattern and the range.
    view.SetBottomRange(100.0, 100.5);
    view.SetDateLabelFormat("hh:nn");
    Draw(view);
    const auto labels = view.BottomLabels();
    ASSERT_GE(labels.size(), 2u);
    for (const std::string& l : labels) EXPECT_EQ(l.size(), 5u) << l;
    EXPECT_EQ(labels.front().substr(3), "00");
}

// Axis numbers as the pages write values: no thousands separator, so a pressure axis reads
// 1013 and not 1,013 or 1.013, whatever the user's locale groups.
TEST(ChartView, AxisNumbersHaveNoThousandsSeparator) {
    EnsureApplication();
    TChartView view;
    EXPECT_TRUE(view.chart()->localizeNumbers());
    EXPECT_EQ(view.chart()->locale().toString(1013.0, 'f', 0), "1013");
    QChartView bars;
    UseAxisNumberLocale(bars.chart());
    EXPECT_EQ(bars.chart()->locale().toString(8000.0, 'f', 0), "8000");
}

// The rain bars are rebuilt while the rain chart paints, just before the bar chart itself is
// drawn: a picture taken at once shows the new bars and their value axis, not an empty frame.
TEST(ChartView, NewBarsShowInTheNextPicture) {
    EnsureApplication();
    QChartView bars;
    bars.resize(600, 300);
    bars.show();
    QApplication::processEvents();
    TChartSeries rain;
    rain.Color = 0x00FF0000;  // blue
    rain.AddLabelled(0, 4.0, "17.12");
    rain.AddLabelled(1, 2.0, "18.12");
    ShowBarSeries(&bars, rain, "#0.0");
    const QImage image = bars.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF plot = bars.chart()->plotArea();
    ASSERT_FALSE(plot.isEmpty());
    int blue = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
            // Axis label text left of the plot area.
            if (x < plot.left() - 2 && qGray(c.rgb()) < 120) ++dark;
        }
    EXPECT_GT(blue, 100) << "no bars drawn";
    EXPECT_GT(dark, 10) << "no value axis labels drawn";
}

// A fixed label step (22.5 degrees on the direction chart) labels every step where the labels
// have room above each other and every second or fourth step where they have not; the labels
// are drawn, left of the plot area.
TEST(ChartView, FixedLeftStepThinsToItsMultiplesAndDrawsItsLabels) {
    EnsureApplication();
    struct Case {
        int height;
        double step;
    } cases[] = {{600, 22.5}, {260, 45.0}, {150, 90.0}};
    for (const Case& c : cases) {
        TChartView view;
        TChartSeries dir;
        dir.Add(46000, 0);
        dir.Add(46001, 337.5);
        view.Series().push_back(dir);
        view.SeriesChanged();
        view.SetLeftStep(22.5);
        view.SetLeftRange(0, 360);
        view.resize(800, c.height);
        view.show();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(view.LeftAxis()->tickInterval(), c.step) << c.height;
        EXPECT_DOUBLE_EQ(view.LeftAxis()->tickAnchor(), 0.0) << c.height;
        EXPECT_EQ(view.LeftAxis()->labelFormat(), "%.6g");
        const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(ScreenPath(("chart_direction_axis_" + std::to_string(c.height) + ".png").c_str()));
        const QRectF plot = view.chart()->plotArea();
        // Dark label text in the band left of the plot area, at the top label (360) and the
        // bottom one (0).
        auto darkNear = [&](double y) {
            int dark = 0;
            for (int yy = static_cast<int>(y) - 6; yy <= static_cast<int>(y) + 6; ++yy)
                for (int x = 0; x < plot.left() - 3; ++x)
                    if (yy >= 0 && yy < image.height() && qGray(image.pixel(x, yy)) < 120) ++dark;
            return dark;
        };
        EXPECT_GT(darkNear(plot.top()), 5) << c.height;
        EXPECT_GT(darkNear(plot.bottom()), 5) << c.height;
    }
}
