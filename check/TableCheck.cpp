/*
 * Checks a dBase table in six steps: file, header, field definitions, record bytes, record values
 * and order of times. Run calls them in order; each writes log lines through the events object and
 * leaves its findings as bits in its own entry of CheckFlags, which FinishStep turns into a
 * picture and a label. Later steps build on earlier ones: the file size from step 1, the record
 * length from step 2, and one reading of the records made in step 4 that also feeds step 5 and the
 * grid. Step 5 hands step 6 its lists. ShowSummary finally joins the flags into one result.
 */
#include "check/TableCheck.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "check/DateText.h"
#include "check/RecordScanner.h"
#include "check/TextFill.h"
#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Wait.h"

namespace {

const std::string kRule(42, '=');

// At least two upper-case digits: 5 gives "05". A larger value is not cut, and the buffer has room
// for it.
std::string Hex2(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", value);
    return buf;
}

// struct tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 mean January
// 2024. The result is whole days plus the time as a fraction of a day; 0 stands for a date that
// cannot be encoded.
TDateTime LocalDateTime(time_t t) {
    struct tm local {};
    localtime_r(&t, &local);
    TDateTime date = 0;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return 0;
    return date + EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0);
}

// Windows-style attribute bits of a file as this system sees it.
bool FileAttributes(const std::string& path, unsigned& attributes, struct stat& info) {
    // Both calls are needed: stat follows a symbolic link and describes its target, only lstat
    // sees the link itself. A link whose target is gone fails in stat and gives false.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &info) != 0) return false;
    attributes = 0;
    if ((info.st_mode & S_IWUSR) == 0) attributes |= 0x01;
    const std::string name = std::filesystem::path(path).filename().string();
    // A leading dot is the Unix convention for a hidden file.
    if (!name.empty() && name[0] == '.') attributes |= 0x02;
    if (S_ISDIR(info.st_mode)) attributes |= 0x10;
    if (S_ISREG(info.st_mode)) attributes |= 0x20;
    // Taken from the link, while the type bits above come from the target: a link to a regular
    // file gets 0x20 and 0x40 together.
    if (S_ISLNK(link.st_mode)) attributes |= 0x40;
    return true;
}

}  // namespace

// Ends at the first NUL or after length bytes, whichever comes first. The steps below fill a
// record they could not read with zeros, which gives an empty text here.
std::string RecordText(const char* record, int32_t length) {
    int32_t n = 0;
    while (n < length && record[n] != 0) ++n;
    return AnsiToUtf8(std::string_view(record, static_cast<size_t>(n)));
}

// Found and expected fields are compared as texts made here, so both sides must go through this
// function. Name AB, type N, length 8, 2 decimals gives "AB N 8 2". CheckFieldDefs also compares
// the start of this text, so name and type must stay in front.
std::string FieldDescription(const std::string& name, char type, int length, int decimals) {
    return name + ' ' + std::string(1, type) + ' ' + std::to_string(length) + ' ' +
           std::to_string(decimals);
}

// Keeps the address of texts, so that object must outlive the check. Without a grid from the
// caller the rows go into the check's own one.
TTableCheck::TTableCheck(const TCheckTexts& texts, TCheckEvents& events, TTableGrid* grid)
    : texts_(&texts), events_(events), grid_(grid != nullptr ? grid : &ownGrid_) {}

// A limit of 0 turns the test for future records off, since the record pass applies it only when
// it is above 0. That is the case while Present has not been set.
double TTableCheck::AfterPresentLimit() const {
    return Present > 0 ? Present + kAfterPresentTolerance : 0;
}

// 0 means that no step found anything; a kNotRepairable bit from a single step survives the
// joining.
uint8_t TTableCheck::AllFlags() const {
    uint8_t all = 0;
    for (const uint8_t f : CheckFlags) all |= f;
    return all;
}

// Step numbers run from 1 to 6, array places from 0 to 5. Clearing the flags matters for a run
// that stops early: the steps it never reaches then add nothing to the summary.
void TTableCheck::ResetCheckDisplay() {
    ButtonShowTableEnabled = false;
    LayoutAdvice.clear();
    CheckFlags.fill(0);
    Pictures.fill(cpNotRun);
    for (int s = 1; s <= 6; ++s) Labels[static_cast<size_t>(s - 1)] = Texts().StepText(s);
}

