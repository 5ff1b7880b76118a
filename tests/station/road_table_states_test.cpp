// History tables in states other writers, crashes and the file system leave: a last DATE_TIME
// in another dBase writer's layout, a record written twice behind a count that lagged, a table
// that cannot be written, a damaged header length. Every station record is stored once, in
// order, with its own values, or it waits in the station and the user hears of it once per run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "Unitdbf3.h"
#include "road_table_support.h"
#include "support/UnwritableFolder.h"

using namespace roadtest;

namespace {

constexpr size_t kLastRecord = HistoryHeaderLength + 149 * HistoryRecordLength;

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// The last DATE_TIME as another dBase writer (or a join of its tables) lays it out: the table is
// sound, so the next records go behind it, the check tool is never named, and the table stays
// whole for an outside reader.
TEST(RoadTableStates, LastDateInAnotherWritersLayoutIsAppendedBehind) {
    // 01.03.2025 12:00, the station's newest record at the first run.
    const char* layouts[] = {"45717.500000000   ", "          45717.50", "        45717.5000",
                             "45717.5           "};
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        ASSERT_EQ(TableRecordCount(table), 150u);
        std::string bytes = ReadAll(table);
        ASSERT_EQ(bytes.substr(kLastRecord + 1, 18), "   45717.500000000");
        bytes.replace(kLastRecord + 1, 18, layout);
        WriteAll(table, bytes);
        boxes.Boxes.clear();

        GridRun second(dir, "2025-03-01 12:20");
        ASSERT_TRUE(second.ok);
        EXPECT_TRUE(second.core.Logged("All data successfully read ..."));
        EXPECT_EQ(TableRecordCount(table), 154u);
        second.DueRead(dir, "2025-03-01 12:40");
        ExpectTableIsTheTruth(dir, table, 0);
        EXPECT_EQ(TableRecordCount(table), 158u);
        EXPECT_EQ(ReadAll(table).substr(12, kLastRecord + HistoryRecordLength - 12),
                  bytes.substr(12, kLastRecord + HistoryRecordLength - 12))
            << "the stored records stay as they were";
        EXPECT_EQ(BoxesNaming(boxes, "Zev_Check"), 0);
        EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front().text;
        size_t outside = 0;
        bool ascending = false;
        if (OutsideReader(table, outside, ascending)) {
            EXPECT_EQ(outside, 158u);
            EXPECT_TRUE(ascending);
        }
    }
}

// A crash between writing a record and its count, then the same record written again: the copy
// behind the count is written over, and every station record is stored once.
TEST(RoadTableStates, RecordRepeatedBehindTheCountIsWrittenOver) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    ASSERT_TRUE(FirstRun(dir));
    boxes.Boxes.clear();
    std::string bytes = ReadAll(table);
    ASSERT_EQ(bytes.size(), kLastRecord + HistoryRecordLength + 1);
    bytes.insert(bytes.size() - 1, bytes.substr(kLastRecord, HistoryRecordLength));
    WriteAll(table, bytes);

    GridRun second(dir, "2025-03-01 12:20");
    ASSERT_TRUE(second.ok);
    ExpectTableIsTheTruth(dir, table, 0);
    EXPECT_EQ(TableRecordCount(table), 154u);
    size_t outside = 0;
    bool ascending = false;
    if (OutsideReader(table, outside, ascending)) {
        EXPECT_EQ(outside, 154u);
        EXPECT_TRUE(ascending);
    }
    EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front().text;
}

namespace {

// One run of the program while its table cannot be written: a start and two due reads over the
// emulator copies given. Empty when the user heard of it as he should, else what went wrong.
std::string RunWithUnwritableTable(ProgramDir& dir, const std::vector<std::string>& libraries,
                                   const std::string& path, size_t logBefore) {
    BoxRecorder boxes;
    std::string faults;
    const std::string status = "Datenbank-Datei kann nicht geschrieben werden: " + path;
    GridRun second(dir, "2025-03-01 12:20", libraries[0]);
    if (!second.ok) return "the emulator did not load";
    if (!second.core.Logged(status)) faults += "no log line; ";
    // The start's closing line must not take the reason's place.
    if (second.core.StatusPanels[3] != status)
        faults += "status panel \"" + second.core.StatusPanels[3] + "\"; ";
    second.DueRead(dir, "2025-03-01 12:40", libraries[1]);
    second.DueRead(dir, "2025-03-01 13:00", libraries[2]);
    if (boxes.Boxes.size() != 1) faults += std::to_string(boxes.Boxes.size()) + " boxes; ";
    if (BoxesStarting(boxes, "Die Datenbank-Datei " + path + " kann nicht geschrieben werden") !=
            1 ||
        BoxesNaming(boxes,
                    "Die Aufzeichnungen warten in der Station, bis sie geschrieben werden "
                    "kann.") != 1)
        faults += "no box that names the table and says that the records wait; ";
    const std::string log = ReadAll(dir / "Data/UpdtMsgs.log");
    if (log.size() < logBefore || Occurrences(log.substr(logBefore), status) != 1)
        faults += "not one update log line; ";
    return faults;
}

// Everything in the program folder writable for whoever runs the program, but the table.
void OpenFolderForAll(const fs::path& folder) {
    ::chmod(folder.c_str(), 0777);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        ::chmod(e.path().c_str(), e.is_directory() ? 0777 : 0666);
}

}  // namespace

