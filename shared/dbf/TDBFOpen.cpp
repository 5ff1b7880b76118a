// TDBF: opening a table, its header, field descriptors and record count.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "Unitdbf3.h"

namespace {

std::mutex& TerminatorGuard() {
    static std::mutex guard;
    return guard;
}
std::set<std::string>& TerminatorReports() {
    static std::set<std::string> reported;
    return reported;
}

// True the first time a table is reported for its misplaced terminator in this run.
bool FirstTerminatorReport(const std::string& path) {
    const std::lock_guard<std::mutex> lock(TerminatorGuard());
    return TerminatorReports().insert(path).second;
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

TDBF::TDBF() : DecimalSeparator(GetDbfDecimalSeparator()) { HeaderDate = 0; }

TDBF::~TDBF() { Close(); }

int32_t TDBF::OpenFile(const std::string& path, int flags) {
    // Non-blocking only for the open itself: a FIFO of that name must not hang the program.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder or device is no table
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Callers test handles for > 0 as well as >= 0; keep them clear of the standard streams.
    if (fd < 3) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = moved;
    }
    return fd < 0 ? -1 : fd;
}

int64_t TDBF::FileSize() {
    FlushWrites();
    struct stat st;
    if (Handle < 0 || ::fstat(Handle, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int32_t TDBF::Open(const std::string& path) {
    Close();
    const int32_t fd = OpenFile(path, O_RDONLY);
    if (fd < 0) {
        NotReadable = true;
        return -1;
    }
    Handle = fd;
    FileName = path;
    FilePos = 0;
    ReadHeader();
    if (HeaderValid) ReadFieldDefs();
    CheckStructure();
    NotReadable = !(HeaderValid && StructureValid);
    FilePos = HeaderLength > 0 ? HeaderLength : 0;
    return Handle;
}

void TDBF::ReadStructure(const std::string& path) {
    Open(path);
    Close();
}

void TDBF::Close() {
    FlushWrites();  // a failure has cut the file back to its last whole record
    if (Handle >= 0 && SpaceEnd >= 0) {
        // Disk space secured behind the end and not used goes back.
        struct stat st;
        if (::fstat(Handle, &st) == 0 && SpaceEnd > st.st_size) {
            const int released = ::ftruncate(Handle, st.st_size);
            (void)released;  // only space is lost when this fails
        }
    }
    SpaceEnd = -1;
    if (Handle >= 0) ::close(Handle);
    Handle = -1;
    DropReadAhead();
    KnownFileSize = -1;
}

void TDBF::ReadHeader() {
    uint8_t block[32] = {};
    const int64_t got = ReadDirect(0, block, 32);
    if (got < 32) std::memset(block + std::max<int64_t>(got, 0), 0, 32 - std::max<int64_t>(got, 0));
    ParseHeader(block);
    if (got == 32) TakeLayoutHeader(block);

    // Where does the terminator 0x0D really stand? Tables of other writers count it differently.
    int b[4] = {-1, -1, -1, -1};
    if (HeaderLength >= 2) {
        uint8_t tail[4];
        const int64_t n = ReadDirect(HeaderLength - 2, tail, 4);
        for (int64_t i = 0; i < n && i < 4; ++i) b[i] = tail[i];
    }
    if (b[1] == 0x0D) {
        // A 0x00 behind the terminator that the header length does not count; or the flag
        // byte of a first record that became 0x00. Only the file's size tells them apart.
        if (b[2] == 0x00 && StoredRecordCount > 0 && LongerHeaderFits(HeaderLength)) ++HeaderLength;
    } else if (b[0] == 0x0D) {
        if (b[1] != 0x00) --HeaderLength;
    } else if (got == 32) {
        FindTerminator();
        // A terminator found behind the descriptors (HeaderLengthDamaged) and a header that is
        // no valid header at all are damage the table's users know of and name themselves:
        // the appender's refusal, the check. Every view opens the table again at each
        // rebuild: the message comes once per table and run, not at every open. A file too
        // short for a header block has no terminator to look for; its opener reports it (the
        // history writer creates an empty one again).
        if (HeaderValid && !HeaderLengthDamaged && FirstTerminatorReport(FileName))
            DbfShowMessage("D_0x0D at non exspected Position at the end of header!");
    }
}

bool TDBF::LongerHeaderFits(int32_t headerLength) {
    const int64_t size = FileSize();
    if (size < 0 || RecordLength < 1) return false;
    // Whole records from a start, the count's and any a crash left behind it, then nothing or
    // the end marker.
    const auto fits = [&](int64_t start) {
        const int64_t rest = size - start - static_cast<int64_t>(StoredRecordCount) * RecordLength;
        return rest >= 0 && rest % RecordLength <= 1;
    };
    // Both fitting (the records end one byte before the file's end, whatever that byte is)
    // or neither (a torn record or stray bytes) proves nothing: read one byte longer, every
    // field of every record would be one byte off, so the records stay where the header says.
    return fits(headerLength + 1) && !fits(headerLength);
}

namespace {
// The field descriptor of a history field, as the creator writes it.
bool LayoutDescriptor(const uint8_t* d, const HistoryFieldLayout& f) {
    const size_t n = std::strlen(f.Name);
    return std::memcmp(d, f.Name, n) == 0 && d[n] == 0 && d[11] == static_cast<uint8_t>(f.Type) &&
           d[16] == f.Length && d[17] == f.Decimals;
}
}  // namespace

void TDBF::TakeLayoutHeader(const uint8_t* block) {
    StoredVersion = block[0];
    StoredRecordLength = RecordLength;
    HeaderDamage = 0;
    const int fields = FieldCount;
    const int layoutLength = fields == HistoryFieldCount        ? HistoryRecordLength
                             : fields == HistoryShortFieldCount ? HistoryShortRecordLength
                                                                : 0;
    // The common case, a sound header, costs no read.
    if (layoutLength == 0 || (HeaderValid && RecordLength == layoutLength)) return;
    std::vector<uint8_t> area(32 * static_cast<size_t>(fields) + 1);
    if (ReadDirect(32, area.data(), static_cast<int64_t>(area.size())) !=
            static_cast<int64_t>(area.size()) ||
        area.back() != 0x0D)
        return;
    for (int i = 0; i < fields; ++i)
        if (!LayoutDescriptor(area.data() + 32 * static_cast<size_t>(i), HistoryFields[i])) return;
    if (RecordLength != layoutLength) {
        // Only where the file is whole records of the layout's length behind the header, and
        // at most the end marker: otherwise the records' places are not known.
        const int64_t size = FileSize();
        const int64_t start = 32 * (static_cast<int64_t>(fields) + 1) + 1;
        if (size < start || (size - start) % layoutLength > 1) return;
        RecordLength = layoutLength;
        HeaderDamage |= hdRecordLength;
    }
    if (block[0] != 3) HeaderDamage |= hdVersion;
    if (HeaderDate == 1.0) HeaderDamage |= hdDate;  // the bytes form no date
    HeaderValid = true;
}

void TDBF::FindTerminator() {
    // A header length that points at no terminator (a damaged header): the terminator behind
    // the last descriptor gives the field count, when the descriptors before it add up to
    // the record length. The table is read right then, and the damage is known to its users.
    const int64_t size = FileSize();
    if (!HeaderValid || size < 64 || RecordLength < 2) return;
    // Block k (1 to 256) is descriptor k or the terminator behind k - 1 fields.
    std::vector<uint8_t> area(32 * 257 + 2, 0);
    const int64_t got =
        ReadDirect(0, area.data(), std::min<int64_t>(size, static_cast<int64_t>(area.size())));
    int64_t sum = 1;
    for (int64_t k = 1; k <= 256 && 32 * k < got; ++k) {
        const uint8_t* descriptor = area.data() + 32 * k;
        if (descriptor[0] == 0x0D) {
            if (k < 2 || sum != RecordLength) return;
            StoredHeaderLength = HeaderLength;
            HeaderLengthDamaged = true;
            FieldCount = static_cast<int32_t>(k - 1);
            HeaderLength = static_cast<int32_t>(32 * k + 1);
            if (descriptor[1] == 0x00 && StoredRecordCount > 0 && LongerHeaderFits(HeaderLength))
                ++HeaderLength;
            return;
        }
        // No field name, or cut off by the end of the file: no descriptor.
        if (descriptor[0] == 0x00 || 32 * k + 32 > got) return;
        sum += descriptor[16];
    }
}

void TDBF::ParseHeader(const uint8_t* block) {
    const int year = 1900 + block[1], month = block[2], day = block[3];
    double date = 0;
    const bool dateOk =
        month >= 1 && month <= 12 && day >= 1 && day <= 31 && DbfEncodeDate(year, month, day, date);
    HeaderValid = block[0] == 3 && dateOk;
    HeaderDate = dateOk ? date : 1.0;  // 31.12.1899 when the bytes form no date
    StoredRecordCount = Le32(block + 4);
    RecordCount = StoredRecordCount;
    HeaderLength = Le16(block + 8);
    StoredHeaderLength = HeaderLength;
    HeaderLengthDamaged = false;
    RecordLength = Le16(block + 10);
    FieldCount = ((HeaderLength - 1) >> 5) - 1;
    Fields.clear();
    StructureValid = false;
}

void TDBF::ReadFieldDefs() {
    NextFieldOffset = 1;
    if (FieldCount <= 0) return;
    // All descriptors in one read; the records behind them are not read ahead at the open.
    std::vector<uint8_t> descriptors(32 * static_cast<size_t>(FieldCount));
    const int64_t got =
        ReadDirect(32, descriptors.data(), static_cast<int64_t>(descriptors.size()));
    const int32_t whole = got > 0 ? static_cast<int32_t>(got / 32) : 0;
    // A descriptor cut off by the end of the file is left out; CheckStructure fails the table.
    for (int32_t i = 0; i < whole; ++i)
        AddFieldDef(descriptors.data() + 32 * static_cast<size_t>(i));
}

void TDBF::AddFieldDef(const uint8_t* descriptor) {
    dbfIIIFieldDefs f;
    // A name without NUL in its 11 bytes is cut at 10 characters.
    size_t len = 0;
    while (len < 10 && descriptor[len] != 0) ++len;
    std::memcpy(f.Name, descriptor, len);
    f.Name[len] = 0;
    f.Type = static_cast<char>(descriptor[11]);
    f.Length = descriptor[16];
    f.Decimals = descriptor[17];
    f.Offset = NextFieldOffset;
    Fields.push_back(f);
    Fields.back().Format = MakeFieldFormat(static_cast<int32_t>(Fields.size()) - 1);
    NextFieldOffset += f.Length;
}

void TDBF::CheckStructure() {
    StructureValid = false;
    if (!HeaderValid) return;
    const int64_t size = FileSize();
    if (size < 0 || RecordLength < 1 || FieldCount < 0) return;
    if (static_cast<int32_t>(Fields.size()) != FieldCount) return;  // a descriptor beyond the file
    // Descriptors and the terminator inside the file; records begin inside or right after it.
    if (32 * (static_cast<int64_t>(FieldCount) + 1) + 1 > size) return;
    if (HeaderLength < 32 * (FieldCount + 1) || HeaderLength > size) return;
    for (const auto& f : Fields)
        if (f.Offset + f.Length > RecordLength) return;
    StructureValid = true;
    const int64_t holds = size > HeaderLength ? (size - HeaderLength) / RecordLength : 0;
    RecordCount = static_cast<uint32_t>(std::min<int64_t>(StoredRecordCount, holds));
}

bool TDBF::ReadRecordCount() {
    uint8_t bytes[4];
    if (Handle < 0 || ::pread(Handle, bytes, 4, 4) != 4) return false;
    DropReadAhead();  // records appended since the read-ahead was filled are read afresh
    StoredRecordCount = Le32(bytes);
    RecordCount = StoredRecordCount;
    const int64_t size = FileSize();
    if (RecordLength > 0 && size >= 0) {
        const int64_t holds = size > HeaderLength ? (size - HeaderLength) / RecordLength : 0;
        RecordCount = static_cast<uint32_t>(std::min<int64_t>(StoredRecordCount, holds));
    }
    return true;
}

bool TDBF::WriteRecordCount() {
    // Held records first: a failed write among them lowers the count written here.
    const bool flushed = FlushWrites();
    const uint8_t bytes[4] = {
        static_cast<uint8_t>(RecordCount), static_cast<uint8_t>(RecordCount >> 8),
        static_cast<uint8_t>(RecordCount >> 16), static_cast<uint8_t>(RecordCount >> 24)};
    if (WriteAt(4, bytes, 4) != 4) return false;
    StoredRecordCount = RecordCount;
    return flushed;
}

bool TDBF::WriteEofMarker() {
    // Held records first: the marker goes behind what stayed of them, and a failed write among
    // them makes this call false.
    const bool flushed = FlushWrites();
    const int64_t size = FileSize();
    if (size < 0) return false;
    // A table without records ends with the 0x00 behind the terminator, as the creator makes
    // it; a marker behind that would be one byte the header does not count.
    if (RecordCount == 0 && size >= 2) {
        uint8_t end[2] = {};
        if (ReadDirect(size - 2, end, 2) == 2 && end[0] == 0x0D && end[1] == 0x00) {
            FilePos = size;
            return flushed;
        }
    }
    // The marker follows the last counted record, and the file ends with it: what lay behind
    // (stray bytes the records were written over) would otherwise stay behind the table.
    int64_t at = size;
    if (HeaderLength > 0 && RecordLength > 0 && RecordCount > 0) {
        const int64_t grid = HeaderLength + static_cast<int64_t>(RecordCount) * RecordLength;
        if (grid <= size) at = grid;
    }
    const uint8_t marker = 0x1A;
    if (WriteAt(at, &marker, 1) != 1) return false;
    if (at + 1 < size) {
        if (::ftruncate(Handle, at + 1) != 0) return false;
        KnownFileSize = at + 1;
    }
    FilePos = at + 1;
    return flushed;
}

bool TDBF::GridRecordTime(int64_t index, double& time, bool* own) {
    if (own != nullptr) *own = false;
    if (index < 0 || RecordLength < 1 || Fields.empty()) return false;
    std::vector<char> record(static_cast<size_t>(RecordLength));
    const int64_t at = HeaderLength + index * RecordLength;
    if (ReadDirect(at, record.data(), RecordLength) != RecordLength) return false;
    if (!DbfDatedRecord(Fields, record.data(), RecordLength, time)) return false;
    if (own != nullptr) {
        // Right-aligned with exactly the field's decimals, as SetFieldValue writes it: records
        // shifted by a few bytes may still show a number there, but hardly ever in this form.
        const std::string_view field = FieldBytes(0, record.data());
        const int decimals = Fields[0].Decimals;
        const size_t point = field.rfind('.');
        *own = Fields[0].Type != 'N' ||
               (!field.empty() && field.back() >= '0' && field.back() <= '9' &&
                (decimals > 0 ? point != std::string_view::npos &&
                                    field.size() - point - 1 == static_cast<size_t>(decimals)
                              : point == std::string_view::npos));
    }
    return true;
}

namespace {
// A byte that belongs to a record: its flag or a number field's text.
bool RecordByte(uint8_t c) {
    return c == ' ' || c == '*' || c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9');
}

// Every field of the record reads as a number or as blank, as the check's value step reads it.
// Read one byte off its place, texts run into the next field or begin inside the field before,
// and some field shows a text that is no number (a blank inside, a digit cut off at a sign).
bool FieldsRead(const std::vector<dbfIIIFieldDefs>& fields, const char* record, int32_t length) {
    for (const auto& f : fields) {
        if (f.Type != 'N' || f.Offset < 1 || f.Length < 1 || f.Offset + f.Length > length) continue;
        double value = 0;
        if (DbfReadField(std::string_view(record + f.Offset, static_cast<size_t>(f.Length)),
                         value) == DbfFieldContent::NotANumber)
            return false;
    }
    return true;
}

// Fields whose text is a number with exactly the field's decimals, as most writers put it.
// Read one byte off its place, a right-aligned text loses a digit or gains one of the next
// field, and its decimals no longer match.
int FieldsInForm(const std::vector<dbfIIIFieldDefs>& fields, const char* record, int32_t length) {
    int score = 0;
    for (const auto& f : fields) {
        if (f.Type != 'N' || f.Offset < 1 || f.Length < 1 || f.Offset + f.Length > length) continue;
        const std::string_view text =
            DbfFieldText(std::string_view(record + f.Offset, static_cast<size_t>(f.Length)));
        double value = 0;
        if (text.empty() || !DbfFieldNumber(text, value)) continue;
        const size_t point = text.find('.');
        const size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
        score += decimals == static_cast<size_t>(f.Decimals);
    }
    return score;
}
}  // namespace

bool TDBF::TableEndsAt(int64_t index) {
    const int64_t at = HeaderLength + index * RecordLength;
    const int64_t size = FileSize();
    if (at == size) return true;
    uint8_t byte = 0;
    if (ReadDirect(at, &byte, 1) != 1) return false;
    // The end marker; or one last byte in its place that no record holds (a writer that ends
    // its tables with 0x00): a missing end marker behind whole records, not a record's end.
    if (byte == 0x1A || (at + 1 == size && !RecordByte(byte))) return true;
    // A last blank in the marker's place (a writer that leaves the marker out and pads its
    // file): the end of the table when the last record reads field by field where the grid
    // puts it, and worse one byte later, where a record pushed back by a stray byte inside
    // the table would lie.
    if (byte != ' ' || at + 1 != size || index < 1 || RecordLength < 2) return false;
    std::vector<char> record(static_cast<size_t>(RecordLength) + 1);
    if (ReadDirect(at - RecordLength, record.data(), RecordLength + 1) != RecordLength + 1)
        return false;
    double time = 0;
    if (!DbfDatedRecord(Fields, record.data(), RecordLength, time) ||
        !FieldsRead(Fields, record.data(), RecordLength))
        return false;
    const char* later = record.data() + 1;
    return !FieldsRead(Fields, later, RecordLength) ||
           FieldsInForm(Fields, record.data(), RecordLength) >
               FieldsInForm(Fields, later, RecordLength);
}

bool TDBF::GridEndsAt(int64_t index) {
    if (TableEndsAt(index)) return true;
    // A newer dated record right behind: records shifted off the grid would show none there
    // (the bytes in a record flag's place would be those of a field). Whether it counts in is
    // RecordsBehindCount's question; one that does not is kept (FindRecordsWrittenOver).
    double before = -1, after = 0;
    if (index > 0 && !GridRecordTime(index - 1, before)) return false;
    return GridRecordTime(index, after) && after > before;
}

uint32_t TDBF::RecordsContinuing(int64_t first, double previous, double* lastTime) {
    const int64_t size = FileSize();
    if (size < 0 || RecordLength < 1 || HeaderLength < 1) return 0;
    const bool dated = !Fields.empty() && Fields[0].Type == 'N';
    // The run of whole dated records from first on, each strictly newer than the one before
    // it. A record that repeats the one before it or goes back in time is no continuation.
    int64_t end = first;
    std::vector<double> times;
    std::vector<bool> owns;
    double next = 0;
    bool own = false;
    while (end - first < UINT32_MAX && end < UINT32_MAX &&
           HeaderLength + (end + 1) * RecordLength <= size && GridRecordTime(end, next, &own) &&
           (!dated || next > previous)) {
        times.push_back(next);
        owns.push_back(own);
        previous = next;
        ++end;
    }
    // The rule of the last counted record: a date in this module's own form tells a record
    // from stray bytes that happen to show a number there (a torn record may follow it); one in
    // another writer's layout counts when the run reaches the end of the table.
    size_t taken = times.size();
    if (!TableEndsAt(end)) {
        taken = 0;
        while (taken < owns.size() && owns[taken]) ++taken;
    }
    if (taken > 0 && lastTime != nullptr) *lastTime = times[taken - 1];
    return static_cast<uint32_t>(taken);
}

uint32_t TDBF::RecordsBehindCount(double* lastTime) {
    double last = -1;
    if (lastTime != nullptr) *lastTime = last;
    if (RecordLength < 1 || HeaderLength < 1 || FileSize() < 0) return 0;
    if (RecordCount > 0 && !GridRecordTime(static_cast<int64_t>(RecordCount) - 1, last)) return 0;
    const uint32_t behind = RecordsContinuing(RecordCount, last, &last);
    if (lastTime != nullptr) *lastTime = last;
    return behind;
}

void TDBF::FindRecordsWrittenOver(int64_t count) {
    // What lies behind the append position is written over and cut off: a torn record, stray
    // bytes, end markers, a byte-for-byte copy of the last record. A whole dated record there
    // is a record the table holds (a repair keeps it); it must never be written over.
    const int64_t size = FileSize();
    if (RecordLength < 1 || size < 0) return;
    std::vector<char> lastRecord(static_cast<size_t>(RecordLength));
    const bool haveLast = count > 0 && ReadDirect(HeaderLength + (count - 1) * RecordLength,
                                                  lastRecord.data(), RecordLength) == RecordLength;
    std::vector<char> record(static_cast<size_t>(RecordLength));
    int64_t at = HeaderLength + count * RecordLength;
    while (at + RecordLength <= size) {
        uint8_t byte = 0;
        if (ReadDirect(at, &byte, 1) != 1) return;
        if (byte == 0x1A) {  // a stray end marker, as the readers step over it
            ++at;
            continue;
        }
        if (ReadDirect(at, record.data(), RecordLength) != RecordLength) return;
        double time = 0;
        const bool copy = haveLast && record == lastRecord;
        if (!copy && DbfDatedRecord(Fields, record.data(), RecordLength, time)) {
            if (KeptRecords++ == 0) {
                FirstKeptRecord = (at - HeaderLength) / RecordLength;
                FirstKeptTime = time;
            }
        }
        at += RecordLength;
    }
}

int32_t TDBF::OpenAppend() {
    Close();
    NotReadable = true;
    RecordsShifted = false;
    RecordsNotAscending = false;
    EarlierRecord = -1;
    KeptRecords = 0;
    FirstKeptRecord = -1;
    FirstKeptTime = 0;
    LastRecordTime = -1;
    // Appending to a table that could not be read would write records into foreign bytes;
    // one whose header length is damaged would stay misread by every other reader.
    if (!HeaderValid || !StructureValid || HeaderLengthDamaged || HeaderDamage != 0 ||
        FileName.empty())
        return -1;
    const int32_t fd = OpenFile(FileName, O_RDWR);
    if (fd < 0) return -1;
    Handle = fd;
    // The count as the file holds it now, bounded by the whole records it has room for.
    const int64_t size = FileSize();
    if (size < HeaderLength || !ReadRecordCount()) {
        Close();
        return -1;
    }
    int64_t count = RecordCount;
    double last = -1;
    bool own = false;
    // The last counted record must lie whole where the grid puts it. In the form this module
    // writes its date that is enough (a torn record behind it after a crash is written over);
    // a date in another writer's layout counts when the table also ends right behind the
    // record, or goes on with records. Otherwise bytes pushed into the table have shifted the
    // records: writing on the grid would tear one of them, writing at the end would put the new
    // records off the grid; only a repair can mend the table.
    if (count > 0 && (!GridRecordTime(count - 1, last, &own) || (!own && !GridEndsAt(count)))) {
        RecordsShifted = true;
        Close();
        return -1;
    }
    // Whole records behind the count are the table's own: a crash came between writing them
    // and writing the count.
    count += RecordsBehindCount(&last);
    // Only a table that ends with its newest records can go on with newer ones: one sorted
    // newest first (by another tool) ends with its oldest record, one joined from its newer
    // part first ends with the older part's last, and every station record after that one
    // would be stored a second time. The last records must rise, and the last must be later
    // than the first.
    const std::pair<int64_t, int64_t> pairs[] = {
        {count - 2, count - 1}, {count - 3, count - 2}, {0, count - 1}};
    for (const auto& [earlier, later] : pairs) {
        double before = 0, after = 0;
        if (earlier >= 0 && earlier < later && GridRecordTime(earlier, before) &&
            GridRecordTime(later, after) && !(after > before)) {
            RecordsNotAscending = true;
            EarlierRecord = earlier;
            FirstKeptRecord = later;
            FirstKeptTime = after;
            LastRecordTime = before;
            Close();
            return -1;
        }
    }
    FindRecordsWrittenOver(count);
    if (KeptRecords > 0) {
        LastRecordTime = count > 0 ? last : -1;
        Close();
        return -1;
    }
    // The next record goes on the grid behind the last one: over the end marker and whatever
    // lies behind it (stray bytes, a torn record), which no reader takes for a record.
    RecordCount = static_cast<uint32_t>(std::min<int64_t>(count, UINT32_MAX));
    LastRecordTime = count > 0 ? last : -1;
    FilePos = HeaderLength + count * RecordLength;
    KnownFileSize = size;
    return Handle;
}

int32_t TDBF::Reopen(int32_t recordIndex) {
    Close();
    const int32_t fd = OpenFile(FileName, O_RDONLY);
    if (fd < 0) return -1;
    Handle = fd;
    FilePos = 0;
    ReadRecordCount();
    SeekRecord(recordIndex);
    return Handle;
}
