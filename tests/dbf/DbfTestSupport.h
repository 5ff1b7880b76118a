#pragma once
// Helpers of the table tests: a temporary folder, whole-file bytes, captured messages, and a
// child process with a small file-size limit to make writes fail part-way.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "shared/dbf/Unitdbf3.h"

namespace dbftest {

struct Message {
    std::string text, caption;
};

// A fresh folder per test, message capture, and the module settings back to their defaults.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dbf_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SetDbfMessageSink([this](const std::string& t, const std::string& c) {
            messages.push_back({t, c});
        });
        SetDbfDecimalSeparator('.');
        SetDbfGermanTexts(true);
    }
    void TearDown() override {
        SetDbfMessageSink(nullptr);
        SetDbfDecimalSeparator('.');
        SetDbfGermanTexts(true);
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<Message> messages;
    std::filesystem::path dir_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline uint32_t Le32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline void SetLe32At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Appends records to a table through the appender's calling order; fill(table, k) sets the
// fields of record k. Returns the number of records the table object counted as written.
inline int AppendRecords(const std::string& path, int count,
                         const std::function<void(TDBF&, int)>& fill) {
    TDBF table;
    table.ReadStructure(path);
    if (table.OpenAppend() < 0) return -1;
    const uint32_t before = table.RecordCount;
    for (int k = 0; k < count; ++k) {
        table.BlankRecordText();
        fill(table, k);
        table.AppendRecord(false);
    }
    const int written = static_cast<int>(table.RecordCount - before);
    if (written > 0) {
        table.WriteRecordCount();
        table.WriteEofMarker();
    }
    table.Close();
    return written;
}

// History table with one DATE_TIME per record (the other fields blank).
inline void MakeTimeTable(const std::string& path, const std::vector<double>& times) {
    CreateHistoryTable(path);
    AppendRecords(path, static_cast<int>(times.size()), [&](TDBF& t, int k) {
        t.SetFieldValue(fiDATE_TIME, times[static_cast<size_t>(k)]);
    });
}

// DATE_TIME of every record of the table, read as an outside reader does: the count's records
// from the header length on, nothing else.
inline std::vector<std::string> GridTimes(const std::string& path) {
    TDBF t;
    t.Open(path);
    std::vector<std::string> times;
    for (int k = 0; k < static_cast<int>(t.RecordCount); ++k) {
        EXPECT_TRUE(t.ReadRecord(k));
        times.push_back(t.GetFieldValue(fiDATE_TIME));
    }
    t.Close();
    return times;
}

// Runs body in a child process whose files cannot grow beyond limit bytes; returns its exit code.
inline int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace dbftest
