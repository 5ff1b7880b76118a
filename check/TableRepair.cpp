#include "check/TableRepair.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "check/RecordPass.h"
#include "check/RecordScanner.h"
#include "check/TextFill.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Wait.h"

namespace fs = std::filesystem;

namespace {

// What the sort-and-write holds at a time of records that need no sorting.
constexpr int64_t kSortStreamBytes = 64 * 1024;

// The group digit (1 to 8) of a field of the standard layout, 0 for `DATE_TIME`/`ERR_CODE`.
int FieldGroup(int field) {
    if (field >= fiCHN0_DEG && field <= fiCHN5_DEW) {
        const int channel = (field - 1) / 3;
        return channel == 0 ? 8 : channel;
    }
    if (field >= fiPRES_LOC && field <= fiFORECAST) return 8;
    if (field >= fiW_CHILL && field <= fiDIRECTION) return 6;
    if (field == fiRAIN_SUM) return 7;
    return 0;
}

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool OpenForAppending(TDBF& table, const std::string& path) {
    if (table.Open(path) < 0) return false;
    table.Close();
    return table.OpenAppend() >= 0;
}

// True when a and b name the same file (also when neither exists yet).
bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
    if (ec1 || ec2) return a == b;
    return pa == pb;
}

// The work tables of a repair of table: a backup or a new name there would be overwritten by
// the repair itself, a backup on the table itself would be no backup.
bool IsRepairWorkFile(const std::string& path, const std::string& table) {
    const std::string folder = FolderOf(table);
    return SamePath(path, table) || SamePath(path, folder + "Repaired.db$") ||
           SamePath(path, folder + "Repaired.dbx") || SamePath(path, folder + "Repaired.dbz");
}

bool DateTimeValue(const char* record, const std::vector<dbfIIIFieldDefs>& fields, double& value) {
    if (fields.empty()) return false;
    const auto& f = fields[fiDATE_TIME];
    return DbfTextToNumber(std::string_view(record + f.Offset, static_cast<size_t>(f.Length)),
                           value, '.');
}

}  // namespace

std::vector<TSoundRecord> SoundRecords(const std::string& path) {
    std::vector<TSoundRecord> sound;
    TRecordScanner scanner;
    if (!scanner.Open(path)) return sound;
    const int64_t start = scanner.DataStart();
    const int32_t length = scanner.RecordLength();
    const std::vector<dbfIIIFieldDefs>& fields = scanner.Table().Fields;
    std::vector<char> record;
    std::vector<bool> unwritten;
    for (int64_t i = 0; scanner.ReadAt(start + i * length, record); ++i) {
        bool clean = record[0] == ' ';
        MarkUnwrittenNumbers(record.data(), length, fields, unwritten);
        for (int32_t k = 1; k < length && clean; ++k)
            clean = AllowedRecordByte(static_cast<unsigned char>(record[static_cast<size_t>(k)])) ||
                    unwritten[static_cast<size_t>(k)];
        double time = 0;
        if (clean && DateTimeValue(record.data(), fields, time) && time > InitDateTime)
            sound.push_back({i, time});
    }
    scanner.Close();
    return sound;
}

void KeepReadableValues(const char* original, int32_t originalLength, char* mended,
                        const std::vector<dbfIIIFieldDefs>& fields) {
    for (const auto& f : fields) {
        if (f.Offset < 1 || f.Length <= 0 || f.Offset + f.Length > originalLength) continue;
        double value = 0;
        if (DbfTextToNumber(std::string_view(mended + f.Offset, static_cast<size_t>(f.Length)),
                            value, '.'))
            continue;
        // As the check reads it: '.' or the user's decimal separator as decimal point.
        if (!DbfTextToNumber(std::string_view(original + f.Offset, static_cast<size_t>(f.Length)),
                             value, LocaleDecimalSeparator()))
            continue;
        const std::string text = DbfFormatFloat(f.Format, value, '.');
        if (text.empty() || text.size() > static_cast<size_t>(f.Length)) continue;
        std::memset(mended + f.Offset, ' ', static_cast<size_t>(f.Length));
        std::memcpy(mended + f.Offset + f.Length - static_cast<int32_t>(text.size()), text.data(),
                    text.size());
    }
}

