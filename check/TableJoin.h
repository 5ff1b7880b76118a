#pragma once
// Joining history tables: the records of several tables, in list order and byte for byte, into
// one new table "Concat.db$"; the summary line of a table; and putting the joined table in the
// place of the tool's table after moving that one to "Backup/OrgBk{stamp}.dbf".
// Records are neither sorted nor freed of duplicates here: the repair does that.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

// ---------------------------------------------------------------------------------------------
// Summary of one table

struct TableSummary {
    bool Readable = false;  // a dBase table whose header could be read
    uint32_t RecordCount = 0;
    bool HasTimes = false;  // at least one record with a DATE_TIME
    TDateTime Earliest = 0;
    TDateTime Latest = 0;
};

// Record count and earliest and latest DATE_TIME of a table. Blank or garbled times are
// skipped, so an empty table or one whose first time is blank still gives a summary.
TableSummary GetFileSummary(const std::string& path);

// The file name cut or padded with blanks to 20 characters, two blanks, earliest and latest as
// "dd.mm.yy hh:nn" (dashes without a time), two blanks each, the record count and " records".
std::string FileSummaryLine(const std::string& fileName, const TableSummary& summary);

// ---------------------------------------------------------------------------------------------
// The join

// Why a table is refused, in the language of the window that shows it; each "%s" is filled in
// order. The defaults are the English texts.
struct JoinRefusalTexts {
    std::string NotOpened = "cannot be opened";
    std::string NoHeader = "no valid dBase III header";
    std::string Layout = "%s fields, record length %s";  // field count, record length
    std::string Field = "field %s is not %s";            // field number, expected name
    std::string IsTarget = "is the joined table itself";
};

// True when the table has the history table's layout (29 fields of the standard definitions,
// 158-byte records); otherwise reason says why.
bool HasHistoryLayout(const std::string& path, std::string& reason,
                      const JoinRefusalTexts& texts = {});

struct JoinProgress {
    std::function<void(size_t sourceIndex, uint32_t recordCount)> SourceStarted;
    std::function<void(uint32_t recordsOfSource)> RecordCopied;
};

enum class JoinStatus {
    Joined,
    LayoutRefused,  // a source does not have the history layout, or is the target itself;
                    // nothing was written
    CreateFailed,   // the joined table could not be created
    WriteFailed,    // a record could not be written, or a source could no longer be read
                    // as checked; the incomplete table was removed
};

// Why whole dated records a source holds behind what was taken from it were left out.
enum class LeftOutReason {
    NotNewer,       // the first of them repeats the record before it or goes back in time
    StrayMarker,    // a stray end marker inside the counted records moved them off the grid
    NotContinuing,  // they do not continue the records before them as the count's records do
    BlankDate,      // the first of them is a whole record whose DATE_TIME is blank
};
struct JoinLeftOut {
    uint32_t Records = 0;      // whole dated records of the source not taken
    uint32_t FirstRecord = 0;  // the first of them, counted from 1 in reading order
    LeftOutReason Reason = LeftOutReason::NotContinuing;
};

struct JoinResult {
    JoinStatus Status = JoinStatus::CreateFailed;
    uint64_t RecordsWritten = 0;
    // Per source: the records taken from behind its record count (a count that lagged after a
    // crash), counted in by the rule the main program's appender follows.
    std::vector<uint32_t> BehindCount;
    std::vector<std::string> RefusedSources;  // with LayoutRefused: "path: reason"
    // Per source: the records it holds behind those taken that were left out (a repair of the
    // source keeps them).
    std::vector<JoinLeftOut> LeftOut;
};

// Creates target anew as an empty history table and appends every record of the sources, in
// order, unchanged (record flag included), read as the repair reads them (TRecordScanner: stray
// end markers stepped over, a record flag overwritten by one kept in its place); behind a source's
// record count also the whole, dated, ascending records a crash left uncounted
// (TDBF::RecordsBehindCount). Every source is checked for the history layout first; one that
// differs refuses the whole join. The table is written as JoinWorkFile(target) and renamed to
// target when it is whole and on the disk; an earlier file at target is removed when the
// writing begins. So target is either missing or a whole join, whenever the join ends.
JoinResult Concatenate(const std::vector<std::string>& sources, const std::string& target,
                       const JoinProgress& progress = {}, const JoinRefusalTexts& texts = {});

// The name the join writes target under until it is whole: beside it in its folder.
std::string JoinWorkFile(const std::string& target);

// The first record (counted from 1 in reading order) of a table that has no date or is not
// later than the record before it; 0 when every record is later than the one before it; -1
// when the table cannot be read. The main program takes a table's last record as the newest
// one it stored, so only a table that rises in time may take the place of its table.
int64_t FirstRecordOutOfTimeOrder(const std::string& path);

// The join summary's line on the records taken from behind a count: empty when there were
// none, else two line breaks and text (its %s: how many) followed by the sources that held
// them, "name: n" each.
std::string BehindCountSummary(const std::vector<std::string>& sources, const JoinResult& result,
                               const std::string& text);

// The texts of the records left out, in the window's language; each "%s" filled in order.
struct JoinLeftOutTexts {
    std::string Heading =
        "%s records that their files hold behind their record count were not "
        "taken over:";  // how many
    std::string NotNewer =
        "%s: %s from record %s on, a repeated or older record";  // name, n, first
    std::string StrayMarker =
        "%s: %s from record %s on, behind a stray end marker (0x1A) inside the counted records";
    std::string NotContinuing = "%s: %s from record %s on, they do not continue the file";
    std::string BlankDate = "%s: %s from record %s on, record %s without a date (DATE_TIME blank)";
    std::string Repair =
        "Repair these files with the check tool (check the file, then "
        "\"Repair\"): the repair keeps every one of their records that has a date, one "
        "for each time. Then concatenate them again.";
};

// Record times in a table's summary line: "dd/mm/yy hh:nn" with the date and time separators
// the table view uses.
std::string SummaryTimePattern();

// The join summary's lines on the records left out: empty when there were none, else two line
// breaks, the heading, one line per source that held such records, and the way to keep them.
std::string LeftOutSummary(const std::vector<std::string>& sources, const JoinResult& result,
                           const JoinLeftOutTexts& texts = {});

// ---------------------------------------------------------------------------------------------
// Replacing the table by the joined one

// "{XXXXXX}": the whole seconds from 01.01.2000 00:00 to now (local time) as six base-36 digits
// (0-9, A-Z), most significant first; only the six lowest digits count.
std::string MakeBackupStamp(TDateTime now);

// Renames from to to, refusing to replace a file that exists at to. False when nothing moved.
bool MoveFileNoReplace(const std::string& from, const std::string& to);

enum class ReplaceStatus {
    Replaced,              // table is in the backup, the joined table has the table's name
    JoinedMissing,         // no joined table: nothing moved
    BackupFailed,          // the table could not be moved to the backup: nothing moved
    RenameFailedRestored,  // the joined table could not take the name; the table is back
    RenameFailedInBackup,  // ... and the table could not be moved back: it is in the backup
};

// Moves table to backup (creating the backup's folder when missing), checks that it arrived,
// then renames joined to table; when that fails the table is moved back. No step replaces an
// existing file. A table that does not exist needs no backup.
using FileMover = std::function<bool(const std::string& from, const std::string& to)>;
ReplaceStatus ReplaceWithJoinedTable(const std::string& joined, const std::string& table,
                                     const std::string& backup,
                                     const FileMover& move = MoveFileNoReplace);
