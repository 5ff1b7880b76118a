// The headless demo of Zev_Velto, run as a user runs it: every page and every dialog leaves its
// picture, also when the pictures are taken at once, before the main window's first paint has
// let the program build its dialogs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "support/EventWait.h"

namespace fs = std::filesystem;

namespace {

// Runs the program in its own folder with the emulator as its station until it ends (at most
// a hang's deadline); the names of the pictures it left, empty when it did not end by itself.
std::set<std::string> DemoPictures(const fs::path& folder, const char* seconds) {
    fs::create_directories(folder);
    fs::copy_file(fs::path(ZEV_BIN_DIR) / "Zev_Velto", folder / "Zev_Velto");
    fs::copy_file(ZEV_EMULATOR_PATH, folder / "USB.DLL");
    std::ofstream(folder / "StationEmulator.ini")
        << "[Station]\nModel=Velto\nSeed=5\nStoredRecords=300\nIntervalCode=1\n"
        << "StartTime=2025-06-21 12:00\nClock=fixed\nSpeed=0\n"
        << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    std::ofstream(folder / "Zev_Velto.ini", std::ios::binary) << "[Language]\r\nLanguage=1\r\n";
    const fs::path screens = folder / "screens";
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        ::setenv("ZEV_DEMO_SECONDS", seconds, 1);
        ::setenv("ZEV_DEMO_SCREENSHOT", (folder / "main.png").c_str(), 1);
        ::setenv("ZEV_DEMO_SCREENS", screens.c_str(), 1);
        const std::string out = (folder / "run.out").string();
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) ::_exit(125);
        const std::string program = (folder / "Zev_Velto").string();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (!RunEventsUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; })) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return {};
    }
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(screens, ec))
        names.insert(entry.path().stem().string());
    return names;
}

}  // namespace

TEST(ProgramDemo, EveryDialogLeavesItsPictureAlsoBeforeTheFirstPaint) {
    for (const char* seconds : {"0", "1"}) {
        SCOPED_TRACE(std::string("ZEV_DEMO_SECONDS=") + seconds);
        std::random_device rd;
        const fs::path folder =
            fs::temp_directory_path() / ("zev_demo_" + std::to_string(rd()) + std::to_string(rd()));
        const std::set<std::string> names = DemoPictures(folder, seconds);
        EXPECT_TRUE(fs::exists(folder / "main.png"));
        for (const char* dialog :
             {"FormChangeCity", "FormLegende", "FormSolar", "FormSelectProgUnits", "FormAbout",
              "FormDevBasicSettings", "FormTimeSlice", "FormStationMinMax",
              "FormVeltoMain_TabSheetDispNeu",
              "FormVeltoMain_TabSheetDiagram_TabSheetTemperature"}) {
            bool found = false;
            for (const std::string& name : names) found = found || name.rfind(dialog, 0) == 0;
            EXPECT_TRUE(found) << dialog;
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}
