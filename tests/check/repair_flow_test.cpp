// The repair from the check's findings to the replaced table and the new check.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "check/TableCheck.h"
#include "check/TableRepair.h"
#include "check/TextFill.h"
#include "check_fixture.h"
#include "platform/DateTime.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

std::vector<std::string> Records(const std::string& path, int headerLength = kHeader,
                                 int recordLength = kRecord) {
    const std::string bytes = ReadAll(path);
    std::vector<std::string> records;
    for (int64_t at = headerLength; at + recordLength <= static_cast<int64_t>(bytes.size());
         at += recordLength)
        records.push_back(bytes.substr(static_cast<size_t>(at), static_cast<size_t>(recordLength)));
    return records;
}

double TimeOf(const std::string& record) {
    double v = 0;
    DbfTextToNumber(std::string_view(record).substr(1, 18), v, '.');
    return v;
}

void PatchField(const std::string& path, int record, int field, const std::string& text) {
    Patch(path, RecordOffset(record) + FieldOffset(field), text);
}

// Check, repair with the default answers (Yes/Ok), and the state afterwards.
struct RepairRun {
    explicit RepairRun(const std::string& path)
        : check(GermanTexts_(), events), repair(check, events) {
        check.DbfFileName = path;
        check.Run();
        flagsBefore = check.CheckFlags;
        repair.ButtonRepairClick();
    }
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check;
    TTableRepair repair;
    std::array<uint8_t, 6> flagsBefore{};
};

struct RepairCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    // The good records expected in the result, as indexes into the records as made.
    std::vector<int> kept;
    int fields = HistoryFieldCount;
    char separator = 0;  // the user's decimal separator for the case; 0 = the system's
};

}  // namespace

