// Memory of the main program over a long run: Zev_Velto reads the station emulator, whose clock
// runs fast (a record every second by default), while its visible page changes every few
// seconds. Every minute it prints the program's resident memory, its open files and the history
// table's row count, checked against the emulator's truth file (every record the station held
// up to the table's newest is in the table, in order, none missing); at the end the slope of the
// resident memory after the warm-up, by least squares, and its spread over that time.
// Usage: bench_long_run [minutes=120] [warm-up minutes=20] [station seconds per second=300]
//                       [program folder=../bin]
// The protocol's pauses follow ZEV_TIME_SCALE of the caller (default 1, real timing).
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "BenchFigures.h"
#include "ChildProcess.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIntervalMinutes = 5;

// Minutes since 30.12.1899 00:00 of a truth file's "yyyy-mm-dd hh:nn".
long TruthMinute(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5) return -1;
    double day = 0;
    if (!DbfEncodeDate(y, mo, d, day)) return -1;
    return static_cast<long>(day) * 1440 + h * 60 + mi;
}

std::vector<long> TruthMinutes(const fs::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    std::string line;
    std::vector<long> out;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        const size_t a = line.find(','), b = line.find(',', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        out.push_back(TruthMinute(line.substr(a + 1, b - a - 1)));
    }
    return out;
}

// The DATE_TIME of every record of the history table, in minutes; empty when the table is
// missing or is being written (its size does not fit its count).
std::vector<long> TableMinutes(const fs::path& table) {
    std::ifstream in(table, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<long> out;
    if (bytes.size() < static_cast<size_t>(HistoryHeaderLength)) return out;
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 4, 4);
    if (bytes.size() < HistoryHeaderLength + static_cast<size_t>(count) * HistoryRecordLength)
        return out;
    const int width = HistoryFields[0].Length;
    for (uint32_t k = 0; k < count; ++k) {
        const std::string field(
            bytes.data() + HistoryHeaderLength + size_t{k} * HistoryRecordLength + 1,
            static_cast<size_t>(width));
        out.push_back(std::lround(std::strtod(field.c_str(), nullptr) * 1440));
    }
    return out;
}

struct TableCheck {
    size_t rows = 0;
    size_t expected =
        0;  // what the station produced from the first record on to the table's newest
    bool good = false;
};

