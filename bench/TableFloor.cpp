// The floor of the table benchmarks: the simplest programs that do the same work on this
// machine, with no module in between. Appending formats every record into one buffer and
// writes the table with one write (the file is byte for byte the module's); the sort maps the
// table, sorts (key, position) pairs and writes the result with one write; reading maps the
// table and converts every field with the module's text-to-number function.
// Usage: bench_table_floor [runs]; prints `name value unit` lines (medians of the runs).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchRecords.h"

namespace {

const double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// The empty table's bytes (made once by the module's creator) without its final 0x00.
std::string EmptyHeader(const std::string& path) {
    if (!CreateHistoryTable(path)) bench::Fail("create");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(HistoryHeaderLength);
    return bytes;
}

void PutCount(std::string& table, uint32_t count) {
    for (int i = 0; i < 4; ++i)
        table[4 + static_cast<size_t>(i)] = static_cast<char>(count >> (8 * i));
}

// Right-aligned fixed-point text of v with d decimals into field (blanks already there).
void PutFixed(char* field, int length, int d, double v) {
    const bool negative = v < 0;
    unsigned long long n = static_cast<unsigned long long>(std::llround(std::fabs(v) * kPow10[d]));
    const bool sign = negative && n != 0;
    char* p = field + length;
    int written = 0;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        if (++written == d) *--p = '.';
    } while (n != 0 || written <= d);
    if (sign) *--p = '-';
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        bench::Fail("write " + path);
    ::close(fd);
}

void AppendFloor(const std::string& header, const std::string& path,
                 const std::vector<int>& order) {
    std::string table = header;
    table.resize(header.size() + order.size() * HistoryRecordLength + 1, ' ');
    char* record = table.data() + header.size();
    for (const int k : order) {
        int offset = 1;
        for (int f = 0; f < HistoryFieldCount; ++f) {
            const HistoryFieldLayout& field = HistoryFields[f];
            double v = 0;
            if (bench::RecordValue(k, bench::RecordTime(k), f, v))
                PutFixed(record + offset, field.Length, field.Decimals, v);
            offset += field.Length;
        }
        record += HistoryRecordLength;
    }
    table.back() = 0x1A;
    PutCount(table, static_cast<uint32_t>(order.size()));
    WriteFile(path, table);
}

struct Mapped {
    explicit Mapped(const std::string& path) {
        fd = ::open(path.c_str(), O_RDONLY);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) bench::Fail("map " + path);
        size = static_cast<size_t>(st.st_size);
        data = static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    }
    ~Mapped() {
        ::munmap(const_cast<char*>(data), size);
        ::close(fd);
    }
    int fd = -1;
    size_t size = 0;
    const char* data = nullptr;
};

// The module's pure text-to-number conversion: the floor measures the reading, not parsing.
double FieldNumber(const char* p, int length, bool& ok) {
    double v = 0;
    ok = DbfTextToNumber(std::string_view(p, static_cast<size_t>(length)), v);
    return v;
}

void SortFloor(const std::string& source, const std::string& target) {
    Mapped in(source);
    const size_t n = (in.size - HistoryHeaderLength) / HistoryRecordLength;
    std::vector<std::pair<double, uint32_t>> keys(n);
    for (size_t i = 0; i < n; ++i) {
        bool ok = false;
        keys[i] = {FieldNumber(in.data + HistoryHeaderLength + i * HistoryRecordLength + 1, 18, ok),
                   static_cast<uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    std::string table(in.data, HistoryHeaderLength);
    table.resize(HistoryHeaderLength + n * HistoryRecordLength + 1);
    char* out = table.data() + HistoryHeaderLength;
    size_t written = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && keys[i].first == keys[i - 1].first) continue;
        std::memcpy(out,
                    in.data + HistoryHeaderLength + keys[i].second * size_t{HistoryRecordLength},
                    HistoryRecordLength);
        out += HistoryRecordLength;
        ++written;
    }
    table.resize(HistoryHeaderLength + written * HistoryRecordLength);
    table.push_back(0x1A);
    PutCount(table, static_cast<uint32_t>(written));
    WriteFile(target, table);
}

double ReadFloor(const std::string& path) {
    Mapped in(path);
    const size_t n = (in.size - HistoryHeaderLength) / HistoryRecordLength;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const char* record = in.data + HistoryHeaderLength + i * HistoryRecordLength;
        int offset = 1;
        for (int f = 0; f < HistoryFieldCount; ++f) {
            bool ok = false;
            const double v = FieldNumber(record + offset, HistoryFields[f].Length, ok);
            if (ok) sum += v;
            offset += HistoryFields[f].Length;
        }
    }
    return sum;
}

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
    const std::string header = EmptyHeader(dir.File("empty.dbf"));
    const std::string appended = dir.File("append.dbf");
    const std::vector<int> hundred = Ordered(100000), million = Ordered(kMillion);
    bench::Figure("floor_append_100k",
                  bench::MedianSeconds(runs, [&] { AppendFloor(header, appended, hundred); }), "s");
    bench::Figure("floor_append_1m",
                  bench::MedianSeconds(runs, [&] { AppendFloor(header, appended, million); }), "s");
    // With a path as second argument the 1,000,000-record table stays there for comparing.
    if (argc > 2) AppendFloor(header, argv[2], million);

    const std::string ordered = dir.File("ordered.dbf"), shuffled = dir.File("shuffled.dbf");
    AppendFloor(header, ordered, million);
    std::vector<int> order = million;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    AppendFloor(header, shuffled, order);
    const std::string sorted = dir.File("sorted.dbf");
    bench::Figure("floor_sort_write_shuffled_1m",
                  bench::MedianSeconds(runs, [&] { SortFloor(shuffled, sorted); }), "s");
    bench::Figure("floor_sort_write_ordered_1m",
                  bench::MedianSeconds(runs, [&] { SortFloor(ordered, sorted); }), "s");
    double sink = 0;
    bench::Figure("floor_read_1m", bench::MedianSeconds(runs, [&] { sink += ReadFloor(ordered); }),
                  "s");
    if (sink == 0.5) std::printf("\n");
    return 0;
}