TRepairActions DeriveRepairActions(const std::array<uint8_t, 6>& flags) {
    TRepairActions a{};
    const uint8_t f1 = flags[0], f2 = flags[1], f3 = flags[2], f4 = flags[3], f5 = flags[4],
                  f6 = flags[5];
    bool individual = false;
    for (const uint8_t f : flags)
        if (f & kNotRepairable) individual = true;
    // Bits that no action maps.
    if ((f1 & 0x7E) || (f2 & 0x78) || (f3 & 0x78) || (f4 & 0x70) || f5 != 0 || (f6 & 0x7C))
        individual = true;

    if (f1 & 0x01) a[raRemoveReadOnly] = 1;
    if (f2 & 0x07) a[raHeaderAndSize] = 1;
    if (f3 & 0x01) a[raFieldType] = 1;
    if (f3 & 0x02) a[raFieldName] = 1;
    if (f3 & 0x04) a[raErrCodeRebuild] = 1;
    if (f4 & 0x0C) a[raEofMarkers] = 1;
    // A 0x1A read as a record's flag is mended like any other flag byte, one inside a record
    // like any other disallowed byte.
    if (f4 & 0x0A) a[raRecordStart] = 1;
    if (f4 & 0x05) a[raInvalidCharacters] = 1;
    if (f6 & 0x01) a[raDuplicates] = 1;
    if (f6 & 0x02) a[raAfterPresent] = 1;
    if (individual) a[raIndividual] = 1;

    if (a[raRemoveReadOnly] || a[raFieldType] || a[raFieldName] || a[raRecordStart] ||
        a[raInvalidCharacters])
        a[raWithinFile] = 1;
    for (int i = raRemoveReadOnly; i <= raDuplicates; ++i)
        if (a[static_cast<size_t>(i)]) a[raNewFile] = 1;
    if (a[raAfterPresent]) a[raNewFile] = 1;
    return a;
}

void MendRecordBytes(char* record, int32_t length) {
    if (length <= 0) return;
    record[0] = ' ';
    for (int32_t i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(record[i]);
        if (c == ',')
            record[i] = '.';
        else if (c < 0x20 || c > '9' || (c >= 0x21 && c <= 0x2C) || c == '/')
            record[i] = ' ';
    }
}

std::string RebuildErrCode(const std::vector<bool>& present) {
    bool all = true;
    bool groupPresent[9] = {};
    for (size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) all = false;
        const int g = FieldGroup(static_cast<int>(i));
        if (g > 0 && present[i]) groupPresent[g] = true;
    }
    std::string code = all ? "0." : "1.";
    for (int g = 1; g <= 8; ++g) code += groupPresent[g] ? '0' : static_cast<char>('0' + g);
    return code;
}

bool ParseHistoryRecord(char* record, const std::vector<dbfIIIFieldDefs>& fields) {
    std::vector<bool> present(fields.size(), false);
    int lastConverted = -1;
    double lastValue = 0;
    bool timeOk = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        char* bytes = record + f.Offset;
        // Blanks, or the asterisks of a number that was not written (kept as they are).
        const std::string_view text =
            DbfFieldText(std::string_view(bytes, static_cast<size_t>(f.Length)));
        if (text.empty()) continue;
        present[i] = true;
        double value = 0;
        if (DbfTextToNumber(text, value, '.')) {
            lastConverted = static_cast<int>(i);
            lastValue = value;
            if (i == fiDATE_TIME) timeOk = true;
        } else {
            std::memset(bytes, ' ', static_cast<size_t>(f.Length));
        }
    }
    if (!timeOk) return false;

    // `ERR_CODE` stays only when it is the last converted field and has the mask's width.
    if (fields.size() == HistoryFieldCount) {
        const auto& e = fields[fiERR_CODE];
        const size_t width = e.Format.size();
        const bool keep =
            lastConverted == fiERR_CODE && DbfFormatFloat(e.Format, lastValue, '.').size() == width;
        if (!keep) {
            const std::string code = RebuildErrCode(present);
            std::memcpy(record + e.Offset, code.data(), std::min<size_t>(code.size(), e.Length));
        }
    }
    return true;
}