// Reads the step's flags, so it belongs after the last change to them. kNotRepairable outweighs
// the other bits when the picture is chosen; the label shows the whole value, so 0x03 ends it with
// "Err: 03".
void TTableCheck::FinishStep(int step) {
    const uint8_t flags = CheckFlags[static_cast<size_t>(step - 1)];
    auto& picture = Pictures[static_cast<size_t>(step - 1)];
    picture = flags == 0 ? cpOk : (flags & kNotRepairable) ? cpNotRepairable : cpRepairable;
    Labels[static_cast<size_t>(step - 1)] =
        Texts().StepText(step) + (flags == 0 ? std::string(" OK") : "Err: " + Hex2(flags));
}

void TTableCheck::Run() {
    const TCheckTexts& t = Texts();
    passMade_ = false;
    ChecksContinue = true;
    ButtonRepairEnabled = false;
    // Taken once for the whole run, so that the records are judged by the same moment that step 6
    // names in its message.
    Present = Now();
    ResetCheckDisplay();
    events_.DisplayReset();
    events_.Busy(true);
    Log(FillText(t.msgOperation0, {DbfFileName}));
    Log(kRule);
    for (int step = 1; step <= 6 && ChecksContinue; ++step) {
        Log(t.StepText(step));
        Log("");
        events_.Status(t.StepText(step));
        events_.StepStarted(step);
        ProcessMessages();
        // Half a second for each step, so a full run takes at least three seconds. Messages are
        // processed before the pause, not during it.
        PlatformSleep(500);
        // Step 4 is the first to report progress, as it reads all the records.
        if (step == 4) events_.ProgressVisible(true);
        switch (step) {
            case 1:
                CheckFileExists();
                break;
            case 2:
                CheckHeader();
                break;
            case 3:
                CheckFieldDefs();
                break;
            case 4:
                CheckDataBytes();
                break;
            case 5:
                CheckFormats();
                break;
            default:
                CheckDuplicates();
                break;
        }
        Log(kRule);
        events_.StepFinished(step);
        if (step == 1 && !FileFound) {
            Log(t.msgFileNotFound);
            Log(t.msgUnableToProceed);
            ChecksContinue = false;
        }
    }
    // Frees what the reading kept, and makes a step called on its own later read the table anew.
    pass_ = TRecordPass();
    passMade_ = false;
    events_.ProgressVisible(false);
    events_.Busy(false);
    // Reached after an early stop too; the result then rests on the steps that ran.
    ShowSummary();
}

void TTableCheck::CheckFileExists() {
    const TCheckTexts& t = Texts();
    CheckFlags[0] = 0;
    FileFound = false;
    FileSize = 0;
    // With an error code the query answers false on failure instead of throwing, so an unreadable
    // path counts as not found.
    std::error_code ec;
    // A folder (or any other thing that is not a file) of that name holds no table.
    if (!std::filesystem::is_regular_file(DbfFileName, ec)) {
        Log(DbfFileName + t.msgDoesNotExist);
        ShowMessageBox(DbfFileName + t.msgDoesNotExist);
        Log("!!!!! " + DbfFileName + t.msgCouldNotBeFound);
        // Set by hand because this way out skips FinishStep.
        Pictures[0] = cpNotRepairable;
        CheckFlags[0] = kNotRepairable;
        ChecksContinue = false;
        return;  // the label keeps the bare step text
    }
    FileFound = true;
    Log(DbfFileName + t.msgFoundGetInformation);

    unsigned attributes = 0;
    struct stat info {};
    if (!FileAttributes(DbfFileName, attributes, info)) {
        Log(t.msgErrorOnDataAttr + DbfFileName);
        ShowMessageBox(t.msgErrorOnDataAttr + DbfFileName);
        CheckFlags[0] = kNotRepairable;
        FinishStep(1);
        return;
    }
    const std::string name = std::filesystem::path(DbfFileName).filename().string();
    // Step 2 compares this size with the computed one, and the record pass derives from it how
    // many records the file has room for.
    FileSize = static_cast<int64_t>(info.st_size);
    Log("\t" + t.msgAttrFilename + ": " + name);
    Log("\t" + t.msgAttrFiledate + ": " + DateTimeToStr(LocalDateTime(info.st_mtime)));
    Log("\t" + t.msgAttrFilesize + ": " + std::to_string(FileSize) + " " + t.msgAttrBytes);
    Log("\t" + t.msgAttrIs + Hex2(attributes) + " " + t.msgAttrMeans + ":");
    // The place in the array is the bit number, so entries for bits that FileAttributes does not
    // set must stay to keep the others in place. 0x60 logs bits 5 and 6: archive and link.
    const std::string* bitTexts[8] = {&t.msgAttrReadOnly, &t.msgAttrHidden,    &t.msgAttrSystem,
                                      &t.msgAttrVolume,   &t.msgAttrDirectory, &t.msgAttrArchive,
                                      &t.msgAttrLink,     &t.msgAttrUnused};
    for (int bit = 0; bit < 8; ++bit)
        if (attributes & (1u << bit)) Log("\t\t" + *bitTexts[bit]);
    if (attributes & 0x01) {
        CheckFlags[0] |= 0x01;
        const std::string text = "!!!!! " + DbfFileName + t.msgIsWriteProtected;
        Log(text);
        ShowMessageBox(text);
    } else {
        Log(t.msgSucessfullyChecked);
    }
    FinishStep(1);
}

