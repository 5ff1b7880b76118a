// Every table the main program refuses has a way out that works: its box names the repair and
// says until when the station keeps the waiting records, the check tool finds something in it
// and repairs it, and the next read stores every waiting station record behind the table's
// records, each once, with the station's values. Tables another writer left readable are
// appended to at once, and the check tool calls them sound. The cases are tables as GDAL's ogr2ogr
// writes them (empty numbers as asterisks, sorted newest first), a writer that leaves the end
// marker out and pads its file, a damaged header length, a stray end marker inside the table and a
// table without ERR_CODE; a damaged version byte, creation date or record length, a record dated
// after the present, a first record flag 0x00 and a stray byte other than an end marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "RoadCheckToolRepair.h"
#include "Unitdbf3.h"
#include "platform/DateTime.h"
#include "road_clock_step_support.h"
#include "road_table_support.h"

using namespace roadtest;

namespace {

constexpr size_t kFirst = HistoryHeaderLength;
size_t At(size_t record) { return kFirst + record * HistoryRecordLength; }

size_t FieldStart(int field) {
    size_t offset = 1;
    for (int i = 0; i < field; ++i) offset += static_cast<size_t>(HistoryFields[i].Length);
    return offset;
}

std::vector<std::string> RecordsOf(const std::string& bytes, size_t count) {
    std::vector<std::string> records;
    for (size_t i = 0; i < count && At(i + 1) <= bytes.size(); ++i)
        records.push_back(bytes.substr(At(i), HistoryRecordLength));
    return records;
}

// What ogr2ogr (GDAL 3.6, to "ESRI Shapefile") makes of a history table: every empty number
// field full of asterisks, and its language byte in the header.
void AsOgr2ogrWritesIt(std::string& bytes) {
    bytes[29] = 0x57;
    for (size_t r = 0; At(r + 1) <= bytes.size(); ++r)
        for (int f = 0; f < HistoryFieldCount; ++f) {
            const size_t at = At(r) + FieldStart(f);
            const size_t length = static_cast<size_t>(HistoryFields[f].Length);
            if (bytes.substr(at, length).find_first_not_of(' ') == std::string::npos)
                bytes.replace(at, length, std::string(length, '*'));
        }
}

void NewestFirst(std::string& bytes) {
    std::vector<std::string> records = RecordsOf(bytes, 150);
    std::reverse(records.begin(), records.end());
    for (size_t i = 0; i < records.size(); ++i)
        bytes.replace(At(i), HistoryRecordLength, records[i]);
}

// What a join of the table's two halves writes when the newer half is listed first, put in
// the table's place by hand: its last records rise, but it does not end with its newest.
void NewerHalfFirst(std::string& bytes) {
    std::vector<std::string> records = RecordsOf(bytes, 150);
    std::rotate(records.begin(), records.begin() + 75, records.end());
    for (size_t i = 0; i < records.size(); ++i)
        bytes.replace(At(i), HistoryRecordLength, records[i]);
}

// The table without ERR_CODE: 28 fields, 148-byte records.
void WithoutErrCode(std::string& bytes) {
    const std::vector<std::string> records = RecordsOf(bytes, 150);
    std::string out = bytes.substr(0, 32 * 29);
    out += '\x0D';
    out[8] = static_cast<char>(HistoryShortHeaderLength & 0xFF);
    out[9] = static_cast<char>(HistoryShortHeaderLength >> 8);
    out[10] = static_cast<char>(HistoryShortRecordLength);
    out[11] = 0;
    for (const std::string& r : records) out += r.substr(0, HistoryShortRecordLength);
    out += '\x1A';
    bytes = out;
}

// The field values of a record as every reader takes them (asterisks and blanks alike no
// value: NaN).
std::vector<double> FieldValues(const std::string& record) {
    std::vector<double> values;
    for (int f = 0; f < HistoryFieldCount; ++f) {
        const size_t at = FieldStart(f);
        const size_t length = static_cast<size_t>(HistoryFields[f].Length);
        double v = std::nan("");
        if (at + length <= record.size())
            DbfFieldNumber(std::string_view(record).substr(at, length), v);
        values.push_back(v);
    }
    return values;
}

constexpr const char* kHeaderBox = "Der Dateikopf der Datenbank-Datei ";

struct RefusalCase {
    const char* name;
    std::function<void(std::string&)> change;
    const char* box;  // the beginning of the refusal box; null: the table is appended to
    // Appended to, the table still has a finding of the check that its repair mends.
    bool mended = false;
    // Records the repair moves aside (the last ones of the changed table), into Backup/.
    size_t aside = 0;
};

// 01.03.2025 12:55, the PC's clock while the check tool runs: the station's clock of the runs.
constexpr double kPresent = 45717.0 + (12 * 60 + 55) / 1440.0;

// The DATE_TIME of a record in the field's own form.
void SetRecordTime(std::string& bytes, size_t record, double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%18.9f", time);
    bytes.replace(At(record) + FieldStart(fiDATE_TIME), 18, text);
}

double RecordTime(const std::string& record) {
    double time = 0;
    DbfFieldNumber(std::string_view(record).substr(FieldStart(fiDATE_TIME), 18), time);
    return time;
}

void DamagedVersion(std::string& bytes, uint8_t version) { bytes[0] = static_cast<char>(version); }

// The last record dated 180 days later: a record garbled once, or a clock that ran ahead.
constexpr double kAheadDays = 180;
void LastRecordAhead(std::string& bytes) {
    SetRecordTime(bytes, 149, RecordTime(bytes.substr(At(149), HistoryRecordLength)) + kAheadDays);
}

void FirstFlagZero(std::string& bytes) { bytes[At(0)] = '\0'; }

// A program folder of the Kavra table, with the boxes its runs show (the table module's too).
struct ProgramFolder {
    BoxRecorder boxes;
    DbfMessagesAsBoxes dbfBoxes;
    ProgramDir dir;
    fs::path table = dir / "Data/KavraOrg.dbf";
};

// One case: the first run's table changed, the refused table checked and repaired, the next
// starts storing what waits.
void RunCase(const RefusalCase& c) {
    ProgramFolder folder;
    auto& [boxes, dbfBoxes, dir, table] = folder;
    ASSERT_TRUE(FirstRun(dir));
    std::string bytes = ReadAll(table);
    ASSERT_EQ(bytes.size(), At(150) + 1);
    // What the first run stored, field by field as read.
    std::vector<std::vector<double>> stored;
    for (const std::string& r : RecordsOf(bytes, 150)) stored.push_back(FieldValues(r));
    c.change(bytes);
    WriteAll(table, bytes);
    boxes.Boxes.clear();
    const size_t logBefore = ReadAll(dir / "Data/UpdtMsgs.log").size();

    // 50 minutes later: ten records wait in the station.
    {
        GridRun later(dir, "2025-03-01 12:50");
        ASSERT_TRUE(later.ok);
    }
    if (c.box != nullptr) {
        EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "") << "the refused table changed";
        // The program's own box: the table, the repair and until when the station keeps
        // the records.
        bool shown = false;
        for (const auto& b : boxes.Boxes) {
            if (b.text.rfind(c.box, 0) != 0) continue;
            shown = true;
            EXPECT_NE(b.text.find(table.string()), std::string::npos) << b.text;
            EXPECT_NE(b.text.find(kCheckTool), std::string::npos) << b.text;
            EXPECT_NE(b.text.find("die älteste, die sie hält, bis etwa "), std::string::npos)
                << b.text;
        }
        EXPECT_TRUE(shown) << (boxes.Boxes.empty() ? "no box" : boxes.Boxes.front().text);
        // One box for the refusal, and no continue record named while nothing is stored.
        EXPECT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(ReadAll(dir / "Data/UpdtMsgs.log").find("Continue record", logBefore),
                  std::string::npos);
        RepairWithCheckTool(table, kPresent);
        // The records dated after the present lie beside the backup, byte for byte.
        const fs::path aside = dir / "Data/Backup/KavraOrg-ahead.dbf";
        ASSERT_EQ(fs::exists(aside), c.aside > 0);
        if (c.aside > 0) {
            const std::string moved = ReadAll(aside);
            ASSERT_EQ(moved.size(), At(c.aside) + 1);
            for (size_t i = 0; i < c.aside; ++i)
                EXPECT_EQ(moved.substr(At(i), HistoryRecordLength),
                          bytes.substr(At(150 - c.aside + i), HistoryRecordLength));
        }
    } else {
        for (const auto& b : boxes.Boxes) ADD_FAILURE() << b.text;
        if (c.mended)
            RepairWithCheckTool(table, kPresent);
        else
            // The check tool calls sound what the program appends to.
            EXPECT_EQ(CheckToolFlags(table, kPresent), 0);
    }
    // Ten more minutes: the next start stores what waits, behind what the table held.
    {
        GridRun again(dir, "2025-03-01 13:00");
        ASSERT_TRUE(again.ok);
    }
    ASSERT_EQ(TableRecordCount(table), 150u + 12u);
    const size_t truth = TruthRows(dir / "StationEmulator.csv").size();
    ASSERT_LE(truth, 162u);
    ExpectTableIsTheTruth(dir, table, static_cast<int>(162 - truth));
    // Every record the table held, once, in time order, with its values (ERR_CODE aside,
    // which a repair of a table without it builds).
    const std::vector<std::string> now = RecordsOf(ReadAll(table), 162);
    ASSERT_EQ(now.size(), 162u);
    for (size_t i = 0; i < 150; ++i) {
        const std::vector<double> values = FieldValues(now[i]);
        for (int f = 0; f < HistoryFieldCount - 1; ++f) {
            const double a = values[static_cast<size_t>(f)];
            const double b = stored[i][static_cast<size_t>(f)];
            EXPECT_TRUE((std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < 1e-6)
                << "record " << i << ", field " << HistoryFields[f].Name << ": " << a
                << " instead of " << b;
        }
    }
}

}  // namespace

