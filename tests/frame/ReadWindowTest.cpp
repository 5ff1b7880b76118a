// The main window through reads of the station emulator: the read's progress in the status bar
// (shown while a complete read and an incremental read run, growing to the end of the station's
// memory during the complete one, hidden after each; a picture in the middle of the read), and
// the history table page, which keeps the user's cell, selection and view through a periodic
// read that brings new records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/window/DemoScreens.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "platform/DateTime.h"
#include "support/EventWait.h"
#include "support/HistoryTruthCheck.h"
#include "support/ScreenPath.h"

namespace {

namespace fs = std::filesystem;

// Follows the bar through what the program does to it: its show and hide events and every
// position it is given. The first position at or past a third of the memory that the bar shows
// takes a picture of the window, so the picture shows the read well under way. (The bar is
// given a position at most every 50 ms; which positions those are depends on the machine's
// speed, but the last one before it hides is the end of the read, so the picture is always
// taken.)
class TBarWatch : public QObject {
  public:
    TBarWatch(TFormVeltoMain* window, QString picture)
        : window_(window), bar_(window->ProgressBarDownload), picture_(std::move(picture)) {
        bar_->installEventFilter(this);
        connect(bar_, &QProgressBar::valueChanged, this, [this](int value) { Step(value); });
    }
    int shows = 0, hides = 0;
    int shownSteps = 0;  // positions given while the bar was shown
    int largest = 0;
    bool pictureTaken = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::Show) ++shows;
        if (watched == bar_ && event->type() == QEvent::Hide) ++hides;
        return false;
    }

  private:
    void Step(int value) {
        largest = std::max(largest, value);
        if (!bar_->isVisible()) return;
        ++shownSteps;
        if (!pictureTaken && !picture_.isEmpty() && value >= bar_->maximum() / 3)
            pictureTaken = window_->grab().save(picture_, "PNG");
    }
    TFormVeltoMain* window_;
    QProgressBar* bar_;
    QString picture_;
};

class ReadWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override {
        window.reset();
        SetNowForTests(0);
    }
    void Open(const std::string& model, int stored, int speed = 0, bool english = false) {
        fs::copy_file(ZEV_EMULATOR_PATH, dir.File("USB.DLL"));
        std::ofstream(dir.File("StationEmulator.ini"))
            << "[Station]\nModel=" << model << "\nSeed=5\nStoredRecords=" << stored
            << "\nIntervalCode=1\nStartTime=2025-06-21 12:00\nClock=fixed\nSpeed=" << speed
            << "\n[Faults]\n"
            << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << (english ? "[Language]\r\nLanguage=1\r\n" : "[Language]\r\nLanguage=0\r\n");
        if (english)
            fs::copy_file(fs::path(ZEV_SOURCE_DIR) / "resources/Language_E.ini",
                          dir.File("Language_E.ini"));
        // The first start asks whether to read the whole memory: yes.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            dir.boxes.push_back(r);
            return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
        });
        SetNowForTests(45829.5 + 1.0 / 1440);  // 21.6.2025 12:01, just after the station's clock
        window = std::make_unique<TFormVeltoMain>();
        window->resize(991, 720);
    }
    bool Updated() const {
        return dir.Read("Data/UpdtMsgs.log").find("Updated records") != std::string::npos;
    }
    bool Idle() const { return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle; }

    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
};

TEST_F(ReadWindowTest, TheStatusBarShowsTheReadWhileItRuns) {
    Open("Velto", 3442);  // a full ring: the complete read goes through the whole memory
    QProgressBar* bar = window->ProgressBarDownload;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(window->statusBar()->isAncestorOf(bar))
        << "where the user looks, not on a test page";
    const QString picture = ScreenPath("read_progress_complete.png");
    QFile::remove(picture);
    auto watch = std::make_unique<TBarWatch>(window.get(), picture);
    // The headless demo's picture of the read, armed as the demo arms it.
    const QString demoFolder = QFileInfo(picture).absolutePath();
    QFile::remove(demoFolder + "/demo_read_picture.png");
    ArmReadPicture(demoFolder, "demo_read_picture", window.get(), bar);
    window->show();
    ASSERT_TRUE(RunEventsUntil([this] { return Updated() && Idle(); }));
    QApplication::processEvents();
    // Complete read: shown, going to the end of the memory, hidden afterwards.
    EXPECT_GE(watch->shows, 1);
    EXPECT_GT(watch->shownSteps, 0);
    EXPECT_GT(watch->largest, bar->maximum() * 9 / 10);
    EXPECT_EQ(bar->maximum(), 131104);
    EXPECT_TRUE(watch->pictureTaken);
    EXPECT_EQ(QImage(demoFolder + "/demo_read_picture.png").size(), window->size());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_GE(watch->hides, 1);

    // The read timer's next tick reads incrementally: shown again while it runs, hidden after.
    watch = std::make_unique<TBarWatch>(window.get(), QString());
    const TDateTime before = window->LastReadTime;
    SetNowForTests(Now() + 2.0 / 1440);
    ASSERT_TRUE(RunEventsUntil([&] { return window->LastReadTime > before && Idle(); }));
    QApplication::processEvents();
    EXPECT_TRUE(window->MirrorValid);
    EXPECT_EQ(watch->shows, 1);
    EXPECT_EQ(watch->hides, 1);
    EXPECT_FALSE(bar->isVisible());
    window->grab().save(ScreenPath("read_progress_after.png"));
}

