// Records the station stores while it is read (RecordOnRead*): they follow the newest record
// at the station's interval, and the truth file keeps every record in its own year, also when
// the station is opened again over the same memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmulatorHarness.h"

using namespace emutest;

namespace {

std::string Scenario(const std::string& start, const std::string& faults) {
    return "[Station]\nModel=Kavra\nSeed=5\nStoredRecords=176\nIntervalCode=1\nStartTime=" + start +
           "\nClock=fixed\nSpeed=0\n[Faults]\n" + faults;
}

std::vector<std::string> Times(const std::filesystem::path& csv) {
    std::vector<std::string> times;
    for (const TruthRow& row : ReadTruth(csv)) times.push_back(row.at("time"));
    return times;
}

// Rows whose time does not lie in the year given.
int OutsideYear(const std::vector<std::string>& times, const std::string& year) {
    int n = 0;
    for (const auto& t : times) n += t.rfind(year, 0) != 0;
    return n;
}

}  // namespace

TEST(EmulatorRecordsOnRead, TruthKeepsEveryYearAfterRecordsStoredDuringARead) {
    ScratchFolder dir;
    dir.WriteIni(Scenario("2025-03-01 12:00", ""));
    { Station first(dir, "USB-1.DLL"); }
    const auto held = Times(dir / "StationEmulator.csv");
    ASSERT_EQ(held.size(), 176u);
    ASSERT_EQ(held.back(), "2025-03-01 12:00");

    // Half an hour later the program reads the header three times; before each answer the
    // station stores its next record.
    dir.WriteIni(Scenario("2025-03-01 12:30",
                          "RecordOnReadOf=64\nRecordOnReadFrom=1\nRecordOnReadTimes=3\n"));
    std::vector<std::string> during;
    {
        Station second(dir, "USB-2.DLL");
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(second.ReadBlock(0x40, 2));
        during = Times(dir / "StationEmulator.csv");
        ASSERT_EQ(during.size(), 185u);
        EXPECT_EQ(during.back(), "2025-03-01 12:45");
        EXPECT_EQ(OutsideYear(during, "2025-"), 0);
    }
    // Opened again at the same clock: the same records, in the same years.
    Station third(dir, "USB-3.DLL");
    const auto again = Times(dir / "StationEmulator.csv");
    EXPECT_EQ(OutsideYear(again, "2025-"), 0);
    EXPECT_EQ(again, during);
}