// Compares the stored header length and the real file size with the values that field count,
// record length and record count call for. Only an invalid header ends the run; the other
// differences are left to the repair.
void TTableCheck::CheckHeader() {
    const TCheckTexts& t = Texts();
    CheckFlags[1] = 0;
    TDBF table;
    const bool opened = table.Open(DbfFileName) >= 0;
    // A header length that points at no terminator is named as the header holds it: the
    // field count comes from the terminator behind the descriptors, and the difference is
    // the repair's to mend.
    HeaderLength = table.HeaderLengthDamaged ? table.StoredHeaderLength : table.HeaderLength;
    FieldCount = table.FieldCount;
    RecordLength = table.RecordLength;
    RecordCount = table.StoredRecordCount;
    Log(t.msgFileCreationDate + "\t\t" + FormatDateTime("ddddd", table.HeaderDate));
    Log(t.msgDetermHeaderLength + "\t" + std::to_string(HeaderLength));
    Log(t.msgDetermRecordLength + "\t" + std::to_string(RecordLength));
    Log(t.msgDetermFieldsCount + "\t" + std::to_string(FieldCount));
    Log(t.msgDetermRecordsCount + "\t" + std::to_string(RecordCount));
    Log("");
    // 32 bytes for each field descriptor, and 33 for the fixed part of the header and its
    // terminator; the size adds one byte for the end marker. 10 fields give 353, and 100 records
    // of 80 bytes then give 8000 + 353 + 1 = 8354. The casts keep the products from overflowing 32
    // bits.
    const int64_t computedHeader = static_cast<int64_t>(FieldCount) * 32 + 33;
    const int64_t computedSize =
        static_cast<int64_t>(RecordCount) * RecordLength + computedHeader + 1;
    Log(t.msgCalcHeaderLength + "\t" + std::to_string(computedHeader));
    Log(t.msgCalcFileSize + "\t\t" + std::to_string(computedSize));
    // Field definitions that do not fit the record are the field step's finding.
    const bool valid = opened && table.HeaderValid;
    table.Close();

    if (!valid) {
        Log("");
        Log(t.msgNoDbaseFileAsExspected);
        CheckFlags[1] = kNotRepairable;
        ChecksContinue = false;
        // The header says nothing the records could be read by: moving the table aside is
        // what helps the main program.
        Log("!!!!! " + t.msgLayoutMoveAside);
        LayoutAdvice = t.msgLayoutMoveAside;
    } else {
        // Both differences are measured from the computed header. A header that really is 2 bytes
        // longer shows dh = 2 and ds = 2, hence 0x03; a file of the right size with a wrong stored
        // length shows ds = 0, hence 0x01.
        const int64_t dh = HeaderLength - computedHeader;
        const int64_t ds = FileSize - computedSize;
        if (dh != 0) {
            Log("");
            Log(t.msgHeaderLengthDiff + "\t" + std::to_string(dh));
            Log(t.msgFileSizeDiff + "\t\t" + std::to_string(ds));
            Log(t.msgDiffNeedsRepair);
            if (ds != 0) {
                Log(t.msgHeaderFileSizeNeedsRepair);
                CheckFlags[1] = 0x03;
            } else {
                Log(t.msgHeaderLengthNeesdRepair);
                CheckFlags[1] = 0x01;
            }
        } else if (ds != 0) {
            Log(t.msgFileSizeNeedsRepair);
            CheckFlags[1] = 0x02;
        } else if (table.HeaderDamage == 0) {
            Log(t.msgSucessfullyChecked);
        }
        // Header bytes the field definitions gave instead (the table module reads the records
        // by them): the repair's new header has them right.
        if (table.HeaderDamage != 0) {
            Log("");
            if (table.HeaderDamage & TDBF::hdVersion)
                Log(FillText(t.msgHeaderVersionDamaged, {Hex2(table.StoredVersion)}));
            if (table.HeaderDamage & TDBF::hdDate) Log(t.msgHeaderDateDamaged);
            if (table.HeaderDamage & TDBF::hdRecordLength)
                Log(FillText(t.msgHeaderRecordLengthDamaged,
                             {std::to_string(table.StoredRecordLength),
                              std::to_string(table.RecordLength)}));
            Log(t.msgHeaderBytesNeedRepair);
            // Added to the length and size bits, not put in their place: a wrong file size with a
            // damaged date gives 0x06.
            CheckFlags[1] |= 0x04;
        }
    }
    FinishStep(2);
}

