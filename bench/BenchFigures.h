#pragma once
// What every benchmark program shares: a clock, the median of repeated runs, a scratch folder,
// and the output format, one line per figure: `name value unit`.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs work `runs` times and gives the median of its durations in seconds. setup runs before
// each run and is not timed.
inline double MedianSeconds(int runs, const std::function<void()>& work,
                            const std::function<void()>& setup = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        const double began = Now();
        work();
        times.push_back(Now() - began);
    }
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

inline void Figure(const std::string& name, double value, const char* unit) {
    std::printf("%s %.4f %s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

// The number of runs from the first argument (default 5).
inline int Runs(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    return runs > 0 ? runs : 5;
}

// A folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("zev_bench_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "benchmark failed: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace bench