TRebuildResult RebuildHistoryTable(const std::string& source, const std::string& target,
                                   TCheckEvents* events, const std::string& aside, double present) {
    TRebuildResult result;
    TRecordScanner scanner;
    if (!scanner.Open(source)) return result;
    result.HeaderCount = scanner.Table().StoredRecordCount;
    if (!CreateStandardDbf(target)) return result;
    TDBF out;
    if (!OpenForAppending(out, target)) return result;
    const bool moveAside = !aside.empty() && present > 0;
    TDBF later;
    if (moveAside && (!CreateStandardDbf(aside) || !OpenForAppending(later, aside))) return result;
    const TDBF& in = scanner.Table();
    // The standard field list of the new table, with its masks.
    TDBF layout;
    layout.ReadStructure(target);
    const auto& fields = layout.Fields;
    const int32_t length = HistoryRecordLength;
    if (events != nullptr) events->ProgressRange(in.RecordCount);

    std::vector<char> read;
    std::vector<char> record(static_cast<size_t>(length) + 1, 0);
    std::vector<bool> unwritten;
    int64_t position = 0;
    double latest = InitDateTime;
    bool writeFailed = false;
    // Every whole record the file holds, also those behind a count that lags after a crash.
    while (scanner.Next(read, position)) {
        ++result.RecordsRead;
        if (events != nullptr && (result.RecordsRead & 0xFFF) == 0)
            events->ProgressPosition(result.RecordsRead);
        // A record another program marked deleted stays deleted: it is left out and counted,
        // never turned into a live one by the mending of its flag.
        if (read[0] == '*') {
            ++result.RecordsDeleted;
            continue;
        }
        // Built within the new record length: a shorter record (no `ERR_CODE`) ends in blanks.
        std::memset(record.data(), ' ', static_cast<size_t>(length));
        std::memcpy(record.data(), read.data(),
                    static_cast<size_t>(std::min<int32_t>(length, scanner.RecordLength())));
        // The mending below blanks every byte a number cannot hold; a value that the check
        // reads as a number anyway (an exponent, a sign) is then written back in its mask.
        const int32_t copied = std::min<int32_t>(length, scanner.RecordLength());
        MendRecordBytes(record.data(), length);
        // The asterisks of a number that was not written are the format's blank: kept.
        if (MarkUnwrittenNumbers(read.data(), copied, in.Fields, unwritten))
            for (int32_t k = 1; k < copied; ++k)
                if (unwritten[static_cast<size_t>(k)])
                    record[static_cast<size_t>(k)] = read[static_cast<size_t>(k)];
        if (std::memcmp(record.data() + 1, read.data() + 1, static_cast<size_t>(copied - 1)) != 0)
            KeepReadableValues(read.data(), copied, record.data(), fields);
        if (!ParseHistoryRecord(record.data(), fields)) {
            ++result.RecordsDropped;
            continue;
        }
        double time = 0;
        DateTimeValue(record.data(), fields, time);
        if (moveAside && time > present) {
            if (!later.WriteRecord(record.data())) {
                writeFailed = true;
                break;
            }
            ++result.RecordsAside;
            continue;
        }
        if (time <= latest) result.Ascending = false;
        latest = std::max(latest, time);
        if (!out.WriteRecord(record.data())) {
            writeFailed = true;
            break;
        }
        ++result.RecordsWritten;
    }
    scanner.Close();
    const bool countOk = out.WriteRecordCount();
    const bool eofOk = out.WriteEofMarker();
    out.Close();
    bool asideOk = true;
    if (moveAside) {
        asideOk = later.WriteRecordCount();
        asideOk = later.WriteEofMarker() && asideOk;
        later.Close();
    }
    if (events != nullptr) events->ProgressPosition(result.RecordsRead);
    result.Ok = !writeFailed && countOk && eofOk && asideOk;
    return result;
}