// After every repair: the table passes all six checks, holds every good record with the same
// bytes, in ascending time order without duplicates, and the original lies in "Backup/".
TEST(RepairFlow, EveryRepairableDamageEndsInASoundTable) {
    const std::vector<int> all = {0, 1, 2, 3, 4};
    const std::vector<RepairCase> cases = {
        {"read-only",
         [](const std::string& p) {
             fs::permissions(p, fs::perms::owner_write, fs::perm_options::remove);
         },
         all},
        {"disallowed byte", [](const std::string& p) { PatchField(p, 1, fiDATE_TIME, "\x01"); },
         all},
        // A decimal point only for a user whose decimal separator it is (else not repairable).
        {"comma as decimal point",
         [](const std::string& p) { Patch(p, RecordOffset(2) + FieldOffset(fiPRES_ABS) + 4, ","); },
         all, HistoryFieldCount, ','},
        {"record start", [](const std::string& p) { Patch(p, RecordOffset(1), "#"); }, all},
        {"record start and characters in one run",
         [](const std::string& p) {
             Patch(p, RecordOffset(1), "5");
             PatchField(p, 3, fiCHN2_DEG, "\x07");
         },
         all},
        {"0x1A inside a record", [](const std::string& p) { PatchField(p, 2, fiCHN0_DEG, "\x1A"); },
         all},
        {"0x1A over a record start",
         [](const std::string& p) { Patch(p, RecordOffset(2), "\x1A"); }, all},
        {"0x1A over the last record start",
         [](const std::string& p) { Patch(p, RecordOffset(4), "\x1A"); }, all},
        {"0x1A inserted between records",
         [](const std::string& p) { Insert(p, RecordOffset(2), "\x1A"); }, all},
        {"two markers inserted",
         [](const std::string& p) { Insert(p, RecordOffset(3), "\x1A\x1A"); }, all},
        {"marker inserted before the first record",
         [](const std::string& p) { Insert(p, RecordOffset(0), "\x1A"); }, all},
        {"header counts 0x0D and 0x00",
         [](const std::string& p) {
             Patch(p, 8, std::string("\xC2\x03", 2));
             Insert(p, kHeader, std::string(1, '\0'));
         },
         all},
        {"count lags behind the records", [](const std::string& p) { SetStoredCount(p, 2); }, all},
        // The table module then counts that byte to the header: read from there, every record
        // would be shifted by one byte.
        {"first record flag became 0x00",
         [](const std::string& p) { Patch(p, RecordOffset(0), std::string(1, '\0')); }, all},
        {"count ahead of the records", [](const std::string& p) { SetStoredCount(p, 9); }, all},
        {"header length differs, size right",
         [](const std::string& p) {
             Patch(p, 8, std::string("\xC2\x03", 2));
             Insert(p, kHeader, std::string(1, '\0'));
             std::string b = ReadAll(p);
             b.pop_back();
             WriteAll(p, b);
         },
         all},
        // The mending blanks the 'e'; the value the check read is kept all the same.
        {"time written with an exponent",
         [](const std::string& p) { PatchField(p, 1, fiDATE_TIME, " 4.0000000694444e4"); }, all},
        {"humidity written with a sign",
         [](const std::string& p) { PatchField(p, 3, fiCHN1_RF, "+45"); }, all},
        {"torn record at the end",
         [](const std::string& p) {
             std::string b = ReadAll(p);
             b.pop_back();  // the end marker, overwritten by a record that was never finished
             WriteAll(p, b + RecordBytes(b, 0).substr(0, 80));
         },
         all},
        {"garbage behind the count",
         [](const std::string& p) {
             std::string b = ReadAll(p);
             std::string extra = RecordBytes(b, 4);
             extra[5] = 'X';  // its time does not convert after mending
             b.insert(b.size() - 1, extra);
             WriteAll(p, b);
         },
         all},
        // Header bytes the history layout's fields give; every record stays as it lies.
        {"version byte", [](const std::string& p) { Patch(p, 0, "\x8B"); }, all},
        {"creation date zero", [](const std::string& p) { Patch(p, 1, std::string(3, '\0')); },
         all},
        {"record length 156",
         [](const std::string& p) { Patch(p, 10, std::string("\x9C\x00", 2)); }, all},
        // Taken out where the records line up behind it.
        {"a stray byte before a record",
         [](const std::string& p) { Insert(p, RecordOffset(2), "X"); }, all},
        {"a stray byte before the last record",
         [](const std::string& p) { Insert(p, RecordOffset(4), "7"); }, all},
        {"field name", [](const std::string& p) { Patch(p, 32 * 2, "CHN9"); }, all},
        {"field type", [](const std::string& p) { Patch(p, 32 * 3 + 11, "C"); }, all},
        {"same time twice",
         [](const std::string& p) {
             PatchField(p, 3, fiDATE_TIME, ReadAll(p).substr(RecordOffset(2) + 1, 18));
         },
         {0, 1, 2, 4}},
        {"out of order",
         [](const std::string& p) {
             const std::string b = ReadAll(p);
             Patch(p, RecordOffset(1), RecordBytes(b, 3));
             Patch(p, RecordOffset(3), RecordBytes(b, 1));
         },
         all},
        {"initialisation date",
         [](const std::string& p) { PatchField(p, 2, fiDATE_TIME, "   38353.541667000"); },
         {0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 5);
        const std::vector<std::string> made = Records(path);
        c.damage(path);
        const std::string damaged = ReadAll(path);
        DecimalSeparator separator(c.separator);
        RepairRun run(path);
        EXPECT_NE(run.flagsBefore, (std::array<uint8_t, 6>{})) << "the damage was not found";
        EXPECT_EQ(run.check.AllFlags(), 0) << "the repaired table still has findings";
        EXPECT_TRUE(run.repair.Replaced);
        EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), damaged);
        std::vector<std::string> expected;
        for (const int i : c.kept) expected.push_back(made[static_cast<size_t>(i)]);
        const auto result = Records(path);
        EXPECT_EQ(result, expected);
        for (size_t i = 1; i < result.size(); ++i)
            EXPECT_LT(TimeOf(result[i - 1]), TimeOf(result[i]));
        EXPECT_FALSE(fs::exists(dir / "Repaired.db$"));
        EXPECT_FALSE(fs::exists(dir / "Repaired.dbx"));
        EXPECT_TRUE(run.boxes.Shown("Reparatur erfolgreich abgeschlossen."));
        EXPECT_FALSE(run.repair.ButtonRepairEnabled);
    }
}

