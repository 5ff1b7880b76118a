// "&Drucken", "Exportieren" and "Print Hardcopy" of the main window, with a print service that
// records what it is handed instead of opening the preview and export dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <memory>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/window/PictureChart.h"
#include "main/window/PrintService.h"

namespace {

// Stands in for the dialogs behind the print service. Each call is copied into the list at once,
// since the chart handed over may get another size or picture with the next command.
struct TRecordingPrintService : TPrintService {
    struct Call {
        std::string kind;  // "preview" or "export"
        std::string chart;
        QSize size;
        TPrintMargins margins;
        // Stays a null image when the chart is not a TPictureChart, and for exports, which do not
        // fill it.
        QImage picture;  // Chart1's background picture
        size_t series = 0;
    };
    std::vector<Call> calls;
    void ChartPreview(QWidget*, QWidget* chart, const TPrintMargins& margins) override {
        Call c;
        c.kind = "preview";
        c.chart = chart->objectName().toStdString();
        c.size = chart->size();
        c.margins = margins;
        // qobject_cast gives null for the other charts. The QImage is a shared copy that keeps its
        // pixels even if Chart1 is given a new picture later.
        if (auto* carrier = qobject_cast<TPictureChart*>(chart)) c.picture = carrier->BackImage();
        calls.push_back(c);
    }
    void ChartExport(QWidget*, QWidget* chart,
                     const std::vector<const TChartSeries*>& series) override {
        Call c;
        c.kind = "export";
        c.chart = chart->objectName().toStdString();
        c.size = chart->size();
        // The number of series is enough for the tests. The pointers are not kept, as they belong
        // to the chart and could outlive it here.
        c.series = series.size();
        calls.push_back(c);
    }
};

class PrintExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureFrameApplication();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the window below is made and reads its language.
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << "[Language]\r\nLanguage=0\r\n";
        window = std::make_unique<TFormVeltoMain>();
        window->show();
        QApplication::processEvents();
        // The service is held by address and not owned: the recorder is a member of the fixture
        // and has to be taken out again in TearDown.
        SetPrintService(&recorder);
    }
    void TearDown() override {
        // Taken out before the window goes and before the recorder is destroyed with the fixture,
        // so no later command can reach a dead object.
        SetPrintService(nullptr);
        window.reset();
    }
    // The one call the command made ("" when none).
    std::string Only() const {
        // With no call or several the text gives their number, such as "calls: 0". The tests
        // compare with that for a command that must do nothing, and a failure shows the count.
        if (recorder.calls.size() != 1) return "calls: " + std::to_string(recorder.calls.size());
        return recorder.calls[0].kind + " " + recorder.calls[0].chart;
    }

    FrameFolder dir;
    TRecordingPrintService recorder;
    std::unique_ptr<TFormVeltoMain> window;
};

// The two commands do not always agree on a page: for wind speed and gust, printing takes the
// window picture while the export takes ChartWindGustSpeed, and the rain page prints the window
// picture but exports nothing.
TEST_F(PrintExportTest, RoutesByPage) {
    struct Case {
        QWidget* TFormVeltoMain::*page;
        const char* print;
        const char* exported;
    } cases[] = {
        {&TFormVeltoMain::TabSheetTemperature, "preview ChartTemperature", "export ChartTemperature"},
        {&TFormVeltoMain::TabSheetHumidity, "preview ChartHumidity", "export ChartHumidity"},
        {&TFormVeltoMain::TabSheetDewpoint, "preview ChartDewpoint", "export ChartDewpoint"},
        {&TFormVeltoMain::TabSheetWindChill, "preview ChartWindChill", "export ChartWindChill"},
        {&TFormVeltoMain::TabSheetWindSpeedGust, "preview Chart1", "export ChartWindGustSpeed"},
        {&TFormVeltoMain::TabSheetPressure, "preview ChartPressure", "export ChartPressure"},
        {&TFormVeltoMain::TabSheetRainFall, "preview Chart1", "calls: 0"},
        {&TFormVeltoMain::TabSheetWindHistoSpeed, "preview ChartWindSpeedPie",
         "export ChartWindSpeedPie"},
        {&TFormVeltoMain::TabSheetWindHistoDir, "preview ChartWindDirPie", "export ChartWindDirPie"},
    };
    // The inner page decides just while the diagram page is in front, as the last loop of this
    // test shows, so this has to be set first.
    window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
    for (const Case& c : cases) {
        window->PageControl2->setCurrentWidget(window.get()->*(c.page));
        QApplication::processEvents();
        // Only() accepts exactly one recorded call, so the list is emptied before each command.
        recorder.calls.clear();
        window->FilePrint->trigger();
        EXPECT_EQ(Only(), c.print) << (window.get()->*(c.page))->objectName().toStdString();
        // The window picture has margins of its own (19 at the top, checked in the next test). The
        // charts printed directly have 15.
        if (Only() != "preview Chart1") {
            ASSERT_EQ(recorder.calls.size(), 1u);
            EXPECT_EQ(recorder.calls[0].margins.Top, 15);
        }
        recorder.calls.clear();
        // Called directly and not through its menu item, which is hidden.
        window->FileExportExecute();
        EXPECT_EQ(Only(), c.exported) << (window.get()->*(c.page))->objectName().toStdString();
        // The CSV export gets the chart's series (the pies have one, the line charts more).
        if (!recorder.calls.empty()) {
            EXPECT_GE(recorder.calls[0].series, 1u);
        }
    }
    // Any other main page: the window picture, and no export.
    window->PageControl2->setCurrentWidget(window->TabSheetTemperature);
    // The inner page stays on the temperature chart, which could be printed and exported by
    // itself. The results below therefore show that the outer page is asked first.
    for (QWidget* page : {window->TabSheetDispNeu, window->TabSheetGrid}) {
        window->PageControl1->setCurrentWidget(page);
        recorder.calls.clear();
        window->FilePrintExecute();
        EXPECT_EQ(Only(), "preview Chart1");
        recorder.calls.clear();
        window->FileExportExecute();
        EXPECT_EQ(Only(), "calls: 0");
    }
}

