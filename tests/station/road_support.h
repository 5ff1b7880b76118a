#pragma once
// Test support for the station road: a temporary program folder with the station emulator as
// its USB library, and a headless TVeltoCore that records what the road shows and asks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Unitdbf3.h"
#include "VeltoCore.h"
#include "platform/MessageBox.h"
#include "platform/UsbLibrary.h"
#include "support/HistoryTruthCheck.h"

namespace roadtest {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Empty when equal, else where two byte strings first differ.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    char text[160];
    std::snprintf(text, sizeof text, "sizes %zu/%zu, first difference at 0x%zX (%02X vs %02X)",
                  a.size(), b.size(), i, i < a.size() ? static_cast<uint8_t>(a[i]) : 0,
                  i < b.size() ? static_cast<uint8_t>(b[i]) : 0);
    return text;
}

// A program folder of its own under /tmp, removed with the object.
class ProgramDir {
  public:
    ProgramDir() {
        std::random_device rd;
        path_ =
            fs::temp_directory_path() / ("zev_road_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_ / "Mirror");
    }
    ~ProgramDir() {
        std::error_code ec;
        if (!std::getenv("ZEV_KEEP_TEST_FOLDERS")) fs::remove_all(path_, ec);
    }
    ProgramDir(const ProgramDir&) = delete;
    ProgramDir& operator=(const ProgramDir&) = delete;

    std::string Path() const { return path_.string() + "/"; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    // The emulator's scenario; faults in their own section.
    void Scenario(const std::string& model, int stored, const std::string& start,
                  const std::string& faults = "", const std::string& extraStation = "") const {
        std::ostringstream ini;
        ini << "[Station]\nModel=" << model << "\nSeed=7\nStoredRecords=" << stored
            << "\nIntervalCode=1\nStartTime=" << start << "\nClock=fixed\nSpeed=0\n"
            << extraStation << "[Faults]\n"
            << faults << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
        WriteAll(path_ / "StationEmulator.ini", ini.str());
    }

    // A fresh copy of the emulator under a new name: a new station process over the same
    // memory file (as after a restart of the PC program).
    std::string NewLibraryCopy() {
        std::string name = "USB" + std::to_string(++copies_) + ".DLL";
        fs::copy_file(ZEV_EMULATOR_PATH, path_ / name, fs::copy_options::overwrite_existing);
        return (path_ / name).string();
    }

  private:
    fs::path path_;
    int copies_ = 0;
};

// A program folder that does not exist, unique to this test process, for cores whose tests must
// not find or leave any file.
inline std::string NowhereFolder() {
    static const std::string path = [] {
        std::random_device rd;
        return (std::filesystem::temp_directory_path() /
                ("zev_road_nowhere_" + std::to_string(rd()) + std::to_string(rd())) / "")
            .string();
    }();
    return path;
}

// A headless station side that keeps what the window would show.
class RoadCore : public TVeltoCore {
  public:
    explicit RoadCore(const std::string& appPath) {
        AppInfo.AppPath = appPath;
        AppInfo.MirrorFile = appPath + "Mirror/Mirror.mem";
        AppInfo.DbfFile = appPath + "Data/VeltoOrg.dbf";
        AppInfo.GeoDataFile = appPath + "GeoData.ini";
        AppInfo.CityCodeFile = "CityCode.dat";
        AppInfo.UpdateLogFile = "Data\\UpdtMsgs.log";
        // A fresh run: nothing of the station in the image yet.
        std::fill(EEpromBuffer + kInstantBlockSize, EEpromBuffer + kEEpromBufferSize, 0xFF);
    }

    void LogMessage(const std::string& text) override {
        Log.push_back(text);
        if (LogLineInStatusPanel) StatusPanels[3] = text;  // as the main window's log line does
    }
    void ArmStartTimer(int ms) override { ArmedMs.push_back(ms); }
    void RequestClose() override { CloseRequested = true; }
    void RunDevcon(const std::string& argument) override { Devcon.push_back(argument); }
    void RefreshAllViews() override { ++Refreshes; }
    void ShowOnlineLayout(bool online) override { OfflineLayouts += online ? 0 : 1; }

    bool Logged(const std::string& line) const {
        for (const auto& l : Log)
            if (l == line) return true;
        return false;
    }
    int CountLogged(const std::string& line) const {
        int n = 0;
        for (const auto& l : Log) n += l == line;
        return n;
    }

    std::vector<std::string> Log;
    bool LogLineInStatusPanel = false;
    std::vector<int> ArmedMs;
    std::vector<std::string> Devcon;
    bool CloseRequested = false;
    int Refreshes = 0;
    int OfflineLayouts = 0;
};

// One program run: a fresh core over a new copy of the emulator (which first catches up with
// the records it would have made in between), with one connection start.
struct ProgramRun {
    explicit ProgramRun(ProgramDir& dir, const std::string& library, bool kavra = true)
        : core(dir.Path()) {
        if (kavra) {
            core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
            core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        }
        ok = LoadUsbLibrary(library, core.Usb);
        if (ok) core.StartStationConnection();
    }
    RoadCore core;
    bool ok = false;
};

// Records every message box and answers the first-start question as told, while it lives; then
// the answerer that was there before it answers again (a recorder inside another one, as in a
// helper that runs the check tool, hands the boxes back to the outer one).
class BoxRecorder {
  public:
    explicit BoxRecorder(MsgResult answer = MsgResult::Yes)
        : before_(SetMessageBoxAnswerer([this, answer](const MessageBoxRequest& r) {
              Boxes.push_back(r);
              return r.buttons == MsgButtons::YesNo ? answer : MsgResult::Ok;
          })) {}
    ~BoxRecorder() { SetMessageBoxAnswerer(std::move(before_)); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
    bool Shown(const std::string& textStart) const {
        for (const auto& b : Boxes)
            if (b.text.rfind(textStart, 0) == 0) return true;
        return false;
    }
    std::vector<MessageBoxRequest> Boxes;

  private:
    MessageBoxAnswerer before_;
};

// The rows of the emulator's truth file (header line dropped).
inline std::vector<std::string> TruthRows(const fs::path& csv) {
    std::vector<std::string> rows;
    std::ifstream in(csv);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty()) rows.push_back(line);
    }
    return rows;
}

// The history table's times in file order; a record whose time cannot be read is left out.
inline std::vector<double> TableTimes(const fs::path& table) {
    std::vector<double> times;
    TDBF dbf;
    if (dbf.Open(table.string()) != 0 && !dbf.IsOpen()) return times;
    for (uint32_t i = 0; i < dbf.RecordCount; ++i) {
        double t = 0;
        if (dbf.ReadRecord(static_cast<int32_t>(i)) && dbf.GetFieldNumber(fiDATE_TIME, t))
            times.push_back(t);
    }
    dbf.Close();
    return times;
}

// Number of records in a history table (from its header).
inline uint32_t TableRecordCount(const fs::path& table) {
    std::string bytes = ReadAll(table);
    if (bytes.size() < 8) return 0;
    return static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8 |
           static_cast<uint8_t>(bytes[6]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[7])) << 24;
}

// The table module's messages as the main program shows them: in message boxes.
struct DbfMessagesAsBoxes {
    DbfMessagesAsBoxes() {
        SetDbfMessageSink([](const std::string& text, const std::string& caption) {
            ShowMessageBox(text, caption, caption.empty() ? MsgIcon::None : MsgIcon::Warning);
        });
    }
    ~DbfMessagesAsBoxes() { SetDbfMessageSink({}); }
};

}  // namespace roadtest
