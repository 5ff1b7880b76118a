// The mouse on a history chart: a left drag zooms into its rectangle, a drag towards the left
// or upwards undoes the zoom, a right drag pans, and every press and release reaches the
// window's handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>
#include <memory>

#include "main/chart/ChartView.h"
#include "main/window/HistoryChartInteraction.h"
#include "support/TestApplication.h"

namespace {

// Drives a history chart with hand-made mouse events and reads back what the gestures did to its
// axes. The fixture shows a view with a sine curve and stores the automatic axis ranges as the
// baseline; a test then attaches the interaction for one chart kind, whose callbacks write text
// entries into a shared log. Events go straight to the viewport and are handled before the send
// returns, so results can be checked without running the event loop. Both the axis ranges and the
// order of the log entries count as results.
void Send(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The button arguments follow Qt's convention: a press names its button as cause and as held, a
// move has no causing button but keeps the held one, and a release names the button while nothing
// is held any more. A handler that looks at the held buttons during a move depends on this.
struct Mouse {
    QWidget* viewport;
    void Press(QPointF p, Qt::MouseButton b) { Send(viewport, QEvent::MouseButtonPress, p, b, b); }
    void Move(QPointF p, Qt::MouseButton b) {
        Send(viewport, QEvent::MouseMove, p, Qt::NoButton, b);
    }
    void Release(QPointF p, Qt::MouseButton b) {
        Send(viewport, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
};

class HistoryChartInteractionTest : public ::testing::Test {
  protected:
    // The comma expression creates the application before the view, because a QWidget cannot be
    // constructed without one. SetUp would be too late for that, as the members are initialised
    // before it runs.
    HistoryChartInteractionTest()
        : owned((EnsureTestApplication(), std::make_unique<TChartView>())) {}
    void SetUp() override {
        TChartSeries s;
        s.Title = "IN";
        s.Color = 0x0000FF;
        // 97 points half an hour apart, so the curve spans the two days from 40000 to 40002 with
        // values between 5 and 15.
        for (int i = 0; i <= 96; ++i) s.Add(40000 + i / 48.0, 10 + 5 * std::sin(i / 9.0));
        view.Series() = {s};
        view.SeriesChanged();
        view.resize(800, 500);
        view.show();
        // The pending show and resize work has to run first; the ranges and the plot rectangle
        // used from here on belong to the laid-out view.
        QApplication::processEvents();
        view.BottomRange(autoBottom[0], autoBottom[1]);
        view.LeftRange(autoLeft[0], autoLeft[1]);
    }
    THistoryChartInteraction* Attach(TDiagramChart chart) {
        auto* i = new THistoryChartInteraction(&view, chart);
        i->MouseDown = [this](Qt::MouseButton b, int x, int y) {
            log.push_back("down " + std::to_string(int(b)) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        i->MouseUp = [this](Qt::MouseButton b) { log.push_back("up " + std::to_string(int(b))); };
        i->Scroll = [this] { log.push_back("scroll"); };
        i->Zoom = [this] { log.push_back("zoom"); };
        i->UndoZoom = [this] { log.push_back("undo"); };
        return i;
    }
    // Turns fractions of the plot area into a point, with fy counted from the top, so At(0.25,
    // 0.25) lies in the upper left quarter. Rounding gives whole pixels, as the integer
    // coordinates of the MouseDown callback expect.
    QPointF At(double fx, double fy) const {
        const QRectF p = view.PlotRect();
        return QPointF(std::round(p.left() + fx * p.width()),
                       std::round(p.top() + fy * p.height()));
    }

    // Must stay declared before the reference below, which is bound to the object it holds;
    // members are initialised in order of declaration.
    std::unique_ptr<TChartView> owned;
    TChartView& view = *owned;
    double autoBottom[2] = {}, autoLeft[2] = {};
    std::vector<std::string> log;
};

TEST_F(HistoryChartInteractionTest, ZoomThenUndoRestoresTheAxes) {
    Attach(TDiagramChart::Temperature);
    Mouse mouse{view.viewport()};
    const QPointF a = At(0.25, 0.25), b = At(0.75, 0.5);
    // Read before the drag, since the zoom changes which value lies under a pixel.
    const QPointF va = view.ValueAt(a), vb = view.ValueAt(b);
    int zoomed = 0;
    QObject::connect(&view, &TChartView::Zoomed, [&] { ++zoomed; });
    mouse.Press(a, Qt::LeftButton);
    mouse.Move(b, Qt::LeftButton);
    auto* band = view.viewport()->findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    mouse.Release(b, Qt::LeftButton);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(zoomed, 1);
    double min = 0, max = 0;
    view.BottomRange(min, max);
    EXPECT_NEAR(min, va.x(), 1e-9);
    EXPECT_NEAR(max, vb.x(), 1e-9);
    // Pixels grow downwards and values upwards: a is the higher corner, so its value is the new
    // maximum and that of b the new minimum.
    view.LeftRange(min, max);
    EXPECT_NEAR(min, vb.y(), 1e-9);
    EXPECT_NEAR(max, va.y(), 1e-9);
    EXPECT_FALSE(view.BottomAutomatic());

    // Dragged towards the upper left: undo zoom, the automatic axes come back.
    mouse.Press(At(0.6, 0.6), Qt::LeftButton);
    mouse.Move(At(0.3, 0.3), Qt::LeftButton);
    mouse.Release(At(0.3, 0.3), Qt::LeftButton);
    EXPECT_TRUE(view.BottomAutomatic());
    EXPECT_TRUE(view.LeftAutomatic());
    view.BottomRange(min, max);
    EXPECT_DOUBLE_EQ(min, autoBottom[0]);
    EXPECT_DOUBLE_EQ(max, autoBottom[1]);
    view.LeftRange(min, max);
    EXPECT_DOUBLE_EQ(min, autoLeft[0]);
    EXPECT_DOUBLE_EQ(max, autoLeft[1]);
    // The two drags log down, zoom, up, down, undo, up: the zoom or its undoing is reported before
    // the release of the button.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1], "zoom");
    EXPECT_EQ(log[2], "up 1");
    EXPECT_EQ(log[4], "undo");
}

TEST_F(HistoryChartInteractionTest, SmallRectangleIsAClick) {
    Attach(TDiagramChart::Pressure);  // asks for 15 pixels
    Mouse mouse{view.viewport()};
    mouse.Press(At(0.5, 0.5), Qt::LeftButton);
    // 14 pixels wide is one too few, and the height of 40 does not make up for it. The second try
    // with 15 by 15 zooms, so the limit itself is enough. No move is sent in either case: the
    // release position alone closes the rectangle.
    mouse.Release(At(0.5, 0.5) + QPointF(14, 40), Qt::LeftButton);
    EXPECT_TRUE(view.BottomAutomatic());
    mouse.Press(At(0.5, 0.5), Qt::LeftButton);
    mouse.Release(At(0.5, 0.5) + QPointF(15, 15), Qt::LeftButton);
    EXPECT_FALSE(view.BottomAutomatic());
}

TEST_F(HistoryChartInteractionTest, RightDragPans) {
    Attach(TDiagramChart::Humidity);
    Mouse mouse{view.viewport()};
    const QRectF plot = view.PlotRect();
    // Scale of the untouched axes, taken before the pan shifts them; the expected ranges are
    // computed from it.
    const double dayPerPixel = (autoBottom[1] - autoBottom[0]) / plot.width();
    const double unitPerPixel = (autoLeft[1] - autoLeft[0]) / plot.height();
    mouse.Press(At(0.5, 0.5), Qt::RightButton);
    mouse.Move(At(0.5, 0.5) + QPointF(40, 0), Qt::RightButton);
    // Offsets count from the press, not from the previous move: the axes end up shifted by 100
    // pixels, not by 40 + 100.
    mouse.Move(At(0.5, 0.5) + QPointF(100, 30), Qt::RightButton);
    mouse.Release(At(0.5, 0.5) + QPointF(100, 30), Qt::RightButton);
    double min = 0, max = 0;
    view.BottomRange(min, max);
    // Dragged to the right: earlier times come into view.
    EXPECT_NEAR(min, autoBottom[0] - 100 * dayPerPixel, 1e-9);
    EXPECT_NEAR(max, autoBottom[1] - 100 * dayPerPixel, 1e-9);
    view.LeftRange(min, max);
    // Dragging down by 30 pixels brings higher values into view, so the lower end rises.
    EXPECT_NEAR(min, autoLeft[0] + 30 * unitPerPixel, 1e-9);
    const std::vector<std::string> want = {"down 2 400,250", "scroll", "scroll", "up 2"};
    ASSERT_EQ(log.size(), want.size());
    EXPECT_EQ(log[1], "scroll");
    EXPECT_EQ(log[2], "scroll");
    EXPECT_EQ(log[3], "up 2");
    // Only the start of the entry is compared, because the pixel position after it depends on how
    // the plot area was laid out.
    EXPECT_EQ(log[0].rfind("down 2 ", 0), 0u);
}

TEST_F(HistoryChartInteractionTest, ChartsWithoutGesturesOnlyReport) {
    Attach(TDiagramChart::RainfallHistory);
    Mouse mouse{view.viewport()};
    mouse.Press(At(0.2, 0.2), Qt::LeftButton);
    mouse.Release(At(0.8, 0.8), Qt::LeftButton);
    mouse.Press(At(0.2, 0.2), Qt::RightButton);
    mouse.Move(At(0.8, 0.8), Qt::RightButton);
    mouse.Release(At(0.8, 0.8), Qt::RightButton);
    EXPECT_TRUE(view.BottomAutomatic());
    EXPECT_TRUE(view.LeftAutomatic());
    // Down and up for each button and nothing between them: drags this long would zoom or pan on
    // the other charts, here they add no entry.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "up 1");
    EXPECT_EQ(log[3], "up 2");
}

}  // namespace
