// Figures for big tables: the six checks of a million records, and the repair of such a table
// with 1% damaged records and duplicates. Runs only with ZEV_CHECK_SPEED set (it writes about
// 160 MB to the temporary folder); it prints time and peak memory and asserts correctness only.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "check/TableCheck.h"
#include "check/TableRepair.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

constexpr int kRecords = 1000000;

bool Enabled() { return std::getenv("ZEV_CHECK_SPEED") != nullptr; }

double PeakMegabytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A million records: one record made by the module, repeated with rising times; every 100th
// record damaged when damage is set (a disallowed byte, a record start or a repeated time).
void MakeBigTable(const std::string& path, bool damage) {
    MakeTable(path, 1);
    const std::string made = ReadAll(path);
    const std::string tmpl = RecordBytes(made, 0);
    // Written record by record, so that the figures below show the check's memory, not ours.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(made.data(), kHeader);
    char time[32];
    std::string r;
    for (int i = 0; i < kRecords; ++i) {
        r = tmpl;
        int at = i;
        if (damage && i % 300 == 299) at = i - 1;  // the same time as the record before
        std::snprintf(time, sizeof time, "%18.9f", 40000.0 + at / 1440.0);
        r.replace(1, 18, time);
        if (damage && i % 300 == 100) r[static_cast<size_t>(FieldOffset(fiCHN1_DEG))] = '\x01';
        if (damage && i % 300 == 200) r[0] = '*';
        out.write(r.data(), kRecord);
    }
    out.put('\x1A');
    out.close();
    SetStoredCount(path, kRecords);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TEST(CheckSpeed, SixChecksOfAMillionRecords) {
    if (!Enabled()) GTEST_SKIP() << "set ZEV_CHECK_SPEED to measure";
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeBigTable(path, false);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    const auto start = std::chrono::steady_clock::now();
    check.Run();
    const double s = Seconds(start);
    EXPECT_EQ(check.AllFlags(), 0);
    std::printf("[figures] six checks of %d records: %.2f s, peak memory %.0f MB\n", kRecords, s,
                PeakMegabytes());
}

TEST(CheckSpeed, RepairOfAMillionRecordsWithDamage) {
    if (!Enabled()) GTEST_SKIP() << "set ZEV_CHECK_SPEED to measure";
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeBigTable(path, true);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    auto start = std::chrono::steady_clock::now();
    check.Run();
    const double checkSeconds = Seconds(start);
    EXPECT_EQ(check.CheckFlags[3], 0x03);
    EXPECT_EQ(check.CheckFlags[5], 0x01);
    TTableRepair repair(check, events);
    start = std::chrono::steady_clock::now();
    repair.ButtonRepairClick();
    const double repairSeconds = Seconds(start);
    EXPECT_EQ(check.AllFlags(), 0);
    EXPECT_EQ(repair.Sorted.RecordsWritten, kRecords - kRecords / 300);
    std::printf(
        "[figures] check %.2f s; repair with its new check %.2f s (%lld records written), "
        "peak memory %.0f MB\n",
        checkSeconds, repairSeconds, static_cast<long long>(repair.Sorted.RecordsWritten),
        PeakMegabytes());
}
