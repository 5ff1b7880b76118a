// History tables the appender must neither refuse without cause nor write over: a table that
// ends with 0x00 in the end marker's place, records behind a lagging count in another writer's
// layout, a copy of the last counted record with newer records behind it, a table sorted newest
// first. A Kavra read every 6 hours for 36 hours behind them stores every station record once,
// in order, with its own values; where the table is refused, the box names the repair and says
// until when the station keeps the records, and after the repair nothing is missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoadCheckToolRepair.h"
#include "Unitdbf3.h"
#include "road_table_support.h"

using namespace roadtest;

namespace {

constexpr size_t kFirst = HistoryHeaderLength;
size_t At(size_t record) { return kFirst + record * HistoryRecordLength; }

// Every 6 hours for 36 hours from 01.03.2025 12:00 on: a program start, then due reads.
const std::vector<std::string> kSixHourly = {"2025-03-01 18:00", "2025-03-02 00:00",
                                             "2025-03-02 06:00", "2025-03-02 12:00",
                                             "2025-03-02 18:00", "2025-03-03 00:00"};

// The records of a table file, record by record from the header on (its bytes as they lie).
std::vector<std::string> RecordsOf(const std::string& bytes, size_t count) {
    std::vector<std::string> records;
    for (size_t i = 0; i < count && At(i + 1) <= bytes.size(); ++i)
        records.push_back(bytes.substr(At(i), HistoryRecordLength));
    return records;
}

// The table holds the truth rows at its end, earlier rows before them, all strictly rising,
// and an outside dBase reader reads it whole.
void ExpectWholeAndTrue(ProgramDir& dir, const fs::path& table, size_t rows) {
    const size_t truth = TruthRows(dir / "StationEmulator.csv").size();
    ASSERT_GE(TableRecordCount(table), truth);
    EXPECT_EQ(TableRecordCount(table), rows);
    ExpectTableIsTheTruth(dir, table, static_cast<int>(TableRecordCount(table) - truth));
    size_t outside = 0;
    bool ascending = false;
    if (OutsideReader(table, outside, ascending)) {
        EXPECT_EQ(outside, rows);
        EXPECT_TRUE(ascending);
    }
}

// Every record given stands in the table with the same bytes (the record flag onwards).
void ExpectRecordsKept(const fs::path& table, const std::vector<std::string>& records) {
    const std::string bytes = ReadAll(table);
    const std::vector<std::string> now = RecordsOf(bytes, TableRecordCount(table));
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_NE(std::find(now.begin(), now.end(), records[i]), now.end())
            << "record " << i << " is no longer in the table";
}

// A program start at the first time of reads, due reads at the others.
void ReadAt(ProgramDir& dir, const std::vector<std::string>& times) {
    GridRun run(dir, times.front());
    ASSERT_TRUE(run.ok);
    for (size_t i = 1; i < times.size(); ++i) run.DueRead(dir, times[i]);
}

// The Kavra's ring at 5-minute records: a record stays in it 208 x 5 minutes.
const char kKept[] =
    " Beim jetzigen Aufzeichnungsintervall von 5 Minuten hält die Station eine Aufzeichnung "
    "17 Std. 20 Min. lang (ein Ring von 208 Aufzeichnungen): die älteste, die sie hält, bis etwa ";

}  // namespace

