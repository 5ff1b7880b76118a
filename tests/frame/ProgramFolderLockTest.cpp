// One Zev_Velto per program folder: the folder lock between two holders in one process, and
// the real program started twice on one folder (the second start says so in one box and ends,
// the first reads the station alone and its table holds exactly what the station held), and
// started after a program that was killed, whose lock it takes over; also when the two starts
// are made by two users; and a lock file that another user made a link, a pipe or a folder is
// never followed or written: the start says so and ends, and nothing changes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMessageBox>
#include <algorithm>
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
const char* const kEnglishLinkBox =
    "This program folder's lock file is a link to another file. The program neither opens nor "
    "changes it, and this start ends. Remove the link to start the program again.";
const char* const kEnglishNotAFileBox =
    "This program folder's lock file is not a plain file (but a folder, a pipe or a device). The "
    "program neither opens nor changes it, and this start ends. Remove it to start the program "
    "again.";
constexpr uid_t kNobody = 65534;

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
    // Starts the program headless; its output goes to <name>.out and <name>.err. With a user
    // id, the program runs as that user (and group), in the given locale.
    pid_t Start(const std::string& name, uid_t user = ::getuid(), const char* locale = nullptr) {
        const pid_t child = ::fork();
        if (child != 0) {
            if (child > 0) started.push_back(child);
            return child;
        }
        if (::chdir(path.c_str()) != 0) ::_exit(126);
        if (locale != nullptr) ::setenv("LC_ALL", locale, 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        for (const char* demo : {"ZEV_DEMO_SECONDS", "ZEV_DEMO_SCREENSHOT", "ZEV_DEMO_SCREENS"})
            ::unsetenv(demo);
        if (std::freopen((path / (name + ".out")).c_str(), "w", stdout) == nullptr) ::_exit(125);
        if (std::freopen((path / (name + ".err")).c_str(), "w", stderr) == nullptr) ::_exit(125);
        if (user != ::getuid()) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(124);
            ::setenv("HOME", path.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
        }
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
    // Whether the process holds a lock on the lock file (the kernel's list of locks).
    bool LockHeldBy(pid_t pid) const {
        struct stat file {};
        if (::stat(Lock().c_str(), &file) != 0) return false;
        std::istringstream locks(ReadText("/proc/locks"));
        const std::string inode = ":" + std::to_string(file.st_ino) + " ";
        for (std::string line; std::getline(locks, line);) {
            std::istringstream fields(line);
            std::string number, kind, mode, access, holder, device;
            fields >> number >> kind >> mode >> access >> holder >> device;
            if (kind == "FLOCK" && holder == std::to_string(pid) &&
                (device + " ").find(inode) != std::string::npos)
                return true;
        }
        return false;
    }
    bool LockNames(pid_t pid) const { return ReadText(Lock()) == std::to_string(pid) + "\n"; }

    fs::path path;
    std::vector<pid_t> started;
};

// The box as the second start shows it.
void Photograph(const char* picture, const std::string& text = ProgramAlreadyRunningText(),
                MsgIcon icon = MsgIcon::Warning) {
    const auto box = MakeMessageBox({text, "ZEV_Weather", icon});
    box->show();
    QApplication::processEvents();
    box->grab().save(ScreenPath(picture));
}

// Runs a step as another user in a child process; true when it succeeded.
bool AsUser(uid_t user, const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(124);
        ::_exit(step() ? 0 : 1);
    }
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// What a name is, without following it.
char KindOf(const fs::path& name) {
    struct stat s {};
    if (::lstat(name.c_str(), &s) != 0) return '-';
    if (S_ISLNK(s.st_mode)) return 'l';
    if (S_ISFIFO(s.st_mode)) return 'p';
    if (S_ISDIR(s.st_mode)) return 'd';
    return S_ISREG(s.st_mode) ? 'f' : '?';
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

// A lock name that is a link or no plain file is refused, and neither it nor what it points to
// changes; Release of a refused lock removes nothing.
TEST(FolderLock, ANameThatIsALinkOrNoPlainFileIsRefusedAndLeftAlone) {
    FrameFolder dir;
    dir.WriteAnsi("Data/VeltoOrg.dbf", "\x03 a table's bytes 0123456789");
    const fs::path table = dir.File("Data/VeltoOrg.dbf");
    const std::string tableBytes = dir.Read("Data/VeltoOrg.dbf");
    const fs::path lock = dir.File("Zev_Velto.lock");
    struct Case {
        const char* what;
        std::function<void()> make;
        TFolderLock::Result result;
        char kind;
    };
    const Case cases[] = {
        {"link to the table", [&] { fs::create_symlink(table, lock); }, TFolderLock::Result::IsLink,
         'l'},
        {"relative link", [&] { fs::create_symlink("Data/VeltoOrg.dbf", lock); },
         TFolderLock::Result::IsLink, 'l'},
        {"link to nothing", [&] { fs::create_symlink(dir.File("gone"), lock); },
         TFolderLock::Result::IsLink, 'l'},
        {"link to a folder", [&] { fs::create_directory_symlink(dir.File("Data"), lock); },
         TFolderLock::Result::IsLink, 'l'},
        {"second name of the table", [&] { fs::create_hard_link(table, lock); },
         TFolderLock::Result::IsLink, 'f'},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }, TFolderLock::Result::NotAFile,
         'p'},
        {"folder", [&] { fs::create_directory(lock); }, TFolderLock::Result::NotAFile, 'd'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        TFolderLock refused;
        EXPECT_EQ(refused.Take(lock.string()), c.result);
        EXPECT_FALSE(refused.Held());
        refused.Release();
        EXPECT_EQ(KindOf(lock), c.kind);
        EXPECT_EQ(dir.Read("Data/VeltoOrg.dbf"), tableBytes);
        EXPECT_FALSE(dir.Exists("gone"));
        std::error_code ec;
        fs::remove(lock, ec);
    }
    // Once the name is free again, the lock is taken as ever.
    TFolderLock lockNow;
    EXPECT_EQ(lockNow.Take(lock.string()), TFolderLock::Result::Taken);
    EXPECT_EQ(KindOf(lock), 'f');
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
    const std::string lock = "/srv/zev/Zev_Velto.lock";
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
              lock +
                  "\n\nDie Sperrdatei dieses Programmordners ist ein Verweis (Link) auf eine "
                  "andere Datei. Das Programm öffnet und verändert sie nicht, und dieser Start "
                  "wird beendet. Entfernen Sie den Verweis, dann startet das Programm wieder.");
    Photograph("folder_lock_link_de.png", ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
               MsgIcon::Error);
    Photograph("folder_lock_not_a_file_de.png",
               ProgramLockRefusedText(TFolderLock::Result::NotAFile, lock), MsgIcon::Error);
    GermanTexts = false;
    EXPECT_EQ(ProgramAlreadyRunningText(), kEnglishBox);
    Photograph("folder_in_use_en.png");
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
              lock + "\n\n" + kEnglishLinkBox);
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::NotAFile, lock),
              lock + "\n\n" + kEnglishNotAFileBox);
    Photograph("folder_lock_link_en.png", ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
               MsgIcon::Error);
    GermanTexts = true;
    EXPECT_TRUE(dir.Listing() == std::vector<std::string>{"Language_E.ini"})
        << "no key was missing from the language file";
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
    // A script that starts the program can tell that this start did not run.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
    EXPECT_EQ(Count(folder.Output("third.err"), kEnglishBox), 1) << folder.Output("third.err");
    EXPECT_TRUE(TestInstallation::Running(next));

    ::kill(next, SIGTERM);
    ASSERT_TRUE(TestInstallation::Ended(next, status));
}

