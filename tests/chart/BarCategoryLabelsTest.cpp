// The category labels under a bar chart: with many bars (a month of day bars, ten years of
// 30-day bars with two-line labels) every label shown is whole, on every 2nd, 5th, ... bar,
// apart from its neighbours and drawn; nothing else is drawn below the bars. Flat and in 3D.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QImage>

#include "ChartTestApplication.h"
#include "main/chart/BarCategoryLabels.h"
#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartDepth.h"
#include "support/ScreenPath.h"

namespace {

// The heights cycle through 1, 3, 5, 2, 4, so no bar is empty.
TChartSeries Bars(int n, bool twoLines) {
    TChartSeries s;
    s.Color = 16742777;
    for (int i = 0; i < n; ++i) {
        // Months of 28 days: bar 30 gives day 30 % 28 + 1 = 3 and month 30 / 28 + 1 = 2, so
        // "03.02". The labels repeat after 336 bars.
        const std::string day = (i % 28 + 1 < 10 ? "0" : "") + std::to_string(i % 28 + 1) + "." +
                                (i / 28 % 12 + 1 < 10 ? "0" : "") + std::to_string(i / 28 % 12 + 1);
        s.AddLabelled(i, 1.0 + (i * 7) % 5, twoLines ? day + " -\r" + day : day);
    }
    return s;
}

TEST(BarCategoryLabels, StepsOfOneTwoFive) {
    struct Case {
        double width, slot;
        int step;
    } cases[] = {{30, 40, 1}, {30, 30, 1},   {30, 29, 2},   {30, 15, 2}, {30, 14, 5},
                 {30, 6, 5},  {30, 5.9, 10}, {80, 7.5, 20}, {30, 0, 1}};
    // The expected step is the smallest of 1, 2, 5, 10, 20, ... whose slots together are at least
    // as wide as the label. For width 30 and slot 14, two slots give only 28, so 5 is taken, while
    // slot 15 fits exactly with 2. A slot of 0 gives 1.
    for (const Case& c : cases) EXPECT_EQ(BarLabelStep(c.width, c.slot), c.step) << c.slot;
}

TEST(BarCategoryLabels, ManyBarsShowWholeLabelsOnEveryStepthBar) {
    EnsureApplication();
    struct Case {
        const char* name;
        int bars;
        bool twoLines;
        int width;
    } cases[] = {{"31_days", 31, false, 967},
                 {"31_days_narrow", 31, false, 500},
                 {"120_periods", 120, true, 967},
                 {"5_days", 5, false, 967}};
    for (const Case& c : cases)
        for (bool depth : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (depth ? " 3D" : " 2D"));
            QChartView view;
            view.resize(c.width, 250);
            view.chart()->setMargins(QMargins(4, 4, 8, c.twoLines ? 17 : 5));
            if (depth) SetChartDepth(&view, true);
            ShowBarSeries(&view, Bars(c.bars, c.twoLines), "#0.0");
            view.show();
            // Lets queued layout and paint events run first, so that the picture and the labels
            // read below come from the same layout.
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            image.save(ScreenPath(
                (std::string("bar_labels_") + c.name + (depth ? "_3d" : "") + ".png").c_str()));
            const std::vector<TBarCategoryLabel> labels = BarCategoryLabels(&view);
            // Two labels are needed to read the step from their distance.
            ASSERT_GE(labels.size(), 2u);
            const int step = labels[1].Bar - labels[0].Bar;
            EXPECT_EQ(labels[0].Bar, 0);
            // BarLabelStep rounds up to the next allowed step, so only an allowed one comes back
            // unchanged; 3 would come back as 5.
            EXPECT_EQ(step, BarLabelStep(step, 1)) << "a step of 1, 2, 5, 10, ...";
            if (c.bars <= 5) {
                EXPECT_EQ(step, 1);
            }
            // 31 bars at step 2 need 30 / 2 + 1 = 16 labels, on bars 0 to 30.
            EXPECT_GE(static_cast<int>(labels.size()), (c.bars - 1) / step + 1 - 0);
            const QFontMetricsF fm(view.chart()->axes(Qt::Horizontal).first()->labelsFont());
            const QRectF inView(QPointF(0, 0), QSizeF(view.size()));
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const TBarCategoryLabel& l = labels[i];
                EXPECT_EQ(l.Bar % step, 0);
                for (const QString& line : l.Text.split('\n'))
                    EXPECT_GE(l.Box.width(), fm.horizontalAdvance(line)) << line.toStdString();
                EXPECT_EQ(l.Text.contains(QChar(0x2026)) || l.Text.contains("..."), false);
                // The box is in scene coordinates; the comparison with the view's rectangle and
                // the pixel lookups need view coordinates.
                const QRect box = view.mapFromScene(l.Box).boundingRect();
                EXPECT_TRUE(inView.contains(box)) << l.Text.toStdString();
                if (i > 0) {
                    // Boxes that merely share an edge do not count as intersecting.
                    EXPECT_FALSE(labels[i - 1].Box.intersects(l.Box)) << l.Bar;
                }
                int dark = 0;
                // bottom() and right() of a QRect are the last pixels inside it, hence <=. The
                // bounds test comes before pixel(), which must not be asked for a point outside
                // the image.
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        dark += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 100;
                EXPECT_GT(dark, 10) << "drawn: " << l.Text.toStdString();
            }
            // Below the bars nothing but the shown labels: no cut axis label.
            const int top = static_cast<int>(view.chart()->plotArea().bottom()) + 8;
            int stray = 0;
            for (int y = top; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 100) continue;
                    bool inLabel = false;
                    // The boxes are widened by a pixel on each side, so that rounding to whole
                    // pixels does not turn a label's edge into a stray mark.
                    for (const TBarCategoryLabel& l : labels)
                        inLabel |= view.mapFromScene(l.Box)
                                       .boundingRect()
                                       .adjusted(-1, -1, 1, 1)
                                       .contains(x, y);
                    stray += inLabel ? 0 : 1;
                }
            EXPECT_EQ(stray, 0);
        }
}

}  // namespace
