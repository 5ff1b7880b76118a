// A record whose date is garbled (a stray date in a ring of regular records) is left out; it
// does not push every older record years back.
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "road_support.h"
#include "shared/dbf/Unitdbf3.h"

using namespace roadtest;

TEST(RoadStrayDate, GarbledDateIsLeftOutAndOlderRecordsKeepTheirYear) {
    struct Case {
        const char* name;
        std::vector<int> straySlots;
    };
    const std::vector<Case> cases = {{"one stray date", {5}}, {"two stray dates", {3, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        ProgramDir dir;
        // Twelve records of 31 December 2025, one every five minutes.
        dir.Scenario("Kavra", 12, "2025-12-31 23:00");
        {
            // A first run reads the station once, so its memory file exists; the program's
            // files of that run are removed again.
            RoadCore first(dir.Path());
            ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), first.Usb));
            first.StartStationConnection();
            ASSERT_TRUE(first.Logged("All data successfully read ..."));
        }
        fs::remove(dir / "Mirror/KavraOrg.mem");
        fs::remove(dir / "Data/KavraOrg.dbf");
        // The stray records say 15 March (weekday kept).
        std::string memory = ReadAll(dir / "StationEmulator.mem");
        for (const int slot : c.straySlots) {
            const size_t r = 257 + 38 * static_cast<size_t>(slot);
            memory[r] = static_cast<char>((memory[r] & 0xF0) | 0x03);
            memory[r + 1] = 0x15;
        }
        WriteAll(dir / "StationEmulator.mem", memory);

        RoadCore core(dir.Path());
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        core.StartStationConnection();
        ASSERT_TRUE(core.Logged("All data successfully read ..."));

        const auto times = TableTimes(dir / "Data/KavraOrg.dbf");
        EXPECT_EQ(times.size(), 12 - c.straySlots.size());
        TDateTime day = 0, next = 0;
        ASSERT_TRUE(TryEncodeDate(2025, 12, 31, day));
        ASSERT_TRUE(TryEncodeDate(2026, 1, 1, next));
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_GE(times[i], day) << "record " << i << " moved back to "
                                     << FormatDateTime("dd.mm.yyyy hh:nn", times[i]);
            EXPECT_LT(times[i], next) << "record " << i;
            if (i > 0) {
                EXPECT_LT(times[i - 1], times[i]);
            }
        }
    }
}
