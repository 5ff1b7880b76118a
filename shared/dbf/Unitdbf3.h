#pragma once
// dBase III tables (no memo file): reading, appending, creating and sorting.
// Plain C++ without Qt, built into the main program and the check tool.
//
// File layout (little-endian): a 32-byte header block, one 32-byte descriptor per field,
// the terminator 0x0D 0x00, the records (flag byte + fields, no separators), one 0x1A at the end.
// Numbers are stored right-aligned with '.' as decimal point; a field of blanks means "no value".
//
// A table object serves one operation and is then destroyed; no file stays open between
// operations. Handles are file descriptors: a failed open gives -1, a successful one is >= 3.
//
// Texts handed in and out are the bytes of the file (Windows-1252); callers convert at their
// own boundary. Messages go through the sink set with SetDbfMessageSink.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Program-wide settings of the module

// Receives every message of the module: the text and the caption. An empty caption stands for
// a plain message box, a caption for a warning box with an OK button. The default writes both
// to stderr.
using DbfMessageSink = std::function<void(const std::string& text, const std::string& caption)>;
void SetDbfMessageSink(DbfMessageSink sink);  // an empty function restores the default
void DbfShowMessage(const std::string& text, const std::string& caption = std::string());

// The user's decimal separator: GetFieldValue hands it out, SetFieldValue and the sort accept it.
// Default '.'. New TDBF objects take the value current at their construction.
void SetDbfDecimalSeparator(char separator);
char GetDbfDecimalSeparator();

// Language of the module's bilingual message (the creator's failure box). Default German.
void SetDbfGermanTexts(bool german);
bool GetDbfGermanTexts();

// ---------------------------------------------------------------------------------------------
// Number texts

// Formats value with a number mask as MakeFieldFormat makes them ("##0.0", "0", ...): '0' forces
// a digit, '#' is optional, no thousands separator, rounded half away from zero at the mask's
// decimals (on the value's 15-significant-digit decimal form), a leading '-' for values that do
// not round to zero, decimalSeparator as decimal point. Not finite: empty text.
std::string DbfFormatFloat(const std::string& mask, double value, char decimalSeparator = '.');
// DbfFormatFloat(mask, value, '.') for the mask MakeFieldFormat makes for a field of that many
// decimals ("##0.00"), written right-aligned into a field of length bytes, blanks in front,
// without building strings on the way. A value that is not finite or does not fit leaves the
// field blank and gives false.
bool DbfPutFixed(char* field, size_t length, int decimals, double value);

// The value of a number field, the one rule every reader of field values follows: leading and
// trailing bytes up to 0x20 are trimmed, and what remains must be a number as dBase writes it:
// an optional sign, digits, at most one decimal point ('.' or the given separator). False (value
// untouched) for an empty text and for anything else ("nan", "inf", exponents, inner blanks).
bool DbfFieldNumber(std::string_view text, double& value, char decimalSeparator = '.');
// Any finite number text: DbfFieldNumber's form, or else what the general conversion reads
// (exponents), for a repair that rewrites such texts in the field's own form. False (value
// untouched) for an empty text, trailing garbage or a value that is not finite.
bool DbfTextToNumber(std::string_view text, double& value, char decimalSeparator = '.');

// Removes leading and trailing bytes with codes up to 0x20.
std::string_view DbfTrim(std::string_view text);

// The text of a number field as every reader takes it: trimmed as DbfTrim does, and empty for
// the dBase mark of a number that was not written, a field of asterisks ("********", what
// other writers put into an empty number field). Such a field is blank to every reader; its
// bytes stay where the record is kept.
std::string_view DbfFieldText(std::string_view bytes);
// True for that mark: after trimming, one or more '*' and nothing else.
bool DbfUnwrittenNumber(std::string_view bytes);

// How one field of a record reads, the rule of every judge of records (the check's value step,
// the appender, the join): blanks only, or the asterisks of an unwritten number
// (DbfFieldText), are no value; anything else is a number (DbfTextToNumber, value) or is not.
enum class DbfFieldContent { Blank, Number, NotANumber };
DbfFieldContent DbfReadField(std::string_view bytes, double& value, char decimalSeparator = '.');

// Days since 30.12.1899 of a calendar date; false when the date does not exist.
bool DbfEncodeDate(int year, int month, int day, double& date);

// ---------------------------------------------------------------------------------------------
// Records of the format

