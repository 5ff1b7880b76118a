#pragma once
// The main window offline on a history table of three days of 5-minute records (01.03.2006 to
// 03.03.2006), showing the diagram page, with mouse gestures on its charts and pictures for
// looking at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTabWidget>
#include <memory>

#include "dbf/DbfTestSupport.h"
#include "frame/frame_fixture.h"
#include "main/chart/ChartView.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "platform/DateTime.h"

namespace diagramwindow {

inline double Day(int y, int m, int d, int h = 0, int n = 0) {
    TDateTime date = 0;
    TryEncodeDate(y, m, d, date);
    return date + EncodeTime(h, n, 0, 0);
}

// A function, not a constant: the date arithmetic is not ready during static initialisation.
inline double Start() { return Day(2006, 3, 1); }

inline void Append(const std::string& path, int first, int count) {
    dbftest::AppendRecords(path, count, [&](TDBF& t, int i) {
        const int k = first + i;
        t.SetFieldValue(fiDATE_TIME, Start() + k * 5.0 / 1440);
        for (int c = 0; c < 2; ++c) {
            t.SetFieldValue(HistoryChannelDeg(c), 15.0 + c * 5 + (k % 24) * 0.25);
            t.SetFieldValue(HistoryChannelRf(c), 40.0 + (k % 30));
            t.SetFieldValue(HistoryChannelDew(c), 5.0 + (k % 12) * 0.5);
        }
        t.SetFieldValue(fiPRES_ABS, 1010.0 + (k % 20) * 0.2);
        t.SetFieldValue(fiPRES_LOC, 960.0 + (k % 20) * 0.2);
        t.SetFieldValue(fiW_CHILL, 3.0 + (k % 10) * 0.3);
        t.SetFieldValue(fiW_TEMP, 4.0 + (k % 10) * 0.3);
        t.SetFieldValue(fiW_SPEED, 2.0 + k % 7);
        t.SetFieldValue(fiW_GUST, 4.0 + k % 9);
        t.SetFieldValue(fiDIRECTION, 22.5 * (k % 16));
        t.SetFieldValue(fiRAIN_SUM, 100.0 + k * 0.1);
    });
}

inline QString PictureFile(const char* name) {
    const QString dir = QString(ZEV_BIN_DIR) + "/../screens";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

class DiagramWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureFrameApplication();
        folder = std::make_unique<FrameFolder>();
        // German texts unless a test asks for English (without a settings file the install
        // language would decide).
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << "[Language]\r\nLanguage=" << (english ? 1 : 0) << "\r\n";
        if (english)
            std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                                       folder->File("Language_E.ini"));
        std::filesystem::create_directories(folder->File("Data"));
        CreateHistoryTable(folder->File("Data/VeltoOrg.dbf"));
        Append(folder->File("Data/VeltoOrg.dbf"), 0, 3 * 288);
        window = std::make_unique<TFormVeltoMain>();
        WindowMade();
        window->resize(991, 720);
        window->show();
        // Without a station the first paint goes offline and shows everything.
        for (int i = 0; i < 50 && !window->FirstPaintDone; ++i) QApplication::processEvents();
        window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        folder.reset();
    }
    bool english = false;  // set before SetUp: the window with English texts
    // What a test needs made with the window before it is shown (a dialog of its own).
    virtual void WindowMade() {}
    void Show(QWidget* page) {
        window->PageControl2->setCurrentWidget(page);
        QApplication::processEvents();
    }
    // A point of chart's plot area at fractions of its width and height, in whole pixels.
    static QPoint At(TChartView* chart, double fx, double fy) {
        const QRectF p = chart->PlotRect();
        return QPoint(static_cast<int>(p.left() + fx * p.width()),
                      static_cast<int>(p.top() + fy * p.height()));
    }
    static void Send(TChartView* chart, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                     Qt::MouseButtons held) {
        QWidget* target = chart->viewport();
        QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static void Press(TChartView* c, QPoint p, Qt::MouseButton b) {
        Send(c, QEvent::MouseButtonPress, p, b, b);
    }
    // The mouse moved with the button held, in steps of a few pixels as a hand moves it.
    static void DragTo(TChartView* c, QPoint from, QPoint to, Qt::MouseButton b) {
        for (int i = 1; i <= 5; ++i)
            Send(c, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, b);
    }
    static void Release(TChartView* c, QPoint p, Qt::MouseButton b) {
        Send(c, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    static void Drag(TChartView* c, QPoint from, QPoint to, Qt::MouseButton b) {
        Press(c, from, b);
        DragTo(c, from, to, b);
        Release(c, to, b);
    }
    // The window as it looks once the charts have laid out their changes.
    void Shot(const char* name) {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(PictureFile(name))) << name;
    }
    static std::pair<double, double> Bottom(TChartView* c) {
        double min = 0, max = 0;
        c->BottomRange(min, max);
        return {min, max};
    }
    static std::pair<double, double> Left(TChartView* c) {
        double min = 0, max = 0;
        c->LeftRange(min, max);
        return {min, max};
    }

    std::unique_ptr<FrameFolder> folder;
    std::unique_ptr<TFormVeltoMain> window;
};

}  // namespace diagramwindow
