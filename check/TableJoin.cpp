#include "check/TableJoin.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "check/DateText.h"
#include "check/RecordScanner.h"
#include "check/TextFill.h"
#include "shared/dbf/Unitdbf3.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The first count characters of a UTF-8 text, padded with blanks to count characters.
std::string FixedWidth(const std::string& text, size_t count) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead) {
            if (chars == count) break;
            ++chars;
        }
        out += text[i];
    }
    out.append(count - chars, ' ');
    return out;
}

// A table as the join reads it: record after record through the repair's reader (stray end
// markers stepped over where that lines the records up, an overwritten record flag kept in its
// place), as many as the header counts and a crash left behind the count.
class TJoinSource {
  public:
    bool Open(const std::string& path) {
        TDBF table;
        if (table.Open(path) < 0 || table.NotReadable) return false;
        Counted = table.RecordCount;
        Behind = table.RecordsBehindCount();
        table.Close();
        return scanner_.Open(path);
    }
    const TDBF& Table() const { return scanner_.Table(); }
    // The next whole record; false at the end of the file.
    bool Next(std::vector<char>& record) {
        int64_t position = 0;
        return scanner_.Next(record, position);
    }

    uint32_t Counted = 0;  // the header's count, bounded by the file
    uint32_t Behind = 0;   // records behind it (TDBF::RecordsBehindCount)

  private:
    TRecordScanner scanner_;
};

// The whole dated records a source holds behind the taken ones (the read goes on from there):
// the join leaves them out, and the summary says so.
JoinLeftOut FindLeftOut(TJoinSource& in, uint32_t taken, double last, std::vector<char>& record) {
    JoinLeftOut left;
    const TDBF& table = in.Table();
    const bool offGrid = table.Position() != static_cast<int64_t>(table.HeaderLength) +
                                                 static_cast<int64_t>(taken) * table.RecordLength;
    uint32_t at = taken;
    while (in.Next(record)) {
        ++at;
        double time = 0;
        // A whole record but for its blank date is a record too: named, not passed over.
        const bool blankDate =
            (record[0] == ' ' || record[0] == '*') &&
            std::memchr(record.data(), 0x1A, static_cast<size_t>(table.RecordLength)) == nullptr &&
            DbfFieldText(table.FieldBytes(fiDATE_TIME, record.data())).empty();
        if (!blankDate && !DbfDatedRecord(table.Fields, record.data(), table.RecordLength, time))
            continue;
        if (left.Records++ == 0) {
            left.FirstRecord = at;
            left.Reason = offGrid        ? LeftOutReason::StrayMarker
                          : blankDate    ? LeftOutReason::BlankDate
                          : time <= last ? LeftOutReason::NotNewer
                                         : LeftOutReason::NotContinuing;
        }
    }
    return left;
}

// Flushes a file's data to the disk; false when that fails.
bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    ::close(fd);
    return r == 0;
}

// Renames from to to in one step, over a file of that name, and flushes the folder so that
// the new name outlasts a crash.
bool MoveFileReplacing(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    std::string folder = fs::path(to).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // the rename is done; a folder that cannot be flushed loses nothing now
        ::close(fd);
    }
    return true;
}

}  // namespace

TableSummary GetFileSummary(const std::string& path) {
    TableSummary summary;
    TDBF table;
    if (table.Open(path) < 0 || table.NotReadable) {
        table.Close();
        return summary;
    }
    summary.Readable = true;
    summary.RecordCount = table.RecordCount;
    table.Close();
    if (table.Fields.empty() || !table.StructureValid) return summary;

    TJoinSource in;
    if (!in.Open(path)) return summary;
    // Records a crash left behind the count belong to the table: the join takes them too.
    summary.RecordCount = in.Counted + in.Behind;
    std::vector<char> record;
    for (uint32_t i = 0; i < summary.RecordCount; ++i) {
        if (!in.Next(record)) break;
        double value = 0;
        if (!DbfTextToNumber(in.Table().FieldBytes(fiDATE_TIME, record.data()), value,
                             in.Table().DecimalSeparator))
            continue;  // a blank or garbled time is no time
        if (!summary.HasTimes) {
            summary.HasTimes = true;
            summary.Earliest = summary.Latest = value;
        } else if (value > summary.Latest) {
            summary.Latest = value;
        } else if (value < summary.Earliest) {
            summary.Earliest = value;
        }
    }
    return summary;
}