struct DbfFileStructure {
    int32_t Handle = -1;       // open table; -1 when closed
    std::string FileName;      // path of the table
    double HeaderDate = 0;     // creation date from header bytes 1..3; 1.0 (31.12.1899) if invalid
    int32_t HeaderLength = 0;  // where the records begin (after the terminator check)
    int32_t RecordLength = 0;  // flag byte + all fields
    int32_t FieldCount = 0;    // from the header length as stored
    uint32_t RecordCount = 0;  // records usable; never more than the file holds
};

struct dbfIIIFieldDefs {
    char Name[11] = {};  // NUL-terminated, at most 10 characters
    char Type = 0;       // 'N' for every field the system writes
    int32_t Offset = 0;  // first byte in the record; 1 = right after the flag byte
    int32_t Length = 0;
    int32_t Decimals = 0;
    std::string Format;  // number mask (MakeFieldFormat); empty for non-'N' fields
};

struct Dbf3Sort {
    double Key = 0;             // the field's value
    int32_t RecordIndex = 0;    // number of the record in reading order; -1 = same key as before
    int64_t FilePosition = -1;  // byte offset of the record in the file (stray 0x1A stepped over)
    bool KeyValid = true;       // false: the field's text did not convert (Key is -infinity)
};

struct LongAddress {
    int32_t First = 0;  // next unmerged entry of the block
    int32_t End = 0;    // one past the block's last entry
};

struct Dbf3Bloc {
    uint8_t Bytes[32] = {};
};

// ---------------------------------------------------------------------------------------------
// The 29-field history table

enum HistoryFieldIndex : int {
    fiDATE_TIME = 0,
    fiCHN0_DEG,
    fiCHN0_RF,
    fiCHN0_DEW,
    fiCHN1_DEG,
    fiCHN1_RF,
    fiCHN1_DEW,
    fiCHN2_DEG,
    fiCHN2_RF,
    fiCHN2_DEW,
    fiCHN3_DEG,
    fiCHN3_RF,
    fiCHN3_DEW,
    fiCHN4_DEG,
    fiCHN4_RF,
    fiCHN4_DEW,
    fiCHN5_DEG,
    fiCHN5_RF,
    fiCHN5_DEW,
    fiPRES_LOC,
    fiPRES_ABS,
    fiFORECAST,
    fiW_CHILL,
    fiW_TEMP,
    fiW_GUST,
    fiW_SPEED,
    fiDIRECTION,
    fiRAIN_SUM,
    fiERR_CODE
};
constexpr int HistoryFieldCount = 29;
constexpr int HistoryHeaderLength = 961;  // 30 blocks of 32 bytes + the 0x0D
constexpr int HistoryRecordLength = 158;
constexpr int HistoryEmptyFileSize = 962;
// The 28-field form without ERR_CODE, accepted by the check tool only.
constexpr int HistoryShortFieldCount = 28;
constexpr int HistoryShortHeaderLength = 929;
constexpr int HistoryShortRecordLength = 148;

// Channel c (0..5): temperature, humidity and dew point fields.
constexpr int HistoryChannelDeg(int c) { return 1 + 3 * c; }
constexpr int HistoryChannelRf(int c) { return 2 + 3 * c; }
constexpr int HistoryChannelDew(int c) { return 3 + 3 * c; }

struct HistoryFieldLayout {
    const char* Name;
    char Type;
    int Length;
    int Decimals;
};
// The 29 fields in table order.
extern const HistoryFieldLayout HistoryFields[HistoryFieldCount];

// Creates (or empties) the history table at path: Init, 29 AddField, BuildHeader, CreateFile,
// Close. False after a failure, which was reported and left no file behind. The caller makes
// sure the folder exists.
bool CreateHistoryTable(const std::string& path);

// A dated record of a table (record bytes of the given length): a record flag at its first
// byte (a blank, or the '*' of writers that mark deleted records), no end marker (0x1A)
// inside, and a DATE_TIME (field 0) that is a number above 0 by the check's field rule
// (DbfReadField), in whatever layout a dBase writer put it (right- or left-aligned, any
// decimals). The other fields are the check's to judge. A table whose first field is no
// number field has no dates: its records count by their bytes alone, with time 0.
bool DbfDatedRecord(const std::vector<dbfIIIFieldDefs>& fields, const char* record, int32_t length,
                    double& time);

class TDBF;
// Where an opened table differs from the history layout: -1 when every field has the name,
// type, length and decimals of the layout; the index of the first field that differs; or
// HistoryFieldCount for another number of fields or another record length.
int HistoryLayoutMismatch(const TDBF& table);
// The 28-field form without ERR_CODE: the first 28 fields of the layout, 148-byte records.
bool HistoryShortForm(const TDBF& table);

