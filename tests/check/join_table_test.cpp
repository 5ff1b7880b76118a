/*
 * Builds small history tables in a temporary folder, damages some by editing their bytes, joins
 * them with Concatenate and compares the result with the sources record by record. The tests cover
 * which records are taken, which sources are refused, and how records left out are reported to the
 * user. A second group exchanges the joined table for the original through ReplaceWithJoinedTable,
 * with move functions passed in that fail at a chosen step. Throughout, a failure must leave the
 * earlier files whole.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "check/DateText.h"
#include "check/TableJoin.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "shared/dbf/Unitdbf3.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps 0x1A and line ends as they are. A file that cannot be opened reads as an empty
// string, so a missing file shows up as a failed comparison.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The stream closes on return, so the code under test finds the bytes
// on disk.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A TDateTime counts days, with the time of day as the fraction: At(2000, 1, 1, 1, 0, 0) is 36526
// + 1 / 24.
TDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    TDateTime date = 0;
    TryEncodeDate(y, mo, d, date);
    return date + EncodeTime(h, mi, s, 0);
}

// A history table with count records, one every 5 minutes from first; record i's indoor
// temperature is tag + i / 10, so records of different tables differ.
void MakeHistoryTable(const fs::path& path, int count, TDateTime first, double tag) {
    ASSERT_TRUE(CreateHistoryTable(path.string()));
    TDBF table;
    table.ReadStructure(path.string());
    ASSERT_GE(table.OpenAppend(), 0);
    for (int i = 0; i < count; ++i) {
        // Clears the record text before each record, so that the fields not set below stay blank
        // and nothing is carried over from the record before.
        table.BlankRecordText();
        table.SetFieldValue(fiDATE_TIME, first + i * 5.0 / 1440);
        table.SetFieldValue(fiCHN0_DEG, tag + i / 10.0);
        table.SetFieldValue(fiERR_CODE, 0);
        table.AppendRecord(false);
    }
    // With count 0 the file stays as CreateHistoryTable made it, which is the empty table the
    // summary test needs. Otherwise count and end marker are written once, behind the last record.
    if (count > 0) {
        table.WriteRecordCount();
        table.WriteEofMarker();
    }
    table.Close();
}

// The index counts from 0, so record 1 starts at 961 + 158 = 1119. This holds only for files whose
// records lie on the grid; behind an inserted byte it returns shifted text. An index beyond the
// file makes substr throw.
std::string RecordBytes(const std::string& file, int index) {
    return file.substr(HistoryHeaderLength + static_cast<size_t>(index) * HistoryRecordLength,
                       HistoryRecordLength);
}

// Gives each test its own folder, named after process and test, so that test programs running side
// by side do not meet. The folder is emptied before as well as after, since a process number can
// come back after a crashed run.
class TableJoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("join_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(TableJoinTest, JoinsRecordsByteForByteInListOrder) {
    MakeHistoryTable(P("a.dbf"), 100, At(2010, 1, 1, 0, 0), 10);
    MakeHistoryTable(P("b.dbf"), 50, At(2009, 6, 1, 0, 0), 20);  // older: order stays as listed
    std::vector<uint32_t> started;
    // The callback is told the number of records of each source when its turn comes. The second
    // callback of the progress stays empty, and the join has to cope with that.
    const JoinResult r = Concatenate({P("a.dbf"), P("b.dbf")}, P("Concat.db$"),
                                     {[&](size_t, uint32_t n) { started.push_back(n); }, {}});
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.RecordsWritten, 150u);
    EXPECT_EQ(started, (std::vector<uint32_t>{100, 50}));

    const std::string a = ReadBytes(P("a.dbf")), b = ReadBytes(P("b.dbf"));
    const std::string joined = ReadBytes(P("Concat.db$"));
    // Header, 150 records of 158 bytes and one end marker: 961 + 23700 + 1 = 24662. The end marker
    // of the first source must not end up between the records.
    ASSERT_EQ(joined.size(),
              static_cast<size_t>(HistoryHeaderLength + 150 * HistoryRecordLength + 1));
    EXPECT_EQ(joined.back(), '\x1A');
    for (int i = 0; i < 100; ++i) ASSERT_EQ(RecordBytes(joined, i), RecordBytes(a, i)) << i;
    for (int i = 0; i < 50; ++i) ASSERT_EQ(RecordBytes(joined, 100 + i), RecordBytes(b, i)) << i;

    // Opens the result as a table once more, since equal record bytes say nothing about the count
    // in the new header.
    TDBF check;
    check.Open(P("Concat.db$"));
    EXPECT_EQ(check.RecordCount, 150u);
    EXPECT_TRUE(check.HeaderValid);
    check.Close();
}

TEST_F(TableJoinTest, LeavesOutWhatIsNotListedAndOverwritesAnEarlierJoin) {
    MakeHistoryTable(P("a.dbf"), 3, At(2010, 1, 1, 0, 0), 10);
    MakeHistoryTable(P("b.dbf"), 4, At(2010, 2, 1, 0, 0), 20);
    // Longer than the new join, which is 961 + 4 * 158 + 1 = 1594 bytes. If the old file were only
    // written over and not cut, its tail would remain and the size would tell.
    WriteBytes(P("Concat.db$"), std::string(5000, 'x'));
    const JoinResult r = Concatenate({P("b.dbf")}, P("Concat.db$"));
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    const std::string joined = ReadBytes(P("Concat.db$"));
    EXPECT_EQ(joined.size(),
              static_cast<size_t>(HistoryHeaderLength + 4 * HistoryRecordLength + 1));
    EXPECT_EQ(RecordBytes(joined, 0), RecordBytes(ReadBytes(P("b.dbf")), 0));
}

TEST_F(TableJoinTest, StepsOverAStrayEndMarkerBetweenRecords) {
    MakeHistoryTable(P("a.dbf"), 3, At(2010, 1, 1, 0, 0), 10);
    const std::string clean = ReadBytes(P("a.dbf"));
    std::string damaged = clean;
    // Goes in behind the first record, so records 1 and 2 move by one byte while the count still
    // says 3. The join has to leave the marker out and find the grid again, or both records would
    // arrive shifted.
    damaged.insert(HistoryHeaderLength + HistoryRecordLength, 1, '\x1A');
    WriteBytes(P("stray.dbf"), damaged);

    const JoinResult r = Concatenate({P("stray.dbf")}, P("Concat.db$"));
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.RecordsWritten, 3u);
    const std::string joined = ReadBytes(P("Concat.db$"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RecordBytes(joined, i), RecordBytes(clean, i)) << i;
}

// A source whose count lags its records (a crash before the count was written): the whole,
// dated, ascending records behind the count are joined too, by the appender's rule, and the
// summary says how many came from behind which table's count. A record that repeats the one
// before it, and whatever follows it, is no record of the table.
TEST_F(TableJoinTest, TakesTheRecordsBehindALaggingCount) {
    MakeHistoryTable(P("a.dbf"), 300, At(2010, 1, 1, 0, 0), 10);
    MakeHistoryTable(P("b.dbf"), 20, At(2010, 3, 1, 0, 0), 20);
    std::string a = ReadBytes(P("a.dbf"));
    // The count is stored low byte first: 290 is 0x0122, so byte 4 gets 0x22 and byte 5 gets 0x01.
    // Ten of the 300 records now lie behind the count.
    a[4] = static_cast<char>(290 & 0xFF);
    a[5] = static_cast<char>(290 >> 8);
    WriteBytes(P("a.dbf"), a);
    std::string b = ReadBytes(P("b.dbf"));
    // One byte is enough, as the count of 20 fits in it and the higher bytes are 0.
    b[4] = 15;
    // Record 17 repeats record 16: it and the two behind it are not taken.
    b.replace(HistoryHeaderLength + 17 * HistoryRecordLength, HistoryRecordLength,
              RecordBytes(b, 16));
    WriteBytes(P("b.dbf"), b);

    std::vector<uint32_t> started;
    const std::vector<std::string> sources = {P("a.dbf"), P("b.dbf")};
    const JoinResult r = Concatenate(sources, P("Concat.db$"),
                                     {[&](size_t, uint32_t n) { started.push_back(n); }, {}});
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    // From b.dbf come the 15 counted records and the records 15 and 16 behind them, 17 in all. The
    // number given to the callback includes those from behind the count, and BehindCount lists
    // them apart as 10 and 2.
    EXPECT_EQ(r.RecordsWritten, 300u + 17u);
    EXPECT_EQ(started, (std::vector<uint32_t>{300, 17}));
    EXPECT_EQ(r.BehindCount, (std::vector<uint32_t>{10, 2}));
    const std::string joined = ReadBytes(P("Concat.db$"));
    ASSERT_EQ(joined.size(),
              static_cast<size_t>(HistoryHeaderLength + 317 * HistoryRecordLength + 1));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(RecordBytes(joined, i), RecordBytes(a, i)) << i;
    for (int i = 0; i < 17; ++i) ASSERT_EQ(RecordBytes(joined, 300 + i), RecordBytes(b, i)) << i;

    // The %s takes the sum 10 + 2, and the sources are listed by file name without folder. When no
    // source has such records the text is empty, so it can be appended to a message without a
    // check.
    EXPECT_EQ(BehindCountSummary(sources, r, "%s records from behind a count:"),
              "\r\n\r\n12 records from behind a count:\r\na.dbf: 10\r\nb.dbf: 2");
    JoinResult none;
    none.BehindCount = {0, 0};
    EXPECT_EQ(BehindCountSummary(sources, none, "%s"), "");
}

TEST_F(TableJoinTest, RefusesASourceOfAnotherLayoutAndWritesNothing) {
    MakeHistoryTable(P("a.dbf"), 3, At(2010, 1, 1, 0, 0), 10);
    {
        // The 28-field form without ERR_CODE: 148-byte records.
        TDBFCreate create;
        // Makes a table that is sound in itself, with matching header, one blank record, count 1
        // and end marker. It can therefore be refused only for its layout and not for damage.
        create.Init();
        for (int i = 0; i < HistoryShortFieldCount; ++i)
            create.AddField(HistoryFields[i].Name, HistoryFields[i].Type, HistoryFields[i].Length,
                            HistoryFields[i].Decimals);
        create.BuildHeader();
        ASSERT_GE(create.CreateFile(P("short.dbf")), 0);
        create.Close();
        std::string bytes = ReadBytes(P("short.dbf"));
        bytes.pop_back();  // the 0x00 behind the terminator
        bytes += std::string(HistoryShortRecordLength, ' ') + "\x1A";
        bytes[4] = 1;
        WriteBytes(P("short.dbf"), bytes);
    }
    WriteBytes(P("text.dbf"), "this is no table");
    WriteBytes(P("Concat.db$"), "earlier join");

    const JoinResult r = Concatenate({P("a.dbf"), P("short.dbf"), P("text.dbf")}, P("Concat.db$"));
    // One good source does not save the join: all sources are examined before the target is
    // touched, so both bad ones are reported at once and the earlier join survives.
    EXPECT_EQ(r.Status, JoinStatus::LayoutRefused);
    ASSERT_EQ(r.RefusedSources.size(), 2u);
    // rfind with position 0 tests whether the entry begins with the path; a reason may follow it.
    EXPECT_EQ(r.RefusedSources[0].rfind(P("short.dbf"), 0), 0u);
    EXPECT_EQ(r.RefusedSources[1].rfind(P("text.dbf"), 0), 0u);
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "earlier join");

    // The joined table of an earlier run chosen as a source: creating the new one would empty it.
    MakeHistoryTable(P("Concat.db$"), 2, At(2010, 1, 1, 0, 0), 10);
    const std::string before = ReadBytes(P("Concat.db$"));
    // The table is valid and has the right layout. It is refused because it is source and target
    // at once.
    const JoinResult self = Concatenate({P("a.dbf"), P("Concat.db$")}, P("Concat.db$"));
    EXPECT_EQ(self.Status, JoinStatus::LayoutRefused);
    EXPECT_EQ(ReadBytes(P("Concat.db$")), before);
}

// A source that vanishes or changes its layout after the check is a failed join: no gap passed
// off as a whole join, no record of another length read into the record buffer.
TEST_F(TableJoinTest, SourceChangedDuringTheJoinFailsIt) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        {"removed", [](const std::string& path) { fs::remove(path); }},
        {"wider records",
         [](const std::string& path) {
             // Same field names and count, but 29 fields of 200 characters give records of 1 +
             // 5800 = 5801 bytes instead of 158. The 0x00 behind the terminator is removed so that
             // the two records start right behind it.
             TDBFCreate create;
             create.Init();
             for (int i = 0; i < HistoryFieldCount; ++i)
                 create.AddField(HistoryFields[i].Name, 'N', 200, 0);
             create.BuildHeader();
             create.CreateFile(path);
             create.Close();
             std::string bytes = ReadBytes(path);
             bytes.pop_back();
             bytes += std::string(2 * (1 + 29 * 200), '7') + "\x1A";
             bytes[4] = 2;
             WriteBytes(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are made anew in each round, because the change of the round before has
        // removed or replaced b.dbf.
        MakeHistoryTable(P("a.dbf"), 3, At(2010, 1, 1, 0, 0), 10);
        MakeHistoryTable(P("b.dbf"), 3, At(2010, 2, 1, 0, 0), 20);
        JoinProgress progress;
        // The callback for source 0 comes after both layouts were accepted and before b.dbf is
        // read. Changing the file there hits this gap in each run, with no need for threads or
        // timing.
        progress.SourceStarted = [&](size_t source, uint32_t) {
            if (source == 0) c.change(P("b.dbf"));
        };
        const JoinResult r = Concatenate({P("a.dbf"), P("b.dbf")}, P("Concat.db$"), progress);
        // The refusal stage is already past, so the status is WriteFailed and not LayoutRefused.
        // The partly written target has to be removed, or it could be taken for a whole join.
        EXPECT_EQ(r.Status, JoinStatus::WriteFailed);
        EXPECT_FALSE(fs::exists(P("Concat.db$")));
    }
}

TEST_F(TableJoinTest, SummaryLines) {
    MakeHistoryTable(P("VeltoOrg.dbf"), 3, At(2010, 1, 2, 13, 45), 10);
    MakeHistoryTable(P("empty.dbf"), 0, 0, 0);
    // A table whose first DATE_TIME is blank: the times come from the other records.
    MakeHistoryTable(P("A_name_of_25_characters.d"), 3, At(2011, 3, 4, 5, 6), 10);
    {
        std::string bytes = ReadBytes(P("A_name_of_25_characters.d"));
        // Blanks the 18 characters of DATE_TIME in record 0, behind the byte at the record start.
        // The summary then begins at the second record, 05:06 + 5 minutes = 05:11, but still
        // counts 3 records.
        bytes.replace(HistoryHeaderLength + 1, 18, std::string(18, ' '));
        WriteBytes(P("A_name_of_25_characters.d"), bytes);
    }

    // The dates with the table view's date separator ('.' in German, '/' under C).
    const char d = RecordTimeText("dd" + DatePatternSeparator() + "mm", 40000)[2];
    // Changes dots in the two time columns only: the name takes 20 characters and 2 blanks, so the
    // times fill positions 22 to 51. The dot in the file name has to stay.
    const auto L = [d](std::string line) {
        for (size_t i = 22; i < 52; ++i)
            if (line[i] == '.') line[i] = d;
        return line;
    };
    EXPECT_EQ(FileSummaryLine("VeltoOrg.dbf", GetFileSummary(P("VeltoOrg.dbf"))),
              L("VeltoOrg.dbf          02.01.10 13:45  02.01.10 13:55  3 records"));
    EXPECT_EQ(FileSummaryLine("empty.dbf", GetFileSummary(P("empty.dbf"))),
              L("empty.dbf             --.--.-- --:--  --.--.-- --:--  0 records"));
    EXPECT_EQ(FileSummaryLine("A_name_of_25_characters.d",
                              GetFileSummary(P("A_name_of_25_characters.d"))),
              L("A_name_of_25_charact  04.03.11 05:11  04.03.11 05:16  3 records"));

    const TableSummary missing = GetFileSummary(P("missing.dbf"));
    // The line for a file that cannot be read looks like that of an empty table, so Readable is
    // what tells them apart.
    EXPECT_FALSE(missing.Readable);
    EXPECT_EQ(FileSummaryLine("missing.dbf", missing),
              L("missing.dbf           --.--.-- --:--  --.--.-- --:--  0 records"));
}

// Six digits in base 36, from 0 to Z. 3600 seconds are 2 * 1296 + 28 * 36 + 0, and 28 is 'S',
// which gives 0002S0. The six digits run out after 36^6 seconds, about 69 years, and start again
// at 000000.
TEST(BackupStamp, BaseThirtySixSecondsSince2000) {
    const TDateTime start = 36526.0;  // 01.01.2000 00:00
    const struct {
        double seconds;
        const char* stamp;
    } cases[] = {
        {0, "{000000}"},
        {35, "{00000Z}"},
        {36, "{000010}"},
        {3600, "{0002S0}"},
        {35.999, "{00000Z}"},        // the fraction is dropped
        {2176782336.0, "{000000}"},  // 36^6 seconds: the stamp repeats
        {2176782335.0, "{ZZZZZZ}"},
    };
    // Near 36526 a double resolves about 0.0000006 seconds, so the sum can land just below a whole
    // second. The stamp must not lose that second, yet 35.999 must still become 35.
    for (const auto& c : cases)
        EXPECT_EQ(MakeBackupStamp(start + c.seconds / 86400.0), c.stamp) << c.seconds;
    EXPECT_EQ(MakeBackupStamp(At(2000, 1, 1, 1, 0, 0)), "{0002S0}");
}

// Adds the two files of an exchange to the folder. Their contents are plain words, as the exchange
// moves files without looking into them, and each word shows where a file ended up. The base SetUp
// has to run first because it empties the folder.
class ReplaceTest : public TableJoinTest {
  protected:
    void SetUp() override {
        TableJoinTest::SetUp();
        WriteBytes(P("VeltoOrg.dbf"), "original");
        WriteBytes(P("Concat.db$"), "joined");
    }
    std::string Backup() const { return P("Backup/OrgBk{000001}.dbf"); }
};

TEST_F(ReplaceTest, MovesTheTableToANewBackupFolderThenRenamesTheJoinedTable) {
    ASSERT_FALSE(fs::exists(dir_ / "Backup"));
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup()),
              ReplaceStatus::Replaced);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "joined");
    EXPECT_EQ(ReadBytes(Backup()), "original");
    EXPECT_FALSE(fs::exists(P("Concat.db$")));
}

TEST_F(ReplaceTest, NeverOverwritesAndNeverLosesTheTable) {
    // A backup of the same name exists already: nothing moves.
    fs::create_directories(dir_ / "Backup");
    WriteBytes(Backup(), "older backup");
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup()),
              ReplaceStatus::BackupFailed);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "original");
    EXPECT_EQ(ReadBytes(Backup()), "older backup");
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "joined");
    // Clears the name again. Otherwise the next refusal could come from the existing backup and
    // not from the move under test.
    fs::remove(Backup());

    // A move that reports success but left the table where it was: the joined table must not
    // take the name.
    auto lying = [](const std::string&, const std::string&) { return true; };
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup(), lying),
              ReplaceStatus::BackupFailed);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "original");
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "joined");

    // The second step fails: the table is moved back.
    int calls = 0;
    // Call 1 really moves the table to the backup, call 2, the rename of the joined table, fails,
    // and call 3 brings the table back. The files are then as at the start, which the next case
    // relies on.
    auto failSecond = [&](const std::string& from, const std::string& to) {
        return ++calls == 2 ? false : MoveFileNoReplace(from, to);
    };
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup(), failSecond),
              ReplaceStatus::RenameFailedRestored);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "original");
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "joined");

    // ... and when even that fails, the table is still whole in the backup.
    calls = 0;
    // Here the way back fails too, from call 2 on. The status has to differ from the restored
    // case, because the table's name is now vacant and the user must be told to look in the
    // backup.
    auto failAfterFirst = [&](const std::string& from, const std::string& to) {
        return ++calls >= 2 ? false : MoveFileNoReplace(from, to);
    };
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup(), failAfterFirst),
              ReplaceStatus::RenameFailedInBackup);
    EXPECT_EQ(ReadBytes(Backup()), "original");
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "joined");
}

TEST_F(ReplaceTest, MissingJoinedTableOrMissingTable) {
    fs::remove(P("Concat.db$"));
    // The joined table is looked for before anything is moved. Not even the backup folder may have
    // been created.
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup()),
              ReplaceStatus::JoinedMissing);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "original");
    EXPECT_FALSE(fs::exists(dir_ / "Backup"));

    // No table yet: the joined table takes the name, no backup is needed.
    WriteBytes(P("Concat.db$"), "joined");
    fs::remove(P("VeltoOrg.dbf"));
    EXPECT_EQ(ReplaceWithJoinedTable(P("Concat.db$"), P("VeltoOrg.dbf"), Backup()),
              ReplaceStatus::Replaced);
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "joined");
}

TEST_F(ReplaceTest, MoveRefusesAnExistingTarget) {
    // A plain POSIX rename would silently replace the target. Both exchange steps rely on this
    // refusal to keep an existing backup or table.
    EXPECT_FALSE(MoveFileNoReplace(P("Concat.db$"), P("VeltoOrg.dbf")));
    EXPECT_EQ(ReadBytes(P("VeltoOrg.dbf")), "original");
    EXPECT_EQ(ReadBytes(P("Concat.db$")), "joined");
    EXPECT_TRUE(MoveFileNoReplace(P("Concat.db$"), P("new.dbf")));
    EXPECT_EQ(ReadBytes(P("new.dbf")), "joined");
}

}  // namespace

// Records a source holds behind what the join takes from it (a repeat or an older record
// behind a lagging count, a stray end marker in the counted part that moves the rest off the
// grid) are named per file with the reason, and the way to keep them: the repair of that file.
TEST_F(TableJoinTest, NamesTheRecordsItLeavesOutAndWhy) {
    MakeHistoryTable(P("repeat.dbf"), 20, At(2010, 1, 1, 0, 0), 10);
    std::string a = ReadBytes(P("repeat.dbf"));
    // Of 20 records 15 are counted. Records 15 and 16 are newer and are taken, which makes 17; the
    // repeat at index 17 ends the taking, so 3 are left out from record 18 on, counted from 1.
    a[4] = 15;
    a.replace(HistoryHeaderLength + 17 * HistoryRecordLength, HistoryRecordLength,
              RecordBytes(a, 16));  // record 18 (counted from 1) repeats record 17
    WriteBytes(P("repeat.dbf"), a);
    MakeHistoryTable(P("older.dbf"), 10, At(2010, 2, 1, 0, 0), 20);
    std::string b = ReadBytes(P("older.dbf"));
    b[4] = 8;
    // 31.01.2010 is day 40209, and "40209.000000000" has 15 characters; the three blanks fill the
    // field to 18. The record lies before all others of the table, so the 2 behind the count are
    // left out.
    b.replace(HistoryHeaderLength + 8 * HistoryRecordLength + 1, 18,
              DbfFormatFloat("0.000000000", At(2010, 1, 31, 0, 0)).insert(0, 3, ' '));
    WriteBytes(P("older.dbf"), b);
    MakeHistoryTable(P("marker.dbf"), 20, At(2010, 3, 1, 0, 0), 30);
    std::string c = ReadBytes(P("marker.dbf"));
    c[4] = 15;
    // The 15 counted records are still joined by stepping over the marker. The 5 behind the count
    // are in order and newer, but they lie one byte off the grid, so they are left out with a
    // reason of their own.
    c.insert(HistoryHeaderLength + 5 * HistoryRecordLength, 1, '\x1A');
    WriteBytes(P("marker.dbf"), c);
    MakeHistoryTable(P("sound.dbf"), 5, At(2010, 4, 1, 0, 0), 40);

    const std::vector<std::string> sources = {P("repeat.dbf"), P("older.dbf"), P("marker.dbf"),
                                              P("sound.dbf")};
    const JoinResult r = Concatenate(sources, P("Concat.db$"));
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    EXPECT_EQ(r.RecordsWritten, 17u + 8u + 15u + 5u);
    ASSERT_EQ(r.LeftOut.size(), 4u);
    EXPECT_EQ(r.LeftOut[0].Records, 3u);
    EXPECT_EQ(r.LeftOut[0].FirstRecord, 18u);
    EXPECT_EQ(r.LeftOut[0].Reason, LeftOutReason::NotNewer);
    EXPECT_EQ(r.LeftOut[1].Records, 2u);
    EXPECT_EQ(r.LeftOut[1].Reason, LeftOutReason::NotNewer);
    EXPECT_EQ(r.LeftOut[2].Records, 5u);
    EXPECT_EQ(r.LeftOut[2].FirstRecord, 16u);
    EXPECT_EQ(r.LeftOut[2].Reason, LeftOutReason::StrayMarker);
    EXPECT_EQ(r.LeftOut[3].Records, 0u);
    // The total is 3 + 2 + 5 = 10, and sound.dbf is not listed because it has nothing left out.
    EXPECT_EQ(LeftOutSummary(sources, r),
              "\r\n\r\n10 records that their files hold behind their record count were not "
              "taken over:\r\nrepeat.dbf: 3 from record 18 on, a repeated or older record"
              "\r\nolder.dbf: 2 from record 9 on, a repeated or older record"
              "\r\nmarker.dbf: 5 from record 16 on, behind a stray end marker (0x1A) inside the "
              "counted records\r\nRepair these files with the check tool (check the file, then "
              "\"Repair\"): the repair keeps every one of their records that has a date, one "
              "for each time. Then concatenate them again.");
    // Qt needs its application object before the first widget is made.
    EnsureTestApplication();
    const auto shown =
        MakeMessageBox({"Concatenate finished - check the result using the repair tool" +
                            LeftOutSummary(sources, r),
                        "", MsgIcon::Warning});
    // show returns at once, where a modal call would wait for a click. The picture is saved for
    // looking at; the test itself only asserts that saving worked.
    shown->show();
    EXPECT_TRUE(shown->grab().save(ScreenPath("zev_check_join_left_out_box.png")));
    JoinResult none;
    none.LeftOut.resize(2);
    EXPECT_EQ(LeftOutSummary(sources, none), "");
}
