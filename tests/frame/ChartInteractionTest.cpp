// The history charts of the main window under the mouse, offline on a history table: edge
// dragging with its cursors, the climate and wind groups that follow a pan, the zoom pair, undo
// zoom, the date labels by visible span, the 3D switch and the axis setup.
#include <QCheckBox>
#include <cmath>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/ChartDepth.h"
#include "main/frame/DiagramChartAccess.h"

namespace {

using namespace diagramwindow;
using ChartInteractionTest = DiagramWindowTest;

TEST_F(ChartInteractionTest, EdgeDragStretchesFromTheGrabbedEdge) {
    TChartView* chart = window->ChartTemperature;
    Show(window->TabSheetTemperature);
    const auto bottom = Bottom(chart);
    const auto left = Left(chart);

    // Right press in the left fifth, halfway down: the right end of the time axis stays.
    const QPoint from = At(chart, 0.1, 0.5);
    Press(chart, from, Qt::RightButton);
    EXPECT_EQ(window->ChartDragState.HorizontalZone, 1);
    EXPECT_EQ(window->ChartDragState.VerticalZone, 2);
    EXPECT_EQ(window->ChartDragState.SavedBottomMax, bottom.second);
    EXPECT_EQ(chart->cursor().shape(), Qt::SizeHorCursor);
    DragTo(chart, from, from + QPoint(120, 0), Qt::RightButton);
    QApplication::processEvents();
    Shot("chart_edge_drag.png");
    const auto stretched = Bottom(chart);
    EXPECT_LT(stretched.first, bottom.first);
    EXPECT_DOUBLE_EQ(stretched.second, bottom.second);
    EXPECT_EQ(Left(chart), left);
    Release(chart, from + QPoint(120, 0), Qt::RightButton);
    EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);

    // From the lower right corner upwards and to the left: the far ends (left, top) stay.
    const auto before = Bottom(chart);
    const auto beforeLeft = Left(chart);
    const QPoint corner = At(chart, 0.95, 0.95);
    Press(chart, corner, Qt::RightButton);
    EXPECT_EQ(chart->cursor().shape(), Qt::SizeFDiagCursor);
    DragTo(chart, corner, corner - QPoint(60, 40), Qt::RightButton);
    Release(chart, corner - QPoint(60, 40), Qt::RightButton);
    EXPECT_DOUBLE_EQ(Bottom(chart).first, before.first);
    EXPECT_GT(Bottom(chart).second, before.second);
    EXPECT_DOUBLE_EQ(Left(chart).second, beforeLeft.second);
    EXPECT_LT(Left(chart).first, beforeLeft.first);

    // From the middle: a plain pan, both ends move by the same span.
    const auto mid = Bottom(chart);
    Drag(chart, At(chart, 0.5, 0.5), At(chart, 0.5, 0.5) + QPoint(80, 0), Qt::RightButton);
    EXPECT_NEAR(mid.first - Bottom(chart).first, mid.second - Bottom(chart).second, 1e-9);
    EXPECT_LT(Bottom(chart).second, mid.second);