// Two users on one program folder (an installation shared by the users of a computer): who
// starts second is told and ends, whoever started first and whatever the lock file's mode, in
// the C and the German locale.
TEST(ProgramFolderLock, ASecondUserIsKeptOutToo) {
    if (::geteuid() != 0) GTEST_SKIP() << "starting a program as another user needs root";
    constexpr uid_t kOther = kNobody;
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        TestInstallation folder;
        // Every user of the installation may write in its folder.
        fs::permissions(folder.path, fs::perms::all);
        for (const auto& e : fs::directory_iterator(folder.path))
            fs::permissions(e.path(), fs::perms::all);
        struct Order {
            const char* first;
            uid_t firstUser;
            const char* second;
            uid_t secondUser;
        };
        for (const Order o :
             {Order{"root", 0, "other", kOther}, Order{"other", kOther, "root", 0}}) {
            SCOPED_TRACE(std::string(o.first) + " first");
            const pid_t first = folder.Start(std::string(o.first) + "_first", o.firstUser, locale);
            ASSERT_GT(first, 0);
            ASSERT_TRUE(RunEventsUntil(
                [&] { return folder.LockHeldBy(first) || !TestInstallation::Running(first); }));
            ASSERT_TRUE(folder.LockHeldBy(first))
                << folder.Output(std::string(o.first) + "_first.err");
            const pid_t second =
                folder.Start(std::string(o.second) + "_second", o.secondUser, locale);
            ASSERT_GT(second, 0);
            int status = -1;
            ASSERT_TRUE(TestInstallation::Ended(second, status)) << "the second user runs on";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
            const std::string told = folder.Output(std::string(o.second) + "_second.err");
            EXPECT_EQ(Count(told, kEnglishBox), 1) << told;
            EXPECT_TRUE(TestInstallation::Running(first));
            ::kill(first, SIGTERM);
            ASSERT_TRUE(TestInstallation::Ended(first, status));
        }

        // A lock file another user made without write access for others (a killed program of
        // an older installation): it is locked read-only, and keeps the next user out.
        std::ofstream(folder.Lock()) << "999999\n";
        fs::permissions(folder.Lock(), fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_read);
        const pid_t reader = folder.Start("other_readonly", kOther, locale);
        ASSERT_GT(reader, 0);
        ASSERT_TRUE(RunEventsUntil(
            [&] { return folder.LockHeldBy(reader) || !TestInstallation::Running(reader); }));
        ASSERT_TRUE(folder.LockHeldBy(reader)) << folder.Output("other_readonly.err");
        const pid_t refused = folder.Start("root_refused", 0, locale);
        int status = -1;
        ASSERT_TRUE(TestInstallation::Ended(refused, status));
        EXPECT_EQ(Count(folder.Output("root_refused.err"), kEnglishBox), 1)
            << folder.Output("root_refused.err");
        EXPECT_TRUE(TestInstallation::Running(reader));
        ::kill(reader, SIGTERM);
        ASSERT_TRUE(TestInstallation::Ended(reader, status));
    }
}

