// The 3D view keeps every value-axis label whole when the chart gets wider labels after 3D was
// switched on: bars or a line that reach 10000, shown for the first time in 3D or replacing
// narrow ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QImage>
#include <QValueAxis>
#include <functional>

#include "ChartTestApplication.h"
#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartDepth.h"
#include "main/chart/ChartView.h"
#include "support/ScreenPath.h"

namespace {

TChartSeries Bars(double top) {
    TChartSeries s;
    s.Color = 16742777;
    for (int i = 0; i < 6; ++i)
        s.AddLabelled(i, top * (i + 1) / 6, "0" + std::to_string(i + 1) + ".03");
    return s;
}

TChartSeries Line(double base) {
    TChartSeries s;
    s.Color = 0x0000FF;
    for (int i = 0; i <= 48; ++i) s.Add(40000 + i / 24.0, base + i * 0.9);
    return s;
}

// The widest label of the value axis fits between the view's edge and the plot area, and no
// text starts at the view's left edge (where a cut label shows its last digits).
void ExpectWholeValueLabels(QChartView& view, const char* picture) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QChart* chart = view.chart();
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    const QFontMetricsF fm(axis->labelsFont());
    const double needed = fm.horizontalAdvance(QString::number(axis->max(), 'f', 0));
    const double left = view.mapFromScene(chart->mapToScene(chart->plotArea().topLeft())).x();
    EXPECT_GE(left, needed) << picture;
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.save(ScreenPath(picture));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 3; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dark, 0) << picture;
}

TEST(ChartDepthRelayout, BarsGetWiderLabelsAfter3D) {
    EnsureApplication();
    {
        // 3D before the chart was ever shown or had bars.
        QChartView view;
        view.resize(700, 260);
        SetChartDepth(&view, true);
        view.show();
        QApplication::processEvents();
        ShowBarSeries(&view, Bars(10400), "#0.0");
        ExpectWholeValueLabels(view, "depth_relayout_bars_first.png");
    }
    {
        // Narrow labels when 3D came, then bars of five digits.
        QChartView view;
        view.resize(700, 260);
        ShowBarSeries(&view, Bars(8), "#0.0");
        view.show();
        QApplication::processEvents();
        SetChartDepth(&view, true);
        QApplication::processEvents();
        ShowBarSeries(&view, Bars(10400), "#0.0");
        ExpectWholeValueLabels(view, "depth_relayout_bars_after.png");
    }
}

TEST(ChartDepthRelayout, ALineGetsWiderLabelsAfter3D) {
    EnsureApplication();
    TChartView view;
    view.resize(700, 260);
    view.Series() = {Line(5)};
    view.SeriesChanged();
    view.show();
    QApplication::processEvents();
    SetChartDepth(&view, true);
    QApplication::processEvents();
    view.Series() = {Line(9990)};
    view.SeriesChanged();
    ExpectWholeValueLabels(view, "depth_relayout_line.png");
}

}  // namespace
