// One Zev_Velto per program folder: the folder lock between two holders in one process, and
// the real program started twice on one folder (the second start says so in one box and ends,
// the first reads the station alone and its table holds exactly what the station held), and
// started after a program that was killed, whose lock it takes over; also when the two starts
// are made by two users; and a lock file that another user made a link, a pipe or a folder is
// never followed or written: the start says so and ends, and nothing changes.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
const char* const kEnglishFailedBox =
    "This program folder's lock file cannot be locked: it cannot be opened, or it was replaced "
    "again and again during the start. Without the lock two programs could write to the tables "
    "at once, so this start ends. Remove the file to start the program again.";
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
    // Starts the program and waits until its process id stands in the lock file: it holds the
    // folder. 0 when it did not come so far.
    pid_t StartHolding(const std::string& name) {
        const pid_t pid = Start(name);
        if (pid <= 0 || !RunEventsUntil([&] { return LockNames(pid) || !Running(pid); }) ||
            !LockNames(pid)) {
            ADD_FAILURE() << name << " does not hold the folder: " << Output(name + ".err");
            return 0;
        }
        return pid;
    }
    // Waits for the process to end; false when it did not end within the deadline.
    static bool Ended(pid_t pid, int& status, double seconds = kHangSeconds) {
        return RunEventsUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    }
    static bool Running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string Output(const std::string& name) const { return ReadText(path / name); }
    fs::path Lock() const { return path / "Zev_Velto.lock"; }
    // Whether the process holds a lock on the lock file (the kernel's list of locks).
    bool LockHeldBy(pid_t pid) const { return Locks(pid, Lock()); }
    bool Locks(pid_t pid, const fs::path& name) const {
        struct stat file {};
        if (::lstat(name.c_str(), &file) != 0) return false;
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

// Counts the opens of a name (the name itself, never what it points to) from its making on.
class TOpenWatch {
  public:
    explicit TOpenWatch(const fs::path& name) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) ::inotify_add_watch(fd_, name.c_str(), IN_OPEN | IN_DONT_FOLLOW);
    }
    ~TOpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Count() const {
        alignas(struct inotify_event) char buffer[4096];
        int opens = 0;
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const struct inotify_event*>(at);
                if (event->mask & IN_OPEN) ++opens;
                at += sizeof(struct inotify_event) + event->len;
            }
        return opens;
    }

  private:
    int fd_ = -1;
};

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
    std::vector<Case> cases = {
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
    // A device as /dev/null is (making one needs root).
    if (::geteuid() == 0)
        cases.push_back(
            {"device", [&] { ASSERT_EQ(::mknod(lock.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
             TFolderLock::Result::NotAFile, '?'});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // A pipe or a device is not even opened: opening one can block, take the program's
        // terminal or start the device.
        TOpenWatch opens(lock);
        TFolderLock refused;
        EXPECT_EQ(refused.Take(lock.string()), c.result);
        EXPECT_FALSE(refused.Held());
        if (c.kind == 'p' || c.kind == '?') {
            EXPECT_EQ(opens.Count(), 0);
        }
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

// Another hand renames a plain file over the name of a held lock: the next taker finds a file
// nobody has locked, but not the folder, and is kept out. The holder leaves that file alone
// when it ends, and the lock is then taken as ever.
TEST(FolderLock, AFileRenamedOverAHeldLockLetsNoSecondHolderIn) {
    FrameFolder dir;
    const std::string file = dir.File("Zev_Velto.lock");
    TFolderLock holder;
    ASSERT_EQ(holder.Take(file), TFolderLock::Result::Taken);
    dir.WriteAnsi("planted", "planted\n");
    ASSERT_EQ(::rename(dir.File("planted").c_str(), file.c_str()), 0);
    TFolderLock second;
    EXPECT_EQ(second.Take(file), TFolderLock::Result::HeldByOther);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(dir.Read("Zev_Velto.lock"), "planted\n");
    holder.Release();
    EXPECT_EQ(dir.Read("Zev_Velto.lock"), "planted\n") << "not the holder's file to remove";
    EXPECT_EQ(second.Take(file), TFolderLock::Result::Taken);
    EXPECT_EQ(dir.Read("Zev_Velto.lock"), std::to_string(::getpid()) + "\n");
}

// A folder this user may not write in and without a lock file: no file is made there (nothing
// can be written there anyway, so the program may run), but the folder itself is locked and a
// second taker kept out. A lock file another user left there is locked read-only.
TEST(FolderLock, AReadOnlyFolderIsLockedWithoutAFile) {
    FrameFolder dir;
    const fs::path folder = dir.File("readonly");
    fs::create_directories(folder);
    const std::string file = (folder / "Zev_Velto.lock").string();
    const bool root = ::geteuid() == 0;
    // Root may write anywhere: the folder is read-only to another user.
    fs::permissions(folder, root ? fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec
                                 : fs::perms::owner_read | fs::perms::owner_exec);
    auto asReader = [&](const std::function<bool()>& step) {
        return root ? AsUser(kNobody, step) : step();
    };
    EXPECT_TRUE(asReader([&] {
        TFolderLock first, second;
        return first.Take(file) == TFolderLock::Result::ReadOnlyFolder && first.Held() &&
               !fs::exists(file) && second.Take(file) == TFolderLock::Result::HeldByOther &&
               !second.Held();
    }));
    fs::permissions(folder, fs::perms::owner_all);
    std::ofstream(file) << "999999\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, root ? fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec
                                 : fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(asReader([&] {
        TFolderLock first;
        return first.Take(file) == TFolderLock::Result::Taken && first.Held();
    }));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(dir.Read("readonly/Zev_Velto.lock"), "999999\n");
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
    Photograph("folder_lock_failed_de.png",
               ProgramLockRefusedText(TFolderLock::Result::Failed, lock), MsgIcon::Error);
    GermanTexts = false;
    EXPECT_EQ(ProgramAlreadyRunningText(), kEnglishBox);
    Photograph("folder_in_use_en.png");
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
              lock + "\n\n" + kEnglishLinkBox);
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::NotAFile, lock),
              lock + "\n\n" + kEnglishNotAFileBox);
    Photograph("folder_lock_link_en.png", ProgramLockRefusedText(TFolderLock::Result::IsLink, lock),
               MsgIcon::Error);
    EXPECT_EQ(ProgramLockRefusedText(TFolderLock::Result::Failed, lock),
              lock + "\n\n" + kEnglishFailedBox);
    Photograph("folder_lock_failed_en.png",
               ProgramLockRefusedText(TFolderLock::Result::Failed, lock), MsgIcon::Error);
    GermanTexts = true;
    EXPECT_TRUE(dir.Listing() == std::vector<std::string>{"Language_E.ini"})
        << "no key was missing from the language file";
}

// Two programs on one folder: the second says so once and ends; the first alone reads the
// station, and its table holds exactly the station's records.
TEST(ProgramFolderLock, ASecondProgramOnTheFolderSaysSoAndEnds) {
    TestInstallation folder;
    folder.AddStation();
    const pid_t first = folder.StartHolding("first");
    ASSERT_GT(first, 0);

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
    const pid_t killed = folder.StartHolding("killed");
    ASSERT_GT(killed, 0);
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

// Another hand renames a plain file over the lock file of a running program: the next start
// finds a file nobody has locked, yet says that the program runs and ends; the first runs on.
TEST(ProgramFolderLock, AFileRenamedOverTheLockOfARunningProgramLetsNoSecondOneRun) {
    TestInstallation folder;
    const pid_t first = folder.StartHolding("first");
    ASSERT_GT(first, 0);
    std::ofstream(folder.path / "planted") << "planted\n";
    ASSERT_EQ(::rename((folder.path / "planted").c_str(), folder.Lock().c_str()), 0);

    const pid_t second = folder.Start("second");
    ASSERT_GT(second, 0);
    int status = -1;
    // A start that took the planted file runs on, holding it.
    ASSERT_TRUE(RunEventsUntil([&] {
        return ::waitpid(second, &status, WNOHANG) == second || folder.LockHeldBy(second);
    }));
    EXPECT_FALSE(TestInstallation::Running(second)) << "two programs run on the folder";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
    const std::string told = folder.Output("second.err");
    EXPECT_EQ(Count(told, "-> answered"), 1) << told;
    EXPECT_EQ(Count(told, kEnglishBox), 1) << told;
    EXPECT_TRUE(TestInstallation::Running(first));
    ::kill(first, SIGTERM);
    ASSERT_TRUE(TestInstallation::Ended(first, status));
    EXPECT_EQ(folder.Output("Zev_Velto.lock"), "planted\n")
        << "the first removed a stranger's file";
}

// A lock file in a folder the user may write to that the user can neither write nor read
// (another user's, made so): the lock cannot be held, so the start does not run without it. It
// says so in one box naming the file and ends with exit code 1; the file stays as it was.
TEST(ProgramFolderLock, ALockFileThatCannotBeLockedEndsTheStart) {
    TestInstallation folder;
    // Root reads any file: the start is made by another user.
    const uid_t starter = ::geteuid() == 0 ? kNobody : ::getuid();
    fs::permissions(folder.path, fs::perms::all);
    for (const auto& e : fs::directory_iterator(folder.path))
        fs::permissions(e.path(), fs::perms::all);
    std::ofstream(folder.Lock()) << "999999\n";
    fs::permissions(folder.Lock(), fs::perms::none);

    const pid_t start = folder.Start("start", starter);
    ASSERT_GT(start, 0);
    int status = -1;
    // A start without the lock runs on: its next box says that no station library is there.
    ASSERT_TRUE(RunEventsUntil([&] {
        return ::waitpid(start, &status, WNOHANG) == start || folder.LockHeldBy(start) ||
               folder.Output("start.err").find("USB.DLL") != std::string::npos;
    }));
    EXPECT_FALSE(TestInstallation::Running(start)) << "the start runs without the lock";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
    const std::string told = folder.Output("start.err");
    EXPECT_EQ(Count(told, "-> answered"), 1) << told;
    EXPECT_EQ(Count(told, folder.Lock().string() + "\n\n" + kEnglishFailedBox), 1) << told;
    fs::permissions(folder.Lock(), fs::perms::owner_read);
    EXPECT_EQ(KindOf(folder.Lock()), 'f');
    EXPECT_EQ(folder.Output("Zev_Velto.lock"), "999999\n");
}

// Two starts at once, round after round, while another process keeps swapping the lock file's
// name between a plain file and a link by renaming over it: never do two programs run, and a
// start that does not run ends with one box and exit code 1.
TEST(ProgramFolderLock, TwoStartsWhileTheLockNameIsSwappedNeverRunTogether) {
    TestInstallation folder;
    const std::string lock = folder.Lock().string();
    const std::string plain = (folder.path / "swap_plain").string();
    const std::string link = (folder.path / "swap_link").string();
    // Only system calls in the child of a process with threads.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        for (unsigned i = 0;; ++i) {
            if (i % 2 == 0) {
                const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                if (fd >= 0) ::close(fd);
                ::rename(plain.c_str(), lock.c_str());
            } else {
                ::unlink(link.c_str());
                if (::symlink("Zev_Velto.ini", link.c_str()) == 0)
                    ::rename(link.c_str(), lock.c_str());
            }
        }
    }
    ASSERT_GT(swapper, 0);
    folder.started.push_back(swapper);
    const std::string settings = ReadText(folder.path / "Zev_Velto.ini");
    constexpr int kRounds = 60;
    int runs = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string names[2] = {"a" + std::to_string(round), "b" + std::to_string(round)};
        const pid_t starts[2] = {folder.Start(names[0]), folder.Start(names[1])};
        ASSERT_GT(starts[0], 0);
        ASSERT_GT(starts[1], 0);
        int status[2] = {-1, -1};
        bool ended[2] = {false, false};
        // Each start either ends or runs on: its next box says that no station library is there.
        ASSERT_TRUE(RunEventsUntil([&] {
            bool decided = true;
            for (int k = 0; k < 2; ++k) {
                if (!ended[k]) ended[k] = ::waitpid(starts[k], &status[k], WNOHANG) == starts[k];
                decided = decided &&
                          (ended[k] ||
                           folder.Output(names[k] + ".err").find("USB.DLL") != std::string::npos);
            }
            return decided;
        }));
        EXPECT_FALSE(!ended[0] && !ended[1]) << "two programs run on the folder";
        for (int k = 0; k < 2; ++k) {
            const std::string told = folder.Output(names[k] + ".err");
            if (ended[k]) {
                EXPECT_TRUE(WIFEXITED(status[k]) && WEXITSTATUS(status[k]) == EXIT_FAILURE)
                    << status[k];
                EXPECT_EQ(Count(told, "-> answered"), 1) << told;
            } else {
                ++runs;
                ::kill(starts[k], SIGTERM);
                ASSERT_TRUE(TestInstallation::Ended(starts[k], status[k]));
            }
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    // The link was never followed.
    EXPECT_EQ(ReadText(folder.path / "Zev_Velto.ini"), settings);
    std::printf("[ figure ] %d of %d rounds had one program running\n", runs, kRounds);
}
