// The slice walk of the diagram page at the width each chart is drawn at: charts built while
// their page was hidden are walked again once shown, and a window resize that changes the step
// walks the visible chart again. Offline on three days of 5-minute records; the window opens on
// the display page, as the program does.
#include <QComboBox>

#include "frame/DiagramWindowFixture.h"

namespace {

using namespace diagramwindow;
using DiagramWidthTest = DiagramWindowTest;

void Settle() {
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

std::size_t Points(TChartView* chart) { return chart->Series()[0].Points.size(); }

TEST_F(DiagramWidthTest, ChartsBuiltWhileHiddenAreWalkedAtTheirDrawnWidth) {
    // The temperature chart was built at start-up behind the display page; opening "Diagramme"
    // walks it again at its width: every one of the 289 records of the last 24 hours.
    Settle();
    TChartView* temp = window->ChartTemperature;
    ASSERT_GT(temp->width(), 800);
    EXPECT_EQ(window->DiagramTimeSlice.RecordCount, 289u);
    EXPECT_EQ(Points(temp), 289u);

    // The Wind page opened first, before the wind-chill page was ever shown.
    Show(window->TabSheetWindSpeedGust);
    Settle();
    ASSERT_GT(window->ChartWindGustSpeed->width(), 800);
    EXPECT_EQ(Points(window->ChartWindGustSpeed), 289u);
    EXPECT_EQ(Points(window->ChartWindDir), 289u);
    // The rain page walks at its own chart's width too.
    Show(window->TabSheetRainFall);
    Settle();
    EXPECT_EQ(Points(window->ChartRainfall), 289u);
}

TEST_F(DiagramWidthTest, AResizeThatChangesTheStepWalksTheVisibleChartAgain) {
    // Ten days of records, more than the chart has pixel columns.
    Append(folder->File("Data/VeltoOrg.dbf"), 3 * 288, 7 * 288);
    window->ComboBoxDiagrams->setCurrentIndex(4);  // the last 30 days: all 2880 records
    emit window->ComboBoxDiagrams->activated(4);
    Show(window->TabSheetPressure);
    Settle();
    TChartView* pressure = window->ChartPressure;
    ASSERT_EQ(window->DiagramTimeSlice.RecordCount, 2880u);
    // About one point per pixel column: the whole parts of k * 2880 / width.
    auto expectOnePerColumn = [&] {
        const auto width = static_cast<std::size_t>(pressure->width());
        EXPECT_LE(Points(pressure), width + 1) << width;
        EXPECT_GE(Points(pressure), width - 1) << width;
    };
    expectOnePerColumn();
    const int before = pressure->width();
    // The main window keeps its designed size; any change of the chart's width counts.
    window->setMaximumSize(2000, 720);
    window->resize(1500, 720);
    Settle();
    ASSERT_GT(pressure->width(), before + 400);
    expectOnePerColumn();
    window->resize(991, 720);
    Settle();
    expectOnePerColumn();
}

}  // namespace
