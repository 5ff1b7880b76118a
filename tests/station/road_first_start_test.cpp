// The first start without a mirror: the question, and its two answers.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

namespace {
// The constructor runs the whole first connection, so a test only inspects what it left behind.
// The answer goes into the recorder before Connect, because the question comes up during that
// call.
struct FirstStart {
    FirstStart(MsgResult answer, const std::string& start) : boxes(answer), core(dir.Path()) {
        dir.Scenario("Kavra", 150, start);
        Connect();
    }
    void Connect() {
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb);
        core.StartStationConnection();
    }
    // Members are built in this order: the recorder stands ready before the core exists, and the
    // core needs the path of dir.
    BoxRecorder boxes;
    ProgramDir dir;
    RoadCore core;
};
}  // namespace

TEST(RoadFirstStart, QuestionAndYesReadsEverything) {
    FirstStart f(MsgResult::Yes, "2025-10-10 10:00");
    ASSERT_EQ(f.boxes.Boxes.size(), 1u);
    EXPECT_EQ(f.boxes.Boxes[0].caption, "Erzeugen der Datenbank-Dateien ...");
    EXPECT_EQ(f.boxes.Boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(f.boxes.Boxes[0].text.find("Alle früher gespeicherten Daten lesen (Ja)"),
              std::string::npos);
    // The ring of this station has 208 slots, so all 150 records are still there to be read.
    EXPECT_EQ(TableRecordCount(f.dir / "Data/KavraOrg.dbf"), 150u);
}

// No: only the newest record is taken over, the mirror is written, and the next run goes on
// incrementally from there.
TEST(RoadFirstStart, NoStartsWithTheNewestRecord) {
    FirstStart f(MsgResult::No, "2025-10-10 10:00");
    EXPECT_EQ(TableRecordCount(f.dir / "Data/KavraOrg.dbf"), 1u);
    EXPECT_TRUE(fs::exists(f.dir / "Mirror/KavraOrg.mem"));
    EXPECT_TRUE(f.core.MirrorValid);
    EXPECT_TRUE(f.core.Logged("Newest record successfully read ..."));
    EXPECT_FALSE(f.core.Logged("All data successfully read ..."));
    EXPECT_NE(ReadAll(f.dir / "Data/UpdtMsgs.log").find("Updated records"), std::string::npos);

    f.dir.Scenario("Kavra", 150, "2025-10-10 10:25");  // five more records
    // A second core has nothing in memory from the first run; it can continue only from the files
    // in the same folder.
    RoadCore next(f.dir.Path());
    next.AppInfo.MirrorFile = f.dir.Path() + "Mirror/KavraOrg.mem";
    next.AppInfo.DbfFile = f.dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(f.dir.NewLibraryCopy(), next.Usb));
    next.StartStationConnection();
    EXPECT_TRUE(next.Logged("TryToReadIncremental"));
    // One record from the first run plus those of 10:05 to 10:25: 1 + 5 = 6.
    EXPECT_EQ(TableRecordCount(f.dir / "Data/KavraOrg.dbf"), 6u);
    // Still the one box of the first run: with a mirror present the question is not asked again.
    EXPECT_EQ(f.boxes.Boxes.size(), 1u);
}