// Records dated after the present keep the main program from appending: the repair takes them
// out into a table beside the backup and says how many; a later repair never writes over the
// records an earlier one moved aside.
TEST(RepairFlow, RecordsDatedAfterThePresentAreMovedBesideTheBackup) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 6);
    const std::vector<std::string> made = Records(path);
    // 01.01.2100 and a day later: after any present; one in the middle, one at the end.
    PatchField(path, 2, fiDATE_TIME, "   73051.500000000");
    PatchField(path, 5, fiDATE_TIME, "   73052.500000000");
    const std::vector<std::string> damaged = Records(path);
    {
        RepairRun run(path);
        EXPECT_EQ(run.flagsBefore, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 0x02}));
        EXPECT_EQ(run.check.AllFlags(), 0);
        EXPECT_TRUE(run.repair.Replaced);
        EXPECT_EQ(Records(path), (std::vector<std::string>{made[0], made[1], made[3], made[4]}));
        const std::string aside = dir / "Backup/VeltoOrg-ahead.dbf";
        EXPECT_EQ(run.repair.AsidePath, aside);
        EXPECT_EQ(Records(aside), (std::vector<std::string>{damaged[2], damaged[5]}));
        EXPECT_TRUE(run.events.Has(FillText(GermanTexts_().msgRecordsMovedAside, {"2", aside})));
        EXPECT_FALSE(fs::exists(dir / "Repaired.dbz"));
        EXPECT_TRUE(run.boxes.Shown("Reparatur erfolgreich abgeschlossen."));
    }
    // Again, with another such record: the first table moved aside stays as it is.
    const std::string first = ReadAll(dir / "Backup/VeltoOrg-ahead.dbf");
    PatchField(path, 3, fiDATE_TIME, "   73053.500000000");
    const std::string again = Records(path)[3];
    RepairRun run(path);
    EXPECT_EQ(run.repair.AsidePath, dir / "Backup/VeltoOrg-ahead-2.dbf");
    EXPECT_EQ(Records(run.repair.AsidePath), std::vector<std::string>{again});
    EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg-ahead.dbf"), first);
    EXPECT_EQ(Records(path).size(), 3u);
}

// A record only a little after the present is a station clock some minutes or a summer-time
// hour ahead of the PC's, not a finding.
TEST(RepairFlow, ARecordAnHourAfterThePresentIsNoFinding) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    EventLog events;
    BoxRecorder boxes;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    // The records lie a minute apart. The present an hour and a half before them: no finding.
    SetNowForTests(RecordTime(2) - 1.5 / 24);
    check.Run();
    EXPECT_EQ(check.AllFlags(), 0);
    // Three hours before them: they lie in the future.
    SetNowForTests(RecordTime(2) - 3.0 / 24);
    check.Run();
    EXPECT_EQ(check.CheckFlags[5], 0x02);
    EXPECT_TRUE(
        events.Has("!!!!! ... enthält mindestens 3 Datensätze, die mehr als zwei Stunden "
                   "nach der aktuellen Zeit (" +
                   FormatDateTime("ddddd hh:nn", check.Present) + ") datiert sind"));
    EXPECT_TRUE(
        events.Has("!!!!! Check 6: Datensätze nach der aktuellen Zeit müssen aus der "
                   "Datei genommen werden ..."));
    SetNowForTests(0);
}

TEST(RepairFlow, RecordsBehindTheCountAreCopiedAndTheDifferenceLogged) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 6);
    SetStoredCount(path, 4);
    RepairRun run(path);
    EXPECT_EQ(run.repair.Rebuild.HeaderCount, 4u);
    EXPECT_EQ(run.repair.Rebuild.RecordsRead, 6);
    EXPECT_TRUE(run.events.Has(FillText(GermanTexts_().msgRecordsBeyondCount, {"4", "6"})));
    TDBF t;
    t.ReadStructure(path);
    EXPECT_EQ(t.StoredRecordCount, 6u);
}

TEST(RepairFlow, RecordWithoutUsableTimeIsDroppedAndCounted) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    std::string b = ReadAll(path);
    std::string extra = RecordBytes(b, 2);
    extra.replace(1, 18, std::string(18, ' '));  // behind the count: the check cannot see it
    b.insert(b.size() - 1, extra);
    WriteAll(path, b);
    RepairRun run(path);
    EXPECT_EQ(run.repair.Rebuild.RecordsDropped, 1);
    EXPECT_TRUE(run.events.Has(FillText(GermanTexts_().msgRecordsDropped, {"1"})));
    EXPECT_EQ(Records(path).size(), 3u);
    EXPECT_EQ(run.check.AllFlags(), 0);
}

