#pragma once
// The main window offscreen with the station emulator (a Kavra station) as its USB.DLL, or
// without a station, for the tests of the device-settings dialog and its transfers.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/window/UnitDevBasicSettings.h"
#include "support/EventWait.h"

// Notes the enabled state of a widget at each of its enabled-state changes while it lives.
class TEnabledChanges : public QObject {
  public:
    TEnabledChanges(QWidget* widget, std::vector<bool>& states) : widget_(widget), states_(states) {
        widget_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::EnabledChange)
            states_.push_back(widget_->isEnabled());
        return false;
    }

  private:
    QWidget* widget_;
    std::vector<bool>& states_;
};

class DeviceSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override { window.reset(); }

    // A Kavra station beside the program (or none), German or English texts.
    void Open(bool station, bool english = false) {
        if (station) {
            std::filesystem::copy_file(ZEV_EMULATOR_PATH, folder.File("USB.DLL"));
            folder.WriteAnsi("StationEmulator.ini",
                             "[Station]\nModel=Kavra\nSeed=5\nStoredRecords=100\nIntervalCode=1\n"
                             "StartTime=2025-09-09 09:00\nClock=fixed\nSpeed=0\n[Files]\n"
                             "Memory=StationEmulator.mem\nTruth=StationEmulator.csv\n");
        }
        std::filesystem::copy_file(
            std::filesystem::path(ZEV_SOURCE_DIR) / "resources/Language_E.ini",
            folder.File("Language_E.ini"));
        std::filesystem::copy_file(std::filesystem::path(ZEV_SOURCE_DIR) / "resources/CityCode.dat",
                                   folder.File("CityCode.dat"));
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << (english ? "[Language]\r\nLanguage=1\r\n" : "[Language]\r\nLanguage=0\r\n");
        window = std::make_unique<TFormVeltoMain>();
        window->DeviceSettingsModal = false;
        if (!station) return;
        window->show();
        ASSERT_TRUE(RunEventsUntil(
            [this] { return window->HeaderReadThisRun && window->LinkIdle && !window->ReadBusy; }));
    }
    // Clicks a transfer button and notes every change of its enabled state while the writer
    // runs: taken from the button's own events, not from a look at it at some moment.
    void Transfer(QPushButton* button) {
        enabledDuring.clear();
        TEnabledChanges changes(button, enabledDuring);
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
    TFormDevBasicSettings* Dialog() const { return FormDevBasicSettings; }

    FrameFolder folder;
    std::unique_ptr<TFormVeltoMain> window;
    std::vector<bool> enabledDuring;
};