// Compares the fields with the history layout in two rounds: the first logs each field and sums
// the lengths, the second sorts the differences into repairable ones and those that rule a repair
// out. Needs RecordLength from CheckHeader.
void TTableCheck::CheckFieldDefs() {
    const TCheckTexts& t = Texts();
    uint8_t& flags = CheckFlags[2];
    flags = 0;
    TDBF table;
    table.Open(DbfFileName);
    table.Close();
    int expectedCount = HistoryFieldCount;
    int expectedTotal = HistoryRecordLength;
    const int count = static_cast<int>(table.Fields.size());
    bool goOn = true;
    // Both the header's count and the size of the list are tested, because the loops below index
    // the list up to expectedCount.
    if (table.FieldCount == HistoryShortFieldCount && count == HistoryShortFieldCount) {
        Log(t.msgFieldErr_CodeMissing);
        flags |= 0x04;
        expectedCount = HistoryShortFieldCount;
        expectedTotal = HistoryShortRecordLength;
    } else if (table.FieldCount != HistoryFieldCount || count != HistoryFieldCount) {
        Log(t.msgUnexspectedFieldsCount);
        flags = kNotRepairable;
        goOn = false;
    }

    if (goOn) {
        Log(t.msgCheckedFieldsAre);
        // Starts at 1 for the flag byte in front of the fields: lengths 8 and 4 give a record of
        // 13 bytes.
        int total = 1;
        std::vector<bool> differs(static_cast<size_t>(expectedCount), false);
        bool mismatch = false;
        for (int i = 0; i < expectedCount; ++i) {
            const auto& f = table.Fields[static_cast<size_t>(i)];
            const auto& e = HistoryFields[i];
            const std::string found =
                FieldDescription(AnsiToUtf8(f.Name), f.Type, f.Length, f.Decimals);
            Log(found);
            if (found != FieldDescription(e.Name, e.Type, e.Length, e.Decimals)) {
                Log(t.msgExclameNotValid + found);
                differs[static_cast<size_t>(i)] = true;
                mismatch = true;
            }
            total += f.Length;
        }
        // The sum must agree with the record length of the header and with that of the layout.
        // Otherwise the fields cannot be matched to the bytes of a record, and the single
        // differences are not looked at.
        if (total != RecordLength || total != expectedTotal) {
            Log(t.msgInvalidSummaryLength + std::to_string(total));
            flags = kNotRepairable;
        } else {
            Log(t.msgOKSummaryLength + std::to_string(total));
            bool moved = false;
            for (int i = 0; i < expectedCount && mismatch; ++i) {
                if (!differs[static_cast<size_t>(i)]) continue;
                const auto& f = table.Fields[static_cast<size_t>(i)];
                const auto& e = HistoryFields[i];
                const std::string expected = FieldDescription(e.Name, e.Type, e.Length, e.Decimals);
                const std::string name = AnsiToUtf8(f.Name);
                const std::string nameType = name + ' ' + std::string(1, f.Type);
                // Compares only as much of the expected text as name and type take up: "AB N"
                // against the start of "AB N 8 2". Length and decimals are judged separately
                // below.
                if (nameType != expected.substr(0, nameType.size())) {
                    Log(t.msgExclameNotValid + nameType);
                    if (name != expected.substr(0, name.size())) {
                        Log(t.msgInvalidFileName + name);
                        flags |= 0x02;
                    } else {
                        Log(t.msgInvalidAttrRepair);
                        flags |= 0x01;
                    }
                } else if (f.Decimals != e.Decimals) {
                    // Other decimals give another number mask: values that do not fit it would
                    // be written blank. The repair writes the standard definition.
                    Log(t.msgInvalidAttrRepair);
                    flags |= 0x01;
                }
                // With the same total, a field of another length moves the fields after it:
                // copying the records byte for byte would put values into other fields.
                if (f.Length != e.Length) moved = true;
            }
            if (!mismatch) {
                // A table without ERR_CODE has every other field right, but the main program
                // does not append to it: a finding, which the repair mends.
                flags &= 0x04;
                Log(t.msgAllDefsOK);
            } else {
                Log(t.msgOneDefWrong);
                // Replaces the repairable bits. Lengths 8 and 4 against 6 and 6 have the same sum,
                // yet the second field starts at byte 9 instead of 7.
                if (moved) flags = kNotRepairable;
            }
        }
    }
    // A table whose records the module cannot read (fields outside the record, descriptors
    // outside the file) is beyond any repair, whatever the comparison above found.
    if (!table.StructureValid && !(flags & kNotRepairable)) {
        Log(t.msgNoDbaseFileAsExspected);
        flags = kNotRepairable;
    }
    // What differs from the history layout, and the way forward.
    if (table.StructureValid && HistoryShortForm(table) && flags == 0x04) {
        // Only when the missing field is the sole finding; with another bit set this advice is not
        // given.
        Log("!!!!! " + t.msgLayoutErrCodeRepair);
        LayoutAdvice = t.msgLayoutErrCodeRepair;
    } else if (table.StructureValid && (flags & kNotRepairable) &&
               HistoryLayoutMismatch(table) >= 0) {
        const std::string differs = FillText(t.msgLayoutDiffers, {LayoutDifference(table)});
        Log("!!!!! " + differs);
        Log("!!!!! " + t.msgLayoutMoveAside);
        LayoutAdvice = differs + "\r\n" + t.msgLayoutMoveAside;
    }
    FinishStep(3);
    // The later steps read the records by these field definitions, so the run ends here.
    if (flags & kNotRepairable) ChecksContinue = false;
}