TEST(RoadRefusedTables, EveryRefusalEndsWithEveryRecordStoredOnce) {
    const RefusalCase cases[] = {
        {"ogr2ogr, newest first",
         [](std::string& b) {
             NewestFirst(b);
             AsOgr2ogrWritesIt(b);
         },
         "Die letzten Datensätze der Datenbank-Datei "},
        {"ogr2ogr, oldest first", AsOgr2ogrWritesIt, nullptr},
        {"joined newer half first", NewerHalfFirst, "Die letzten Datensätze der Datenbank-Datei "},
        {"end marker left out, a blank in its place, last date left-aligned",
         [](std::string& b) {
             b.replace(At(149) + 1, 18, "45717.5           ");
             b.back() = ' ';
         },
         nullptr},
        {"header length damaged",
         [](std::string& b) { b[8] = static_cast<char>(0xE1); },  // 993 instead of 961
         "Der Dateikopf der Datenbank-Datei "},
        {"header length far off",
         [](std::string& b) {
             b[8] = 0;
             b[9] = 0x10;
         },
         "Der Dateikopf der Datenbank-Datei "},
        {"stray end marker inside the table", [](std::string& b) { b.insert(At(100), "\x1A"); },
         "Die Datensätze der Datenbank-Datei "},
        {"no ERR_CODE", WithoutErrCode, "Die Datenbank-Datei "},
        // Header bytes the history layout's fields give: the repair writes a new header.
        {"version byte 0x00", [](std::string& b) { DamagedVersion(b, 0x00); }, kHeaderBox},
        {"version byte 0x02", [](std::string& b) { DamagedVersion(b, 0x02); }, kHeaderBox},
        {"version byte 0x04", [](std::string& b) { DamagedVersion(b, 0x04); }, kHeaderBox},
        {"version byte 0x30", [](std::string& b) { DamagedVersion(b, 0x30); }, kHeaderBox},
        {"version byte 0x83", [](std::string& b) { DamagedVersion(b, 0x83); }, kHeaderBox},
        {"version byte 0x8B", [](std::string& b) { DamagedVersion(b, 0x8B); }, kHeaderBox},
        {"version byte 0xF5", [](std::string& b) { DamagedVersion(b, 0xF5); }, kHeaderBox},
        {"version byte 0xFF", [](std::string& b) { DamagedVersion(b, 0xFF); }, kHeaderBox},
        {"creation date zero", [](std::string& b) { b.replace(1, 3, 3, '\0'); }, kHeaderBox},
        {"creation month 0", [](std::string& b) { b[2] = 0; }, kHeaderBox},
        {"record length 157", [](std::string& b) { b[10] = static_cast<char>(157); }, kHeaderBox},
        {"record length 156", [](std::string& b) { b[10] = static_cast<char>(156); }, kHeaderBox},
        // The program takes only records newer than the table's last one.
        {"last record dated after the present", LastRecordAhead,
         "Die letzte Aufzeichnung der Datenbank-Datei", false, 1},
        // A first flag byte 0x00 behind the terminator: the file's size does not prove a longer
        // header, so the records stay where they are; the flag is the check's finding.
        {"first flag 0x00, a torn half record in the end marker's place",
         [](std::string& b) {
             FirstFlagZero(b);
             b.pop_back();
             b += b.substr(At(149), 77);
         },
         nullptr, true},
        {"first flag 0x00, a blank in the end marker's place",
         [](std::string& b) {
             FirstFlagZero(b);
             b.back() = ' ';
         },
         nullptr, true},
        {"a stray byte other than an end marker inside the table",
         [](std::string& b) { b.insert(At(75), "X"); }, "Die Datensätze der Datenbank-Datei "},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCase(c);
    }
}