// ---------------------------------------------------------------------------------------------
// TDBF: reader and appender of one table

class TDBF : public DbfFileStructure {
  public:
    TDBF();
    ~TDBF();  // closes a table that is still open
    TDBF(const TDBF&) = delete;
    TDBF& operator=(const TDBF&) = delete;

    std::string RecordText;               // record under construction (append path)
    std::vector<dbfIIIFieldDefs> Fields;  // fields in file order
    std::vector<Dbf3Sort> SortedKeys;     // result of the last Sort
    bool NotReadable = true;   // last open failed, header invalid, or opened for appending
    bool HeaderValid = false;  // version byte 3 and a real creation date
    // Added checks of the open: every field inside the record length, the descriptors and the
    // header inside the file, a record length above 0. False: no record is read.
    bool StructureValid = false;
    uint32_t StoredRecordCount = 0;  // the count as the header holds it (RecordCount is bounded)
    // The header length as the header holds it. HeaderLengthDamaged: it points at no
    // terminator, and the terminator behind the last descriptor gave FieldCount and
    // HeaderLength instead (records are read right; OpenAppend refuses the table).
    int32_t StoredHeaderLength = 0;
    bool HeaderLengthDamaged = false;
    // Header bytes that were damaged while the field descriptors are those of the history
    // layout (or of its 28-field form), so the layout gave their values: the version byte
    // (StoredVersion, not 3), the creation date (bytes 1 to 3), the record length
    // (StoredRecordLength, taken from the field lengths only where the file's size is whole
    // records of them). Records are read right; OpenAppend refuses the table, whose repair
    // writes a new header.
    enum HeaderDamageBits : uint8_t { hdVersion = 0x01, hdDate = 0x02, hdRecordLength = 0x04 };
    uint8_t HeaderDamage = 0;
    uint8_t StoredVersion = 0;
    int32_t StoredRecordLength = 0;
    bool RecordsShifted = false;  // the last OpenAppend found the records off their grid
    // The last OpenAppend found the table not rising in time (sorted newest first, or joined
    // newer part first): FirstKeptRecord is the 0-based record that is not later than the
    // record EarlierRecord (the one before it, or the table's first), FirstKeptTime its
    // DATE_TIME and LastRecordTime that of EarlierRecord.
    bool RecordsNotAscending = false;
    int64_t EarlierRecord = -1;
    // Whole dated records behind the append position that the last OpenAppend would have
    // written over (they do not continue the table); refused then. FirstKeptRecord is the grid
    // index of the first, FirstKeptTime its DATE_TIME.
    uint32_t KeptRecords = 0;
    int64_t FirstKeptRecord = -1;
    double FirstKeptTime = 0;
    double LastRecordTime = -1;    // DATE_TIME of the record the last OpenAppend goes on after
    std::vector<char> ReadBuffer;  // RecordLength + 1 bytes: the record of ReadRecord, then NUL
    char DecimalSeparator;         // the user's separator; from GetDbfDecimalSeparator()
    int32_t NextFieldOffset = 1;

    // Opening and closing
    int32_t Open(const std::string& path);  // read-only; header, terminator check, fields
    // Read-write, positioned on the record grid right behind the last record of the table
    // (header length + count x record length), over the end marker and whatever lies behind
    // it. The count is the header's (bounded by the file), raised over the records behind it
    // that a crash left uncounted (RecordsBehindCount). Refused (-1) for a table whose header or
    // structure was not valid at its last Open, or whose header length or other header bytes
    // Open had to take from the field descriptors (HeaderLengthDamaged, HeaderDamage); when
    // the last counted record is not whole
    // where the grid puts it: not a dated record (DbfDatedRecord) there, or one whose DATE_TIME
    // has another writer's layout while neither the end of the table nor another record
    // follows it (RecordsShifted); when the last three records do not rise in time
    // (RecordsNotAscending); and when a whole dated record behind the append position would be
    // written over (KeptRecords). Nothing may be written then before a repair.
    // The end of the table is the end of the file, an end marker, or a last single byte that no
    // record holds in the marker's place (a missing marker, written at the next append).
    int32_t OpenAppend();
    // Records behind the count that a crash left uncounted: the whole records on the grid right
    // behind the RecordCount ones, each a dated record (DbfDatedRecord) strictly newer than the
    // one before it, by the rule of the last counted record: all of them when the table ends
    // right behind them, else those in the DATE_TIME form this module writes, up to the first
    // in another layout. None when the last counted record is no dated record on the grid.
    // lastTime (may be null): the DATE_TIME of the last record counted in, or of the last
    // counted one (-1 without any). The table must be open (for reading or appending);
    // RecordCount stays.
    uint32_t RecordsBehindCount(double* lastTime = nullptr);
    int32_t Reopen(int32_t recordIndex);  // read-only again, ReadRecordCount, SeekRecord
    void Close();
    void ReadStructure(const std::string& path);  // Open then Close
    bool IsOpen() const { return Handle >= 0; }

