#pragma once
// The main window offscreen in a temporary program folder with a history table of made-up
// records and no station (the window is not shown, so no connection starts), and the
// program-settings dialog created as the program creates it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <filesystem>
#include <memory>
#include <string>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "main/window/UnitSelectProgUnits.h"
#include "platform/Locale.h"
#include "views/HistoryTableSample.h"

class HistoryPageTest : public ::testing::Test {
  protected:
    static constexpr int kRecords = 600;
    static constexpr double kStart = 40000.0;  // 06.07.2009 00:00

    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override {
        delete FormSelectProgUnits;
        window.reset();
    }
    // settings: the content of the settings file ("" = German, nothing else); english copies the
    // language file of the repository into the folder.
    void Open(const std::string& settings = "[Language]\r\nLanguage=0\r\n", bool english = false) {
        if (!settings.empty()) dir.WriteAnsi(IniName(), settings);
        if (english)
            std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                                       dir.File("Language_E.ini"));
        std::filesystem::create_directories(dir.File("Data"));
        ASSERT_TRUE(historysample::WriteHistoryTable(dir.File("Data/VeltoOrg.dbf"), kRecords, kStart));
        window = std::make_unique<TFormVeltoMain>();
        FormSelectProgUnits = new TFormSelectProgUnits(window.get());
        window->resize(991, 720);
    }
    // The last count records as the slice, then the page shown (which fills it).
    void ShowSlice(uint32_t count) {
        TDiagramTimeSlice& s = window->DiagramTimeSlice;
        s.RecordCount = count;
        s.FirstRecord = kRecords - count;
        s.LastRecord = kRecords - 1;
        // A section slice over exactly those records, so that applying the slice again (after
        // the settings dialog) keeps them.
        s.IsRelative = 0;
        s.SliceStart = kStart + (kRecords - count) * historysample::kFiveMinutes;
        s.SliceEnd = kStart + (kRecords - 1) * historysample::kFiveMinutes;
        s.SpanDays = s.SliceEnd - s.SliceStart;
        window->PageControl1->setCurrentWidget(window->TabSheetGrid);
        window->RefreshHistoryTable();
        QApplication::processEvents();
    }
    QString Cell(int row, int logical) const {
        auto* m = window->HistoryTableModel;
        return m->data(m->index(row, logical)).toString();
    }
    QString Header(int logical) const {
        return window->HistoryTableModel->headerData(logical, Qt::Horizontal).toString();
    }
    // The settings file is named after the running program (here the test program).
    static std::string IniName() {
        return std::filesystem::path(ProgramSettingsFileName()).filename().string();
    }
    std::string Ini() const { return dir.Read(IniName()); }
    static QString Dec(std::string text) {
        for (char& c : text)
            if (c == '.') c = LocaleDecimalSeparator();
        return QString::fromStdString(text);
    }
    // Saves a picture of the window into the build folder and returns its path.
    std::string Picture(const std::string& name) const {
        const std::string folder = std::string(ZEV_BIN_DIR) + "/../screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        window->grab().save(QString::fromStdString(path));
        return path;
    }

    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
};