// A damaged header whose field definitions are not those of the history table is beyond the
// repair: the refusal box says so and names the way that helps, moving the table aside; done
// so, the next start stores every record the station holds in a new table, and the old one is
// left as it was.
TEST(RoadRefusedTables, AHeaderBeyondTheRepairNamesMovingTheTableAside) {
    ProgramFolder folder;
    auto& [boxes, dbfBoxes, dir, table] = folder;
    ASSERT_TRUE(FirstRun(dir));
    std::string bytes = ReadAll(table);
    bytes[0] = 0x04;
    bytes.replace(32 * 2, 4, "CHN9");
    WriteAll(table, bytes);
    boxes.Boxes.clear();
    {
        GridRun later(dir, "2025-03-01 12:50");
        ASSERT_TRUE(later.ok);
    }
    EXPECT_EQ(FirstDifference(ReadAll(table), bytes), "");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const std::string& box = boxes.Boxes[0].text;
    EXPECT_EQ(box.rfind(kHeaderBox + table.string(), 0), 0u) << box;
    EXPECT_NE(box.find(kCheckTool + std::string(" kann diesen Dateikopf nicht reparieren: er sagt "
                                                "nicht, wo die Datensätze liegen.")),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("Oder die Datei zur Seite legen"), std::string::npos) << box;
    EXPECT_NE(box.find("die älteste, die sie hält, bis etwa "), std::string::npos) << box;
    EXPECT_NE(CheckToolFlags(table) & 0x80, 0);

    const fs::path aside = dir / "Data/KavraOrg-old.dbf";
    fs::rename(table, aside);
    {
        GridRun again(dir, "2025-03-01 13:00");
        ASSERT_TRUE(again.ok);
    }
    ExpectTableIsTheTruth(dir, table, 0);
    EXPECT_EQ(FirstDifference(ReadAll(aside), bytes), "");
}
