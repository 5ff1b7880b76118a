// Both programs ignore the signal of a file size limit from their start, so that a write
// beyond the limit fails with an error instead of killing the program halfway through it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "support/EventWait.h"

namespace fs = std::filesystem;

namespace {

// The signals the process ignores, from its status in /proc; false when it is gone.
bool IgnoredSignals(pid_t pid, unsigned long long& mask) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SigIgn:", 0) != 0) continue;
        mask = std::stoull(line.substr(7), nullptr, 16);
        return true;
    }
    return false;
}

}  // namespace

TEST(ProgramSignals, FileSizeLimitSignalIsIgnored) {
    for (const char* program : {"Zev_Velto", "Zev_Check"}) {
        SCOPED_TRACE(program);
        const fs::path built = fs::path(ZEV_BIN_DIR) / program;
        ASSERT_TRUE(fs::exists(built));
        // A program folder of its own: the program writes beside itself.
        std::random_device rd;
        const fs::path folder = fs::temp_directory_path() /
                                ("zev_signal_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder);
        const fs::path copy = folder / program;
        fs::copy_file(built, copy);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts it
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const unsigned long long bit = 1ull << (SIGXFSZ - 1);
        unsigned long long mask = 0;
        // Until the program has set its signals up (or has gone).
        bool ignored = false;
        RunEventsUntil([&] {
            if (!IgnoredSignals(child, mask)) return true;
            ignored = (mask & bit) != 0;
            return ignored;
        });
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::error_code ec;
        fs::remove_all(folder, ec);
        EXPECT_TRUE(ignored);
    }
}
