// A join killed at any moment leaves no "Concat.db$" or a whole one: the joined table is written
// under another name and takes its own only when it is whole. A real process runs the join and
// is killed (SIGKILL) while the table is being written, when the result takes its name, and not
// at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "check/TableJoin.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

int64_t SizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// When to kill the join: once the bytes written of the joined table (under whichever name it is
// written) reach this share of the whole, or once "Concat.db$" exists whole-sized or not
// (share < 0), or never (share > 1).
struct Moment {
    const char* name;
    double share;
};

// Runs the join in a child process and kills it at the moment; true when it was killed before
// it ended by itself.
bool JoinAndKill(const std::vector<std::string>& sources, const std::string& target,
                 int64_t wholeSize, const Moment& moment) {
    const pid_t child = ::fork();
    if (child == 0) {
        const JoinResult r = Concatenate(sources, target);
        ::_exit(r.Status == JoinStatus::Joined ? 0 : 1);
    }
    EXPECT_GT(child, 0);
    if (child <= 0) return false;
    const std::string work = JoinWorkFile(target);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool killed = false;
    int status = 0;
    // Waits for the file to grow to the moment, or for the join to end.
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) return false;
        const int64_t written = std::max(SizeOf(work), SizeOf(target));
        const bool due = moment.share < 0 ? SizeOf(target) >= 0
                         : moment.share <= 1
                             ? written >= static_cast<int64_t>(moment.share * wholeSize)
                             : false;
        if (due) {
            ::kill(child, SIGKILL);
            killed = true;
            break;
        }
        ::usleep(100);
    }
    if (!killed) ::kill(child, SIGKILL);  // a hang: ends the test
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(killed) << moment.name << ": the join neither ended nor reached the moment";
    return killed && WIFSIGNALED(status);
}

}  // namespace

TEST(JoinKilled, LeavesNoJoinedTableOrAWholeOne) {
    TempFolder dir;
    const std::string a = dir / "a.dbf", b = dir / "b.dbf";
    MakeTable(a, 30000);
    MakeTable(b, 30000, [](int r, int f, double& v) { return DefaultValue(r + 30000, f, v); });
    fs::create_directories(dir / "whole");
    ASSERT_EQ(Concatenate({a, b}, dir / "whole/Concat.db$").Status, JoinStatus::Joined);
    const std::string whole = ReadAll(dir / "whole/Concat.db$");
    ASSERT_EQ(whole.size(), static_cast<size_t>(kHeader + 60000LL * kRecord + 1));

    const Moment moments[] = {
        {"at its first bytes", 0.0},
        {"at a tenth", 0.1},
        {"at a third", 0.33},
        {"at half", 0.5},
        {"at two thirds", 0.66},
        {"at nine tenths", 0.9},
        {"with every record written", 1.0},
        {"when Concat.db$ appears", -1},
        {"not killed", 2},
    };
    const std::string target = dir / "Concat.db$";
    int killedWhileWriting = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        std::error_code ec;
        fs::remove(target, ec);
        fs::remove(JoinWorkFile(target), ec);
        const bool killed = JoinAndKill({a, b}, target, static_cast<int64_t>(whole.size()), m);
        if (killed && m.share >= 0 && m.share < 1) ++killedWhileWriting;
        if (fs::exists(target)) {
            EXPECT_TRUE(ReadAll(target) == whole)
                << "a Concat.db$ of " << SizeOf(target) << " bytes instead of " << whole.size();
        } else {
            EXPECT_TRUE(killed) << "a join that ended left no Concat.db$";
        }
        if (m.share < 0 || m.share > 1) {
            EXPECT_TRUE(fs::exists(target));
            EXPECT_FALSE(fs::exists(JoinWorkFile(target)));
        }
    }
    // The kills really came while the table was being written.
    EXPECT_GE(killedWhileWriting, 4);

    // A join after a killed one writes its table anew.
    std::error_code ec;
    fs::remove(target, ec);
    JoinAndKill({a, b}, target, static_cast<int64_t>(whole.size()), {"at half", 0.5});
    ASSERT_EQ(Concatenate({a, b}, target).Status, JoinStatus::Joined);
    EXPECT_TRUE(ReadAll(target) == whole);
    EXPECT_FALSE(fs::exists(JoinWorkFile(target)));
}
