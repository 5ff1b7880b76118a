// The history table writer and its time queries: the value mapping and ERR_CODE digits against
// the station's truth, tables that cannot be written, the backup button and the binary searches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "HistoryFieldValues.h"
#include "Unitdbf3.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "road_support.h"

using namespace roadtest;

namespace {

std::vector<std::vector<std::string>> TruthTable(const fs::path& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : TruthRows(csv)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(line);
        while (std::getline(in, cell, ',')) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

// Truth columns: slot,time,ch0_temp,ch0_hum,...,ch5_hum,pressure,forecast,wind_chill,gust_mph,
// speed_mph,direction_sector,rain_count,status
enum { kTemp0 = 2, kPressure = 14, kWindChill = 16, kRain = 20 };

bool Blank(TDBF& t, int field) {
    double v;
    return !t.GetFieldNumber(field, v);
}

void WriteTimes(const fs::path& path, const std::vector<double>& times) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(CreateHistoryTable(path.string()));
    TDBF t;
    t.ReadStructure(path.string());
    ASSERT_GE(t.OpenAppend(), 0);
    for (double v : times) {
        t.BlankRecordText();
        t.SetFieldValue(fiDATE_TIME, v);
        ASSERT_TRUE(t.AppendRecord());
    }
    t.WriteRecordCount();
    t.WriteEofMarker();
    t.Close();
}

// A core that has read a Kavra station completely (its image holds the ring).
struct ReadKavra {
    explicit ReadKavra(int stored, const char* start = "2025-03-01 12:00") : core(dir.Path()) {
        dir.Scenario("Kavra", stored, start);
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb);
        core.StartStationConnection();
    }
    BoxRecorder boxes;
    ProgramDir dir;
    RoadCore core;
};

}  // namespace

// Every row against the station's truth: blank fields and the ERR_CODE digits for missing
// sensors, a blank RAIN_SUM (digit 7) for a counter without value; also with a decimal comma.
TEST(RoadHistoryWriter, BlanksAndErrCodeFollowTheStation) {
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(std::string(1, separator));
        SetLocaleDecimalSeparator(separator);
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario("Velto", 3442, "2025-03-01 12:00");
        RoadCore core(dir.Path());
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        core.StartStationConnection();
        SetLocaleDecimalSeparator(0);

        auto truth = TruthTable(dir / "StationEmulator.csv");
        TDBF t;
        ASSERT_GE(t.Open((dir / "Data/VeltoOrg.dbf").string()), 0);
        ASSERT_EQ(t.RecordCount, truth.size());
        int withFault = 0, rainless = 0;
        for (size_t i = 0; i < truth.size(); ++i) {
            ASSERT_TRUE(t.ReadRecord(static_cast<int32_t>(i)));
            const auto& row = truth[i];
            std::string expected = "0.00000000";
            for (int c = 0; c < 6; ++c) {
                bool temp = !row[kTemp0 + 2 * c].empty(), hum = !row[kTemp0 + 2 * c + 1].empty();
                EXPECT_EQ(Blank(t, HistoryChannelDeg(c)), !temp) << i;
                EXPECT_EQ(Blank(t, HistoryChannelRf(c)), !(temp && hum)) << i;
                if (!(temp && hum)) {
                    EXPECT_TRUE(Blank(t, HistoryChannelDew(c))) << i;
                    expected[c == 0 ? 9 : 1 + c] = static_cast<char>('0' + (c == 0 ? 8 : c));
                }
            }
            if (row[kPressure].empty()) expected[9] = '8';
            EXPECT_EQ(Blank(t, fiPRES_ABS), row[kPressure].empty()) << i;
            EXPECT_EQ(Blank(t, fiDIRECTION), row[kWindChill].empty()) << i;
            if (row[kWindChill].empty()) expected[7] = '6';
            EXPECT_EQ(Blank(t, fiRAIN_SUM), row[kRain].empty()) << i;
            if (row[kRain].empty()) {
                expected[8] = '7';
                ++rainless;
            }
            if (expected != "0.00000000") {
                expected[0] = '1';
                ++withFault;
            }
            EXPECT_EQ(std::string(DbfTrim(t.FieldBytes(fiERR_CODE))), expected) << i;
        }
        EXPECT_GT(withFault, 0);
        EXPECT_GT(rainless, 0);
    }
}