// Names the first differing field only, numbered from 1. The loop runs to the longer of the two
// lists, so a missing or surplus field at the end is found as well: the shorter side then shows
// msgLayoutNoField.
std::string TTableCheck::LayoutDifference(const TDBF& table) const {
    const TCheckTexts& t = Texts();
    std::string text = FillText(t.msgLayoutFields, {std::to_string(table.Fields.size()),
                                                    std::to_string(table.RecordLength)});
    const size_t n = std::max<size_t>(table.Fields.size(), HistoryFieldCount);
    for (size_t i = 0; i < n; ++i) {
        const std::string found =
            i < table.Fields.size()
                ? FieldDescription(AnsiToUtf8(table.Fields[i].Name), table.Fields[i].Type,
                                   table.Fields[i].Length, table.Fields[i].Decimals)
                : t.msgLayoutNoField;
        const std::string expected =
            i < static_cast<size_t>(HistoryFieldCount)
                ? FieldDescription(HistoryFields[i].Name, HistoryFields[i].Type,
                                   HistoryFields[i].Length, HistoryFields[i].Decimals)
                : t.msgLayoutNoField;
        if (found != expected)
            return text + FillText(t.msgLayoutFirstField, {std::to_string(i + 1), found, expected});
    }
    // No field differs; the text then holds just the number of fields and the record length.
    return text;
}