TEST(RepairFlow, ShortTableGetsItsErrCodeRebuilt) {
    TempFolder dir;
    const std::string path = dir / "Short.dbf";
    MakeTable(path, 3, DefaultValue, HistoryShortFieldCount);
    const auto made = Records(path, HistoryShortHeaderLength, HistoryShortRecordLength);
    // Let the check ask for the repair: one record start is not blank.
    Patch(path, HistoryShortHeaderLength, "#");
    RepairRun run(path);
    EXPECT_EQ(run.check.AllFlags(), 0);
    const auto result = Records(path);
    ASSERT_EQ(result.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(result[i], made[i] + "1.00000000");
}

TEST(RepairFlow, IndividualTroubleShootingChangesNothing) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    PatchField(path, 1, fiDATE_TIME, std::string(18, ' '));
    const std::string before = ReadAll(path);
    RepairRun run(path);
    EXPECT_TRUE(run.boxes.Shown("... benötigt eine individuelle Fehlersuche!"));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(fs::exists(dir / "Backup"));
}

TEST(RepairFlow, CancelAtTheBackupQuestionChangesNothing) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    fs::create_directories(dir / "Backup");
    WriteAll(dir / "Backup/VeltoOrg.dbf", "older");
    const std::string before = ReadAll(path);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    TTableRepair repair(check, events);
    boxes.answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::Cancel};
    repair.ButtonRepairClick();
    EXPECT_EQ(boxes.boxes.back().caption,
              "Eine frühere Sicherungsdatei existiert bereits! Überschreiben?");
    EXPECT_EQ(boxes.boxes.back().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), "older");
    EXPECT_FALSE(fs::exists(dir / "Repaired.db$"));
    EXPECT_TRUE(repair.ButtonRepairEnabled);
}

TEST(RepairFlow, NoAtTheBackupQuestionTakesAnotherName) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    const std::string damaged = ReadAll(path);
    fs::create_directories(dir / "Backup");
    WriteAll(dir / "Backup/VeltoOrg.dbf", "older");
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    TTableRepair repair(check, events);
    boxes.answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::No};
    events.chosen = {dir / "Backup/Second.dbf"};
    repair.ButtonRepairClick();
    EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), "older");
    EXPECT_EQ(ReadAll(dir / "Backup/Second.dbf"), damaged);
    EXPECT_TRUE(repair.Replaced);
    EXPECT_EQ(check.AllFlags(), 0);
}

TEST(RepairFlow, BackupThatCannotBeMadeIsReportedAndNothingReplaced) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    const std::string damaged = ReadAll(path);
    WriteAll(dir / "Backup", "a file where the folder should be");
    RepairRun run(path);
    const std::string backup = dir / "Backup/VeltoOrg.dbf";
    // Reported at once: before the replacement question.
    size_t failed = run.boxes.boxes.size(), question = run.boxes.boxes.size();
    for (size_t i = 0; i < run.boxes.boxes.size(); ++i) {
        if (run.boxes.boxes[i].text == FillText(GermanTexts_().msgBackupFailed, {backup}))
            failed = std::min(failed, i);
        if (run.boxes.boxes[i].caption == GermanTexts_().msgOrignalFileExistsOverwrite)
            question = std::min(question, i);
    }
    ASSERT_LT(failed, run.boxes.boxes.size());
    ASSERT_LT(question, run.boxes.boxes.size());
    EXPECT_LT(failed, question);
    EXPECT_NE(run.boxes.boxes[question].text.find(GermanTexts_().msgReplaceUnsafe),
              std::string::npos);
    // Replacing the table is never the preselected answer.
    EXPECT_EQ(run.boxes.boxes[question].defaultButton, MsgResult::No);
    EXPECT_FALSE(run.repair.BackupMade);
    EXPECT_FALSE(run.repair.Replaced);
    EXPECT_EQ(ReadAll(path), damaged);
    // The repaired table is kept for the user, and says so.
    EXPECT_EQ(run.repair.KeptResult, dir / "Repaired.db$");
    EXPECT_TRUE(fs::exists(dir / "Repaired.db$"));
    EXPECT_TRUE(
        run.boxes.Shown(FillText(GermanTexts_().msgRepairResultKept, {dir / "Repaired.db$"})));
    // The new check finds the old findings.
    EXPECT_NE(run.check.AllFlags(), 0);
    EXPECT_TRUE(run.boxes.Shown(GermanTexts_().msgRepairNotSucessful));
    EXPECT_TRUE(run.repair.ButtonRepairEnabled);
    EXPECT_TRUE(run.repair.ButtonCheckDatabaseEnabled);
}

