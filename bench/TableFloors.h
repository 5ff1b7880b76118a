#pragma once
// The floors of the table benchmarks: the simplest programs that do the same work as the
// module on this machine, with nothing in between. Appending formats every record into one
// buffer and writes the table with one write (the file is byte for byte the module's); the
// sort maps the table, sorts (key, position) pairs and writes the result with one write;
// reading maps the table and converts every field with the module's text-to-number function,
// in file order or in the order of a list of indexes; the six checks map the table, test every
// byte of every record and convert every field once, keeping the time order.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BenchFigures.h"
#include "BenchRecords.h"

namespace floors {

inline const double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// The empty table's bytes (made once by the module's creator) without its final 0x00.
inline std::string EmptyHeader(const std::string& path) {
    if (!CreateHistoryTable(path)) bench::Fail("create");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(HistoryHeaderLength);
    return bytes;
}

inline void PutCount(std::string& table, uint32_t count) {
    for (int i = 0; i < 4; ++i)
        table[4 + static_cast<size_t>(i)] = static_cast<char>(count >> (8 * i));
}

// Right-aligned fixed-point text of v with d decimals into field (blanks already there).
inline void PutFixed(char* field, int length, int d, double v) {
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

inline void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        bench::Fail("write " + path);
    ::close(fd);
}

// Record k of `order` gets the values of bench::RecordValue for order[k].
inline void Append(const std::string& header, const std::string& path,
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
        if (data == MAP_FAILED) bench::Fail("map " + path);
    }
    ~Mapped() {
        ::munmap(const_cast<char*>(data), size);
        ::close(fd);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    size_t Records() const { return (size - HistoryHeaderLength) / HistoryRecordLength; }
    const char* Record(size_t i) const {
        return data + HistoryHeaderLength + i * size_t{HistoryRecordLength};
    }
    int fd = -1;
    size_t size = 0;
    const char* data = nullptr;
};

// The module's pure text-to-number conversion: the floor measures the reading, not parsing.
inline double FieldNumber(const char* p, int length, bool& ok, char separator = '.') {
    double v = 0;
    ok = DbfTextToNumber(std::string_view(p, static_cast<size_t>(length)), v, separator);
    return v;
}

inline void SortWrite(const std::string& source, const std::string& target) {
    Mapped in(source);
    const size_t n = in.Records();
    std::vector<std::pair<double, uint32_t>> keys(n);
    for (size_t i = 0; i < n; ++i) {
        bool ok = false;
        keys[i] = {FieldNumber(in.Record(i) + 1, 18, ok), static_cast<uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    std::string table(in.data, HistoryHeaderLength);
    table.resize(HistoryHeaderLength + n * HistoryRecordLength + 1);
    char* out = table.data() + HistoryHeaderLength;
    size_t written = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && keys[i].first == keys[i - 1].first) continue;
        std::memcpy(out, in.Record(keys[i].second), HistoryRecordLength);
        out += HistoryRecordLength;
        ++written;
    }
    table.resize(HistoryHeaderLength + written * HistoryRecordLength);
    table.push_back(0x1A);
    PutCount(table, static_cast<uint32_t>(written));
    WriteFile(target, table);
}

inline double RecordSum(const char* record) {
    double sum = 0;
    int offset = 1;
    for (int f = 0; f < HistoryFieldCount; ++f) {
        bool ok = false;
        const double v = FieldNumber(record + offset, HistoryFields[f].Length, ok);
        if (ok) sum += v;
        offset += HistoryFields[f].Length;
    }
    return sum;
}

inline double Read(const std::string& path) {
    Mapped in(path);
    double sum = 0;
    for (size_t i = 0; i < in.Records(); ++i) sum += RecordSum(in.Record(i));
    return sum;
}

inline double ReadByIndex(const std::string& path, const std::vector<int32_t>& indexes) {
    Mapped in(path);
    double sum = 0;
    for (const int32_t i : indexes) {
        if (i < 0 || static_cast<size_t>(i) >= in.Records()) bench::Fail("read by index");
        sum += RecordSum(in.Record(static_cast<size_t>(i)));
    }
    return sum;
}

struct CheckFindings {
    size_t badBytes = 0;
    size_t badValues = 0;
    std::vector<int32_t> disordered;
    std::vector<int32_t> initDates;
};

// The six checks' work on a table of the history layout: the file's size and the header, then
// every byte of every record tested (blank, '-', '.' or a digit) and every field converted once
// with the user's separator; times at or below the initialisation value and times not after
// the latest one are listed.
inline CheckFindings Check(const std::string& path, char separator) {
    CheckFindings found;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) bench::Fail("stat " + path);
    Mapped in(path);
    if (in.size < HistoryHeaderLength || in.data[0] != 3) bench::Fail("header");
    bool allowed[256] = {};
    for (const char c : std::string(" -.0123456789")) allowed[static_cast<unsigned char>(c)] = true;
    double latest = 0;
    for (size_t i = 0; i < in.Records(); ++i) {
        const char* record = in.Record(i);
        bool bad = record[0] != ' ';
        for (int k = 1; k < HistoryRecordLength; ++k)
            bad |= !allowed[static_cast<unsigned char>(record[k])];
        found.badBytes += bad;
        int offset = 1;
        bool invalid = false;
        for (int f = 0; f < HistoryFieldCount; ++f) {
            const int length = HistoryFields[f].Length;
            const std::string_view text =
                DbfTrim(std::string_view(record + offset, static_cast<size_t>(length)));
            offset += length;
            if (text.empty()) {
                invalid |= f == 0;
                continue;
            }
            bool ok = false;
            const double v = FieldNumber(text.data(), static_cast<int>(text.size()), ok, separator);
            invalid |= !ok;
            if (f != 0 || !ok) continue;
            if (v <= 38353.541667)
                found.initDates.push_back(static_cast<int32_t>(i));
            else if (i > 0 && v <= latest)
                found.disordered.push_back(static_cast<int32_t>(i));
            else
                latest = v;
        }
        found.badValues += invalid;
    }
    return found;
}

}  // namespace floors