void TTableCheck::ReadRecords() {
    pass_.Run(DbfFileName, FileSize, LocaleDecimalSeparator(), &events_, AfterPresentLimit());
    passMade_ = true;
}

// Logs the byte findings of the pass. The pass keeps only places and counts, so each record
// concerned is read again to show its text.
void TTableCheck::CheckDataBytes() {
    const TCheckTexts& t = Texts();
    uint8_t& flags = CheckFlags[3];
    // The one reading of the records: this step's findings, the next step's and the grid's.
    ReadRecords();
    const int32_t length = pass_.RecordLength;
    TRecordScanner scanner;
    std::vector<char> record;
    if (!pass_.Bytes.empty()) scanner.Open(DbfFileName);
    for (const TRecordPass::ByteFinding& b : pass_.Bytes) {
        // A failed read leaves zeros, so the code below still finds length bytes and logs an empty
        // text.
        if (!scanner.ReadAt(b.Position, record)) record.assign(static_cast<size_t>(length) + 1, 0);
        const std::string number = std::to_string(b.Record) + ": ";
        if (b.Markers > 0) {
            // Shows the line as it would read with the markers in front: 2 markers and a length of
            // 80 give the markers and the first 78 bytes of the record.
            const std::string atMarker = std::string(static_cast<size_t>(b.Markers), '\x1A') +
                                         std::string(record.data(), static_cast<size_t>(length));
            Log(number + RecordText(atMarker.data(), length));
            Log(t.msgContainsInvalidCharacters);
        }
        if (b.Stray > 0) {
            const unsigned char c = b.StrayByte;
            std::string shown = "0x" + Hex2(c);
            // Printable characters are shown beside their number, as in 0x41 'A'; blanks and
            // control bytes only as the number.
            if (c > 0x20 && c < 0x7F) shown += std::string(" '") + static_cast<char>(c) + "'";
            Log(FillText(t.msgStrayByte, {shown, std::to_string(b.Record + 1)}));
        }
        // Two lines for each byte that is not allowed.
        const std::string line = number + RecordText(record.data(), length);
        for (int32_t i = 0; i < b.Bytes; ++i) {
            Log(line);
            Log(t.msgContainsInvalidCharacters);
        }
    }
    scanner.Close();
    flags = pass_.ByteFlags;
    if (pass_.ByteInvalid > 0)
        Log(t.msgExclameContains + std::to_string(pass_.ByteInvalid) + t.msgInvalidRecords);
    else
        Log(t.msgNoInvalidRecordsFound);
    // Both bits come from end markers: 0x08 for one where a record begins, 0x04 for one inside the
    // fields.
    if (flags & 0x0C) Log(t.msgContainsInvalidEOF);
    FinishStep(4);
}