TSortResult SortAndRemoveDuplicates(const std::string& source, const std::string& target,
                                    TCheckEvents* events, int64_t windowBytes) {
    TSortResult result;
    TDBF in;
    in.Sort(source, fiDATE_TIME);
    const int64_t entries = static_cast<int64_t>(in.SortedKeys.size());
    if (events != nullptr) events->ProgressRange(entries);
    if (!CreateStandardDbf(target)) return result;
    TDBF out;
    if (!OpenForAppending(out, target) || in.Reopen(0) < 0) return result;
    // A table without a record length has no records to sort (the sort listed none).
    const int32_t length = std::max<int32_t>(in.RecordLength, 1);

    // The place in the result of every record that may go there, by record number (the reading
    // order, so the records are then read in the order they lie). Duplicates, initialisation
    // dates and times that do not convert are left out.
    std::vector<int32_t> rankOf(static_cast<size_t>(entries), -1);
    std::vector<int64_t> placeOf(static_cast<size_t>(entries), -1);
    int32_t ranks = 0;
    for (const Dbf3Sort& entry : in.SortedKeys) {
        if (entry.RecordIndex < 0 || !entry.KeyValid || entry.Key <= InitDateTime) {
            ++result.RecordsExcluded;
            continue;
        }
        rankOf[static_cast<size_t>(entry.RecordIndex)] = ranks++;
        placeOf[static_cast<size_t>(entry.RecordIndex)] = entry.FilePosition;
    }
    in.SortedKeys.clear();
    in.SortedKeys.shrink_to_fit();

    // The result is put together window by window of its places, in a buffer of bounded size:
    // a window's records are read in the order they lie in the source (sequential reads, never
    // one read per record at random) and kept in that order, then written in the sorted order.
    // Records that lie in their sorted order already (the normal case of a history table) need
    // no window of the whole: they are copied through a small one as they are read.
    bool inOrder = true;
    for (int64_t j = 0, next = 0; j < entries && inOrder; ++j) {
        const int32_t rank = rankOf[static_cast<size_t>(j)];
        if (rank < 0) continue;
        inOrder = rank == next++;
    }
    const int64_t bytes = inOrder ? std::min(windowBytes, kSortStreamBytes) : windowBytes;
    const int32_t window =
        static_cast<int32_t>(std::clamp<int64_t>(bytes / length, 1, std::max<int32_t>(ranks, 1)));
    // Not cleared first: only records read into it are written out.
    const std::unique_ptr<char[]> buffer(
        new char[static_cast<size_t>(window) * static_cast<size_t>(length)]);
    std::vector<int32_t> slotOf(static_cast<size_t>(window));  // -1: not readable
    bool writeFailed = false;
    int64_t done = result.RecordsExcluded;
    int64_t jNext = 0;  // in order: the record after the last one read
    for (int32_t first = 0; first < ranks && !writeFailed; first += window) {
        const int32_t end = std::min<int32_t>(ranks, first + window);
        std::fill(slotOf.begin(), slotOf.end(), -1);
        int32_t slots = 0;
        for (int64_t j = inOrder ? jNext : 0; j < entries; ++j) {
            const int32_t rank = rankOf[static_cast<size_t>(j)];
            if (inOrder && rank >= end) break;
            if (rank < first || rank >= end) continue;
            jNext = j + 1;
            char* record = buffer.get() + static_cast<size_t>(slots) * static_cast<size_t>(length);
            double time = 0;
            // A record that cannot be read, or whose time does not convert as written, is left
            // out.
            if (in.SeekFilePosition(placeOf[static_cast<size_t>(j)]) &&
                in.ReadNextRecord(record) == length && DateTimeValue(record, in.Fields, time) &&
                time > InitDateTime)
                slotOf[static_cast<size_t>(rank - first)] = slots++;
        }
        for (int32_t r = first; r < end; ++r) {
            if (events != nullptr && (++done & 0xFFF) == 0) events->ProgressPosition(done);
            const int32_t slot = slotOf[static_cast<size_t>(r - first)];
            if (slot < 0) {
                ++result.RecordsExcluded;
                continue;
            }
            if (!out.WriteRecord(buffer.get() +
                                 static_cast<size_t>(slot) * static_cast<size_t>(length))) {
                writeFailed = true;
                break;
            }
            ++result.RecordsWritten;
        }
    }
    in.Close();
    const bool countOk = out.WriteRecordCount();
    const bool eofOk = out.WriteEofMarker();
    out.Close();
    if (events != nullptr) events->ProgressPosition(entries);
    result.Ok = !writeFailed && countOk && eofOk;
    return result;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) return false;
    // Another file system: copy beside the target first, then rename in one step.
    const std::string beside = to + ".new~";
    fs::copy_file(from, beside, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(beside, ec);
        return false;
    }
    fs::rename(beside, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(beside, ignored);
        return false;
    }
    fs::remove(from, ec);
    return true;
}

