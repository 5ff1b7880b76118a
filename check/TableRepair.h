#pragma once
// The repair of a history table after a check whose findings are all repairable: a backup in
// "Backup/", a new standard table "Repaired.db$" with every record the file holds mended and
// its `ERR_CODE` rebuilt where needed, the records sorted by time without duplicates into
// "Repaired.dbx" when needed, the table replaced on the user's word, and a new check.
// No widget here; the window shows what the events report.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/CheckEvents.h"
#include "check/TableCheck.h"
#include "shared/dbf/Unitdbf3.h"

// `CreateStandardDbf`: an empty history table (the standard 29-field layout) at path, as the
// repair and the join make their work tables; an existing file is emptied. False after a
// failure, which the table module reported.
inline bool CreateStandardDbf(const std::string& path) { return CreateHistoryTable(path); }

// The fourteen action bytes; the ones in use are named.
enum TRepairAction {
    raNewFile = 0,        // any action below but the last is set (message only)
    raWithinFile,         // read-only, field type, field name, record start or characters
    raRemoveReadOnly,     // step 1 flag 0x01
    raHeaderAndSize,      // step 2 flag 0x01 or 0x02 (the new table has them right)
    raErrCodeRebuild,     // step 3 flag 0x04; the repair always sets it
    raFieldType,          // step 3 flag 0x01 (the new table has the standard definitions)
    raFieldName,          // step 3 flag 0x02
    raEofMarkers,         // step 4 flag 0x08 or 0x04
    raRecordStart,        // step 4 flag 0x02 or 0x08
    raInvalidCharacters,  // step 4 flag 0x01 or 0x04
    raDuplicates,         // step 6 flag 0x01
    raIndividual,         // a finding no action covers: the repair refuses
    raAfterPresent,       // step 6 flag 0x02: records dated after the present are moved aside
    kRepairActionCount = 14
};
using TRepairActions = std::array<uint8_t, kRepairActionCount>;

// The actions the six flag bytes ask for. All findings of a step count, so a record-start and
// a character mending, or a 0x1A inside a record, are mended in one run.
TRepairActions DeriveRepairActions(const std::array<uint8_t, 6>& checkFlags);

// Mends one record in place (length bytes): the flag byte becomes a blank; bytes below 0x20
// or above '9', 0x21 to 0x2C and '/' become blanks, but ',' becomes '.'. Blanks, '-', '.'
// and digits stay.
void MendRecordBytes(char* record, int32_t length);

// After MendRecordBytes: a field whose mended text is no number although its original text
// reads as one (for example "4.0e4", whose 'e' the mending blanks) gets that value formatted
// with its number mask, so that the mending never loses a value. original holds
// originalLength bytes of the record as read; fields beyond it are left alone.
void KeepReadableValues(const char* original, int32_t originalLength, char* mended,
                        const std::vector<dbfIIIFieldDefs>& fields);

// Parses the fields of a mended history record (158 bytes, standard layout): texts that do not
// convert are blanked, and `ERR_CODE` is written anew when it is blank or not a number of the
// form "0.00000000". False when `DATE_TIME` is blank or does not convert: such a record has no
// place in the table.
bool ParseHistoryRecord(char* record, const std::vector<dbfIIIFieldDefs>& fields);

// The `ERR_CODE` text the repair rule gives for which fields hold text (present[i] for field i
// of the standard layout, `ERR_CODE` included).
std::string RebuildErrCode(const std::vector<bool>& present);

struct TRebuildResult {
    bool Ok = false;           // the work table was written
    uint32_t HeaderCount = 0;  // the record count the source header holds
    int64_t RecordsRead = 0;   // whole records the source file holds
    int64_t RecordsWritten = 0;
    int64_t RecordsDropped = 0;  // no valid `DATE_TIME`
    int64_t RecordsDeleted = 0;  // marked deleted ('*' flag) by another program: left out
    int64_t RecordsAside = 0;    // dated after the present: written into the aside table
    bool Ascending = true;       // written times strictly ascending and after `InitDateTime`
};
// Copies every whole record of source (stray end markers stepped over) into a new standard
// table at target, mended and parsed as above. Records marked deleted (flag '*') are left out,
// not brought back as live ones; a field of asterisks (a number that was not written) keeps
// its bytes. With an aside table and a present (> 0), records dated after the present go
// into a new standard table at aside instead, mended the same way.
TRebuildResult RebuildHistoryTable(const std::string& source, const std::string& target,
                                   TCheckEvents* events = nullptr,
                                   const std::string& aside = std::string(), double present = 0);

struct TSortResult {
    bool Ok = false;
    int64_t RecordsWritten = 0;
    int64_t RecordsExcluded = 0;  // duplicates, initialisation dates, no time
};
// The most of the sorted result that SortAndRemoveDuplicates holds in memory at a time.
inline constexpr int64_t kSortWindowBytes = 64 * 1024 * 1024;
// `SortAndRemoveDuplicates`: the records of source in ascending time order into a new standard
// table at target, each time once, none at or before `InitDateTime`. The source is read in
// the order its records lie, once for each windowBytes of the result (records already in
// order: once).
TSortResult SortAndRemoveDuplicates(const std::string& source, const std::string& target,
                                    TCheckEvents* events = nullptr,
                                    int64_t windowBytes = kSortWindowBytes);

// A record that lies at its regular place (the index-th behind the records' start), needs no
// mending (a blank flag byte, only blanks, '-', '.' and digits) and has a time after
// `InitDateTime`: a repair must keep it.
struct TSoundRecord {
    int64_t Index = 0;
    double Time = 0;
};
std::vector<TSoundRecord> SoundRecords(const std::string& path);

// Moves from over to in one step, so that to is never missing: the old file stays until the
// new one takes its name. Works across file systems too.
bool ReplaceFile(const std::string& from, const std::string& to);

// What tells a table that was written to: its size, the record count of its header and its
// last record with the end behind it.
struct TTableState {
    int64_t Size = -1;
    uint32_t Count = 0;
    std::string Tail;
    bool operator==(const TTableState&) const = default;
};
TTableState ReadTableState(const std::string& path);

class TTableRepair {
  public:
    TTableRepair(TTableCheck& check, TCheckEvents& events);

    TRepairActions RepairActions{};

    // What the last repair did.
    bool BackupMade = false;
    std::string BackupPath;
    bool Replaced = false;
    std::string KeptResult;  // a result table left in place because it could not replace the table
    // Where the records dated after the present went (beside the backup), when they were
    // taken out of the table.
    std::string AsidePath;
    TRebuildResult Rebuild;
    TSortResult Sorted;
    // Lines about what the repair found and did; logged again after the new check, whose run
    // empties the log.
    std::vector<std::string> RepairNotes;
    // Buttons of the window after the repair.
    bool ButtonRepairEnabled = false;
    bool ButtonCheckDatabaseEnabled = false;
    // The last repair got as far as its new check (not refused, not cancelled).
    bool Rechecked = false;

    // "2. Reparieren": derives the actions from the check's flags and repairs.
    void ButtonRepairClick();
    void Repair();

  private:
    bool MakeBackup(const std::string& table);
    void Finish(const std::string& table);
    void Note(const std::string& line);
    // A free name beside the backup for the records dated after the present.
    std::string AsideName(const std::string& table) const;

    TTableCheck& check_;
    TCheckEvents& events_;
};