// Logs the value findings, passes the lists of times on to CheckDuplicates and fills the grid. It
// uses up the pass, so a second call reads the table again.
void TTableCheck::CheckFormats() {
    const TCheckTexts& t = Texts();
    uint8_t& flags = CheckFlags[4];
    // The records as the byte step read them; on its own the step reads them itself.
    if (!passMade_) ReadRecords();
    events_.ProgressRange(pass_.Holds);
    // Moved, not copied: the pass is thrown away at the end of this step, and step 6 needs these
    // lists.
    DisorderedRecords = std::move(pass_.Disordered);
    InitDateRecords = std::move(pass_.InitDates);
    AfterPresentRecords = std::move(pass_.AfterPresent);
    const int32_t length = pass_.RecordLength;
    TRecordScanner scanner;
    std::vector<char> record;
    if (!pass_.Values.empty()) scanner.Open(DbfFileName);
    for (const TRecordPass::ValueFinding& v : pass_.Values) {
        if (!scanner.ReadAt(v.Position, record)) record.assign(static_cast<size_t>(length) + 1, 0);
        const std::string number = std::to_string(v.Record) + ": ";
        switch (v.Kind) {
            case TRecordPass::EmptyTime:
                Log(number + RecordText(record.data(), length));
                Log(t.msgDateTimeFieldEmpty);
                break;
            case TRecordPass::NotANumber: {
                const auto& f = pass_.Fields[static_cast<size_t>(v.Field)];
                Log(number + RecordText(record.data(), length));
                Log(AnsiToUtf8(DbfTrim(std::string_view(record.data() + f.Offset,
                                                        static_cast<size_t>(f.Length)))) +
                    t.msgUnableToBeFormatted + f.Format);
                break;
            }
            case TRecordPass::InitTime:
                // The first record is logged in full, later ones only by their time.
                Log(number +
                    (v.Record == 0 ? RecordText(record.data(), length) : RecordTimeText(v.Time)));
                Log(t.msgDateTimeNotValidInit);
                break;
        }
    }
    scanner.Close();
    events_.ProgressPosition(pass_.Holds);
    flags = pass_.ValueFlags;
    if (pass_.ValueInvalid > 0) {
        Log(t.msgExclameContains + std::to_string(pass_.ValueInvalid) + t.msgInvalidFormattedLines);
        // Unreadable values rule out a repair, but ChecksContinue stays as it is, so step 6 still
        // runs.
        flags |= kNotRepairable;
    } else {
        Log(t.msgNoInvalidFormattedLinesFound);
        ButtonShowTableEnabled = true;
    }
    if (pass_.Unreadable > 0)
        Log(FillText(t.msgUnreadableBehindCount, {std::to_string(pass_.Unreadable)}));
    FinishStep(5);

    events_.Status(t.msgCreatingTableEntries);
    // The grid's rows are the records this reading found.
    if (pass_.Open)
        grid_->FillFrom(DbfFileName, pass_.Fields, pass_.RecordLength, std::move(pass_.Positions));
    else
        grid_->Clear();
    // The lists and positions have been moved out, so the pass must not be used again.
    pass_ = TRecordPass();
    passMade_ = false;
    Log("");
    Log(t.msgExamplesFirstMiddleEnd);
    // Only rows that show a record: an empty table has none to give as example.
    const int n = grid_->RowCount() - 1;
    // Row 0 is not a record. n = 10 shows rows 1, 5 and 10; with n = 1 the middle is 0 and is
    // skipped; with n = 0 no row passes the test.
    for (const int row : {1, n / 2, n})
        if (row >= 1 && row <= n) Log(GetTableRowText(row));
}

// Reads no records itself: it reports the three lists from CheckFormats and takes the example rows
// from the grid, so both must be filled before.
void TTableCheck::CheckDuplicates() {
    const TCheckTexts& t = Texts();
    CheckFlags[5] = 0;
    events_.ProgressRange(static_cast<int64_t>(DisorderedRecords.size()));
    // The list must not be empty, as its first and last entries are read; each call below tests
    // that. Entries count records from 0 and grid rows start at 1, so record 4 is logged as "5: "
    // with the text of row 5.
    auto report = [&](const std::vector<int32_t>& list, const std::string& what,
                      uint8_t flag = 0x01) {
        Log(t.msgContainsAtLeast + std::to_string(list.size()) + what);
        CheckFlags[5] |= flag;
        Log(t.msgFirstLastPrimaryFound);
        Log("");
        for (const int32_t f : {list.front(), list.back()})
            Log(std::to_string(f + 1) + ": " + GetTableRowText(f + 1));
    };
    // A record is listed when its time is not later than the latest one accepted before it. Times
    // 5, 7, 7, 6, 8 list records 2 and 3, the repeated 7 and the 6.
    if (!DisorderedRecords.empty()) report(DisorderedRecords, t.msgMultipleExistentRecords);
    if (!InitDateRecords.empty()) report(InitDateRecords, t.msgWrongInitDateTime);
    // Records dated after the present: the main program appends only behind the newest
    // record, so one of them keeps every station record out of the table.
    if (!AfterPresentRecords.empty()) {
        report(AfterPresentRecords,
               FillText(t.msgRecordsAfterPresent, {FormatDateTime("ddddd hh:nn", Present)}), 0x02);
        Log(t.msgAfterPresentMovedAside);
    }
    if (DisorderedRecords.empty() && InitDateRecords.empty() && AfterPresentRecords.empty())
        Log(t.msgAllRecordsInGoodCondition);
    events_.ProgressPosition(static_cast<int64_t>(DisorderedRecords.size()));
    FinishStep(6);
}

