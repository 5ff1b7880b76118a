#pragma once
// A program started by a benchmark as a user starts it: a process of its own in its program
// folder, with the benchmark's additions to its environment and its output in run.out there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Starts command (its program first) in dir; the child ends with 120 when dir cannot be
// entered and with 121 when the program cannot be started. Returns the child's process id.
inline pid_t StartProcess(const std::filesystem::path& dir, const std::vector<std::string>& command,
                          const std::vector<std::string>& environment) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        for (const auto& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        const std::string out = (dir / "run.out").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        std::vector<char*> args;
        for (const auto& c : command) args.push_back(const_cast<char*>(c.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(121);
    }
    return pid;
}

// Asks the process to end and waits until it has.
inline void StopProcess(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace bench