TEST_F(ReadWindowTest, APeriodicReadKeepsTheTablePageAsTheUserLeftIt) {
    // A station that stores a record every half second of real time.
    Open("Kavra", 150, 600);
    window->show();
    ASSERT_TRUE(RunEventsUntil([this] { return Updated() && Idle(); }));
    window->PageControl1->setCurrentWidget(window->TabSheetGrid);
    QApplication::processEvents();
    THistoryGrid* grid = window->StringGridDbf;
    THistoryTableModel* model = window->HistoryTableModel;
    const auto record = [model](int row) {
        return (model->data(model->index(row, 0)).toString() + " " +
                model->data(model->index(row, 1)).toString())
            .toStdString();
    };
    const auto selected = [&] {
        std::set<std::pair<std::string, int>> cells;
        for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
            cells.insert({record(i.row()), i.column()});
        return cells;
    };
    const int rows = model->rowCount();
    ASSERT_GT(rows, 100);
    const int row = rows - 60;
    grid->setCurrentIndex(model->index(row, 8));
    grid->selectionModel()->select(QItemSelection(model->index(row, 7), model->index(row + 3, 9)),
                                   QItemSelectionModel::ClearAndSelect);
    grid->verticalScrollBar()->setValue((row - 5) * 18 + 3);
    QApplication::processEvents();
    const std::string current = record(row);
    const auto cells = selected();
    const std::string top = record(grid->rowAt(0));
    const int topOffset = grid->rowViewportPosition(grid->rowAt(0));
    ASSERT_EQ(cells.size(), 12u);

    // The read timer's ticks until a read has stored new records: the station's clock runs with
    // real time, so the first read may find none; the rows and the view are looked at after the
    // read that brought some.
    ASSERT_TRUE(RunEventsUntil([&] {
        const TDateTime before = window->LastReadTime;
        SetNowForTests(Now() + 2.0 / 1440);
        return RunEventsUntil([&] { return window->LastReadTime > before && Idle(); }) &&
               model->rowCount() > rows;
    }));
    QApplication::processEvents();
    window->grab().save(ScreenPath("read_table_page.png"));

    EXPECT_GT(model->rowCount(), rows) << "the new records are new rows";
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(record(grid->currentIndex().row()), current);
    EXPECT_EQ(grid->currentIndex().column(), 8);
    EXPECT_EQ(selected(), cells);
    EXPECT_EQ(record(grid->rowAt(0)), top);
    EXPECT_EQ(grid->rowViewportPosition(grid->rowAt(0)), topOffset);
}

// Closing the window while the station is read: the window stays and says that it closes once
// the read has ended, and then it closes; the read is complete. In both languages.
class ClosingWindowTest : public ReadWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingWindowTest, AClosingWindowWaitsVisiblyForTheReadToEnd) {
    const bool english = GetParam();
    Open("Velto", 3442, 0, english);
    bool closed = false;
    bool stayed = false;
    std::string note;
    // The close comes while the read runs: when the bar has passed 20000 bytes, from the next
    // serving of events inside the read, as a user's click would.
    QObject::connect(
        window->ProgressBarDownload, &QProgressBar::valueChanged, window.get(),
        [&](int value) {
            if (closed || !window->ReadBusy || value < 20000) return;
            closed = true;
            window->close();
            stayed = window->isVisible();
            note = window->statusBar()->currentMessage().toStdString();
            window->grab().save(ScreenPath(english ? "closing_waits_for_read_en.png"
                                                   : "closing_waits_for_read_de.png"));
            window->close();  // a second request while waiting changes nothing
        },
        Qt::QueuedConnection);
    window->show();
    ASSERT_TRUE(RunEventsUntil([&] { return closed; }));
    EXPECT_TRUE(stayed) << "the window vanished while the read went on";
    EXPECT_EQ(note, english
                        ? "The program closes as soon as the read from the station has ended ..."
                        : "Das Programm wird geschlossen, sobald das Lesen der Station beendet "
                          "ist ...");
    ASSERT_TRUE(RunEventsUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(window->ReadBusy);
    EXPECT_TRUE(Updated()) << "the read ran to its end";
    std::string report;
    EXPECT_EQ(
        CheckHistory(dir.File("Data/VeltoOrg.dbf"), dir.File("StationEmulator.csv"), 0, &report), 0)
        << report;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ClosingWindowTest, ::testing::Values(false, true));

}  // namespace
