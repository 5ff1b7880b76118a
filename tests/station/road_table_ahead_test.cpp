// A history table whose last record lies after the station's newest record: nothing newer can
// be stored behind it. The program says so once per connection start and stores nothing wrong.
#include <gtest/gtest.h>

#include <cstdio>

#include "road_support.h"
#include "shared/dbf/Unitdbf3.h"

using namespace roadtest;

namespace {

int AheadBoxes(const BoxRecorder& boxes) {
    int n = 0;
    for (const auto& b : boxes.Boxes)
        n += b.text.find("Die letzte Aufzeichnung der Datenbank-Datei") != std::string::npos;
    return n;
}

// The last record of the table gets the date 31.12.2099 12:00.
void MoveLastRecordTo2099(const fs::path& table) {
    std::string bytes = ReadAll(table);
    const uint32_t count = TableRecordCount(table);
    ASSERT_GT(count, 0u);
    double day = 0;
    ASSERT_TRUE(DbfEncodeDate(2099, 12, 31, day));
    char text[32];
    std::snprintf(text, sizeof text, "%18.9f", day + 0.5);
    bytes.replace(HistoryHeaderLength + (count - 1) * HistoryRecordLength + 1, 18, text);
    WriteAll(table, bytes);
}

}  // namespace

TEST(RoadTableAhead, FutureLastRecordIsReportedOncePerStart) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    dir.Scenario("Kavra", 30, "2025-06-01 12:00");
    { ProgramRun first(dir, dir.NewLibraryCopy()); }
    MoveLastRecordTo2099(table);
    const std::string before = ReadAll(table);

    // From now on the station stores a record before every header read: every read of the
    // program finds new records that cannot go behind 2099.
    dir.Scenario("Kavra", 30, "2025-06-01 12:30",
                 "RecordOnReadOf=0\nRecordOnReadFrom=1\nRecordOnReadTimes=1000\n");
    ProgramRun second(dir, dir.NewLibraryCopy());
    ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
    ASSERT_EQ(AheadBoxes(boxes), 1);
    const auto& box = boxes.Boxes.back();
    EXPECT_NE(box.text.find(second.core.AppInfo.DbfFile), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("31.12.2099 12:00"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("nicht dahinter gespeichert"), std::string::npos) << box.text;
    // Until when the station keeps the records that are not stored.
    EXPECT_NE(box.text.find("Beim jetzigen Aufzeichnungsintervall von 5 Minuten hält die Station "
                            "eine Aufzeichnung 17 Std. 20 Min. lang (ein Ring von 208 "
                            "Aufzeichnungen): die älteste, die sie hält, bis etwa "),
              std::string::npos)
        << box.text;
    // Further reads of the same start (the read timer's) say nothing more.
    for (int tick = 0; tick < 3; ++tick) ASSERT_TRUE(second.core.TryToReadIncremental());
    EXPECT_EQ(AheadBoxes(boxes), 1);
    EXPECT_EQ(FirstDifference(ReadAll(table), before), "");
    // A new connection start says it again, once.
    second.core.StartStationConnection();
    ASSERT_TRUE(second.core.TryToReadIncremental());
    EXPECT_EQ(AheadBoxes(boxes), 2);
    EXPECT_EQ(FirstDifference(ReadAll(table), before), "");
}

// A station whose clock was set back a day: its new record is older than the table's last
// one, which the program says; a record older by less than one record interval (the clock set
// back 8 minutes at 5-minute records) is not worth a message. Nothing is stored either way.
TEST(RoadTableAhead, StationClockSetBackIsReported) {
    for (const int step : {-1440, -8}) {
        SCOPED_TRACE(step);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        const std::string faults =
            "ClockStepAt=2025-06-01 12:02\nClockStepMinutes=" + std::to_string(step) + "\n";
        dir.Scenario("Kavra", 30, "2025-06-01 12:00", faults);
        { ProgramRun first(dir, dir.NewLibraryCopy()); }
        const std::string before = ReadAll(table);
        dir.Scenario("Kavra", 30, "2025-06-01 12:05", faults);
        ProgramRun second(dir, dir.NewLibraryCopy());
        ASSERT_TRUE(second.core.Logged("TryToReadIncremental"));
        EXPECT_EQ(AheadBoxes(boxes), step == -1440 ? 1 : 0);
        EXPECT_EQ(FirstDifference(ReadAll(table), before), "");
    }
}
