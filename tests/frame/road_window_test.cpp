// The station road with the main window created offscreen: a program folder with the station
// emulator as its USB.DLL, the first paint that starts the connection, the complete read, the
// offline layout after a lost link and the reconnect button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/EventWait.h"
#include "support/HistoryTruthCheck.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lets a number of replies through, then the station stays attached but answers nothing.
struct MuteAfter {
    static inline USBGetStatusFn real = nullptr;
    static inline int repliesLeft = 0;
    static int32_t Status(void* h, int32_t* ready, int32_t* sent) {
        int32_t r = real(h, ready, sent);
        if (*ready >= 34) {
            if (repliesLeft <= 0)
                *ready = 0;
            else
                --repliesLeft;
        }
        return r;
    }
};

class RoadWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        std::random_device rd;
        dir = fs::temp_directory_path() /
              ("zev_roadwin_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
        fs::copy_file(ZEV_EMULATOR_PATH, dir / "USB.DLL");
        SetProgramFolder(dir.string());
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
        });
    }
    void TearDown() override {
        window.reset();
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        SetNowForTests(0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Scenario(const std::string& model, int stored, const std::string& faults = "") {
        std::ofstream(dir / "StationEmulator.ini")
            << "[Station]\nModel=" << model << "\nSeed=3\nStoredRecords=" << stored
            << "\nIntervalCode=1\nStartTime=2025-09-09 09:00\nClock=fixed\nSpeed=0\n[Faults]\n"
            << faults << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    }
    bool Updated() const {
        return ReadAll(dir / "Data/UpdtMsgs.log").find("Updated records") != std::string::npos;
    }
    int TableRows(const std::string& name) const {
        std::string t = ReadAll(dir / "Data" / name);
        if (t.size() < 8) return -1;
        return static_cast<uint8_t>(t[4]) | static_cast<uint8_t>(t[5]) << 8;
    }
    int TruthRows() const {
        std::ifstream in(dir / "StationEmulator.csv");
        std::string line;
        int n = -1;
        while (std::getline(in, line)) n += !line.empty();
        return n;
    }
    void Open() {
        // German texts (without a settings file the install language would decide).
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << "[Language]\r\nLanguage=0\r\n";
        window = std::make_unique<TFormVeltoMain>();
        window->show();
    }

    fs::path dir;
    std::vector<MessageBoxRequest> boxes;
    std::unique_ptr<TFormVeltoMain> window;
};

}  // namespace

// The first paint starts the connection after the paint; the complete read fills mirror and
// table, and the window shows the Kavra model, a green indicator and "warten ...".
TEST_F(RoadWindowTest, FirstPaintConnectsAndReadsCompletely) {
    Scenario("Kavra", 260);
    Open();
    EXPECT_FALSE(window->FirstPaintDone);
    ASSERT_TRUE(
        RunEventsUntil([this] { return Updated() && !window->ReadBusy && window->LinkIdle; }));
    EXPECT_TRUE(window->FirstPaintDone);
    EXPECT_EQ(window->windowTitle().toStdString(), "Wetterstation ZEV Kavra");
    EXPECT_EQ(window->TVeltoCore::PanelLED, LedColor::Green);
    EXPECT_EQ(window->StatusPanelText(0), "warten ...");
    EXPECT_EQ(window->StaticTextUsbDevice->text().toStdString(), "USB-Gerät betriebsbereit");
    EXPECT_TRUE(ReadAll(dir / "Mirror/KavraOrg.mem") == ReadAll(dir / "StationEmulator.mem"));
    EXPECT_EQ(TableRows("KavraOrg.dbf"), TruthRows());
    std::string report;
    EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf", dir / "StationEmulator.csv", 0, &report), 0)
        << report;
    window->grab().save(ScreenPath("road_window.png"));
    // The transfer's display is refreshed at most every 50 ms; once the event loop has run, it
    // shows the last values of the read.
    const auto shows = [this](QLabel* label, StationText which) {
        return label->text().toStdString() == window->Text(which);
    };
    ASSERT_TRUE(RunEventsUntil([&] {
        return shows(window->StaticTextBytesCounter, StationText::BytesCounter) &&
               shows(window->LabelMaximum, StationText::LabelMaximum) &&
               window->ProgressBarDownload->value() ==
                   std::min(window->ProgressPosition, window->ProgressBarDownload->maximum());
    }));
    EXPECT_FALSE(window->Text(StationText::BytesCounter).empty());
    window->PageControl1->setCurrentWidget(window->TabSheetRain2);
    QCoreApplication::processEvents();
    window->grab().save(ScreenPath("road_window_transfer_page.png"));

    // A minute later the read timer's tick reads again (nothing new) and leaves the link free.
    const TDateTime before = window->LastReadTime;
    SetNowForTests(Now() + 2.0 / 1440);
    ASSERT_TRUE(RunEventsUntil(
        [&] { return window->LastReadTime > before + 1.0 / 1440 && window->LinkIdle; }));
    EXPECT_EQ(window->StatusPanelText(0), "warten ...");
    EXPECT_EQ(TableRows("KavraOrg.dbf"), TruthRows());

    // "Neue Daten lesen" is a whole new connection start: the mirror matches, nothing is added.
    window->SetStatusPanel(3, "");
    window->NeueDatenLesen->trigger();
    ASSERT_TRUE(RunEventsUntil([this] {
        return window->StatusPanelText(3) == "All data successfully read ..." && window->LinkIdle;
    }));
    EXPECT_EQ(TableRows("KavraOrg.dbf"), TruthRows());
    EXPECT_TRUE(window->MirrorValid);
}