    // A press outside the plot area keeps the last zones.
    Press(chart, QPoint(2, 2), Qt::RightButton);
    Release(chart, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(window->ChartDragState.HorizontalZone, 2);
    EXPECT_EQ(window->ChartDragState.VerticalZone, 2);
}

TEST_F(ChartInteractionTest, DewPointMovesTheClimateGroup) {
    Show(window->TabSheetTemperature);
    Show(window->TabSheetHumidity);
    Show(window->TabSheetDewpoint);
    TChartView* dew = window->ChartDewpoint;
    Drag(dew, At(dew, 0.5, 0.5), At(dew, 0.5, 0.5) + QPoint(100, 20), Qt::RightButton);
    const auto range = Bottom(dew);
    EXPECT_EQ(Bottom(window->ChartTemperature), range);
    EXPECT_EQ(Bottom(window->ChartHumidity), range);
    // The value axes stay each chart's own.
    EXPECT_NE(Left(window->ChartTemperature), Left(dew));

    // Panning the temperature chart moves no other chart.
    Show(window->TabSheetTemperature);
    TChartView* temp = window->ChartTemperature;
    Drag(temp, At(temp, 0.5, 0.5), At(temp, 0.5, 0.5) + QPoint(-150, 0), Qt::RightButton);
    EXPECT_NE(Bottom(temp), range);
    EXPECT_EQ(Bottom(window->ChartHumidity), range);
    EXPECT_EQ(Bottom(dew), range);
    // Nor does the pressure chart move the others.
    Show(window->TabSheetPressure);
    TChartView* pressure = window->ChartPressure;
    Drag(pressure, At(pressure, 0.5, 0.5), At(pressure, 0.5, 0.5) + QPoint(50, 0),
         Qt::RightButton);
    EXPECT_EQ(Bottom(dew), range);
}

TEST_F(ChartInteractionTest, WindGroupAndZoomPair) {
    Show(window->TabSheetWindChill);
    Show(window->TabSheetWindSpeedGust);
    TChartView* chill = window->ChartWindChill;
    TChartView* gust = window->ChartWindGustSpeed;
    TChartView* dir = window->ChartWindDir;

    // A pan of the direction chart moves the whole wind group.
    Drag(dir, At(dir, 0.5, 0.5), At(dir, 0.5, 0.5) + QPoint(90, 0), Qt::RightButton);
    const auto panned = Bottom(dir);
    EXPECT_EQ(Bottom(gust), panned);
    EXPECT_EQ(Bottom(chill), panned);

    // A zoom of the gust chart: the direction chart takes its time range, the wind chill not.
    Drag(gust, At(gust, 0.3, 0.2), At(gust, 0.6, 0.8), Qt::LeftButton);
    const auto zoomed = Bottom(gust);
    EXPECT_LT(zoomed.second - zoomed.first, panned.second - panned.first);
    EXPECT_EQ(Bottom(dir), zoomed);
    EXPECT_EQ(Bottom(chill), panned);

    // Undo zoom on the direction chart: both partners automatic, the wind chill keeps its range.
    Drag(dir, At(dir, 0.6, 0.6), At(dir, 0.2, 0.2), Qt::LeftButton);
    EXPECT_TRUE(dir->BottomAutomatic());
    EXPECT_TRUE(gust->BottomAutomatic());
    EXPECT_FALSE(chill->BottomAutomatic());
    EXPECT_EQ(Bottom(chill), panned);
    EXPECT_EQ(Bottom(gust), Bottom(dir));
}

TEST_F(ChartInteractionTest, ZoomUndoAndTheNewestRecord) {
    TChartView* chart = window->ChartTemperature;
    Show(window->TabSheetTemperature);
    const auto bottom = Bottom(chart);
    const auto left = Left(chart);
    // The relative slice of 24 hours spans two day numbers.
    QApplication::processEvents();
    chart->repaint();
    EXPECT_EQ(chart->DateLabelFormat(), "dd.mm hh:nn");
    EXPECT_DOUBLE_EQ(chart->BottomIncrement(), 1.0 / 1440);

    // Zoom into the part of the last day: times alone.
    Drag(chart, At(chart, 0.7, 0.1), At(chart, 0.95, 0.9), Qt::LeftButton);
    const auto zoomed = Bottom(chart);
    ASSERT_EQ(std::trunc(zoomed.first), std::trunc(zoomed.second));
    chart->repaint();
    EXPECT_EQ(chart->DateLabelFormat(), "hh:nn");
    Shot("chart_zoomed.png");

    // Undo: the axes come back as they were.
    Drag(chart, At(chart, 0.8, 0.8), At(chart, 0.1, 0.1), Qt::LeftButton);
    EXPECT_EQ(Bottom(chart), bottom);
    EXPECT_EQ(Left(chart), left);
    chart->repaint();
    EXPECT_EQ(chart->DateLabelFormat(), "dd.mm hh:nn");

    // A read brings a newer record; the relative slice applied again ends at it.
    Append(folder->File("Data/VeltoOrg.dbf"), 3 * 288, 12);
    window->ApplyTimeSlice(window->DiagramTimeSlice.SpanDays);
    const double newest = Start() + (3 * 288 + 11) * 5.0 / 1440;
    EXPECT_NEAR(Bottom(chart).second, newest, 1e-6);
    EXPECT_NEAR(Bottom(chart).first, newest - 1.0, 1e-6);
}

TEST_F(ChartInteractionTest, ThreeDSwitch) {
    Show(window->TabSheetTemperature);
    window->CheckBox3D->click();
    for (int i = 0; i < kDiagramChartCount; ++i)
        EXPECT_TRUE(ChartDepthShown(DiagramChartView(*window, static_cast<TDiagramChart>(i))))
            << DiagramChartName(static_cast<TDiagramChart>(i));
    for (const TChartSeries& s : window->ChartTemperature->Series()) EXPECT_EQ(s.PenWidth, 1);
    EXPECT_EQ(window->ChartPressure->Series()[0].PenWidth, 1);
    const int normalPen = window->ChartPressure->Series()[2].PenWidth;
    QApplication::processEvents();
    Shot("chart_3d.png");
    // A rebuild keeps the thin pens: the dew point's own rule, the others' series.
    Show(window->TabSheetDewpoint);
    for (const TChartSeries& s : window->ChartDewpoint->Series()) EXPECT_EQ(s.PenWidth, 1);
    window->ApplyTimeSlice(window->DiagramTimeSlice.SpanDays);
    Show(window->TabSheetTemperature);
    for (const TChartSeries& s : window->ChartTemperature->Series()) EXPECT_EQ(s.PenWidth, 1);
    Show(window->TabSheetWindHistoDir);
    Shot("chart_3d_pie.png");
    Show(window->TabSheetRainFall);
    Shot("chart_3d_rain.png");

    window->CheckBox3D->click();
    for (int i = 0; i < kDiagramChartCount; ++i)
        EXPECT_FALSE(ChartDepthShown(DiagramChartView(*window, static_cast<TDiagramChart>(i))));
    for (TChartView* chart : window->HistoryCharts()) {
        const auto& series = chart->Series();
        for (std::size_t k = 0; k < series.size(); ++k) {
            if (!(chart == window->ChartPressure && k == 2)) {
                EXPECT_EQ(series[k].PenWidth, 2) << chart->objectName().toStdString() << k;
            }
        }
    }
    EXPECT_EQ(window->ChartPressure->Series()[2].PenWidth, normalPen);
}

TEST_F(ChartInteractionTest, InitChartAxesKeepsOnlyTheFixedValueAxes) {
    window->ChartTemperature->SetLeftRange(-5, 5);
    window->ChartRainfall->SetBottomRange(Start(), Start() + 1);
    window->InitChartAxes(1);
    for (TChartView* chart : window->HistoryCharts()) {
        const bool fixed = chart == window->ChartPressure || chart == window->ChartWindDir;
        EXPECT_EQ(chart->LeftAutomatic(), !fixed) << chart->objectName().toStdString();
        EXPECT_TRUE(chart->BottomAutomatic()) << chart->objectName().toStdString();
    }
    EXPECT_EQ(Left(window->ChartPressure), std::make_pair(940.0, 1060.0));
    EXPECT_EQ(Left(window->ChartWindDir), std::make_pair(0.0, 360.0));
}

}  // namespace