    // Header
    bool ReadRecordCount();   // bytes 4..7 into StoredRecordCount; RecordCount bounded by the file
    bool WriteRecordCount();  // RecordCount into bytes 4..7
    // One 0x1A behind the last counted record, the file cut behind it (none behind an empty
    // table's 0x00).
    bool WriteEofMarker();

    // Positioning
    bool SeekRecord(int32_t recordIndex);  // 0 <= index < RecordCount; 0 in any table
    bool SeekRelative(int64_t offset);
    bool SeekFilePosition(
        int64_t position);  // an absolute byte offset (e.g. Dbf3Sort::FilePosition)
    int64_t Position() const { return FilePos; }

    // Reading
    // Reads record index into ReadBuffer; true only when the whole record was read. Out of range:
    // record 0 is read and the result is false. A failed read leaves blanks in the buffer.
    bool ReadRecord(int32_t recordIndex);
    // RecordLength bytes at the current position into buffer (which holds at least RecordLength
    // bytes); returns the bytes read (RecordLength for a whole record).
    int32_t ReadNextRecord(void* buffer);
    // As ReadNextRecord, stepping over stray 0x1A bytes at a record's first byte (never past the
    // end of the file). Returns RecordLength for a record, less at the end of the file.
    int32_t ReadNextDataRecord(void* buffer);

    // Writing (after OpenAppend)
    // RecordLength bytes of buffer at the current position; RecordCount + 1. Records written
    // one after the other are held and written together (64 KB at a time); any other write,
    // read, WriteRecordCount, WriteEofMarker or Close writes them first. A write that fails is
    // taken back to the last whole record (the file is cut there) and RecordCount counts only
    // the records in the file; the call that wrote (this one, a later one, WriteRecordCount,
    // WriteEofMarker) gives false.
    bool WriteRecord(const void* buffer);
    // RecordText at the current position; true and RecordCount + 1 only for a whole record.
    // Held and written in blocks as WriteRecord does while the disk space for the record can be
    // secured beforehand; otherwise written at once and a short write taken back, so a record
    // that does not fit (full disk, file size limit) gives false at its own call and the file
    // keeps exactly the records before it. With last: the 0x1A, WriteRecordCount and Close
    // follow (the result is false when any of them failed).
    bool AppendRecord(bool last = false);
    void BlankRecordText();  // RecordText := RecordLength blanks

    // Fields
    // Writes value into its field of RecordText, right-aligned, '.' as decimal point, blanks in
    // front. A value that is not finite or does not fit leaves the field blank; false then (and
    // for a bad index).
    bool SetFieldValue(int32_t fieldIndex, double value);
    // Text of a field of ReadBuffer; 'N': trimmed, first '.' replaced by DecimalSeparator.
    std::string GetFieldValue(int32_t fieldIndex) const;
    // The field's value (DbfFieldNumber of its bytes, any type); false for blanks, a text that
    // is no number in the dBase form, or a bad index.
    bool GetFieldNumber(int32_t fieldIndex, double& value) const;
    // The raw bytes of a field in a record buffer (ReadBuffer when record is null).
    std::string_view FieldBytes(int32_t fieldIndex, const char* record = nullptr) const;
    std::string MakeFieldFormat(int32_t fieldIndex) const;
    // The index of a field by name, or -1.
    int32_t FieldIndex(std::string_view name) const;

    // Sort (see Dbf3Sort): fills SortedKeys ascending by the field's value; among equal keys the
    // first record in file order keeps its index, the others get -1. Records whose text does not
    // convert come first (KeyValid false) and are never marked.
    void Sort(const std::string& path, int32_t fieldIndex);
    void QuickSortBlock(int32_t first, int32_t last);
    // The block split of the sort: blocks of fewer than 4000 entries covering n keys.
    static std::vector<LongAddress> SplitSortBlocks(int32_t n);

    std::vector<Dbf3Sort> SortKeys;       // working storage of Sort, empty outside it
    std::vector<LongAddress> SortBlocks;  // working storage of Sort, empty outside it
    Dbf3Sort SwapEntry;

