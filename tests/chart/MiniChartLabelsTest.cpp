// The labels of the small charts drawn whole: a left axis as wide as its widest label, values
// over narrow bars in a font that fits their slot, and the pressure axis labelled also where
// its range holds no whole number. Checked on pictures grabbed offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ChartTestApplication.h"
#include "main/chart/MiniAxis.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniChartPaint.h"
#include "main/chart/MiniLineChart.h"
#include "tests/support/ScreenPath.h"

namespace {

// Pixels dark enough to be text (labels are drawn in dark grey or black; frame, grid and
// walls are lighter).
int TextPixels(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 120 && c.green() < 120 && c.blue() < 120 ? 1 : 0;
        }
    return n;
}

// Pixels in the frame's edge darker than the frame line itself: a label drawn into the edge.
int EdgeTextPixels(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 150 && c.green() < 150 && c.blue() < 150 ? 1 : 0;
        }
    return n;
}

// Text pixels of text drawn alone in font: what a whole label of it leaves in a picture.
int WholeTextPixels(const QString& text, const QFont& font) {
    QImage image(400, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(10, 10, 380, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return TextPixels(image, image.rect());
}

// Text pixels of the topmost label left of the plot's axis line.
int TopAxisLabelPixels(const QImage& image) {
    int plotLeft = image.width();
    for (int x = 5; x < image.width() && plotLeft == image.width(); ++x) {
        int line = 0;
        for (int y = 0; y < image.height(); ++y) line += image.pixelColor(x, y) == QColor(120, 120, 120);
        if (line > image.height() / 3) plotLeft = x;
    }
    int first = -1, last = -1;
    for (int y = 30; y < image.height(); ++y) {  // below the title
        const bool text = TextPixels(image, QRect(0, y, plotLeft, 1)) > 0;
        if (text && first < 0) first = y;
        if (!text && first >= 0) {
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : TextPixels(image, QRect(0, first, plotLeft, last - first));
}

TMiniBarData RainBars(const std::vector<double>& values) {
    TMiniBarData d;
    d.Series.Color = 0x00C08040;
    d.BottomMin = -0.5;
    d.BottomMax = static_cast<double>(values.size()) - 0.5;
    const char* labels[] = {"last month", "last week", "yesterday", "last 24h", "last hour"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        d.Series.Add(static_cast<double>(i), values[i]);
        d.Labels.push_back(labels[i % 5]);
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", values[i]);
        d.Values.push_back(text);
    }
    return d;
}

TEST(MiniChartLabels, AxisAsWideAsItsWidestLabel) {
    EnsureApplication();
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter p(&canvas);
    const QFontMetricsF fm(p.font());
    struct Case {
        double lo, hi;
        int decimals;
    };
    for (const Case& c : {Case{0, 1100, 1}, Case{-40, 110, 1}, Case{0, 12, 0}, Case{30.05, 30.15, 0},
                          Case{0, 120000, 0}}) {
        const TMiniAxisLabels labels = MiniLeftAxisLabels(p, 150, c.lo, c.hi, c.decimals);
        const double width = MiniLeftAxisWidth(p, labels);
        ASSERT_FALSE(labels.Texts.empty());
        for (const std::string& t : labels.Texts)
            EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(t)) + kMiniAxisGap, width) << t;
    }
}

TEST(MiniChartLabels, RainBarsOfAThousandShowWhole) {
    EnsureApplication();
    TMiniBarChart chart;
    chart.resize(290, 230);
    chart.SetTitle("Rainfall / mm");
    chart.SetAxisDecimals(1);
    chart.SetData(RainBars({1000.0, 1043.5, 0.0, 36.0, 0.0}));
    const QImage image = chart.grab().toImage();
    image.save(ScreenPath("mini_rain_thousand.png"));
    // The top label "1000.0" is there whole, and nothing of a label lies in the frame's edge.
    EXPECT_GE(TopAxisLabelPixels(image),
              WholeTextPixels("1000.0", chart.font()) * 0.95);
    EXPECT_EQ(EdgeTextPixels(image, QRect(0, 0, 4, image.height())), 0);
    // The values over the bars stay inside the picture, between the frame's sides.
    EXPECT_EQ(EdgeTextPixels(image, QRect(image.width() - 5, 0, 5, image.height())), 0);
}

TEST(MiniChartLabels, PressureAxisInInchesHasLabels) {
    EnsureApplication();
    TMiniBarChart chart;
    chart.resize(320, 80);  // as low as the display page's pressure chart
    TMiniBarData d;
    d.Series.Color = 0x00C08040;
    d.BottomMin = 0;
    d.BottomMax = 26;
    for (int k = 1; k <= 25; ++k) {
        d.Series.Add(k, 30.07 + 0.07 * k / 25);
        d.Labels.push_back(std::to_string(k - 25));
    }
    d.AutoAxis = false;
    d.AxisMin = 30.07 - 2 * 0.007;
    d.AxisMax = 30.14 + 0.007;
    chart.SetData(d);
    const QImage image = chart.grab().toImage();
    image.save(ScreenPath("mini_pressure_inhg.png"));
    // Labels left of the plot, above the hour labels under it.
    EXPECT_GT(TextPixels(image, QRect(4, 0, 38, image.height() - 20)), 20);
    EXPECT_EQ(EdgeTextPixels(image, QRect(0, 0, 4, image.height())), 0);
}

TEST(MiniChartLabels, FahrenheitLineChartLabelsWhole) {
    EnsureApplication();
    TMiniLineChart chart;
    chart.resize(320, 100);
    chart.SetAxisDecimals(1);
    chart.SetBottomRange(0, 1);
    TChartSeries s;
    for (int k = 0; k <= 20; ++k) s.Add(k / 20.0, -108.5 + k * 0.3);
    chart.SetSeries(s);
    const QImage image = chart.grab().toImage();
    image.save(ScreenPath("mini_line_fahrenheit.png"));
    EXPECT_EQ(EdgeTextPixels(image, QRect(0, 0, 4, image.height())), 0);
    EXPECT_GT(TextPixels(image, QRect(4, 0, 60, image.height() - 20)), 20);
}

}  // namespace
