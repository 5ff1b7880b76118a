// Speed and memory of the history table: reading a 1,000,000-record table field by field as
// numbers, appending 100,000 records, sorting 1,000,000 records by DATE_TIME.
// The large table is made once in /tmp and deleted at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shared/dbf/Unitdbf3.h"

namespace {

// The process id in both names keeps two benchmark runs at the same time from writing to each
// other's tables.
const std::string kBigTable = "/tmp/bench_dbf_" + std::to_string(::getpid()) + "_1M.dbf";
const std::string kAppendTable = "/tmp/bench_dbf_" + std::to_string(::getpid()) + "_append.dbf";
constexpr int kBigRecords = 1000000;

// The peak is a high-water mark of the whole process and never falls. A benchmark's figure
// therefore includes whatever ran before it, the making of the large table too.
double PeakRssMb() {
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Fills the record of station record k as the history writer does: every field, with a
// missing channel now and then.
void FillRecord(TDBF& t, int k) {
    t.BlankRecordText();
    // A day has 288 five-minute steps, so record 288 gets 40001.0.
    t.SetFieldValue(fiDATE_TIME, 40000.0 + k / 288.0);
    for (int c = 0; c < 6; ++c) {
        // A skipped channel leaves all three of its fields unset. c stays below 17, so a record
        // misses at most one channel: record 0 misses channel 0, record 16 misses channel 1 and
        // record 5 misses none.
        if ((k + c) % 17 == 0) continue;
        t.SetFieldValue(HistoryChannelDeg(c), 20.0 * std::sin(k / 144.0 + c) + c);
        t.SetFieldValue(HistoryChannelRf(c), 40 + (k + 7 * c) % 50);
        t.SetFieldValue(HistoryChannelDew(c), 5.0 + std::cos(k / 100.0 + c));
    }
    t.SetFieldValue(fiPRES_LOC, 1013.25 + (k % 200) / 10.0);
    t.SetFieldValue(fiPRES_ABS, 960.5 + (k % 200) / 10.0);
    t.SetFieldValue(fiFORECAST, k % 3);
    t.SetFieldValue(fiW_CHILL, 3.5 + (k % 40) / 10.0);
    t.SetFieldValue(fiW_TEMP, 4.5 + (k % 40) / 10.0);
    t.SetFieldValue(fiW_GUST, (k % 120) / 10.0);
    t.SetFieldValue(fiW_SPEED, (k % 80) / 10.0);
    t.SetFieldValue(fiDIRECTION, 22.5 * (k % 16));
    // The integer division makes the counter rise in steps: records 0 to 49 hold 0, records 50 to
    // 99 hold 0.3.
    t.SetFieldValue(fiRAIN_SUM, (k / 50) * 0.3);
    t.SetFieldValue(fiERR_CODE, k % 17 == 0 ? 1.1 : 0.0);
}

// Creates the table, reads its structure back and appends the records one by one. Gives false at
// the first of the checked steps that fails.
bool AppendTable(const std::string& path, int records) {
    if (!CreateHistoryTable(path)) return false;
    TDBF t;
    t.ReadStructure(path);
    if (t.OpenAppend() < 0) return false;
    for (int k = 0; k < records; ++k) {
        FillRecord(t, k);
        if (!t.AppendRecord(false)) return false;
    }
    // The record count and the end marker are written once, after the loop, and the marker only
    // when the count was written.
    const bool ok = t.WriteRecordCount() && t.WriteEofMarker();
    t.Close();
    return ok;
}

// Only a success is remembered, so after a failure the next benchmark tries again. The callers run
// this before their timed loop, which keeps the making of the table out of their times.
void EnsureBigTable() {
    static bool made = false;
    if (made) return;
    made = AppendTable(kBigTable, kBigRecords);
    if (!made) std::fprintf(stderr, "could not make %s\n", kBigTable.c_str());
}

// The reading road of the diagrams and the table page: by index, every field as a number.
void BM_ReadEveryFieldByIndex(benchmark::State& state) {
    EnsureBigTable();
    double sum = 0;
    for (auto _ : state) {
        // A new object in each iteration puts the reading of the structure and the opening into
        // the measured time.
        TDBF t;
        t.ReadStructure(kBigTable);
        t.Reopen(0);
        const int32_t n = static_cast<int32_t>(t.RecordCount);
        for (int32_t i = 0; i < n; ++i) {
            if (!t.ReadRecord(i)) state.SkipWithError("read failed");
            for (int f = 0; f < HistoryFieldCount; ++f) {
                double v;
                // v has no value until the call gives true, so a field without a number adds
                // nothing.
                if (t.GetFieldNumber(f, v)) sum += v;
            }
        }
        t.Close();
    }
    // Using the sum keeps the compiler from dropping the conversions as dead work.
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

// The check tool's road: sequential reading with the stray-marker stepping.
void BM_ReadEveryFieldSequential(benchmark::State& state) {
    EnsureBigTable();
    double sum = 0;
    for (auto _ : state) {
        TDBF t;
        t.Open(kBigTable);
        t.Close();
        t.Reopen(0);
        std::vector<char> record(static_cast<size_t>(t.RecordLength) + 1);
        for (uint32_t j = 0; j < t.RecordCount; ++j) {
            // The call takes no index: each one continues where the last stopped, and j only
            // counts. A result other than the full record length is a failed read.
            if (t.ReadNextDataRecord(record.data()) != t.RecordLength)
                state.SkipWithError("read failed");
            for (int f = 0; f < HistoryFieldCount; ++f) {
                double v;
                // The fields are taken from the local buffer, not from a record held by the table
                // object.
                if (DbfTextToNumber(t.FieldBytes(f, record.data()), v)) sum += v;
            }
        }
        t.Close();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

// The time covers the whole of AppendTable: creating the table, filling 100,000 records, the count
// and the end marker. Only the deletion stays outside.
void BM_Append100k(benchmark::State& state) {
    for (auto _ : state) {
        if (!AppendTable(kAppendTable, 100000)) state.SkipWithError("append failed");
    }
    std::filesystem::remove(kAppendTable);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

void BM_Sort1M(benchmark::State& state) {
    EnsureBigTable();
    // Carries the number of sorted keys out of the loop, where each table object ends with its
    // iteration, so that it can be reported beside the time.
    size_t kept = 0;
    for (auto _ : state) {
        TDBF t;
        t.Sort(kBigTable, fiDATE_TIME);
        kept = t.SortedKeys.size();
    }
    state.counters["entries"] = static_cast<double>(kept);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

}  // namespace

// The iteration count is fixed at 3, so the library does not choose one itself for these long
// passes.
BENCHMARK(BM_ReadEveryFieldByIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadEveryFieldSequential)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Append100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort1M)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program before a table is made.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removing a file that does not exist is no error, so this also works when a filter left out
    // the benchmarks that make the tables.
    std::filesystem::remove(kBigTable);
    std::filesystem::remove(kAppendTable);
    return 0;
}
