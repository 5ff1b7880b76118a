// Speed of the table module and the check tool on the history table, whole tasks as the
// programs run them, each timed in turn with its floor (TableFloors.h): creating and appending
// (the history writer's road, and record by record with AppendRecord), the repair's
// sort-and-write of shuffled and of ordered records, reading every field as a number by index
// (ascending, as the slice walk reads, and at random, as the time queries read) and
// sequentially, and the check tool's six checks (pauses at 0).
// Usage: bench_table [runs] [only]; for every figure the module and its floor run one after the
// other `runs` times (default 5); prints `name value unit` lines: the module's median, the
// floor's median (floor_name) and their ratio (ratio_name). With only = "append", "sort",
// "read" or "check" just those figures are measured. The sort figures also give the most
// memory the module takes while it sorts, as a multiple of the table's size.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <vector>

#include "TableFloors.h"
#include "check/TableCheck.h"
#include "check/TableRepair.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

namespace {

void FillRecord(TDBF& t, int k, double key) {
    t.BlankRecordText();
    for (int f = 0; f < HistoryFieldCount; ++f) {
        double v = 0;
        if (bench::RecordValue(k, key, f, v)) t.SetFieldValue(f, v);
    }
}

// Creates the table and appends the records of `order` (record k gets key RecordTime(order[k]))
// as the history writer does: one record after the other, then the count and the end marker.
// With atOnce every record is written on its own (AppendRecord) instead of in blocks.
void AppendTable(const std::string& path, const std::vector<int>& order, bool atOnce = false) {
    if (!CreateHistoryTable(path)) bench::Fail("create " + path);
    TDBF t;
    t.ReadStructure(path);
    if (t.OpenAppend() < 0) bench::Fail("open " + path);
    for (size_t i = 0; i < order.size(); ++i) {
        FillRecord(t, order[i], bench::RecordTime(order[i]));
        if (!(atOnce ? t.AppendRecord(false) : t.WriteRecord(t.RecordText.data())))
            bench::Fail("append");
    }
    if (!t.WriteRecordCount() || !t.WriteEofMarker()) bench::Fail("close");
    t.Close();
}

std::vector<int> Ordered(int n) {
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<int> Shuffled(int n, unsigned seed) {
    std::vector<int> order = Ordered(n);
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

double SumByIndex(const std::string& path, const std::vector<int32_t>& indexes) {
    TDBF t;
    t.ReadStructure(path);
    if (t.Reopen(0) < 0) bench::Fail("reopen");
    double sum = 0;
    for (const int32_t i : indexes) {
        if (!t.ReadRecord(i)) bench::Fail("read by index");
        for (int f = 0; f < HistoryFieldCount; ++f) {
            double v;
            if (t.GetFieldNumber(f, v)) sum += v;
        }
    }
    return sum;
}

double SumSequential(const std::string& path) {
    TDBF t;
    t.ReadStructure(path);
    if (t.Reopen(0) < 0) bench::Fail("reopen");
    std::vector<char> record(static_cast<size_t>(t.RecordLength) + 1);
    double sum = 0;
    for (uint32_t j = 0; j < t.RecordCount; ++j) {
        if (t.ReadNextDataRecord(record.data()) != t.RecordLength) bench::Fail("read");
        for (int f = 0; f < HistoryFieldCount; ++f) {
            double v;
            if (DbfTextToNumber(t.FieldBytes(f, record.data()), v)) sum += v;
        }
    }
    return sum;
}

// The check tool's six checks with its summary, as "1. Start" runs them, without a window.
void SixChecks(const std::string& path) {
    static const TCheckTexts texts = [] {
        TCheckTexts t;
        SetGermanCheckTexts(t);
        return t;
    }();
    TCheckEvents events;
    TTableCheck check(texts, events);
    check.DbfFileName = path;
    check.Run();
    if (check.AllFlags() != 0) bench::Fail("check found a fault in a sound table");
}

// The memory work takes beyond what the process holds before it (its peak resident size less
// the resident size at its start), in a child process, in MB.
double PeakMegabytes(const std::function<void()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) bench::Fail("pipe");
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) bench::Fail("fork");
    if (child == 0) {
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        long pages = 0, resident = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(statm);
        }
        const double before = static_cast<double>(resident) * ::sysconf(_SC_PAGESIZE) / 1024.0;
        work();
        ::getrusage(RUSAGE_SELF, &usage);
        const double megabytes = (static_cast<double>(usage.ru_maxrss) - before) / 1024.0;
        if (::write(channel[1], &megabytes, sizeof megabytes) != sizeof megabytes) ::_exit(1);
        ::_exit(0);
    }
    ::close(channel[1]);
    double megabytes = -1;
    if (::read(channel[0], &megabytes, sizeof megabytes) != sizeof megabytes) megabytes = -1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (megabytes < 0) bench::Fail("memory of a child");
    return megabytes;
}

