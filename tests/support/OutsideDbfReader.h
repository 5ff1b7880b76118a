#pragma once
// An outside dBase reader (python3-dbfread) over a table: it loads every record, so a table it
// reads is whole in another writer's eyes too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The record count and whether the DATE_TIMEs rise strictly, as that reader finds them; false
// when it is not installed.
inline bool OutsideReader(const std::filesystem::path& table, size_t& records, bool& ascending) {
    const std::string command =
        "/usr/bin/python3 -c \"import sys\ntry:\n from dbfread import DBF\nexcept ImportError:\n "
        "sys.exit(77)\nt=DBF(sys.argv[1],load=True)\nprint(len(t.records))\nd=[r['DATE_TIME'] "
        "for r in t.records]\nprint(int(all(a<b for a,b in zip(d,d[1:]))))\" '" +
        table.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char buf[256] = {};
    std::string out;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
    EXPECT_EQ(status, 0) << out;
    unsigned long count = 0;
    int sorted = 0;
    EXPECT_EQ(std::sscanf(out.c_str(), "%lu %d", &count, &sorted), 2) << out;
    records = count;
    ascending = sorted == 1;
    return true;
}