// A run that wraps appends its slots in ring order; a run of empty slots leaves the table as
// it was, byte for byte.
TEST(RoadHistoryWriter, WrappingRunsAndEmptySlots) {
    ReadKavra k(208 + 2);  // full ring, newest at 1
    const fs::path table = k.dir / "Data/KavraOrg.dbf";
    fs::remove(table);
    int appended = 0;
    ASSERT_TRUE(k.core.AppendRecordsToDbf(206, 1, &appended));  // the four newest, oldest first
    EXPECT_EQ(appended, 4);
    TDBF t;
    ASSERT_GE(t.Open(table.string()), 0);
    const int slots[] = {206, 207, 0, 1};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.ReadRecord(i));
        double v = 0;
        ASSERT_TRUE(t.GetFieldNumber(fiDATE_TIME, v));
        EXPECT_NEAR(v, k.core.GetRecordTimeFromBuffer(slots[i]), 1e-8) << i;
    }
    t.Close();

    // Slots the table already holds are not stored again.
    std::string before = ReadAll(table);
    EXPECT_TRUE(k.core.AppendRecordsToDbf(207, 1, &appended));
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(FirstDifference(ReadAll(table), before), "");

    before = ReadAll(table);
    std::memset(EEpromBuffer + kInstantBlockSize + 257 + 38 * 10, 0xFF, 38 * 3);
    EXPECT_TRUE(k.core.AppendRecordsToDbf(10, 12, &appended));
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(FirstDifference(ReadAll(table), before), "");
}

// The newest record's text (test page and status panel 2) names the last record taken up and is
// set once per update, not once per record: fitting the panel costs font measurements.
TEST(RoadHistoryWriter, NewestRecordTextIsSetOncePerUpdate) {
    struct CountingCore : RoadCore {
        using RoadCore::RoadCore;
        void ShowStatusPanel(int panel, const std::string& text) override {
            if (panel == 2) shown.push_back(text);
        }
        std::vector<std::string> shown;
    };
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 208 + 2, "2025-03-01 12:00");
    CountingCore core(dir.Path());
    core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb);
    core.StartStationConnection();
    fs::remove(dir / "Data/KavraOrg.dbf");
    core.shown.clear();
    int appended = 0;
    ASSERT_TRUE(core.AppendRecordsToDbf(100, 1, &appended));
    EXPECT_EQ(appended, 110);
    const std::string latest =
        "Letzte Aufzeichnung: " + FormatDateTime("dd.mm. hh:nn", core.GetRecordTimeFromBuffer(1));
    EXPECT_EQ(core.shown, std::vector<std::string>{latest});
    EXPECT_EQ(core.Texts[static_cast<int>(StationText::LabelMaximum)], latest);
}

// A table that cannot be created or whose header is broken takes nothing: the update is not
// reported as done, the mirror stays as it was, and the next read offers the records again.
TEST(RoadHistoryWriter, UnwritableTableIsReportedAndNothingIsTakenOver) {
    for (const char* spoil : {"header", "folder"}) {
        SCOPED_TRACE(spoil);
        BoxRecorder boxes;
        DbfMessagesAsBoxes dbfBoxes;
        ProgramDir dir;
        dir.Scenario("Kavra", 60, "2025-03-01 12:00");
        if (std::string(spoil) == "header")
            WriteAll(dir / "Data/KavraOrg.dbf", std::string(2000, 'x'));
        else
            WriteAll(dir / "Data", "a file where the folder belongs");
        const std::string tableBefore = ReadAll(dir / "Data/KavraOrg.dbf");
        RoadCore core(dir.Path());
        core.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        core.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        core.StartStationConnection();
        EXPECT_TRUE(core.Logged("Records update not complete!"));
        EXPECT_TRUE(core.Logged("Reading of complete data was not successful!"));
        // A file that is no table is left to the check tool; a folder that cannot be made
        // leaves nothing to repair.
        const bool header = std::string(spoil) == "header";
        EXPECT_EQ(
            core.Logged("Datenbank-Datei kann nicht geschrieben werden: " + core.AppInfo.DbfFile),
            !header);
        // The writer's refusal goes to the log, the status panel and its own box, the only one
        // (the table module leaves a header that is none to its users), which says what happens
        // to the records and, as no repair can mend a file of 'x', that moving it aside helps.
        const std::string refusal = "Der Dateikopf der Datenbank-Datei " + core.AppInfo.DbfFile +
                                    " ist beschädigt; die Datei bleibt unverändert. Es wird "
                                    "nichts angehängt; die Aufzeichnungen warten in der Station.";
        const std::string repair =
            " Oder die Datei zur Seite legen (umbenennen oder in einen anderen Ordner "
            "verschieben): das Programm legt dann eine neue Datei mit den Aufzeichnungen der "
            "Station an, und die alte bleibt lesbar, wie sie ist.";
        // Between the two: until when the station keeps the records.
        bool refused = false;
        for (const std::string& line : core.Log)
            refused =
                refused || (line.rfind(refusal, 0) == 0 && line.size() > repair.size() &&
                            line.compare(line.size() - repair.size(), repair.size(), repair) == 0);
        EXPECT_EQ(refused, header);
        int shown = 0;
        for (const auto& b : boxes.Boxes) shown += b.text.rfind(refusal, 0) == 0;
        EXPECT_EQ(shown, header ? 1 : 0);
        for (const auto& b : boxes.Boxes)
            EXPECT_EQ(b.text.find("D_0x0D"), std::string::npos) << b.text;
        EXPECT_FALSE(core.MirrorValid);
        EXPECT_FALSE(fs::exists(dir / "Mirror/KavraOrg.mem"));
        EXPECT_EQ(FirstDifference(ReadAll(dir / "Data/KavraOrg.dbf"), tableBefore), "");
    }
}