TTableState ReadTableState(const std::string& path) {
    TTableState state;
    std::ifstream in(path, std::ios::binary);
    if (!in) return state;
    in.seekg(0, std::ios::end);
    state.Size = static_cast<int64_t>(in.tellg());
    uint8_t count[4] = {};
    in.seekg(4);
    if (in.read(reinterpret_cast<char*>(count), 4))
        state.Count = static_cast<uint32_t>(count[0]) | static_cast<uint32_t>(count[1]) << 8 |
                      static_cast<uint32_t>(count[2]) << 16 | static_cast<uint32_t>(count[3]) << 24;
    in.clear();
    const int64_t tail = std::min<int64_t>(state.Size, HistoryRecordLength + 1);
    in.seekg(state.Size - tail);
    state.Tail.resize(static_cast<size_t>(tail));
    if (!in.read(state.Tail.data(), tail)) state.Tail.clear();
    return state;
}

TTableRepair::TTableRepair(TTableCheck& check, TCheckEvents& events)
    : check_(check), events_(events) {}

void TTableRepair::ButtonRepairClick() {
    const TCheckTexts& t = check_.Texts();
    RepairActions.fill(0);
    ButtonRepairEnabled = false;
    ButtonCheckDatabaseEnabled = false;
    Rechecked = false;
    events_.Status(t.msgRepairInProgress);
    RepairActions = DeriveRepairActions(check_.CheckFlags);
    if (RepairActions[raIndividual]) {
        ShowMessageBox(t.msgNeedsIndividualTroubleShooting);
        return;
    }
    if (RepairActions[raWithinFile]) ShowMessageBox(t.msgRepairWithinFile);
    if (RepairActions[raNewFile]) ShowMessageBox(t.msgRepairOnNewFile);
    Repair();
}