// A table that cannot be written (a full disk, a write-protected file): one box per run names
// the table and says that the records wait in the station, the status panel keeps saying so
// after the start, and the update log gets one line. Once the table can be written again, every
// record is stored.
TEST(RoadTableStates, UnwritableTableIsSaidOnceAndTheRecordsWait) {
    for (const std::string how : {"full disk", "write-protected"}) {
        SCOPED_TRACE(how);
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        {
            BoxRecorder boxes;
            GridRun first(dir, "2025-03-01 12:00");
            ASSERT_TRUE(first.ok);
        }
        const std::string bytes = ReadAll(table);
        const size_t logBefore = ReadAll(dir / "Data/UpdtMsgs.log").size();
        const std::string path = table.string();
        // The emulator's copies are made while the disk has room.
        const std::vector<std::string> libraries = {dir.NewLibraryCopy(), dir.NewLibraryCopy(),
                                                    dir.NewLibraryCopy()};
        if (how == "full disk") {
            const TFileSizeLimit full(static_cast<long>(bytes.size()));
            EXPECT_EQ(RunWithUnwritableTable(dir, libraries, path, logBefore), "");
        } else {
            // Root writes a write-protected file anyway: the run goes as "nobody", to whom
            // the rest of the folder is open.
            OpenFolderForAll(dir / "");
            ::chmod(path.c_str(), 0444);
            EXPECT_TRUE(RunWithoutRoot([&] {
                const std::string faults = RunWithUnwritableTable(dir, libraries, path, logBefore);
                if (!faults.empty()) std::fprintf(stderr, "%s\n", faults.c_str());
                return faults.empty();
            }));
            ::chmod(path.c_str(), 0644);
        }
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");

        BoxRecorder boxes;
        GridRun third(dir, "2025-03-01 13:20");
        ASSERT_TRUE(third.ok);
        ExpectTableIsTheTruth(dir, table, 0);
        EXPECT_EQ(TableRecordCount(table), 150u + 16u);
        EXPECT_TRUE(boxes.Boxes.empty());
    }
}

// A header length that does not lead to the terminator: the writer leaves the table as it is,
// and its own box, the only one, once per run, names the table, the repair and until when the
// station keeps the records; so does the status panel.
TEST(RoadTableStates, DamagedHeaderLengthGivesTheRefusalBoxOnce) {
    DbfMessagesAsBoxes dbfBoxes;
    for (const int length : {960, 2000}) {
        SCOPED_TRACE(length);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        std::string bytes = ReadAll(table);
        bytes[8] = static_cast<char>(length & 0xFF);
        bytes[9] = static_cast<char>(length >> 8);
        WriteAll(table, bytes);
        boxes.Boxes.clear();
        GridRun second(dir, "2025-03-01 12:20");
        ASSERT_TRUE(second.ok);
        EXPECT_NE(second.core.StatusPanels[3].find(table.string()), std::string::npos)
            << second.core.StatusPanels[3];
        EXPECT_NE(second.core.StatusPanels[3].find(kCheckTool), std::string::npos);
        second.DueRead(dir, "2025-03-01 12:40");
        second.DueRead(dir, "2025-03-01 13:00");
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
        // One box: the table module knows where the records begin and leaves the naming of
        // the damage to the program.
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        const std::string& box = boxes.Boxes[0].text;
        EXPECT_EQ(box.rfind("Der Dateikopf der Datenbank-Datei " + table.string(), 0), 0u) << box;
        EXPECT_NE(box.find(kCheckTool), std::string::npos) << box;
        EXPECT_NE(box.find("die älteste, die sie hält, bis etwa "), std::string::npos) << box;
    }
}