// The module's work and its floor's, one after the other `runs` times; their medians and the
// ratio as three figures.
void InTurn(const std::string& name, int runs, const std::function<void()>& project,
            const std::function<void()>& floor) {
    std::vector<double> projectTimes, floorTimes;
    for (int i = 0; i < runs; ++i) {
        double began = bench::Now();
        project();
        projectTimes.push_back(bench::Now() - began);
        began = bench::Now();
        floor();
        floorTimes.push_back(bench::Now() - began);
    }
    const auto median = [](std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double p = median(projectTimes), f = median(floorTimes);
    bench::Figure(name, p, "s");
    bench::Figure("floor_" + name, f, "s");
    bench::Figure("ratio_" + name, f > 0 ? p / f : 0.0, "x");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv);
    const std::string only = argc > 2 ? argv[2] : "";
    const auto wanted = [&](const char* group) { return only.empty() || only == group; };
    constexpr int kMillion = 1000000;
    // The check's pauses between its steps are not its work.
    ::setenv("ZEV_TIME_SCALE", "0", 1);
    bench::ScratchFolder dir("table");
    SetDbfMessageSink([](const std::string&, const std::string&) {});
    SetMessageBoxAnswerer([](const MessageBoxRequest&) { return MsgResult::Ok; });
    const std::string header = floors::EmptyHeader(dir.File("empty.dbf"));

    const std::string appended = dir.File("append.dbf"), floorAppended = dir.File("floor.dbf");
    const std::vector<int> hundred = Ordered(100000), million = Ordered(kMillion);
    if (wanted("append")) {
        const auto floor100k = [&] { floors::Append(header, floorAppended, hundred); };
        InTurn(
            "append_100k", runs, [&] { AppendTable(appended, hundred); }, floor100k);
        InTurn(
            "append_at_once_100k", runs, [&] { AppendTable(appended, hundred, true); }, floor100k);
        InTurn(
            "append_1m", runs, [&] { AppendTable(appended, million); },
            [&] { floors::Append(header, floorAppended, million); });
    }

    const std::string ordered = dir.File("ordered.dbf"), shuffled = dir.File("shuffled.dbf");
    AppendTable(ordered, million);
    if (wanted("sort")) AppendTable(shuffled, Shuffled(kMillion, 7));
    const std::string sorted = dir.File("sorted.dbf"), floorSorted = dir.File("floor_sorted.dbf");
    for (const auto& [name, source] : {std::pair{"sort_write_shuffled_1m", shuffled},
                                       std::pair{"sort_write_ordered_1m", ordered}}) {
        if (!wanted("sort")) break;
        InTurn(
            name, runs,
            [&, src = source] {
                const TSortResult r = SortAndRemoveDuplicates(src, sorted, nullptr);
                if (!r.Ok || r.RecordsWritten != kMillion) bench::Fail("sort");
            },
            [&, src = source] { floors::SortWrite(src, floorSorted); });
        // What the module holds at most while it sorts, against the size of the table.
        const double tableMegabytes =
            static_cast<double>(std::filesystem::file_size(source)) / 1048576.0;
        const double peak =
            PeakMegabytes([&, src = source] { SortAndRemoveDuplicates(src, sorted, nullptr); });
        bench::Figure(std::string(name) + "_memory", peak / tableMegabytes, "x_table");
    }

    std::vector<int32_t> ascending(kMillion);
    std::iota(ascending.begin(), ascending.end(), 0);
    std::vector<int32_t> random = ascending;
    std::shuffle(random.begin(), random.end(), std::mt19937(11));
    double sink = 0;
    if (wanted("read")) {
        InTurn(
            "read_index_ascending_1m", runs, [&] { sink += SumByIndex(ordered, ascending); },
            [&] { sink += floors::ReadByIndex(ordered, ascending); });
        InTurn(
            "read_index_random_1m", runs, [&] { sink += SumByIndex(ordered, random); },
            [&] { sink += floors::ReadByIndex(ordered, random); });
        InTurn(
            "read_sequential_1m", runs, [&] { sink += SumSequential(ordered); },
            [&] { sink += floors::Read(ordered); });
    }
    if (wanted("check")) {
        const char separator = LocaleDecimalSeparator();
        InTurn(
            "check_six_1m", runs, [&] { SixChecks(ordered); },
            [&] {
                const floors::CheckFindings found = floors::Check(ordered, separator);
                if (found.badBytes + found.badValues + found.disordered.size() +
                        found.initDates.size() !=
                    0)
                    bench::Fail("floor check found a fault in a sound table");
            });
    }
    if (sink == 0.5) std::printf("\n");  // keeps the sums alive
    return 0;
}
