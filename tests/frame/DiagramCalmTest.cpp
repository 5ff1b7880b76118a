// The wind diagram offline on three days of 5-minute records with a calm of five hours (speed
// and gust 0.0) and, a day later, two hours without wind data: the lines go on along the
// calm and break only where the values are missing. A pixel check of the drawn chart.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <filesystem>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/WindowsColor.h"
#include "main/views/HistoryChartLayout.h"

namespace {

using namespace diagramwindow;

constexpr int kCalmFrom = 150, kCalmTo = 210;  // records
constexpr int kGapFrom = 500, kGapTo = 524;

class DiagramCalmTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        const std::string path = folder->File("Data/VeltoOrg.dbf");
        std::filesystem::remove(path);
        CreateHistoryTable(path);
        dbftest::AppendRecords(path, 3 * 288, [](TDBF& t, int k) {
            t.SetFieldValue(fiDATE_TIME, Start() + k * 5.0 / 1440);
            t.SetFieldValue(HistoryChannelDeg(0), 10.0);
            if (k >= kGapFrom && k < kGapTo) return;  // no wind data
            const bool calm = k >= kCalmFrom && k < kCalmTo;
            t.SetFieldValue(fiW_SPEED, calm ? 0.0 : 3.0 + k % 5);
            t.SetFieldValue(fiW_GUST, calm ? 0.0 : 6.0 + k % 7);
            t.SetFieldValue(fiDIRECTION, 22.5 * (k % 16));
        });
    }
    // The pixel columns of records a to b (the outer ones left out) that hold no pixel of
    // series' colour.
    int EmptyColumns(const QImage& image, QRgb colour, int a, int b) const {
        TChartView* chart = window->ChartWindGustSpeed;
        const QRectF plot = chart->PlotRect();
        const int from = static_cast<int>(chart->PositionOf(Start() + a * 5.0 / 1440, 0).x()) + 2;
        const int to = static_cast<int>(chart->PositionOf(Start() + b * 5.0 / 1440, 0).x()) - 2;
        int empty = 0;
        for (int x = from; x <= to; ++x) {
            bool drawn = false;
            for (int y = static_cast<int>(plot.top()); y <= static_cast<int>(plot.bottom()); ++y)
                drawn = drawn || image.pixel(x, y) == colour;
            empty += drawn ? 0 : 1;
        }
        return empty;
    }
};

TEST_F(DiagramCalmTest, WindLinesRunAlongACalmAndBreakWhereValuesAreMissing) {
    window->ApplyTimeSlice(3.0);
    Show(window->TabSheetWindSpeedGust);
    double lo = 0, hi = 0;
    window->ChartWindGustSpeed->LeftRange(lo, hi);
    ASSERT_EQ(lo, 0.0) << "the calm lies on the axis' minimum";
    const std::vector<TChartSeries> layout = HistorySeriesLayout(TDiagramChart::WindGustSpeed);
    TChartView* chart = window->ChartWindGustSpeed;
    for (bool depth : {false, true}) {
        if (window->CheckBox3D->isChecked() != depth) window->CheckBox3D->click();
        // Each line alone: in the calm the two lie on each other.
        for (int shown = 0; shown < 2; ++shown) {
            chart->SetSeriesActive(shown, true);
            chart->SetSeriesActive(1 - shown, false);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const std::string what = layout[shown].Title + (depth ? " 3D" : " 2D");
            image.save(PictureFile(
                ("diagram_wind_calm_" + std::to_string(shown) + (depth ? "_3d.png" : "_2d.png"))
                    .c_str()));
            const QRgb colour = WindowsColor(layout[shown].Color).rgb();
            EXPECT_EQ(EmptyColumns(image, colour, kCalmFrom, kCalmTo - 1), 0)
                << what << ": the calm is drawn";
            EXPECT_GT(EmptyColumns(image, colour, kGapFrom, kGapTo - 1), 5)
                << what << ": the missing values break the line";
        }
        chart->SetSeriesActive(0, true);
        chart->SetSeriesActive(1, true);
    }
    window->CheckBox3D->click();
}

}  // namespace