std::string SummaryTimePattern() {
    const std::string date = DatePatternSeparator(), time = TimePatternSeparator();
    return "dd" + date + "mm" + date + "yy hh" + time + "nn";
}

std::string FileSummaryLine(const std::string& fileName, const TableSummary& summary) {
    const std::string pattern = SummaryTimePattern();
    // Without a time, dashes stand where the digits would, between the same separators.
    std::string noTime = RecordTimeText(pattern, 40000.5);
    for (char& c : noTime)
        if (c >= '0' && c <= '9') c = '-';
    const std::string earliest =
        summary.HasTimes ? RecordTimeText(pattern, summary.Earliest) : noTime;
    const std::string latest = summary.HasTimes ? RecordTimeText(pattern, summary.Latest) : noTime;
    return FixedWidth(fileName, 20) + "  " + earliest + "  " + latest + "  " +
           std::to_string(summary.RecordCount) + " records";
}

bool HasHistoryLayout(const std::string& path, std::string& reason, const JoinRefusalTexts& texts) {
    TDBF table;
    const bool opened = table.Open(path) >= 0;
    table.Close();
    if (!opened) {
        reason = texts.NotOpened;
        return false;
    }
    if (!table.HeaderValid || !table.StructureValid || table.NotReadable) {
        reason = texts.NoHeader;
        return false;
    }
    const int mismatch = HistoryLayoutMismatch(table);
    if (mismatch >= HistoryFieldCount)
        reason = FillText(texts.Layout, {std::to_string(table.Fields.size()),
                                         std::to_string(table.RecordLength)});
    else if (mismatch >= 0)
        reason =
            FillText(texts.Field, {std::to_string(mismatch + 1), HistoryFields[mismatch].Name});
    return mismatch < 0;
}

std::string JoinWorkFile(const std::string& target) { return target + ".part"; }

JoinResult Concatenate(const std::vector<std::string>& sources, const std::string& target,
                       const JoinProgress& progress, const JoinRefusalTexts& texts) {
    JoinResult result;
    // The joined table is written under another name in its folder and takes its own name
    // only when it is whole: a join that is killed or fails never leaves a part of it behind
    // under the name the user is told to use.
    const std::string work = JoinWorkFile(target);
    // A table of another layout would be copied into records of the wrong length: refuse it
    // before anything is written.
    for (const std::string& source : sources) {
        std::string reason;
        std::error_code ec, workEc;
        // Creating the joined table would empty a source of the same name.
        if (fs::equivalent(source, target, ec) || fs::equivalent(source, work, workEc))
            result.RefusedSources.push_back(source + ": " + texts.IsTarget);
        else if (!HasHistoryLayout(source, reason, texts))
            result.RefusedSources.push_back(source + ": " + reason);
    }
    if (!result.RefusedSources.empty()) {
        result.Status = JoinStatus::LayoutRefused;
        return result;
    }

    std::error_code removed;
    if (!CreateHistoryTable(work)) {
        fs::remove(work, removed);
        result.Status = JoinStatus::CreateFailed;
        return result;
    }
    TDBF out;
    out.Open(work);
    out.Close();
    if (out.OpenAppend() < 0) {
        fs::remove(work, removed);
        result.Status = JoinStatus::CreateFailed;
        return result;
    }
    // An earlier join's result goes now: one left there while this join runs would be taken
    // for this join's when it does not finish.
    fs::remove(target, removed);

    bool written = true;
    std::vector<char> record(HistoryRecordLength + 1, 0);
    for (size_t s = 0; s < sources.size() && written; ++s) {
        TJoinSource in;
        // The source may have changed since the check above: a vanished table is a failure,
        // not a silent gap, and records of another length never go into the record buffer.
        if (!in.Open(sources[s]) || in.Table().RecordLength != HistoryRecordLength) {
            written = false;
            break;
        }
        result.BehindCount.push_back(in.Behind);
        const uint32_t count = in.Counted + in.Behind;
        if (progress.SourceStarted) progress.SourceStarted(s, count);
        double last = -1;
        uint32_t taken = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // A short read is the end of the file.
            if (!in.Next(record)) break;
            if (!out.WriteRecord(record.data())) {
                written = false;
                break;
            }
            ++taken;
            double time = 0;
            if (DbfDatedRecord(in.Table().Fields, record.data(), HistoryRecordLength, time))
                last = time;
            ++result.RecordsWritten;
            if (progress.RecordCopied) progress.RecordCopied(i + 1);
        }
        result.LeftOut.push_back(FindLeftOut(in, taken, last, record));
    }
    if (written) written = out.WriteRecordCount() && out.WriteEofMarker();
    out.Close();
    // On the disk before it takes the name, and the name on the disk before the join is done.
    if (written) written = SyncToDisk(work) && MoveFileReplacing(work, target);
    if (!written) {
        // An incomplete join must not be taken for a whole one.
        std::error_code ec;
        fs::remove(work, ec);
        result.Status = JoinStatus::WriteFailed;
        return result;
    }
    result.Status = JoinStatus::Joined;
    return result;
}

