// The floors of the table benchmarks on their own (bench_table times each of them in turn with
// the module's figure and prints the ratios): see TableFloors.h.
// Usage: bench_table_floor [runs] [path]; prints `name value unit` lines (medians of the runs).
// With a path the 1,000,000-record table stays there for comparing.
#include <numeric>
#include <random>

#include "TableFloors.h"

namespace {

std::vector<int> Ordered(int n) {
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv);
    constexpr int kMillion = 1000000;
    bench::ScratchFolder dir("table_floor");
    const std::string header = floors::EmptyHeader(dir.File("empty.dbf"));
    const std::string appended = dir.File("append.dbf");
    const std::vector<int> hundred = Ordered(100000), million = Ordered(kMillion);
    bench::Figure("floor_append_100k",
                  bench::MedianSeconds(runs, [&] { floors::Append(header, appended, hundred); }),
                  "s");
    bench::Figure("floor_append_1m",
                  bench::MedianSeconds(runs, [&] { floors::Append(header, appended, million); }),
                  "s");
    if (argc > 2) floors::Append(header, argv[2], million);

    const std::string ordered = dir.File("ordered.dbf"), shuffled = dir.File("shuffled.dbf");
    floors::Append(header, ordered, million);
    std::vector<int> order = million;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    floors::Append(header, shuffled, order);
    const std::string sorted = dir.File("sorted.dbf");
    bench::Figure("floor_sort_write_shuffled_1m",
                  bench::MedianSeconds(runs, [&] { floors::SortWrite(shuffled, sorted); }), "s");
    bench::Figure("floor_sort_write_ordered_1m",
                  bench::MedianSeconds(runs, [&] { floors::SortWrite(ordered, sorted); }), "s");
    double sink = 0;
    bench::Figure("floor_read_1m",
                  bench::MedianSeconds(runs, [&] { sink += floors::Read(ordered); }), "s");
    std::vector<int32_t> random(kMillion);
    std::iota(random.begin(), random.end(), 0);
    std::shuffle(random.begin(), random.end(), std::mt19937(11));
    bench::Figure("floor_read_index_random_1m",
                  bench::MedianSeconds(runs, [&] { sink += floors::ReadByIndex(ordered, random); }),
                  "s");
    bench::Figure(
        "floor_check_1m",
        bench::MedianSeconds(
            runs, [&] { sink += static_cast<double>(floors::Check(ordered, '.').badValues); }),
        "s");
    if (sink == 0.5) std::printf("\n");
    return 0;
}
