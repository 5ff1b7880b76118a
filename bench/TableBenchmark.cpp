// Speed of the table module on the history table, whole tasks as the programs run them:
// creating and appending (the history writer's road, and record by record with AppendRecord), the
// repair's sort-and-write of shuffled and of ordered records, and reading every field as a number
// by index (ascending, as the slice walk reads, and at random, as the time queries read) and
// sequentially. Usage: bench_table [runs] [only]; prints `name value unit` lines (medians of the
// runs). With only = "append", "sort" or "read" just those figures are measured.
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "BenchFigures.h"
#include "BenchRecords.h"
#include "check/TableRepair.h"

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

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv);
    const std::string only = argc > 2 ? argv[2] : "";
    const auto wanted = [&](const char* group) { return only.empty() || only == group; };
    constexpr int kMillion = 1000000;
    bench::ScratchFolder dir("table");
    SetDbfMessageSink([](const std::string&, const std::string&) {});

    const std::string appended = dir.File("append.dbf");
    const std::vector<int> million = Ordered(kMillion);
    if (wanted("append")) {
        bench::Figure("append_100k",
                      bench::MedianSeconds(runs, [&] { AppendTable(appended, Ordered(100000)); }),
                      "s");
        bench::Figure(
            "append_at_once_100k",
            bench::MedianSeconds(runs, [&] { AppendTable(appended, Ordered(100000), true); }), "s");
        bench::Figure(
            "append_1m",
            bench::MedianSeconds(std::min(runs, 3), [&] { AppendTable(appended, million); }), "s");
    }

    const std::string ordered = dir.File("ordered.dbf"), shuffled = dir.File("shuffled.dbf");
    AppendTable(ordered, million);
    if (wanted("sort")) AppendTable(shuffled, Shuffled(kMillion, 7));
    const std::string sorted = dir.File("sorted.dbf");
    for (const auto& [name, source] : {std::pair{"sort_write_shuffled_1m", shuffled},
                                       std::pair{"sort_write_ordered_1m", ordered}}) {
        if (!wanted("sort")) break;
        bench::Figure(name,
                      bench::MedianSeconds(std::min(runs, 3),
                                           [&, src = source] {
                                               const TSortResult r =
                                                   SortAndRemoveDuplicates(src, sorted, nullptr);
                                               if (!r.Ok || r.RecordsWritten != kMillion)
                                                   bench::Fail("sort");
                                           }),
                      "s");
    }

    std::vector<int32_t> ascending(kMillion);
    std::iota(ascending.begin(), ascending.end(), 0);
    std::vector<int32_t> random = ascending;
    std::shuffle(random.begin(), random.end(), std::mt19937(11));
    double sink = 0;
    if (wanted("read")) {
        bench::Figure("read_index_ascending_1m",
                      bench::MedianSeconds(runs, [&] { sink += SumByIndex(ordered, ascending); }),
                      "s");
        bench::Figure("read_index_random_1m",
                      bench::MedianSeconds(runs, [&] { sink += SumByIndex(ordered, random); }),
                      "s");
        bench::Figure("read_sequential_1m",
                      bench::MedianSeconds(runs, [&] { sink += SumSequential(ordered); }), "s");
    }
    if (sink == 0.5) std::printf("\n");  // keeps the sums alive
    return 0;
}