bool TTableRepair::MakeBackup(const std::string& table) {
    const TCheckTexts& t = check_.Texts();
    const std::string folder = FolderOf(table) + "Backup/";
    BackupPath = folder + fs::path(table).filename().string();
    const std::string question = FillText(t.msgBackupReplaced, {BackupPath});
    std::error_code ec;
    bool overwrite = false;
    while (fs::exists(BackupPath, ec)) {
        const MsgResult answer =
            ShowMessageBox(question, t.msgOlderFileExistsOverwrite, MsgIcon::Warning,
                           MsgButtons::YesNoCancel, MsgResult::No);
        if (answer == MsgResult::Yes) {
            overwrite = true;
            break;
        }
        if (answer == MsgResult::No) {
            std::string chosen = BackupPath;
            // A name the repair writes itself is taken as a cancelled dialog: it asks again.
            if (events_.ChooseFileName(chosen) && !IsRepairWorkFile(chosen, table))
                BackupPath = chosen;
            continue;
        }
        return false;  // Cancel: nothing happens
    }
    fs::create_directories(fs::path(BackupPath).parent_path(), ec);
    // A former backup may be read-only (it is a copy of a read-only table): remove it first.
    if (overwrite) fs::remove(BackupPath, ec);
    ec.clear();
    BackupMade = fs::copy_file(table, BackupPath, fs::copy_options::overwrite_existing, ec) && !ec;
    if (!BackupMade) {
        // Said at once: without a backup the table will not be replaced.
        ShowMessageBox(FillText(t.msgBackupFailed, {BackupPath}), t.msgRepairNotSucessfulTitle,
                       MsgIcon::Error);
        Note(FillText(t.msgBackupFailed, {BackupPath}));
    }
    return true;
}