// Turns the flags into one line for each kind of finding, then sets Result and the repair button.
// A kNotRepairable bit in one of the first three steps hides that step's repairable findings.
void TTableCheck::ShowSummary() {
    const TCheckTexts& t = Texts();
    Log("");
    Log(t.msgSummary);
    const uint8_t f1 = CheckFlags[0], f2 = CheckFlags[1], f3 = CheckFlags[2];
    const uint8_t f4 = CheckFlags[3], f5 = CheckFlags[4], f6 = CheckFlags[5];
    if (f1 & kNotRepairable)
        Log(t.msgCheck1NoRepairAvailable);
    else if (f1 & 0x01)
        Log(t.msgCheck1ProtectionNeedsRepair);
    if (f2 & kNotRepairable)
        Log(t.msgCheck2NoRepairAvailable);
    else if ((f2 & 0x03) == 0x03)
        Log(t.msgCheck2HeaderAndFileNeedsRepair);
    else if (f2 & 0x02)
        Log(t.msgCheck2FilesizeNeedsRepair);
    else if (f2 & 0x01)
        Log(t.msgCheck2HeaderlengthNeedsRepair);
    // Tested apart from the chain above, since damaged header bytes can occur together with a
    // wrong length or size.
    if (!(f2 & kNotRepairable) && (f2 & 0x04)) Log(t.msgCheck2HeaderBytesNeedsRepair);
    if (f3 & kNotRepairable) {
        Log(t.msgCheck3NoRepairAvailable);
    } else {
        if (f3 & 0x01) Log(t.msgCheck3FieldAttrNeedsRepair);
        if (f3 & 0x02) Log(t.msgCheck3FieldNameNeedsRepair);
        if (f3 & 0x04) Log(t.msgCheck3Err_CodeNeedsRepair);
    }
    if (f4 & 0x08) Log(t.msgCheck4InvalidEOFNeedsRepair);
    if (f4 & 0x04) Log(t.msgCheck4InvalidEOFNeedsRepair);
    if (f4 & 0x02) Log(t.msgCheck4RecordStartNeedsRepair);
    if (f4 & 0x01) Log(t.msgCheck4InvalidCharNeedsRepair);
    if (f5 & kNotRepairable) Log(t.msgCheck5NoRepairAvailable);
    if (f6 & 0x01) Log(t.msgCheck6MultipleNeedsRepair);
    if (f6 & 0x02) Log(t.msgCheck6AfterPresentNeedsRepair);

    const uint8_t all = AllFlags();
    if (all == 0) {
        ButtonRepairEnabled = false;
        Result = TCheckResult::Sound;
        Log(t.msgAnalyzeFinishedOKStat);
        events_.Status(t.msgAnalyzeFinishedOKStat);
        ShowMessageBox(t.msgAnalyzeFinishedOK, t.msgAnalyzeFinishedOKTitle, MsgIcon::Information);
    } else if (all & kNotRepairable) {
        // Tested before the repairable case: one such finding blocks the repair, even when the
        // other steps found only what it could mend.
        ButtonRepairEnabled = false;
        Result = TCheckResult::NotRepairable;
        events_.Status(t.msgAnalyzeFinishedNoRepairStat);
        ShowMessageBox(t.msgAnalyzeFinishedNoRepair + Advice(), t.msgAnalyzeFinishedNoRepairTitle,
                       MsgIcon::Error);
    } else {
        ButtonRepairEnabled = true;
        Result = TCheckResult::Repairable;
        events_.Status(t.msgAnalyzeFinishedRepairStat);
        ShowMessageBox(t.msgAnalyzeFinishedRepair + Advice(), t.msgAnalyzeFinishedRepairTitle,
                       MsgIcon::Warning);
    }
    Log(kRule);
}
