// A chart on the printed page: inside the margins, as large as fits, its shape kept, centred.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QWidget>

#include "main/window/PrintService.h"
#include "support/TestApplication.h"
#include "support/WhenShown.h"

namespace {

TEST(PrintPageTest, WidgetFitsInsideTheMargins) {
    EnsureTestApplication();
    QWidget chart;
    chart.resize(100, 50);
    chart.setAutoFillBackground(true);
    QPalette palette = chart.palette();
    palette.setColor(QPalette::Window, Qt::red);
    chart.setPalette(palette);

    struct Case {
        QSize page;
        TPrintMargins margins;
        QRect expected;  // where the chart lands
    } cases[] = {
        // 700 x 496 inside: width decides (factor 7), centred vertically.
        {{1000, 800}, {15, 19, 15, 19}, {150, 225, 700, 350}},
        // A tall page: still the width decides.
        {{1000, 2000}, {10, 10, 10, 10}, {100, 800, 800, 400}},
        // A flat page: the height decides (factor 4), centred horizontally.
        {{2000, 250}, {0, 10, 0, 10}, {800, 25, 400, 200}},
    };
    for (const Case& c : cases) {
        QImage page(c.page, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            PaintWidgetOnPage(painter, page.rect(), &chart, c.margins);
        }
        auto red = [&](int x, int y) { return page.pixel(x, y) == QColor(Qt::red).rgb(); };
        const QRect r = c.expected;
        EXPECT_TRUE(red(r.left() + 1, r.top() + 1)) << c.page.width() << "x" << c.page.height();
        EXPECT_TRUE(red(r.right() - 1, r.bottom() - 1));
        EXPECT_FALSE(red(r.left() - 2, r.center().y()));
        EXPECT_FALSE(red(r.right() + 2, r.center().y()));
        EXPECT_FALSE(red(r.center().x(), r.top() - 2));
        EXPECT_FALSE(red(r.center().x(), r.bottom() + 2));
    }
    // Nothing to print: the page stays blank.
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QWidget empty;
    empty.resize(0, 0);
    {
        QPainter painter(&blank);
        PaintWidgetOnPage(painter, blank.rect(), &empty, {});
        PaintWidgetOnPage(painter, blank.rect(), nullptr, {});
    }
    EXPECT_EQ(blank.pixel(100, 100), QColor(Qt::white).rgb());
}

// The print preview as the user gets it: the chart on a landscape page; closing it prints
// nothing.
TEST(PrintPageTest, PreviewShowsTheChart) {
    EnsureTestApplication();
    QChartView chart;
    chart.setObjectName("ChartTemperature");
    auto* line = new QLineSeries;
    for (int i = 0; i < 20; ++i) line->append(i, (i * 7) % 11);
    chart.chart()->addSeries(line);
    chart.chart()->createDefaultAxes();
    chart.chart()->setTitle("Temperatur");
    chart.resize(640, 400);
    QWidget owner;
    TWhenShown preview(TWhenShown::AnyWindow<QPrintPreviewDialog>(), [](QWidget* shown) {
        shown->resize(900, 700);
        QApplication::processEvents();
        const QString dir = QString(ZEV_BIN_DIR) + "/../screens";
        QDir().mkpath(dir);
        shown->grab().save(dir + "/print_preview.png");
        static_cast<QDialog*>(shown)->reject();
    });
    PrintService().ChartPreview(&owner, &chart, TPrintMargins{});
    EXPECT_TRUE(preview.shown);
}

}  // namespace