// Tables another writer left readable, which the records go behind: the last DATE_TIME
// left-aligned, the size right, 0x00 where the end marker belongs (a missing end marker: the
// file ends with 0x1A again); records behind a count that lags, in another writer's DATE_TIME
// layout (the table's own, not written over). Reads every 6 hours for 36 hours store every
// station record once, and the stored bytes stay as they were.
TEST(RoadTableKeptRecords, ReadableTablesOfAnotherWriterAreAppendedTo) {
    const struct {
        const char* name;
        void (*damage)(std::string& bytes);
    } cases[] = {
        {"0x00 in place of the end marker",
         [](std::string& bytes) {
             bytes.replace(At(149) + 1, 18, "45717.5           ");
             bytes.back() = '\0';
         }},
        {"another layout behind a lagging count",
         [](std::string& bytes) {
             bytes[4] = static_cast<char>(148);
             bytes.replace(At(148) + 1, 18, "45717.49652777    ");  // 11:55
             bytes.replace(At(149) + 1, 18, "45717.5           ");  // 12:00
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        ProgramDir dir;
        const fs::path table = dir / "Data/KavraOrg.dbf";
        ASSERT_TRUE(FirstRun(dir));
        std::string bytes = ReadAll(table);
        ASSERT_EQ(bytes.size(), At(150) + 1);
        c.damage(bytes);
        WriteAll(table, bytes);
        boxes.Boxes.clear();

        ReadAt(dir, kSixHourly);
        EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front().text;
        ExpectWholeAndTrue(dir, table, 150 + 36 * 12);
        EXPECT_TRUE(ReadAll(table).substr(12, At(150) - 12) == bytes.substr(12, At(150) - 12))
            << "the stored records stay as they were";
    }
}

// A crash between the records and their count, then the last counted record written again
// behind it with newer records after it; the next read comes after the ring has wrapped past
// them. They are not written over: the box names the repair and says until when the station
// keeps its records. After the repair every record is there, and reads every 6 hours store the
// station's records behind them.
TEST(RoadTableKeptRecords, CopyBehindTheCountWithNewerRecordsIsKeptForTheRepair) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    ASSERT_TRUE(FirstRun(dir));
    {
        GridRun second(dir, "2025-03-01 12:20");
        ASSERT_TRUE(second.ok);
    }
    std::string bytes = ReadAll(table);
    ASSERT_EQ(TableRecordCount(table), 154u);
    const std::vector<std::string> stored = RecordsOf(bytes, 154);
    bytes.insert(At(150), stored[149]);
    bytes[4] = static_cast<char>(150);
    WriteAll(table, bytes);
    boxes.Boxes.clear();

    // 18 hours later: the station no longer holds 12:05 to 12:20.
    {
        GridRun late(dir, "2025-03-02 06:20");
        ASSERT_TRUE(late.ok);
    }
    EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "") << "nothing is written over";
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const std::string& box = boxes.Boxes[0].text;
    EXPECT_EQ(box.rfind("Hinter dem letzten gezählten Datensatz der Datenbank-Datei " +
                            table.string() + " stehen 4 weitere Datensätze",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find(kCheckTool), std::string::npos) << box;
    EXPECT_NE(box.find(std::string(kKept) + "02.03.2025 06:25, die neueste (02.03.2025 06:20) "
                                            "bis etwa 02.03.2025 23:40;"),
              std::string::npos)
        << box;

    RepairWithCheckTool(table);
    ExpectRecordsKept(table, stored);
    ReadAt(dir, {"2025-03-02 12:20", "2025-03-02 18:20", "2025-03-03 00:20", "2025-03-03 06:20",
                 "2025-03-03 12:20", "2025-03-03 18:20"});
    ExpectRecordsKept(table, stored);
    // The 154 records, the full ring at the first read after the repair, then 5 x 6 hours.
    ExpectWholeAndTrue(dir, table, 154 + 208 + 5 * 72);
}

// A table sorted newest first by another tool: nothing is appended (every ring record would
// be stored again behind its oldest row); the box names the repair, which sorts it, and the
// reads after it store each station record once.
TEST(RoadTableKeptRecords, TableSortedNewestFirstWaitsForTheRepair) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    ASSERT_TRUE(FirstRun(dir));
    std::string bytes = ReadAll(table);
    std::vector<std::string> records = RecordsOf(bytes, 150);
    std::reverse(records.begin(), records.end());
    for (size_t i = 0; i < 150; ++i) bytes.replace(At(i), HistoryRecordLength, records[i]);
    WriteAll(table, bytes);
    boxes.Boxes.clear();

    {
        GridRun second(dir, "2025-03-01 12:20");
        ASSERT_TRUE(second.ok);
        second.DueRead(dir, "2025-03-01 12:40");
    }
    EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "") << "nothing is appended";
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const std::string& box = boxes.Boxes[0].text;
    EXPECT_EQ(box.rfind("Die letzten Datensätze der Datenbank-Datei " + table.string() +
                            " steigen zeitlich nicht an: Datensatz Nr. 150 (28.02.2025 23:35) ist "
                            "nicht später als Nr. 149 (28.02.2025 23:40).",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find(kCheckTool), std::string::npos) << box;
    EXPECT_NE(box.find(std::string(kKept) + "01.03.2025 16:55, die neueste (01.03.2025 12:20) "
                                            "bis etwa 02.03.2025 05:40;"),
              std::string::npos)
        << box;

    RepairWithCheckTool(table);
    ReadAt(dir, kSixHourly);
    ExpectWholeAndTrue(dir, table, 150 + 36 * 12);
}