int64_t FirstRecordOutOfTimeOrder(const std::string& path) {
    TJoinSource in;
    if (!in.Open(path) || in.Table().Fields.empty()) return -1;
    const uint64_t count = static_cast<uint64_t>(in.Counted) + in.Behind;
    std::vector<char> record;
    double last = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (!in.Next(record)) break;
        double time = 0;
        if (!DbfDatedRecord(in.Table().Fields, record.data(), in.Table().RecordLength, time) ||
            (i > 0 && !(time > last)))
            return static_cast<int64_t>(i + 1);
        last = time;
    }
    return 0;
}

std::string BehindCountSummary(const std::vector<std::string>& sources, const JoinResult& result,
                               const std::string& text) {
    uint64_t total = 0;
    std::string list;
    for (size_t s = 0; s < result.BehindCount.size(); ++s) {
        if (result.BehindCount[s] == 0) continue;
        total += result.BehindCount[s];
        const std::string name =
            s < sources.size() ? fs::path(sources[s]).filename().string() : std::string();
        list += "\r\n" + name + ": " + std::to_string(result.BehindCount[s]);
    }
    if (total == 0) return "";
    return "\r\n\r\n" + FillText(text, {std::to_string(total)}) + list;
}

std::string LeftOutSummary(const std::vector<std::string>& sources, const JoinResult& result,
                           const JoinLeftOutTexts& texts) {
    uint64_t total = 0;
    std::string list;
    for (size_t s = 0; s < result.LeftOut.size(); ++s) {
        const JoinLeftOut& left = result.LeftOut[s];
        if (left.Records == 0) continue;
        total += left.Records;
        const std::string name =
            s < sources.size() ? fs::path(sources[s]).filename().string() : std::string();
        const std::string& line = left.Reason == LeftOutReason::NotNewer      ? texts.NotNewer
                                  : left.Reason == LeftOutReason::StrayMarker ? texts.StrayMarker
                                  : left.Reason == LeftOutReason::BlankDate   ? texts.BlankDate
                                                                              : texts.NotContinuing;
        const std::string first = std::to_string(left.FirstRecord);
        list += "\r\n" + FillText(line, {name, std::to_string(left.Records), first, first});
    }
    if (total == 0) return "";
    return "\r\n\r\n" + FillText(texts.Heading, {std::to_string(total)}) + list + "\r\n" +
           texts.Repair;
}

std::string MakeBackupStamp(TDateTime now) {
    const TDateTime start2000 = 36526.0;  // 01.01.2000 00:00
    // Through whole milliseconds, so that 01:00:00 does not become 00:59:59.
    const long long ms = std::llround((now - start2000) * 86400000.0);
    long long seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const long long wrap = 36LL * 36 * 36 * 36 * 36 * 36;
    seconds %= wrap;
    if (seconds < 0) seconds += wrap;
    const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string stamp(6, '0');
    for (int i = 5; i >= 0; --i) {
        stamp[static_cast<size_t>(i)] = digits[seconds % 36];
        seconds /= 36;
    }
    return "{" + stamp + "}";
}

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

ReplaceStatus ReplaceWithJoinedTable(const std::string& joined, const std::string& table,
                                     const std::string& backup, const FileMover& move) {
    if (!Exists(joined)) return ReplaceStatus::JoinedMissing;

    const bool hadTable = Exists(table);
    if (hadTable) {
        std::error_code ec;
        const fs::path folder = fs::path(backup).parent_path();
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (!move(table, backup)) return ReplaceStatus::BackupFailed;
        // Only a table that really is in the backup may lose its name to the joined one.
        if (Exists(table) || !Exists(backup)) return ReplaceStatus::BackupFailed;
    }
    if (move(joined, table)) return ReplaceStatus::Replaced;
    if (!hadTable) return ReplaceStatus::RenameFailedRestored;
    return move(backup, table) ? ReplaceStatus::RenameFailedRestored
                               : ReplaceStatus::RenameFailedInBackup;
}