  private:
    void ReadHeader();
    // The records begin one byte behind the given header length (a 0x00 behind the
    // terminator) only where the file's size proves it: whole records (at least the count's)
    // and at most the end marker behind them fit there and not at the header length. Where
    // both fit or neither does, the 0x00 is a first record's flag byte (a check finding).
    bool LongerHeaderFits(int32_t headerLength);
    // The damage of HeaderDamage: the descriptors of the header block's field count are the
    // history layout's, then the layout's version, date and record length stand for damaged
    // ones. Before the terminator check, which needs the record length.
    void TakeLayoutHeader(const uint8_t* block);
    // For a header length that points at no terminator: the terminator behind the descriptors.
    void FindTerminator();
    void ParseHeader(const uint8_t* block);
    void ReadFieldDefs();
    void AddFieldDef(const uint8_t* descriptor);
    void CheckStructure();
    // The DATE_TIME of the record at index on the grid, when it reads back there as a dated
    // record (DbfDatedRecord). own: its DATE_TIME has the form this module writes (right-aligned
    // with exactly the field's decimals).
    bool GridRecordTime(int64_t index, double& time, bool* own = nullptr);
    // The table goes on as a table behind record index - 1: it ends there (TableEndsAt), or a
    // whole dated record newer than that one begins there.
    bool GridEndsAt(int64_t index);
    // The table ends behind record index - 1: the file ends there, an end marker stands there,
    // or one last byte that no record holds.
    bool TableEndsAt(int64_t index);
    // The records from grid index first on that continue a table whose record before them is
    // dated previous (-1: none), by the rule of RecordsBehindCount; lastTime (may be null)
    // receives the last one's DATE_TIME when there is one.
    uint32_t RecordsContinuing(int64_t first, double previous, double* lastTime);
    // Counts into KeptRecords the whole dated records from the grid place count on to the end
    // of the file (stray end markers stepped over) but a copy of the last record.
    void FindRecordsWrittenOver(int64_t count);
    int64_t FileSize();  // writes held records first
    bool FlushWrites();  // writes the held records; false (and taken back) when that failed
    bool PutRecord(const void* buffer);  // one record, written at once
    // Disk space (and room under the file size limit) for the file up to end, secured a block
    // ahead; false when it cannot be had.
    bool SecureSpace(int64_t end);
    int64_t ReadAt(int64_t position, void* buffer, int64_t size);      // through the read-ahead
    int64_t ReadDirect(int64_t position, void* buffer, int64_t size);  // one read of the file
    int64_t WriteAt(int64_t position, const void* buffer, int64_t size);
    bool CanReadRecords() const;
    void DropReadAhead();
    int32_t OpenFile(const std::string& path, int flags);

    int64_t FilePos = 0;          // logical position of the handle
    std::vector<char> ReadAhead;  // read-ahead for sequential and ascending reads
    int64_t ReadAheadStart = 0;
    int64_t ReadAheadLength = 0;
    int64_t ReadEnd = -1;           // one past the last byte ReadAt handed out; -1 before any
    int64_t KnownFileSize = -1;     // size of the file after this handle's own writes; -1 unknown
    std::vector<char> HeldRecords;  // records of WriteRecord not yet written
    int64_t HeldStart = 0;          // where the held records go
    int64_t SpaceEnd = -1;          // the file can grow to here without a write running short
};

// ---------------------------------------------------------------------------------------------
// TDBFCreate: writes a new empty table

class TDBFCreate : public DbfFileStructure {
  public:
    TDBFCreate();
    ~TDBFCreate();  // closes a file that is still open
    TDBFCreate(const TDBFCreate&) = delete;
    TDBFCreate& operator=(const TDBFCreate&) = delete;

    std::vector<dbfIIIFieldDefs> Fields;
    std::vector<Dbf3Bloc> Blocs;  // 0: header block, 1..n: descriptors
    int32_t NextFieldOffset = 1;
    bool LayoutValid = true;  // cleared by an AddField outside the format

    void Init();
    // Name at most 10 characters, length 1..255; decimals are kept for 'N' only. False (nothing
    // added, LayoutValid cleared) for a field outside the format.
    bool AddField(const std::string& name, char type, int32_t length, int32_t decimals);
    void BuildHeader();
    // Creates (or empties) the file and writes blocks and terminator. On any failure: the warning
    // box, the file removed, -1 returned. The file stays open until Close.
    int32_t CreateFile(const std::string& path);
    void Close();
};
