// One Zev_Velto per program folder: the folder lock between two holders in one process, and
// the real program started twice on one folder (the second start says so in one box and ends,
// the first reads the station alone and its table holds exactly what the station held), and
// started after a program that was killed, whose lock it takes over.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMessageBox>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "frame_fixture.h"
#include "main/frame/ProgramFolderLock.h"
#include "platform/FolderLock.h"
#include "support/EventWait.h"
#include "support/HistoryTruthCheck.h"
#include "support/ScreenPath.h"

namespace fs = std::filesystem;

namespace {

const char* const kEnglishBox =
    "The program is already running in this program folder (or is still finishing a read from "
    "the station). This start ends.";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A program folder in a temporary folder with the built program in it, as an installation.
class TestInstallation {
  public:
    TestInstallation() {
        std::random_device rd;
        path =
            fs::temp_directory_path() / ("zev_lock_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
        fs::copy_file(fs::path(ZEV_BIN_DIR) / "Zev_Velto", path / "Zev_Velto");
        fs::copy_file(fs::path(ZEV_SOURCE_DIR) / "resources/Language_E.ini",
                      path / "Language_E.ini");
        std::ofstream(path / "Zev_Velto.ini", std::ios::binary) << "[Language]\r\nLanguage=1\r\n";
    }
    ~TestInstallation() {
        for (const pid_t pid : started) {
            if (::waitpid(pid, nullptr, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void AddStation() {
        fs::copy_file(ZEV_EMULATOR_PATH, path / "USB.DLL");
        std::ofstream(path / "StationEmulator.ini")
            << "[Station]\nModel=Velto\nSeed=7\nStoredRecords=600\nIntervalCode=1\n"
            << "StartTime=2025-06-21 12:00\nClock=fixed\nSpeed=0\n"
            << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    }
    // Starts the program headless; its output goes to <name>.out and <name>.err.
    pid_t Start(const std::string& name) {
        const pid_t child = ::fork();
        if (child != 0) {
            if (child > 0) started.push_back(child);
            return child;
        }
        if (::chdir(path.c_str()) != 0) ::_exit(126);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        for (const char* demo : {"ZEV_DEMO_SECONDS", "ZEV_DEMO_SCREENSHOT", "ZEV_DEMO_SCREENS"})
            ::unsetenv(demo);
        if (std::freopen((path / (name + ".out")).c_str(), "w", stdout) == nullptr) ::_exit(125);
        if (std::freopen((path / (name + ".err")).c_str(), "w", stderr) == nullptr) ::_exit(125);
        const std::string program = (path / "Zev_Velto").string();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waits for the process to end; false when it did not end within the deadline.
    static bool Ended(pid_t pid, int& status, double seconds = kHangSeconds) {
        return RunEventsUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    }
    static bool Running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string Output(const std::string& name) const { return ReadText(path / name); }
    fs::path Lock() const { return path / "Zev_Velto.lock"; }
    bool LockNames(pid_t pid) const { return ReadText(Lock()) == std::to_string(pid) + "\n"; }

    fs::path path;
    std::vector<pid_t> started;
};

// The box as the second start shows it.
void Photograph(const char* picture) {
    const auto box = MakeMessageBox({ProgramAlreadyRunningText(), "ZEV_Weather", MsgIcon::Warning});
    box->show();
    QApplication::processEvents();
    box->grab().save(ScreenPath(picture));
}

}  // namespace

TEST(FolderLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    FrameFolder dir;
    const std::string file = dir.File("Zev_Velto.lock");
    TFolderLock first;
    ASSERT_EQ(first.Take(file), TFolderLock::Result::Taken);
    EXPECT_EQ(dir.Read("Zev_Velto.lock"), std::to_string(::getpid()) + "\n");
    TFolderLock second;
    EXPECT_EQ(second.Take(file), TFolderLock::Result::HeldByOther);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_FALSE(dir.Exists("Zev_Velto.lock"));
    EXPECT_EQ(second.Take(file), TFolderLock::Result::Taken);
    // A file left behind by a holder that is gone is taken over.
    second.Release();
    dir.WriteAnsi("Zev_Velto.lock", "999999\n");
    EXPECT_EQ(first.Take(file), TFolderLock::Result::Taken);
    EXPECT_EQ(dir.Read("Zev_Velto.lock"), std::to_string(::getpid()) + "\n");
    // A folder that does not exist: no lock, and no claim that another program holds one.
    EXPECT_EQ(second.Take(dir.File("missing/Zev_Velto.lock")), TFolderLock::Result::Failed);
}

TEST(FolderLock, TheSecondStartsBoxInBothLanguages) {
    EnsureFrameApplication();
    FrameFolder dir;
    GermanTexts = true;
    EXPECT_EQ(ProgramAlreadyRunningText(),
              "Das Programm läuft in diesem Programmordner bereits (oder beendet noch das Lesen "
              "der Station). Dieser Start wird beendet.");
    std::filesystem::copy_file(std::filesystem::path(ZEV_SOURCE_DIR) / "resources/Language_E.ini",
                               dir.File("Language_E.ini"));
    Photograph("folder_in_use_de.png");
    GermanTexts = false;
    EXPECT_EQ(ProgramAlreadyRunningText(), kEnglishBox);
    Photograph("folder_in_use_en.png");
    GermanTexts = true;
}

// Two programs on one folder: the second says so once and ends; the first alone reads the
// station, and its table holds exactly the station's records.
TEST(ProgramFolderLock, ASecondProgramOnTheFolderSaysSoAndEnds) {
    TestInstallation folder;
    folder.AddStation();
    const pid_t first = folder.Start("first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return folder.LockNames(first); }))
        << folder.Output("first.err");

    const pid_t second = folder.Start("second");
    ASSERT_GT(second, 0);
    int status = -1;
    ASSERT_TRUE(TestInstallation::Ended(second, status)) << "the second program runs on";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    const std::string told = folder.Output("second.err");
    EXPECT_EQ(Count(told, "-> answered"), 1) << told;  // one box
    EXPECT_EQ(Count(told, kEnglishBox), 1) << told;
    EXPECT_TRUE(folder.LockNames(first)) << "the first program keeps the folder";

    // The first reads the whole station (its first start asks once), then idles.
    ASSERT_TRUE(RunEventsUntil([&] {
        return folder.Output("Data/UpdtMsgs.log").find("Updated records") != std::string::npos;
    })) << folder.Output("first.err");
    ASSERT_TRUE(TestInstallation::Running(first));
    ::kill(first, SIGTERM);
    ASSERT_TRUE(TestInstallation::Ended(first, status));
    const std::string firstTold = folder.Output("first.err");
    EXPECT_EQ(Count(firstTold, "-> answered"), 1) << firstTold;  // the first-start question
    EXPECT_EQ(Count(firstTold, kEnglishBox), 0) << firstTold;
    std::string report;
    EXPECT_EQ(CheckHistory(folder.path / "Data/VeltoOrg.dbf", folder.path / "StationEmulator.csv",
                           0, &report),
              0)
        << report;
    EXPECT_EQ(Count(folder.Output("Data/UpdtMsgs.log"), "Updated records"), 1);
}

// A program killed outright leaves its lock file; the next start takes it over and holds the
// folder as its own, so a start after that is refused again.
TEST(ProgramFolderLock, AStartTakesOverTheLockOfAKilledProgram) {
    TestInstallation folder;
    const pid_t killed = folder.Start("killed");
    ASSERT_GT(killed, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return folder.LockNames(killed); }))
        << folder.Output("killed.err");
    ::kill(killed, SIGKILL);
    int status = -1;
    ASSERT_TRUE(TestInstallation::Ended(killed, status));
    ASSERT_TRUE(folder.LockNames(killed)) << "the file of the dead program is still there";

    const pid_t next = folder.Start("next");
    ASSERT_GT(next, 0);
    ASSERT_TRUE(
        RunEventsUntil([&] { return folder.LockNames(next) || !TestInstallation::Running(next); }));
    EXPECT_TRUE(folder.LockNames(next)) << folder.Output("next.err");
    EXPECT_TRUE(TestInstallation::Running(next));
    EXPECT_EQ(Count(folder.Output("next.err"), kEnglishBox), 0);

    const pid_t third = folder.Start("third");
    ASSERT_GT(third, 0);
    ASSERT_TRUE(TestInstallation::Ended(third, status));
    EXPECT_EQ(Count(folder.Output("third.err"), kEnglishBox), 1) << folder.Output("third.err");
    EXPECT_TRUE(TestInstallation::Running(next));

    ::kill(next, SIGTERM);
    ASSERT_TRUE(TestInstallation::Ended(next, status));
}
