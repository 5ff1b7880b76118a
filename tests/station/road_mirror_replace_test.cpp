// The mirror is replaced whole, by a new file and a rename, and only with what was read from
// the station in this run: never partly rewritten, never written through a link.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

namespace {
void RunKavra(ProgramDir& dir, RoadCore& core) {
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
}
}  // namespace

// An empty mirror of full size and a full ring whose pointer is 0: equal pointer bytes prove
// nothing, and with the link lost during the complete read the mirror stays as it was.
TEST(RoadMirrorReplace, MirrorNotShownToBeTheStationsIsNotTouched) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path velto = dir / "Mirror/Mirror.mem";
    const std::string empty(0x20000, '\0');
    WriteAll(velto, empty);
    dir.Scenario("Velto", 3442, "2025-03-01 12:00", "LinkLostAfterBlocks=40\n");
    RoadCore core(dir.Path());
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
    core.StartStationConnection();
    const std::string station = ReadAll(dir / "StationEmulator.mem");
    ASSERT_EQ(station[0xFD], '\0');
    ASSERT_EQ(station[0xFF], '\0');
    EXPECT_FALSE(core.Logged("All data successfully read ..."));
    EXPECT_TRUE(ReadAll(velto) == empty);
}

// A mirror that is a symbolic link: the file it points to is never changed, in the header-only
// case as when the whole mirror is written; the link is replaced by the new mirror.
TEST(RoadMirrorReplace, LinkIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* name;
        int storedFirst, storedSecond;
        const char* secondStart;
    };
    const std::vector<Case> cases = {
        {"header only: no new record", 0, 0, "2025-03-01 12:04"},
        {"whole mirror: new records", 20, 30, "2025-03-01 12:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path mirror = dir / "Mirror/KavraOrg.mem";
        const fs::path outside = dir / "elsewhere.mem";
        dir.Scenario("Kavra", c.storedFirst, "2025-03-01 12:00");
        {
            RoadCore first(dir.Path());
            RunKavra(dir, first);
            ASSERT_TRUE(first.Logged("All data successfully read ..."));
        }
        fs::rename(mirror, outside);
        fs::create_symlink(outside, mirror);
        const std::string before = ReadAll(outside);

        dir.Scenario("Kavra", c.storedSecond, c.secondStart);
        RoadCore second(dir.Path());
        RunKavra(dir, second);
        ASSERT_TRUE(second.Logged("All data successfully read ..."));
        EXPECT_EQ(ReadAll(outside), before) << "written through the link";
        EXPECT_FALSE(fs::is_symlink(mirror));
        // The new mirror holds the station's header (in the header-only case with the records
        // the mirror had).
        EXPECT_EQ(FirstDifference(ReadAll(mirror).substr(0, 256),
                                  ReadAll(dir / "StationEmulator.mem").substr(0, 256)),
                  "");
        const bool headerOnly = c.storedFirst == c.storedSecond;
        EXPECT_TRUE(ReadAll(mirror).substr(256) ==
                    (headerOnly ? before : ReadAll(dir / "StationEmulator.mem")).substr(256));
        // No temporary file is left beside it.
        int files = 0;
        for (const auto& e : fs::directory_iterator(dir / "Mirror")) files += e.exists();
        EXPECT_EQ(files, 1);
    }
}
