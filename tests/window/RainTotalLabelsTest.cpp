// The value marks of the rain totals under the rain diagram: every bar shows its value in the
// "#0.0" form (a zero bar too), whole, inside the chart and apart from the other marks, flat
// and in 3D, with few wide bars and with many narrow ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QImage>
#include <QValueAxis>

#include "DialogTestSupport.h"
#include "main/chart/BarValueMarks.h"
#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartDepth.h"
#include "platform/Locale.h"
#include "tests/support/ScreenPath.h"

namespace {

constexpr uint32_t kRainBlue = 16742777;

TChartSeries RainBars(const std::vector<double>& values) {
    TChartSeries s;
    s.Color = kRainBlue;
    for (std::size_t i = 0; i < values.size(); ++i)
        s.AddLabelled(static_cast<double>(i), values[i], std::to_string(i + 1) + ".03");
    return s;
}

// Every mark whole: its box holds its text, lies inside the view and overlaps no other box.
void ExpectWholeMarks(const QChartView& view, const std::vector<TBarValueMark>& marks) {
    const QFontMetricsF fm(view.chart()->font());
    const QRectF room(QPointF(0, 0), QSizeF(view.size()));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const TBarValueMark& m = marks[i];
        const double length = m.Upright ? m.Box.height() : m.Box.width();
        EXPECT_GE(length, fm.horizontalAdvance(m.Text)) << m.Text.toStdString();
        EXPECT_TRUE(room.contains(view.mapFromScene(m.Box).boundingRect())) << m.Text.toStdString();
        for (std::size_t k = i + 1; k < marks.size(); ++k)
            EXPECT_FALSE(m.Box.intersects(marks[k].Box)) << m.Bar << " and " << marks[k].Bar;
    }
}

TEST(RainTotalMarks, EveryBarShowsItsWholeValue) {
    DialogFolder folder;
    struct Case {
        char separator;
        std::vector<std::string> texts;
    };
    const std::vector<double> values = {1043.5, 0, 36, 0.04, 7.25};
    for (const Case& c : {Case{'.', {"1043.5", "0.0", "36.0", "0.0", "7.3"}},
                          Case{',', {"1043,5", "0,0", "36,0", "0,0", "7,3"}}}) {
        SetLocaleDecimalSeparator(c.separator);
        for (bool depth : {false, true}) {
            SCOPED_TRACE(std::string(1, c.separator) + (depth ? " 3D" : " 2D"));
            QChartView view;
            view.resize(967, 250);
            ShowBarSeries(&view, RainBars(values), "#0.0");
            SetChartDepth(&view, depth);
            view.show();
            QApplication::processEvents();
            const std::vector<TBarValueMark> marks = BarValueMarks(&view);
            ASSERT_EQ(marks.size(), values.size());
            for (std::size_t i = 0; i < marks.size(); ++i) {
                EXPECT_EQ(marks[i].Text.toStdString(), c.texts[i]);
                EXPECT_FALSE(marks[i].Upright);
            }
            ExpectWholeMarks(view, marks);
            // The zero bar's mark is drawn: its box shows the bar's blue.
            const QImage picture = view.grab().toImage();
            const QPoint centre = view.mapFromScene(marks[1].Box.center() + QPointF(0, 0)) +
                                  QPoint(-static_cast<int>(marks[1].Box.width() / 2) + 1, 0);
            const QColor blue(kRainBlue & 0xFF, (kRainBlue >> 8) & 0xFF, (kRainBlue >> 16) & 0xFF);
            EXPECT_EQ(picture.pixelColor(centre), blue);
            if (c.separator == '.')
                picture.save(ScreenPath(depth ? "rain_totals_3d.png" : "rain_totals_2d.png"));
        }
    }
    SetLocaleDecimalSeparator('.');
}

TEST(RainTotalMarks, NarrowBarsTurnTheirMarksUprightAndThinThemOut) {
    DialogFolder folder;
    for (int count : {30, 120}) {
        for (bool depth : {false, true}) {
            SCOPED_TRACE(std::to_string(count) + (depth ? " bars 3D" : " bars 2D"));
            QChartView view;
            view.resize(967, 250);
            ShowBarSeries(&view, RainBars(std::vector<double>(count, 1043.5)), "#0.0");
            SetChartDepth(&view, depth);
            view.show();
            QApplication::processEvents();
            const std::vector<TBarValueMark> marks = BarValueMarks(&view);
            ASSERT_FALSE(marks.empty());
            EXPECT_EQ(marks.back().Bar, count - 1);  // the newest bar keeps its mark
            for (const TBarValueMark& m : marks) {
                EXPECT_TRUE(m.Upright);
                EXPECT_EQ(m.Text.toStdString(), "1043.5");
            }
            if (count == 30) {
                EXPECT_EQ(marks.size(), 30u);
            }
            ExpectWholeMarks(view, marks);
            if (count == 120 && depth) view.grab().save(ScreenPath("rain_totals_3d_narrow.png"));
        }
    }
}

// In 3D the plot area is placed by hand; new bars with longer axis labels (30 before, 1250
// after) still leave their labels room left of it.
TEST(RainTotalMarks, AxisLabelsKeepTheirRoomWhenTheBarsGrow) {
    DialogFolder folder;
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "3D" : "2D");
        QChartView view;
        view.resize(967, 250);
        ShowBarSeries(&view, RainBars({28.8, 0}), "#0.0");
        SetChartDepth(&view, depth);
        view.show();
        QApplication::processEvents();
        ShowBarSeries(&view, RainBars({1043.5, 0, 36}), "#0.0");
        // The old axes go with the next turn of the event loop, as in the running program.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QChart* chart = view.chart();
        const auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr);
        const QFontMetricsF fm(axis->labelsFont());
        const QString widest = QString::number(axis->max(), 'f', 0);
        EXPECT_GE(chart->plotArea().left() - chart->margins().left(), fm.horizontalAdvance(widest))
            << widest.toStdString();
        view.grab().save(ScreenPath(depth ? "rain_totals_3d_grown.png" : "rain_totals_2d_grown.png"));
    }
}

}  // namespace