TEST(RepairFlow, NoAtTheReplacementWritesANewFile) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    const std::string damaged = ReadAll(path);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    TTableRepair repair(check, events);
    boxes.answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::No};
    events.chosen = {dir / "Fresh.dbf"};
    repair.ButtonRepairClick();
    EXPECT_EQ(ReadAll(path), damaged);
    EXPECT_TRUE(repair.Replaced);
    EXPECT_EQ(check.DbfFileName, dir / "Fresh.dbf");
    EXPECT_EQ(check.AllFlags(), 0);
}

TEST(RepairFlow, FailedRenameIsReportedAndTheTableStays) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    const std::string damaged = ReadAll(path);
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    TTableRepair repair(check, events);
    boxes.answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::No};
    const std::string nowhere = dir / "missing/folder/New.dbf";
    events.chosen = {nowhere};
    repair.ButtonRepairClick();
    EXPECT_TRUE(boxes.Shown(FillText(GermanTexts_().msgReplaceFailed, {nowhere})));
    EXPECT_FALSE(repair.Replaced);
    EXPECT_EQ(ReadAll(path), damaged);
    EXPECT_TRUE(fs::exists(repair.KeptResult));
    EXPECT_EQ(check.DbfFileName, path);
}

TEST(RepairFlow, ReplacementKeepsTheTableUntilTheResultTakesItsName) {
    TempFolder dir;
    const std::string from = dir / "a.dbf", to = dir / "b.dbf";
    WriteAll(from, "new");
    WriteAll(to, "old");
    EXPECT_TRUE(ReplaceFile(from, to));
    EXPECT_EQ(ReadAll(to), "new");
    EXPECT_FALSE(fs::exists(from));
    EXPECT_FALSE(ReplaceFile(dir / "gone.dbf", to));
    EXPECT_EQ(ReadAll(to), "new");
}

// A work table that cannot be written ends the repair before any replacement: the table stays
// as it was, its backup is made, and both boxes say that the repair did not succeed.
TEST(RepairFlow, WorkTablesThatCannotBeWrittenLeaveTheTableAlone) {
    const struct {
        const char* blocked;
        bool duplicates;  // only a sort writes the second work table
    } cases[] = {{"Repaired.db$", false}, {"Repaired.dbx", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 4);
        Patch(path, RecordOffset(1), "#");
        if (c.duplicates)
            PatchField(path, 3, fiDATE_TIME, ReadAll(path).substr(RecordOffset(2) + 1, 18));
        const std::string damaged = ReadAll(path);
        // A folder of that name, with a file in it that must survive.
        fs::create_directories(dir / c.blocked);
        WriteAll(dir / (std::string(c.blocked) + "/keep.txt"), "mine");
        RepairRun run(path);
        EXPECT_FALSE(run.repair.Replaced);
        EXPECT_EQ(ReadAll(path), damaged);
        EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), damaged);
        EXPECT_EQ(ReadAll(dir / (std::string(c.blocked) + "/keep.txt")), "mine");
        const std::string result = dir / c.blocked;
        EXPECT_TRUE(run.boxes.Shown(FillText(GermanTexts_().msgRepairFailed, {result})));
        EXPECT_TRUE(run.boxes.Shown(GermanTexts_().msgRepairNotSucessful));
        // No replacement question without a result.
        for (const auto& b : run.boxes.boxes)
            EXPECT_NE(b.caption, GermanTexts_().msgOrignalFileExistsOverwrite);
        EXPECT_FALSE(fs::exists(dir / "Repaired.db$") && fs::is_regular_file(dir / "Repaired.db$"));
        EXPECT_FALSE(fs::exists(dir / "Repaired.dbx") && fs::is_regular_file(dir / "Repaired.dbx"));
        EXPECT_NE(run.check.AllFlags(), 0);
        EXPECT_TRUE(run.repair.ButtonRepairEnabled);
    }
}

