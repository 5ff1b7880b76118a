/*
 * Constructing a DialogFolder puts process-wide settings into a known state; destroying it resets
 * most of them and deletes its temporary folder. Declare it before a test's dialogs, so that they
 * are destroyed first, and keep only one alive at a time, since a second would overwrite the
 * shared settings.
 */
#pragma once
// A QApplication for the offscreen dialog tests, a program folder of their own with the
// English language file and the city table, and a message-box recorder.
#include <QApplication>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "main/station/Unitconvertunits.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/TestApplication.h"

class DialogFolder {
  public:
    DialogFolder() {
        EnsureTestApplication();
        std::random_device rd;
        // The random numbers keep test processes that run at the same time out of each other's
        // folders.
        path_ = std::filesystem::temp_directory_path() /
                ("zev_dialog_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "Data");
        for (const char* file : {"Language_E.ini", "CityCode.dat"})
            std::filesystem::copy_file(std::filesystem::path(ZEV_SOURCE_DIR) / "resources" / file,
                                       path_ / file);
        SetProgramFolder(path_.string());
        SetLocaleDecimalSeparator('.');
        // The handler captures this, so the destructor must clear it and copying is deleted.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return MsgResult::Ok;
        });
        // The converter outlives this object and is reused, so a wind unit left by an earlier test
        // is set back here.
        if (ConvertUnits == nullptr) ConvertUnits = new TConvertUnits();
        ConvertUnits->UnitWind = 1;
        GermanTexts = true;
    }
    ~DialogFolder() {
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        SetLocaleDecimalSeparator(0);
        GermanTexts = true;
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the whole run.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DialogFolder(const DialogFolder&) = delete;
    DialogFolder& operator=(const DialogFolder&) = delete;

    std::string Path() const { return path_.string() + "/"; }
    std::vector<std::string> boxes;

  private:
    std::filesystem::path path_;
};