// A station that goes mute in the middle of the complete read: offline layout, red indicator,
// nothing written; "Neu verbinden ..." brings the state of a clean read.
TEST_F(RoadWindowTest, LostLinkGoesOfflineAndReconnectReads) {
    Scenario("Velto", 1000);
    Open();
    MuteAfter::real = window->Usb.USBGetStatus;
    MuteAfter::repliesLeft = 200;
    window->Usb.USBGetStatus = MuteAfter::Status;
    ASSERT_TRUE(RunEventsUntil([this] {
        return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle &&
               window->TVeltoCore::PanelLED == LedColor::Red;
    }));
    EXPECT_FALSE(fs::exists(dir / "Mirror/Mirror.mem"));
    EXPECT_FALSE(fs::exists(dir / "Data/VeltoOrg.dbf"));
    EXPECT_EQ(window->GroupBoxOffline->parentWidget(), window->TabSheetDispNeu);
    EXPECT_FALSE(window->GroupBoxPressure->isVisibleTo(window.get()));
    EXPECT_FALSE(window->OnlineLayoutActive);
    window->grab().save(ScreenPath("road_window_offline.png"));

    window->Usb.USBGetStatus = MuteAfter::real;
    window->ButtonReConnect->click();
    ASSERT_TRUE(RunEventsUntil([this] { return Updated() && window->LinkIdle; }));
    EXPECT_EQ(window->TVeltoCore::PanelLED, LedColor::Green);
    EXPECT_EQ(window->GroupBoxOffline->parentWidget(), window->TabSheetHistory);
    EXPECT_TRUE(window->GroupBoxPressure->isVisibleTo(window.get()));
    EXPECT_TRUE(ReadAll(dir / "Mirror/Mirror.mem") == ReadAll(dir / "StationEmulator.mem"));
    EXPECT_EQ(TableRows("VeltoOrg.dbf"), TruthRows());
}

// A foreign device is refused with the message, and the window closes.
TEST_F(RoadWindowTest, ForeignDeviceClosesTheWindow) {
    Scenario("Kavra", 30, "ForeignDevice=1\n");
    Open();
    ASSERT_TRUE(RunEventsUntil([this] { return !window->isVisible(); }));
    bool refused = false;
    for (const auto& b : boxes)
        refused |= b.text == "Gerät ist keine ZEV Station!\r\nDas Programm wird beendet!";
    EXPECT_TRUE(refused);
    EXPECT_FALSE(fs::exists(dir / "Data"));
}

// "Neue Daten lesen" chosen while the first connection start is still reading (the command
// arrives through the message processing inside the transfer's waits) starts its own
// connection only after the first has given the link back.
TEST_F(RoadWindowTest, CommandDuringATransferWaitsForTheLink) {
    Scenario("Kavra", 100);
    std::ofstream(dir / "YST_Test.txt") << "test pages";
    setenv("ZEV_TIME_SCALE", "0.05", 1);
    Open();
    window->CheckBoxLog->setChecked(true);
    // The command is chosen once the first start's transfer has moved the bar, and it arrives
    // through the event processing inside the transfer's next wait.
    QMetaObject::Connection chosen;
    chosen = QObject::connect(
        window->ProgressBarDownload, &QProgressBar::valueChanged, window.get(), [&](int value) {
            if (value <= 0) return;
            QObject::disconnect(chosen);
            QTimer::singleShot(0, window.get(), [this] { window->NeueDatenLesen->trigger(); });
        });
    const bool done = RunEventsUntil([this] {
        return window->MemoBoxLog->toPlainText().count("All data successfully read ...") == 2 &&
               window->LinkIdle;
    });
    setenv("ZEV_TIME_SCALE", "0", 1);
    ASSERT_TRUE(done);
    const std::string log = window->MemoBoxLog->toPlainText().toStdString();
    const size_t firstStart = log.find("CheckUSBOperation");
    const size_t firstEnd = log.find("All data successfully read ...");
    const size_t secondStart = log.find("CheckUSBOperation", firstStart + 1);
    ASSERT_NE(secondStart, std::string::npos);
    EXPECT_GT(secondStart, firstEnd);
    // The command came in the middle of the first start's transfers.
    EXPECT_LT(log.find("TimerStartProgramTimer", log.find("TimerStartProgramTimer") + 1), firstEnd);
    EXPECT_EQ(TableRows("KavraOrg.dbf"), TruthRows());
    EXPECT_EQ(window->StaticTextAddressMode->text().toStdString(), "16 Bit");
    EXPECT_EQ(window->StaticTextEEpromSize->text().toStdString(), "0x02000");
    window->PageControl1->setCurrentWidget(window->TabSheetRain2);
    window->grab().save(ScreenPath("road_window_tests2.png"));
}
