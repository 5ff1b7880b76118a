// The decimated drawing of the history chart against the full drawing, pixel for pixel, on the
// station emulator's weather: the six temperature channels of a year of 5-minute records with
// sensor drop-outs (line breaks) and days without records, flat and in 3D, whole and zoomed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ChartTestApplication.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/ChartView.h"
#include "support/ScreenPath.h"

// The emulator's weather sources (namespace emu), built into this test only.
#include "emulator/CivilTime.cpp"
#include "emulator/SyntheticWeather.cpp"

namespace {

// The six channel series as the temperature chart's builder makes them: a drop-out adds an
// invisible point at the channel's last value, days without records are simply absent.
std::vector<TChartSeries> YearOfChannels() {
    const emu::SyntheticWeather weather(7);
    const int64_t start = emu::ToSeconds({2027, 1, 1, 0, 0, 0});
    const uint32_t colours[6] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x800080, 0x008080};
    std::vector<TChartSeries> series(6);
    double last[6];
    bool have[6] = {};
    for (int c = 0; c < 6; ++c) {
        series[c].Title = c == 0 ? "IN" : "Chn" + std::to_string(c);
        series[c].Color = colours[c];
    }
    for (int64_t t = start; t < start + 365 * 86400LL; t += 300) {
        const int64_t day = (t - start) / 86400;
        if ((day >= 40 && day < 43) || (day >= 200 && day < 201)) continue;  // no records
        const emu::StationRecord r = weather.Sample(t);
        const double x = 25569.0 + t / 86400.0;
        for (int c = 0; c < 6; ++c) {
            if (r.ch[c].tempStatus == 0) {
                last[c] = r.ch[c].tempTenths / 10.0;
                have[c] = true;
                series[c].Add(x, last[c]);
            } else if (have[c]) {
                series[c].Add(x, last[c], false);
            }
        }
    }
    return series;
}

QImage Draw(TChartView& view) {
    view.update();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

}  // namespace

TEST(ChartViewPixels, DecimatedYearOfSixChannelsEqualsTheFullDrawing) {
    EnsureApplication();
    const std::vector<TChartSeries> year = YearOfChannels();
    std::size_t breaks = 0;
    for (const TChartPoint& p : year[1].Points) breaks += p.Visible ? 0 : 1;
    ASSERT_GT(breaks, 50u);
    struct Case {
        const char* name;
        bool depth;
        int pen;
        double zoomFrom, zoomDays;  // 0: the whole year
    } cases[] = {
        {"2d", false, 2, 0, 0},
        {"3d", true, 1, 0, 0},
        {"2d_month", false, 2, 30, 31},
        {"3d_week", true, 1, 180, 7},
    };
    for (const Case& c : cases) {
        TChartView view;
        view.SetTitle("Temperatur / °C");
        view.Series() = year;
        for (TChartSeries& s : view.Series()) s.PenWidth = c.pen;
        view.SeriesChanged();
        view.resize(967, 520);
        view.show();
        SetChartDepth(&view, c.depth);
        if (c.zoomDays > 0) {
            const double from = year[0].Points.front().X + c.zoomFrom;
            view.SetBottomRange(from, from + c.zoomDays);
        }
        const QImage decimated = Draw(view);
        const std::size_t drawnDecimated = view.DrawnPointCount();
        view.SetDecimation(false);
        const QImage full = Draw(view);
        const std::size_t drawnFull = view.DrawnPointCount();
        decimated.save(
            ScreenPath((std::string("chart_year_decimated_") + c.name + ".png").c_str()));
        EXPECT_EQ(DifferentPixels(decimated, full), 0) << c.name;

        // The decimation did thin the points.
        EXPECT_LT(drawnDecimated * 4, drawnFull) << c.name;
        SetChartDepth(&view, false);
    }
}
