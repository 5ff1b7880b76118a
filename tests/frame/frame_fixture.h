/*
 * Gives each test its own program folder under the system's temporary directory and points
 * process-wide state at it: the program folder, the message-box answerer and the language flag.
 * The constructor sets the first two and the destructor resets all three, so two of these objects
 * must not overlap in time. A window that uses the folder has to be destroyed first.
 */
#pragma once
// A temporary program folder for the main window, a QApplication for the offscreen tests, and
// a message-box answerer that records every box.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/TestApplication.h"

inline void EnsureFrameApplication() { EnsureTestApplication(); }

class FrameFolder {
  public:
    FrameFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("zev_frame_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        SetProgramFolder(path_.string());
        // A test that sets its own answerer replaces this one, and boxes then grows only if the
        // new one adds to it.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel
                       ? MsgResult::No
                       : MsgResult::Ok;
        });
    }
    ~FrameFolder() {
        // The answerer goes first because it holds a pointer to this object.
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        GermanTexts = true;
        std::error_code ec;
        // The error code overload keeps a failed delete from throwing out of the destructor, which
        // would end the test process.
        std::filesystem::remove_all(path_, ec);
    }
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;

    std::string Path() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    // Writes UTF-8 text as the Windows code page, the way the program's files are stored.
    void WriteAnsi(const std::string& name, const std::string& utf8) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream out(File(name), std::ios::binary);
        out << Utf8ToAnsi(utf8);
    }
    std::string Read(const std::string& name) const {
        // A file that does not exist yet reads as an empty string, so tests can poll a log before
        // it is written.
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every file below the folder, relative, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        // Directories are entries too: Data/a.log yields both Data and Data/a.log.
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            names.push_back(std::filesystem::relative(e.path(), path_).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int CountBoxes(const std::string& text) const {
        int n = 0;
        for (const auto& b : boxes) n += b.text == text ? 1 : 0;
        return n;
    }

    std::vector<MessageBoxRequest> boxes;

  private:
    std::filesystem::path path_;
};
