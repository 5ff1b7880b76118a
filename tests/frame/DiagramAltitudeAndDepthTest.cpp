// The diagram page of a station at 1000 m whose rain counter has passed 10000 mm: the pressure
// chart's fixed range widens to show the local pressure line, and the rain page's axis labels
// stay whole in 3D, whether 3D was ticked before or after the rain page was first shown.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QValueAxis>
#include <filesystem>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/WindowsColor.h"
#include "main/station/Unitconvertunits.h"

namespace {

using namespace diagramwindow;

class DiagramAltitudeTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        // The fixture's table replaced, before the first paint reads it: three days of 5-minute
        // records at 1000 m (local pressure about 888 hPa) with a counter near 10000 mm.
        const std::string path = folder->File("Data/VeltoOrg.dbf");
        std::filesystem::remove(path);
        CreateHistoryTable(path);
        dbftest::AppendRecords(path, 3 * 288, [](TDBF& t, int k) {
            t.SetFieldValue(fiDATE_TIME, Start() + k * 5.0 / 1440);
            t.SetFieldValue(HistoryChannelDeg(0), 18.0 + (k % 24) * 0.25);
            t.SetFieldValue(fiPRES_ABS, 1012.0 + (k % 20) * 0.2);
            t.SetFieldValue(fiPRES_LOC, 886.0 + (k % 20) * 0.2);
            t.SetFieldValue(fiW_SPEED, 2.0 + k % 7);
            t.SetFieldValue(fiDIRECTION, 22.5 * (k % 16));
            t.SetFieldValue(fiRAIN_SUM, 9950.0 + k * 0.1);
        });
    }
    // Pixels of the chart's plot area within a small distance of colour.
    static int PixelsOf(TChartView* chart, QColor colour) {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect plot = chart->PlotRect().toRect().adjusted(1, 1, -1, -1);
        int n = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
            }
        return n;
    }
    // Every label of chart's left axis fits between the view's left edge and the plot area,
    // and the first two pixel columns of the view hold no text (a cut label starts there).
    static void ExpectWholeLeftLabels(QChartView* view, const char* what) {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QChart* chart = view->chart();
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr) << what;
        const QFontMetrics fm(axis->labelsFont());
        const QString widest =
            QString::number(std::max(std::fabs(axis->min()), std::fabs(axis->max())), 'f',
                            axis->labelFormat().contains(".0f") ? 0 : 1);
        const double left = view->mapFromScene(chart->mapToScene(chart->plotArea().topLeft())).x();
        EXPECT_GE(left, fm.horizontalAdvance(widest)) << what << " " << widest.toStdString();
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 2; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_EQ(dark, 0) << what;
    }
};

TEST_F(DiagramAltitudeTest, TheFixedPressureRangeWidensToShowTheLocalLine) {
    Show(window->TabSheetPressure);
    TChartView* pressure = window->ChartPressure;
    const auto left = Left(pressure);
    EXPECT_LE(left.first, 886.0);
    EXPECT_DOUBLE_EQ(left.first, 880.0);  // 940 less three label steps of 20 hPa
    EXPECT_DOUBLE_EQ(left.second, 1060.0);
    EXPECT_FALSE(pressure->LeftAutomatic()) << "still the fixed range, widened";
    const auto& series = pressure->Series();
    ASSERT_GE(series.size(), 2u);
    EXPECT_GT(PixelsOf(pressure, WindowsColor(series[1].Color)), 200) << "the line \"Lokal\"";
    EXPECT_GT(PixelsOf(pressure, WindowsColor(series[0].Color)), 200) << "the line at sea level";
    Shot("diagram_pressure_1000m.png");

    // In mmHg the same pressures, widened by that unit's label step.
    ConvertUnits->UnitPressure = 1;
    window->RefreshAllViews();
    QApplication::processEvents();
    EXPECT_LE(Left(pressure).first, ConvertUnits->ConvertPressure(886.0));
    EXPECT_GT(PixelsOf(pressure, WindowsColor(series[1].Color)), 200);
    Shot("diagram_pressure_1000m_mmhg.png");
}

TEST_F(DiagramAltitudeTest, RainLabelsWholeWith3DTickedBeforeTheRainPageIsShown) {
    Show(window->TabSheetTemperature);
    window->CheckBox3D->click();
    Show(window->TabSheetRainFall);
    EXPECT_TRUE(ChartDepthShown(window->ChartRainfall));
    ExpectWholeLeftLabels(window->ChartRainfall, "rain line");
    ExpectWholeLeftLabels(window->ChartRainfallHistory, "rain bars");
    Shot("diagram_rain_3d_ticked_first.png");
}

TEST_F(DiagramAltitudeTest, RainLabelsWholeWith3DTickedOnTheRainPage) {
    Show(window->TabSheetRainFall);
    window->CheckBox3D->click();
    ExpectWholeLeftLabels(window->ChartRainfall, "rain line");
    ExpectWholeLeftLabels(window->ChartRainfallHistory, "rain bars");
    Shot("diagram_rain_3d_ticked_on_page.png");
}

}  // namespace