// Names the repair writes itself are no place for the backup or the result: the dialog counts
// as cancelled and the question comes again.
TEST(RepairFlow, WorkTableNamesAreRefusedAsBackupOrNewName) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    Patch(path, RecordOffset(1), "#");
    const std::string damaged = ReadAll(path);
    fs::create_directories(dir / "Backup");
    WriteAll(dir / "Backup/VeltoOrg.dbf", "older");
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    TTableRepair repair(check, events);
    // Two plain messages, then: backup No (work table refused), No (the table itself refused),
    // No (a fresh name); replacement No (work table refused), No (a fresh name).
    boxes.answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::No, MsgResult::No,
                     MsgResult::No, MsgResult::No, MsgResult::No};
    events.chosen = {dir / "Repaired.db$", path, dir / "Backup/Other.dbf", dir / "Repaired.dbx",
                     dir / "Fresh.dbf"};
    repair.ButtonRepairClick();
    EXPECT_EQ(repair.BackupPath, dir / "Backup/Other.dbf");
    EXPECT_EQ(ReadAll(dir / "Backup/Other.dbf"), damaged);
    EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), "older");
    EXPECT_TRUE(repair.Replaced);
    EXPECT_EQ(check.DbfFileName, dir / "Fresh.dbf");
    EXPECT_EQ(ReadAll(path), damaged);
    EXPECT_EQ(check.AllFlags(), 0);
    EXPECT_TRUE(events.chosen.empty());
}

// A table that carries the name of a work table (one left behind by an aborted run) would be
// overwritten while it is read: the repair refuses it and touches nothing.
TEST(RepairFlow, TableNamedLikeAWorkTableIsRefused) {
    for (const char* name : {"Repaired.db$", "Repaired.dbx"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const std::string path = dir / name;
        MakeTable(path, 4);
        Patch(path, RecordOffset(1), "#");
        PatchField(path, 3, fiDATE_TIME, ReadAll(path).substr(RecordOffset(2) + 1, 18));
        const std::string damaged = ReadAll(path);
        RepairRun run(path);
        EXPECT_TRUE(run.boxes.Shown(FillText(GermanTexts_().msgRepairWorkFileName, {path})));
        EXPECT_EQ(ReadAll(path), damaged);
        EXPECT_FALSE(fs::exists(dir / "Backup"));
        EXPECT_FALSE(run.repair.Replaced);
        EXPECT_FALSE(run.repair.Rechecked);
    }
}

// The main program appends while the replacement question stands open: the repaired copy lacks
// those records, so nothing is replaced, the user hears why, and the table keeps them; the new
// check finds the table's findings again and a second repair, of the table as it is now, keeps
// every record.
TEST(RepairFlow, TableChangedWhileTheQuestionStoodOpenIsNotReplaced) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 6);
    Patch(path, RecordOffset(0), "#");  // a record start to mend
    std::string appended;
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    TTableRepair repair(check, events);
    const MessageBoxAnswerer recorder = SetMessageBoxAnswerer(nullptr);
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        if (r.caption == GermanTexts_().msgOrignalFileExistsOverwrite && appended.empty()) {
            // Six records appended as the main program appends them.
            TDBF t;
            t.ReadStructure(path);
            EXPECT_GE(t.OpenAppend(), 0);
            for (int i = 6; i < 12; ++i) {
                t.BlankRecordText();
                t.SetFieldValue(fiDATE_TIME, RecordTime(i));
                t.SetFieldValue(fiERR_CODE, 0);
                t.AppendRecord(false);
            }
            t.WriteRecordCount();
            t.WriteEofMarker();
            t.Close();
            appended = ReadAll(path);
        }
        return recorder(r);
    });
    check.DbfFileName = path;
    check.Run();
    repair.ButtonRepairClick();
    ASSERT_FALSE(appended.empty());
    EXPECT_FALSE(repair.Replaced);
    EXPECT_EQ(ReadAll(path), appended) << "the table stays as it is now";
    const std::string size = std::to_string(appended.size());
    const std::string before = std::to_string(kHeader + 6 * kRecord + 1);
    const std::string changed =
        FillText(GermanTexts_().msgTableChangedDuringRepair, {path, "12", size, "6", before});
    EXPECT_TRUE(boxes.Shown(changed));
    EnsureTestApplication();
    const auto shown =
        MakeMessageBox({changed, GermanTexts_().msgRepairNotSucessfulTitle, MsgIcon::Warning});
    shown->show();
    EXPECT_TRUE(shown->grab().save(ScreenPath("zev_check_repair_table_changed_box.png")));
    EXPECT_TRUE(repair.ButtonRepairEnabled);

    // The second repair, nothing appended meanwhile: all twelve records.
    repair.ButtonRepairClick();
    EXPECT_TRUE(repair.Replaced);
    const auto result = Records(path);
    ASSERT_EQ(result.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(TimeOf(result[static_cast<size_t>(i)]), RecordTime(i), 1e-8);
    SetMessageBoxAnswerer(nullptr);
}