TEST(RoadHistoryWriter, BackupKeepsTheTableInPlace) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    core.AppInfo.DbfFile = dir.Path() + "Data/X.dbf";
    WriteTimes(dir / "Data/X.dbf", {40000.5});
    WriteAll(dir / "Data/X.bak", "old backup");
    WriteAll(dir / "Data/X.bak-001", "older backup");
    const std::string table = ReadAll(dir / "Data/X.dbf");
    core.ButtonChange_dBaseClick();
    EXPECT_EQ(FirstDifference(ReadAll(dir / "Data/X.dbf"), table), "");
    EXPECT_EQ(FirstDifference(ReadAll(dir / "Data/X.bak"), table), "");
    EXPECT_EQ(ReadAll(dir / "Data/X.bak-001"), "older backup");
    EXPECT_EQ(ReadAll(dir / "Data/X.bak-002"), "old backup");
}

TEST(RoadHistoryQueries, RangesByTime) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    core.AppInfo.DbfFile = dir.Path() + "Data/T.dbf";
    const double day = 45000, m = 1.0 / 1440;
    WriteTimes(core.AppInfo.DbfFile, {day + 600 * m, day + 605 * m, day + 610 * m, day + 615 * m});
    struct Case {
        double start, end;
        int first, last, result;
    };
    for (Case c : {Case{603, 612, 1, 2, 2}, Case{606, 609, 2, 1, 0}, Case{540, 599, -7, 3, 0},
                   Case{616, 700, -7, 3, 0}, Case{540, 660, 0, 3, 4}, Case{600, 600, 0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        int first = -7, last = -7;
        EXPECT_EQ(core.FindArchiveRangeByTime(first, last, day + c.start * m, day + c.end * m),
                  c.result);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    int first = -7, last = -7;
    EXPECT_EQ(core.FindArchiveRangeLastDays(first, last, 10 * m), 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(core.FindArchiveRangeLastDays(first, last, 1.0), 4);
    EXPECT_EQ(first, 0);

    WriteTimes(core.AppInfo.DbfFile, {day + 0.5});
    EXPECT_EQ(core.FindArchiveRangeByTime(first, last, day, day + 1), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    fs::remove(core.AppInfo.DbfFile);
    first = last = -7;
    EXPECT_EQ(core.FindArchiveRangeByTime(first, last, day, day + 1), 0);
    EXPECT_EQ(first, -7);
}

// The newest stored time is taken to the nearest minute, so a stored 12:59:59.99 cannot make
// the 13:00 record look new again.
TEST(RoadHistoryQueries, LastTimeIsRoundedToTheMinute) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    core.AppInfo.DbfFile = dir.Path() + "Data/T.dbf";
    EXPECT_EQ(core.GetLastArchiveRecordTime(), -1);
    WriteTimes(core.AppInfo.DbfFile, {});
    EXPECT_EQ(core.GetLastArchiveRecordTime(), -1);
    for (double stored : {38353.541678, 38353.5416666, 38353.541667}) {
        WriteTimes(core.AppInfo.DbfFile, {30000.0, stored});
        EXPECT_DOUBLE_EQ(core.GetLastArchiveRecordTime(), std::round(38353.541667 * 1440) / 1440)
            << stored;
    }
}

// The continue search walks back over slots without a valid record instead of stopping there.
TEST(RoadContinueSearch, StepsOverInvalidSlots) {
    ReadKavra k(100);
    fs::remove(k.core.AppInfo.DbfFile);
    ASSERT_TRUE(k.core.AppendRecordsToDbf(0, 49));
    // Slot 60 loses its date: no time of its own.
    EEpromBuffer[kInstantBlockSize + 257 + 38 * 60] = 0x0F;
    ASSERT_EQ(k.core.GetRecordTimeFromBuffer(60), 0.0);
    int c = -1;
    ASSERT_TRUE(k.core.FindContinueRecord(c, 99));
    EXPECT_EQ(c, 50);
    // A newest record without a valid date does not hide the new ones before it.
    EEpromBuffer[kInstantBlockSize + 257 + 38 * 99] = 0x0F;
    ASSERT_EQ(k.core.GetRecordTimeFromBuffer(99), 0.0);
    c = -1;
    ASSERT_TRUE(k.core.FindContinueRecord(c, 99));
    EXPECT_EQ(c, 50);
    // Nothing newer than the table: nothing to continue with, also when the newest slot has
    // no valid date.
    ASSERT_TRUE(k.core.AppendRecordsToDbf(50, 98));
    ASSERT_FALSE(k.core.FindContinueRecord(c, 99));
    // An empty table: everything is new, from the oldest record on.
    fs::remove(k.core.AppInfo.DbfFile);
    ASSERT_TRUE(k.core.FindContinueRecord(c, 99));
    EXPECT_EQ(c, 100);
}

// A humidity of 0 % gives no dew point: the humidity is stored, the dew point stays blank, and
// the channel counts as measured.
TEST(RoadHistoryWriter, DewPointOnlyWhenTheRecordHasOne) {
    ReadKavra k(40);
    fs::remove(k.core.AppInfo.DbfFile);
    EEpromBuffer[kInstantBlockSize + 257 + 38 * 20 + 9] = 0x00;  // channel 1 humidity 0 %
    k.core.DecodeRecord(20);
    ASSERT_TRUE(k.core.RecordDataSet.HumValid[1]);
    ASSERT_FALSE(k.core.RecordDataSet.DewValid[1]);
    ASSERT_TRUE(k.core.AppendRecordsToDbf(20, 20));
    TDBF t;
    ASSERT_GE(t.Open(k.core.AppInfo.DbfFile), 0);
    ASSERT_TRUE(t.ReadRecord(0));
    double rf = -1;
    EXPECT_TRUE(t.GetFieldNumber(HistoryChannelRf(1), rf));
    EXPECT_EQ(rf, 0.0);
    EXPECT_TRUE(Blank(t, HistoryChannelDew(1)));
    EXPECT_NE(std::string(DbfTrim(t.FieldBytes(fiERR_CODE))).substr(2, 1), "1");
}

// After a crash the header's count may lag behind the records the file holds; the next update
// neither loses those records nor stores them twice.
TEST(RoadHistoryWriter, LaggingCountAfterACrashGivesNoDuplicates) {
    BoxRecorder boxes;
    ProgramDir dir;
    dir.Scenario("Kavra", 150, "2025-03-01 12:00");
    {
        RoadCore first(dir.Path());
        first.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
        first.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), first.Usb));
        first.StartStationConnection();
    }
    std::string table = ReadAll(dir / "Data/KavraOrg.dbf");
    table[4] = static_cast<char>(140);  // ten records written, their count not
    WriteAll(dir / "Data/KavraOrg.dbf", table);
    dir.Scenario("Kavra", 150, "2025-03-01 12:25");
    RoadCore next(dir.Path());
    next.AppInfo.MirrorFile = dir.Path() + "Mirror/KavraOrg.mem";
    next.AppInfo.DbfFile = dir.Path() + "Data/KavraOrg.dbf";
    ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), next.Usb));
    next.StartStationConnection();
    EXPECT_EQ(TableRecordCount(dir / "Data/KavraOrg.dbf"), 155u);
    {
        std::string report;
        EXPECT_EQ(CheckHistory(dir / "Data/KavraOrg.dbf", dir / "StationEmulator.csv", 0, &report),
                  0)
            << report;
    }
}

// The stored rain total agrees with what any reader makes of count x 0.705375 at one decimal,
// also where the decimal product ends in exactly 5 (count 400: 282.15 is a hair below in binary).
TEST(RoadHistoryWriter, RainTotalRoundsLikeEveryReader) {
    struct Case {
        uint32_t count;
        const char* text;
    };
    const Case cases[] = {{0, "0.0"},      {1, "0.7"},         {400, "282.1"},
                          {1200, "846.4"}, {27600, "19468.3"}, {65534, "46226.0"}};
    for (const auto& c : cases) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.1f", c.count * 0.705375);
        EXPECT_STREQ(DbfFormatFloat("####0.0", RainCountToFieldMm(c.count), '.').c_str(), c.text)
            << c.count;
        EXPECT_STREQ(c.text, expected) << c.count;
    }
}