void TTableRepair::Repair() {
    const TCheckTexts& t = check_.Texts();
    const std::string table = check_.DbfFileName;
    BackupMade = false;
    Replaced = false;
    KeptResult.clear();
    AsidePath.clear();
    RepairNotes.clear();
    Rebuild = TRebuildResult{};
    Sorted = TSortResult{};
    ButtonCheckDatabaseEnabled = false;
    Rechecked = false;

    // The repair writes its work tables beside the table and deletes them at its end: a table
    // of such a name (one left behind by an aborted run) would be overwritten while it is read.
    {
        const std::string folder = FolderOf(table);
        if (SamePath(table, folder + "Repaired.db$") || SamePath(table, folder + "Repaired.dbx") ||
            SamePath(table, folder + "Repaired.dbz")) {
            ShowMessageBox(FillText(t.msgRepairWorkFileName, {table}), t.msgRepairNotSucessfulTitle,
                           MsgIcon::Warning);
            return;
        }
    }

    // 1-2: the backup (Cancel ends the repair with no change).
    if (!MakeBackup(table)) {
        ButtonRepairEnabled = true;
        check_.ButtonRepairEnabled = true;
        return;
    }

    // 3: remove read-only.
    ButtonRepairEnabled = false;
    events_.Busy(true);
    events_.ProgressVisible(true);
    events_.ProgressPosition(0);
    std::error_code ec;
    if (RepairActions[raRemoveReadOnly])
        fs::permissions(table, fs::perms::owner_write, fs::perm_options::add, ec);

    // 4-7: the rebuilt work table.
    events_.Status(t.msgCreateRepairedHeader);
    PlatformSleep(250);
    const std::string folder = FolderOf(table);
    const std::string work = folder + "Repaired.db$";
    const std::string sorted = folder + "Repaired.dbx";
    // Records dated after the present, as the check found them, go into a table of their own.
    const std::string asideWork = folder + "Repaired.dbz";
    const bool moveAside = RepairActions[raAfterPresent] && check_.Present > 0;
    RepairActions[raErrCodeRebuild] = 1;
    events_.Status(t.msgFindAndRepairRecords);
    // The table as the rebuild reads it: the main program may append to it while the
    // replacement question stands open, and the result would then lack those records.
    const TTableState before = ReadTableState(table);
    Rebuild = RebuildHistoryTable(table, work, &events_, moveAside ? asideWork : std::string(),
                                  moveAside ? check_.AfterPresentLimit() : 0);
    if (Rebuild.RecordsRead != static_cast<int64_t>(Rebuild.HeaderCount))
        Note(FillText(t.msgRecordsBeyondCount,
                      {std::to_string(Rebuild.HeaderCount), std::to_string(Rebuild.RecordsRead)}));
    if (Rebuild.RecordsDropped > 0)
        Note(FillText(t.msgRecordsDropped, {std::to_string(Rebuild.RecordsDropped)}));
    if (Rebuild.RecordsDeleted > 0)
        Note(FillText(t.msgRecordsDeleted, {std::to_string(Rebuild.RecordsDeleted)}));

    std::string result = work;
    bool resultOk = Rebuild.Ok;
    // 8: sort when the check found duplicates, or when the copied records (also those the
    // check could not see behind the count) are not in strictly ascending time order.
    if (resultOk && (RepairActions[raDuplicates] || !Rebuild.Ascending)) {
        events_.Status(t.msgSortAndExcludeMultiple);
        Sorted = SortAndRemoveDuplicates(work, sorted, &events_);
        result = sorted;
        resultOk = Sorted.Ok;
        if (Sorted.RecordsExcluded > 0)
            Note(FillText(t.msgRecordsExcluded, {std::to_string(Sorted.RecordsExcluded)}));
    }

    // 9
    events_.Busy(false);
    events_.ProgressVisible(false);
    events_.Status(t.msgRepairSucessfulTitle);

    // Every record that lay at its place and needed no mending must be in the result (its time
    // at least, for duplicates keep one record of a time). A result without one of them never
    // replaces the table: the repair would lose data and call it success.
    std::vector<TSoundRecord> lost;
    if (resultOk) {
        std::vector<double> times;
        for (const auto& r : SoundRecords(result)) times.push_back(r.Time);
        if (moveAside)
            for (const auto& r : SoundRecords(asideWork)) times.push_back(r.Time);
        std::sort(times.begin(), times.end());
        for (const auto& r : SoundRecords(table))
            if (!std::binary_search(times.begin(), times.end(), r.Time)) lost.push_back(r);
    }

    std::string target = table;
    if (!lost.empty()) {
        const std::string text =
            FillText(t.msgRepairWouldLoseRecords,
                     {std::to_string(lost.size()), std::to_string(lost.front().Index)});
        ShowMessageBox(text, t.msgRepairNotSucessfulTitle, MsgIcon::Error);
        Note(text);
    } else if (!resultOk) {
        ShowMessageBox(FillText(t.msgRepairFailed, {result}), t.msgRepairNotSucessfulTitle,
                       MsgIcon::Error);
    } else {
        // 10: the replacement question.
        // Records the result leaves out are named before anything is replaced.
        std::string text =
            FillText(t.msgReplaceFileHint, {table}) +
            (BackupMade ? FillText(t.msgReplaceSafe, {BackupPath}) : t.msgReplaceUnsafe);
        if (Rebuild.RecordsDropped > 0)
            text += "\r\n\r\n" +
                    FillText(t.msgRecordsDropped, {std::to_string(Rebuild.RecordsDropped)});
        if (Rebuild.RecordsDeleted > 0)
            text += "\r\n\r\n" +
                    FillText(t.msgRecordsDeleted, {std::to_string(Rebuild.RecordsDeleted)});
        const std::string aside = Rebuild.RecordsAside > 0 ? AsideName(table) : std::string();
        if (!aside.empty())
            text += "\r\n\r\n" +
                    FillText(t.msgRecordsMovedAside, {std::to_string(Rebuild.RecordsAside), aside});
        bool replace = true;
        while (fs::exists(target, ec)) {
            const MsgResult answer =
                ShowMessageBox(text, t.msgOrignalFileExistsOverwrite, MsgIcon::Warning,
                               MsgButtons::YesNoCancel, MsgResult::No);
            if (answer == MsgResult::Yes) break;
            if (answer == MsgResult::No) {
                std::string chosen = target;
                // The work tables are deleted at the end; they cannot be the new name.
                if (events_.ChooseFileName(chosen) && !IsRepairWorkFile(chosen, table))
                    target = chosen;
                continue;
            }
            replace = false;
            break;
        }
        // 11: an existing file is replaced only when the table has a backup; a new name needs
        // none. The result takes the name in one step, so the table is never missing.
        const TTableState now = ReadTableState(table);
        if (replace && SamePath(target, table) && !(now == before)) {
            const std::string changed =
                FillText(t.msgTableChangedDuringRepair,
                         {table, std::to_string(now.Count), std::to_string(now.Size),
                          std::to_string(before.Count), std::to_string(before.Size)});
            ShowMessageBox(changed, t.msgRepairNotSucessfulTitle, MsgIcon::Warning);
            Note(changed);
            replace = false;
        }
        if (replace) {
            const bool targetExists = fs::exists(target, ec);
            if (targetExists && !BackupMade) {
                KeptResult = result;
            } else if (ReplaceFile(result, target)) {
                Replaced = true;
            } else {
                KeptResult = result;
                ShowMessageBox(FillText(t.msgReplaceFailed, {target}), t.msgRepairNotSucessfulTitle,
                               MsgIcon::Error);
            }
        }
        if (!KeptResult.empty()) {
            ShowMessageBox(FillText(t.msgRepairResultKept, {KeptResult}),
                           t.msgRepairNotSucessfulTitle, MsgIcon::Warning);
            Note(FillText(t.msgRepairResultKept, {KeptResult}));
        }
        // The records the table no longer holds are kept beside the backup; the table as it
        // was (not replaced) still holds them.
        if (Replaced && !aside.empty()) {
            const std::string count = std::to_string(Rebuild.RecordsAside);
            if (ReplaceFile(asideWork, aside)) {
                AsidePath = aside;
                Note(FillText(t.msgRecordsMovedAside, {count, aside}));
            } else {
                AsidePath = asideWork;
                Note(FillText(t.msgRecordsAsideKept, {count, asideWork}));
            }
        }
    }

    // 12: the work tables, but a result that is kept.
    for (const std::string& file : {sorted, work, asideWork})
        if (file != KeptResult && file != AsidePath && fs::is_regular_file(file, ec))
            fs::remove(file, ec);

    // 13-14: the new check, on the replaced table (or the table as it is).
    Finish(Replaced ? target : table);
}

