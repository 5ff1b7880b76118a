// Values on an end of the value axis are drawn: a calm (0.0 wind at the axis' minimum), 0 % at
// the minimum, 0.0 °C at the maximum. Only a missing value (an invisible point) breaks a line.
// Pixel checks of the drawn chart, flat and in 3D.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ChartTestApplication.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/ChartView.h"
#include "main/chart/WindowsColor.h"
#include "support/ScreenPath.h"

namespace {

constexpr uint32_t kBlue = 0xFF0000;  // Windows colour value 0x00BBGGRR

QImage Draw(TChartView& view) {
    view.update();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the column of the view's pixel x holds the series' colour anywhere in the plot area.
bool ColumnDrawn(const QImage& image, const QRectF& plot, int x) {
    const QRgb blue = WindowsColor(kBlue).rgb();
    for (int y = static_cast<int>(plot.top()); y <= static_cast<int>(plot.bottom()); ++y)
        if (image.pixel(x, y) == blue) return true;
    return false;
}

// The columns from x = from to x = to (values of the time axis) that hold no line.
int EmptyColumns(TChartView& view, const QImage& image, double from, double to) {
    const QRectF plot = view.PlotRect();
    const int a = static_cast<int>(view.PositionOf(from, 0).x()) + 1;
    const int b = static_cast<int>(view.PositionOf(to, 0).x()) - 1;
    int empty = 0;
    for (int x = a; x <= b; ++x) empty += ColumnDrawn(image, plot, x) ? 0 : 1;
    return empty;
}

}  // namespace

TEST(ChartViewAxisEdges, ValuesAtTheAxisEndsAreDrawnOnlyMissingValuesBreakTheLine) {
    EnsureApplication();
    struct Case {
        const char* name;
        std::vector<double> values;  // one an hour
        bool stairs;
        double from, to;  // hours of the stretch at the axis' end
    };
    const Case cases[] = {
        // Wind speed: a calm of five hours at the axis' minimum, drawn as stairs.
        {"calm", {6, 4, 2, 0, 0, 0, 0, 0, 0, 3, 5, 8, 7}, true, 3, 8},
        // Humidity falls to 0 %, a line.
        {"zero_percent", {40, 20, 10, 0, 0, 0, 0, 12, 30, 45, 50}, false, 3, 6},
        // Temperatures below freezing that reach 0.0 °C, the axis' maximum.
        {"zero_degrees_at_the_top", {-8, -4, 0, 0, 0, 0, -2, -6, -9, -7}, false, 2, 5},
    };
    for (bool depth : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (depth ? "_3d" : "_2d");
            TChartView view;
            view.SetTitle("Wind / km/h");
            view.Series().resize(1);
            TChartSeries& s = view.Series()[0];
            s.Color = kBlue;
            s.Stairs = c.stairs;
            const double t0 = 46000.0;
            for (std::size_t h = 0; h < c.values.size(); ++h) s.Add(t0 + h / 24.0, c.values[h]);
            view.SeriesChanged();
            view.resize(800, 400);
            view.show();
            SetChartDepth(&view, depth);
            QImage image = Draw(view);
            image.save(ScreenPath(("chart_axis_edge_" + name + ".png").c_str()));
            double lo = 0, hi = 0;
            view.LeftRange(lo, hi);
            ASSERT_TRUE(lo == 0 || hi == 0) << name << ": the stretch lies on an axis end";
            EXPECT_EQ(EmptyColumns(view, image, t0 + c.from / 24.0, t0 + c.to / 24.0), 0) << name;

            // The same stretch missing: there the line breaks.
            for (std::size_t h = static_cast<std::size_t>(c.from) + 1;
                 h < static_cast<std::size_t>(c.to); ++h)
                s.Points[h].Visible = false;
            view.SeriesChanged();
            image = Draw(view);
            EXPECT_GT(EmptyColumns(view, image, t0 + (c.from + 1) / 24.0, t0 + (c.to - 1) / 24.0),
                      10)
                << name << " with the stretch missing";
            SetChartDepth(&view, false);
        }
    }
}
