// A file size limit (as a quota or a ulimit sets it) makes the history table's writes fail.
// The programs ignore the signal that would kill them (as they do at their start), so the
// write fails with an error: the writer reports it, and the table keeps only whole records.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "road_support.h"

using namespace roadtest;

TEST(RoadFileSizeLimit, TableWriteFailsAndIsReported) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 208, "2025-03-01 12:00");
    const std::string library = dir.NewLibraryCopy();
    const fs::path table = dir / "Data/KavraOrg.dbf";
    // The station's memory and truth exist before the limit applies.
    fs::create_directories(dir / "Data");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20000, 20000};  // room for about 120 records
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RoadCore core(dir.Path());
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = table.string();
        if (!LoadUsbLibrary(library, core.Usb)) ::_exit(3);
        core.StartStationConnection();
        const bool reported =
            core.Logged("Datenbank-Datei kann nicht geschrieben werden: " + table.string()) ||
            core.Logged("History table could not be written: " + table.string());
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported";
    // Whole records only, as many as the header counts (the end marker may be missing).
    const std::string bytes = ReadAll(table);
    ASSERT_GT(bytes.size(), 962u);
    const size_t data = bytes.size() - 962;
    EXPECT_LE(data % 158, 1u);
    EXPECT_EQ(TableRecordCount(table), data / 158);
    EXPECT_GT(TableRecordCount(table), 0u);
    EXPECT_LT(TableRecordCount(table), 208u);
}