// The table against the truth: the rows run without a gap or a repeat at the record interval
// from the first record the station held at the start, and the truth's records up to the
// table's newest are the table's last rows.
TableCheck CheckTable(const fs::path& table, const fs::path& truthFile, long& firstRecord) {
    TableCheck c;
    std::vector<long> rows;
    for (int attempt = 0; attempt < 20 && rows.empty(); ++attempt) {
        rows = TableMinutes(table);
        if (rows.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    c.rows = rows.size();
    if (rows.empty()) return c;
    if (firstRecord < 0) firstRecord = rows.front();
    c.expected = static_cast<size_t>((rows.back() - firstRecord) / kIntervalMinutes + 1);
    bool steady = rows.front() == firstRecord;
    for (size_t k = 1; k < rows.size() && steady; ++k)
        steady = rows[k] - rows[k - 1] == kIntervalMinutes;
    std::vector<long> truth = TruthMinutes(truthFile);
    std::erase_if(truth, [&](long t) { return t > rows.back(); });
    bool tail = truth.size() <= rows.size();
    for (size_t k = 0; k < truth.size() && tail; ++k)
        tail = rows[rows.size() - truth.size() + k] == truth[k];
    c.good = steady && tail && !truth.empty() && c.rows == c.expected;
    return c;
}

long StatusKilobytes(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Least-squares slope of the samples, their spread and the last one.
void ReportSlope(const std::string& name, const std::vector<std::pair<double, double>>& samples) {
    if (samples.size() < 2) return;
    double sx = 0, sy = 0, sxx = 0, sxy = 0, lo = samples[0].second, hi = lo;
    for (const auto& [x, y] : samples) {
        sx += x, sy += y, sxx += x * x, sxy += x * y;
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    const double n = static_cast<double>(samples.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    bench::Figure(name + "_slope_after_warm_up", slope, "KB/min");
    bench::Figure(name + "_spread_after_warm_up", (hi - lo) / 1024, "MB");
    bench::Figure(name + "_last", samples.back().second / 1024, "MB");
}

int OpenFiles(pid_t pid) {
    std::error_code ec;
    int n = 0;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end;
         !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
    const int warmUp = argc > 2 ? std::max(0, std::atoi(argv[2])) : 20;
    const int speed = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
    const fs::path bin =
        argc > 4 ? fs::path(argv[4]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin";
    if (!fs::exists(bin / "Zev_Velto") || !fs::exists(bin / "USB.DLL"))
        bench::Fail("no Zev_Velto and USB.DLL in " + bin.string());
    const char* scale = std::getenv("ZEV_TIME_SCALE");
    const std::string timeScale = scale != nullptr && *scale != '\0' ? scale : "1";

    bench::ScratchFolder scratch("long_run");
    const fs::path dir = scratch.File("station");
    fs::create_directories(dir);
    fs::copy(bin, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Nearly a full ring at the start; it wraps within minutes and keeps wrapping.
    std::ofstream(dir / "StationEmulator.ini", std::ios::binary)
        << "[Station]\nModel=Velto\nSeed=11\nStoredRecords=3000\nIntervalCode=1\n"
        << "StartTime=2025-03-01 12:00\nClock=fixed\nSpeed=" << speed << "\n"
        << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    // A mirror that matches nothing: the first read is a complete one, without a question.
    fs::create_directories(dir / "Mirror");
    std::ofstream(dir / "Mirror" / "Mirror.mem", std::ios::binary) << std::string(131072, '\0');

    const std::vector<std::string> environment = {
        "ZEV_TIME_SCALE=" + timeScale, "QT_QPA_PLATFORM=offscreen", "ZEV_DEMO_PAGE_SECONDS=4"};
    const pid_t pid = bench::StartProcess(dir, {"./Zev_Velto"}, environment);
    std::printf("# minutes %d, warm-up %d, station speed %d, time scale %s, pid %d, folder %s\n",
                minutes, warmUp, speed, timeScale.c_str(), pid, dir.c_str());
    std::printf(
        "# minute rss_kb open_files table_rows expected_rows table_check anon_kb file_kb\n");
    std::fflush(stdout);

    const double began = bench::Now();
    long firstRecord = -1;
    std::vector<std::pair<double, double>> samples;  // (minute, RSS in KB) after the warm-up
    // The heap's share of it alone: pages of the files the program maps (libraries, fonts, the
    // table it reads) count in the resident memory too, and grow with the table.
    std::vector<std::pair<double, double>> anonSamples;
    bool allGood = true;
    for (int minute = 1; minute <= minutes; ++minute) {
        while (bench::Now() - began < 60.0 * minute) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                bench::Fail("the program ended after " + std::to_string(minute - 1) +
                            " minutes: " + (dir / "run.out").string());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        const long rss = StatusKilobytes(pid, "VmRSS:");
        const long anon = StatusKilobytes(pid, "RssAnon:");
        const long mapped = StatusKilobytes(pid, "RssFile:");
        const int files = OpenFiles(pid);
        const TableCheck t =
            CheckTable(dir / "Data" / "VeltoOrg.dbf", dir / "StationEmulator.csv", firstRecord);
        if (t.rows > 0) allGood = allGood && t.good;
        std::printf("%d %ld %d %zu %zu %s %ld %ld\n", minute, rss, files, t.rows, t.expected,
                    t.rows == 0 ? "none-yet"
                    : t.good    ? "ok"
                                : "MISMATCH",
                    anon, mapped);
        std::fflush(stdout);
        if (minute > warmUp) {
            samples.emplace_back(minute, static_cast<double>(rss));
            anonSamples.emplace_back(minute, static_cast<double>(anon));
        }
    }
    bench::StopProcess(pid);

    ReportSlope("rss", samples);
    ReportSlope("rss_anon", anonSamples);
    bench::Figure("table_checks_good", allGood ? 1 : 0, "bool");
    return 0;
}