TEST_F(PrintExportTest, WindowPictureGoesOnTheClipboard) {
    window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
    // Puts something else on the clipboard first, so an image found there at the end must come
    // from this print command and not from an earlier test.
    QApplication::clipboard()->setText("something else");
    window->FilePrintExecute();
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& call = recorder.calls[0];
    EXPECT_EQ(call.chart, "Chart1");
    // The client area: the window below its menu bar; Chart1 takes its size and shows it.
    const QSize client(window->width(), window->height() - window->menuBar()->height());
    // Example: a window 700 high with a menu bar of 20 gives a picture 680 high at full width.
    EXPECT_EQ(call.size, client);
    EXPECT_EQ(call.picture.size(), client);
    EXPECT_EQ(call.margins.Left, 15);
    EXPECT_EQ(call.margins.Top, 19);
    EXPECT_EQ(call.margins.Right, 15);
    EXPECT_EQ(call.margins.Bottom, 19);
    // The picture stays on the clipboard for other programs.
    const QImage pasted = QApplication::clipboard()->image();
    ASSERT_FALSE(pasted.isNull());
    EXPECT_EQ(pasted.size(), client);
    // Comparing QImages also compares their format, and the clipboard may hand the picture back in
    // another one. Both sides are brought to RGB32 so that the pixels decide.
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32),
              call.picture.convertToFormat(QImage::Format_RGB32));
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QString(ZEV_BIN_DIR) + "/../screens");
    call.picture.save(QString(ZEV_BIN_DIR) + "/../screens/window_picture.png");
}

TEST_F(PrintExportTest, HardcopyOfTheClipboard) {
    // Reached through Ctrl+P from a hidden menu; "Drucken" stands in the file menu, the
    // export item is hidden.
    EXPECT_EQ(window->mnuHardcopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // A shortcut works through a widget that has the action. As its menu is hidden, the action has
    // to be on the window itself for Ctrl+P to arrive.
    EXPECT_TRUE(window->actions().contains(window->mnuHardcopy));
    EXPECT_TRUE(window->mnuFile->actions().contains(window->FilePrint));
    EXPECT_EQ(window->FilePrint->text(), "&Drucken");
    EXPECT_FALSE(window->FileExport->isVisible());

    // A size unlike the window's, so the check below tells the clipboard's picture from a picture
    // of the window.
    QImage shot(300, 200, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    QApplication::clipboard()->setImage(shot);
    window->mnuHardcopy->trigger();
    ASSERT_EQ(Only(), "preview Chart1");
    EXPECT_EQ(recorder.calls[0].size, QSize(300, 200));
    // The shot is RGB32 from the start, so just the recorded side needs converting.
    EXPECT_EQ(recorder.calls[0].picture.convertToFormat(QImage::Format_RGB32), shot);

    // Text on the clipboard: the message in the active language, nothing printed.
    recorder.calls.clear();
    for (bool german : {true, false}) {
        // Switched while the window is open: the message has to follow the flag at the moment of
        // the command, not the language the window was made with.
        GermanTexts = german;
        dir.boxes.clear();
        // Setting text replaces the image put there above, so the command finds no picture.
        QApplication::clipboard()->setText("no picture");
        window->mnuHardcopyClick();
        ASSERT_EQ(dir.boxes.size(), 1u);
        EXPECT_EQ(dir.boxes[0].text,
                  german ? "Nach Strg + P können Bildschirmkopien gedruckt werden.\r\n\r\nZuvor "
                           "verwenden Sie Strg + Druck, um eine Bildschirmkopie zu "
                           "erstellen\r\noder Alt + Druck, um nur das aktuelle Fenster zu "
                           "kopieren.\r\n\r\nZur Zeit ist keine Bildschirmkopie verfügbar!"
                         : "Ctrl + P allows the printing of screen shots.\r\n\r\nBefore, use "
                           "Ctrl + Print to make a full screen shot\r\nor use Alt + Print, to "
                           "copy the active window only.\r\n\r\nAt the moment no screen shot is "
                           "available!");
    }
    // The flag is global and outlives the fixture, so it goes back to German for the tests that
    // follow.
    GermanTexts = true;
    // Covers both rounds, since the list was emptied once before the loop.
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
