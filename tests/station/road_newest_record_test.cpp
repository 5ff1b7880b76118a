// A newest station record whose date bytes are garbled is held against the station's clock
// and the records before it: it is left out as not decodable, the records around it are
// stored, and later reads go on appending.
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "road_support.h"
#include "shared/dbf/Unitdbf3.h"

using namespace roadtest;

namespace {

// Lets the station of the folder catch up with its clock (as it does when the program opens
// it), without the program.
void AdvanceStation(ProgramDir& dir) {
    UsbLibrary usb;
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), usb));
    void* h = usb.USBOpen(0, 0x1130, 0x6801, 0, 0, 0);
    ASSERT_NE(h, nullptr);
    usb.USBClose(h, 0);
}

// The date of ring slot `slot` in the station's memory becomes day.month with the weekday
// given (1 = Monday), the time stays.
void GarbleDate(ProgramDir& dir, int slot, int month, int day, int weekday) {
    std::string memory = ReadAll(dir / "StationEmulator.mem");
    const size_t r = 257 + 38 * static_cast<size_t>(slot);
    memory[r] = static_cast<char>(weekday << 4 | month);
    memory[r + 1] = static_cast<char>((day / 10) << 4 | day % 10);
    WriteAll(dir / "StationEmulator.mem", memory);
}

TDateTime At(int y, int mo, int d, int h, int mi) {
    TDateTime t = 0;
    TryEncodeDate(y, mo, d, t);
    return t + EncodeTime(h, mi, 0, 0);
}

// The last "Updated records" line of the update log.
std::string LastUpdatedLine(ProgramDir& dir) {
    std::istringstream log(ReadAll(dir / "Data/UpdtMsgs.log"));
    std::string line, last;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("Updated records: ") != std::string::npos) last = line;
    }
    return last.substr(last.find("Updated records: "));
}

void ExpectTimes(const std::vector<double>& times, TDateTime first, size_t count) {
    ASSERT_EQ(times.size(), count);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], first + static_cast<double>(i) * 5 / 1440, 1e-6)
            << "record " << i << " is " << FormatDateTime("dd.mm.yyyy hh:nn", times[i]);
}

}  // namespace

// A complete read: the newest record says 15 March (a later day, on its right weekday, or an
// earlier one) on 1 January. It is left out; the eleven before it keep their times.
TEST(RoadNewestRecord, GarbledNewestRecordIsLeftOutInACompleteRead) {
    const struct {
        const char* name;
        int weekday;
    } cases[] = {{"15 March 2026, a Sunday: later than the clock", 7},
                 {"15 March on a Saturday: 2025, before the records before it", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        ProgramDir dir;
        // Twelve records of 1 January 2026, 09:05 to 10:00.
        dir.Scenario("Kavra", 12, "2026-01-01 10:00");
        AdvanceStation(dir);
        GarbleDate(dir, 11, 3, 15, c.weekday);
        ProgramRun run(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(run.core.Logged("All data successfully read ..."));
        ExpectTimes(TableTimes(dir / "Data/KavraOrg.dbf"), At(2026, 1, 1, 9, 5), 11);
        // The update log names the newest record stored, not the garbled one.
        EXPECT_EQ(LastUpdatedLine(dir),
                  "Updated records: " + DateTimeToStr(At(2026, 1, 1, 9, 55)) + " (11)");

        // The station goes on recording: the next start appends its six new records.
        dir.Scenario("Kavra", 12, "2026-01-01 10:30");
        ProgramRun next(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(next.core.Logged("TryToReadIncremental"));
        auto times = TableTimes(dir / "Data/KavraOrg.dbf");
        ASSERT_EQ(times.size(), 17u);
        EXPECT_NEAR(times[10], At(2026, 1, 1, 9, 55), 1e-6);
        EXPECT_NEAR(times[11], At(2026, 1, 1, 10, 5), 1e-6);
        EXPECT_NEAR(times.back(), At(2026, 1, 1, 10, 30), 1e-6);
        EXPECT_FALSE(boxes.Shown("Die letzte Aufzeichnung"));
    }
}

// An incremental read whose newest record is garbled stores the new records before it; the
// next read stores the ones after it.
TEST(RoadNewestRecord, GarbledNewestRecordIsLeftOutInAnIncrementalRead) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 12, "2026-01-01 10:00");
    { ProgramRun first(dir, dir.NewLibraryCopy()); }
    dir.Scenario("Kavra", 12, "2026-01-01 10:30");
    AdvanceStation(dir);
    GarbleDate(dir, 17, 3, 15, 7);  // the record of 10:30
    {
        ProgramRun second(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
    }
    ExpectTimes(TableTimes(dir / "Data/KavraOrg.dbf"), At(2026, 1, 1, 9, 5), 17);
    EXPECT_EQ(LastUpdatedLine(dir),
              "Updated records: " + DateTimeToStr(At(2026, 1, 1, 10, 25)) + " (5)");
    dir.Scenario("Kavra", 12, "2026-01-01 10:50");
    ProgramRun third(dir, dir.NewLibraryCopy());
    auto times = TableTimes(dir / "Data/KavraOrg.dbf");
    ASSERT_EQ(times.size(), 21u);
    EXPECT_NEAR(times[16], At(2026, 1, 1, 10, 25), 1e-6);
    EXPECT_NEAR(times[17], At(2026, 1, 1, 10, 35), 1e-6);
    EXPECT_NEAR(times.back(), At(2026, 1, 1, 10, 50), 1e-6);
}

// An empty ring has no newest record: the update log's line names none, only the count.
TEST(RoadNewestRecord, EmptyRingNamesNoRecordInTheUpdateLog) {
    BoxRecorder boxes;
    for (const char* model : {"Kavra", "Velto"}) {
        SCOPED_TRACE(model);
        ProgramDir dir;
        dir.Scenario(model, 0, "2026-01-01 10:00");
        ProgramRun run(dir, dir.NewLibraryCopy(), std::string(model) == "Kavra");
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(LastUpdatedLine(dir), "Updated records: (0)");
        EXPECT_EQ(ReadAll(dir / "Data/UpdtMsgs.log").find(DateTimeToStr(0)), std::string::npos);
    }
}