// A program folder every user may write to, with the history table root's: another user makes
// the lock file a link to the table or to a root-only file outside the folder, or a pipe. Each
// start, root's or the other user's, says so in one box naming the file and ends with a
// non-zero code; the table, the file outside and the folder stay byte for byte as they were.
TEST(ProgramFolderLock, ALockFileAnotherUserMadeALinkOrAPipeIsNeverFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "starting a program as another user needs root";
    TestInstallation folder;
    fs::permissions(folder.path, fs::perms::all);
    for (const auto& e : fs::directory_iterator(folder.path))
        fs::permissions(e.path(), fs::perms::all);
    fs::create_directories(folder.path / "Data");
    std::string table(864 * 32, '\0');
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char>(i * 7 + 3);
    std::ofstream(folder.path / "Data/VeltoOrg.dbf", std::ios::binary) << table;
    fs::permissions(folder.path / "Data/VeltoOrg.dbf",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read);
    // A file of root's that only root may read, outside the program folder.
    const fs::path outside = folder.path.string() + "_outside";
    fs::create_directories(outside);
    fs::permissions(outside, fs::perms::owner_all);
    const std::string secret = "root's own file\n";
    std::ofstream(outside / "secret") << secret;
    fs::permissions(outside / "secret", fs::perms::owner_read | fs::perms::owner_write);
    struct Cleanup {
        fs::path path;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{outside};

    const std::string lock = folder.Lock().string();
    struct Case {
        const char* what;
        std::function<bool()> make;  // run as the other user
        char kind;
        const char* box;
    };
    const Case cases[] = {
        {"link to the table", [&] { return ::symlink("Data/VeltoOrg.dbf", lock.c_str()) == 0; },
         'l', kEnglishLinkBox},
        {"link outside the folder",
         [&] { return ::symlink((outside / "secret").c_str(), lock.c_str()) == 0; }, 'l',
         kEnglishLinkBox},
        {"pipe", [&] { return ::mkfifo(lock.c_str(), 0666) == 0; }, 'p', kEnglishNotAFileBox},
    };
    for (const Case& c : cases) {
        for (const uid_t starter : {uid_t{0}, kNobody}) {
            const std::string name = std::string(starter == 0 ? "root" : "other") + "_start_" +
                                     std::to_string(&c - cases);
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            std::error_code ec;
            fs::remove(folder.Lock(), ec);
            ASSERT_TRUE(AsUser(kNobody, c.make));
            std::vector<std::string> before;
            for (const auto& e : fs::recursive_directory_iterator(folder.path))
                before.push_back(e.path().string());
            std::sort(before.begin(), before.end());

            const pid_t start = folder.Start(name, starter);
            ASSERT_GT(start, 0);
            int status = -1;
            // A start that took the lock through the name would hold it on what the name
            // points to and run on; one that could not open it would run on without a lock
            // (its next box says that no station library is there).
            ASSERT_TRUE(RunEventsUntil([&] {
                return ::waitpid(start, &status, WNOHANG) == start || folder.LockHeldBy(start) ||
                       folder.Output(name + ".err").find("USB.DLL") != std::string::npos;
            }));
            EXPECT_FALSE(TestInstallation::Running(start)) << "the start runs on";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
            const std::string told = folder.Output(name + ".err");
            EXPECT_EQ(Count(told, "-> answered"), 1) << told;
            EXPECT_EQ(Count(told, lock + "\n\n" + c.box), 1) << told;

            EXPECT_EQ(KindOf(folder.Lock()), c.kind);
            EXPECT_TRUE(ReadText(folder.path / "Data/VeltoOrg.dbf") == table)
                << "the table changed: " << ReadText(folder.path / "Data/VeltoOrg.dbf").size()
                << " bytes";
            EXPECT_EQ(ReadText(outside / "secret"), secret);
            std::vector<std::string> after;
            for (const auto& e : fs::recursive_directory_iterator(folder.path))
                if (e.path().filename() != name + ".out" && e.path().filename() != name + ".err")
                    after.push_back(e.path().string());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before) << "the start made or removed files";
            if (TestInstallation::Running(start)) {
                ::kill(start, SIGKILL);
                ::waitpid(start, nullptr, 0);
            }
        }
    }
}