std::string TTableRepair::AsideName(const std::string& table) const {
    // Beside the backup, under a name no earlier repair took: records moved aside before are
    // never written over.
    const fs::path backup =
        BackupPath.empty() ? fs::path(FolderOf(table) + "Backup/x") : fs::path(BackupPath);
    const fs::path folder = backup.parent_path();
    const std::string stem = fs::path(table).stem().string();
    const std::string extension = fs::path(table).extension().string();
    std::error_code ec;
    fs::path name = folder / (stem + "-ahead" + extension);
    for (int k = 2; fs::exists(name, ec) && k < 100000; ++k)
        name = folder / (stem + "-ahead-" + std::to_string(k) + extension);
    return name.string();
}

void TTableRepair::Note(const std::string& line) {
    RepairNotes.push_back(line);
    events_.Log(line);
}

void TTableRepair::Finish(const std::string& table) {
    const TCheckTexts& t = check_.Texts();
    check_.DbfFileName = table;
    Rechecked = true;
    check_.Run();
    for (const auto& line : RepairNotes) events_.Log(line);
    if (check_.AllFlags() != 0) {
        ShowMessageBox(t.msgRepairNotSucessful, t.msgRepairNotSucessfulTitle, MsgIcon::Warning);
        ButtonCheckDatabaseEnabled = true;
        ButtonRepairEnabled = true;
        check_.ButtonRepairEnabled = true;
    } else {
        ShowMessageBox(t.msgRepairSucessful, t.msgRepairSucessfulTitle, MsgIcon::Information);
        ButtonRepairEnabled = false;
        check_.ButtonRepairEnabled = false;
    }
}
