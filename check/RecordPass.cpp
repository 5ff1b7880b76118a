#include "check/RecordPass.h"

#include <algorithm>

#include "check/CheckEvents.h"
#include "check/RecordScanner.h"
#include "check/TableCheck.h"

namespace {

struct AllowedBytes {
    bool table[256] = {};
    AllowedBytes() {
        for (int c = 0; c < 256; ++c)
            table[c] = c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9');
    }
};
const AllowedBytes kAllowed;

}  // namespace

bool AllowedRecordByte(unsigned char c) { return kAllowed.table[c]; }

bool MarkUnwrittenNumbers(const char* record, int32_t length,
                          const std::vector<dbfIIIFieldDefs>& fields, std::vector<bool>& mark) {
    mark.assign(static_cast<size_t>(std::max<int32_t>(length, 0)), false);
    bool any = false;
    for (const auto& f : fields) {
        if (f.Type != 'N' || f.Offset < 1 || f.Length <= 0 || f.Offset + f.Length > length)
            continue;
        if (!DbfUnwrittenNumber(std::string_view(record + f.Offset, static_cast<size_t>(f.Length))))
            continue;
        any = true;
        for (int32_t k = f.Offset; k < f.Offset + f.Length; ++k)
            mark[static_cast<size_t>(k)] = true;
    }
    return any;
}

void TRecordPass::Run(const std::string& path, int64_t fileSize, char separator,
                      TCheckEvents* events, double present) {
    *this = TRecordPass();
    TRecordScanner scanner;
    Open = scanner.Open(path);
    RecordLength = Open ? scanner.RecordLength() : 0;
    Holds = RecordLength > 0 ? (fileSize - scanner.DataStart()) / RecordLength : 0;
    if (events != nullptr) events->ProgressRange(Holds);
    if (!Open) return;
    Fields = scanner.Table().Fields;
    // The records the header counts; findings in the ones behind them (a count that lagged
    // after a crash) are the repair's to recover.
    const int64_t counted = scanner.Table().RecordCount;
    Positions.reserve(static_cast<size_t>(std::max<int64_t>(Holds, 0)));
    std::vector<char> record;
    int64_t position = 0;
    int64_t stray = 0;
    int64_t strayOthers = 0;
    double latest = 0;
    // Every whole record the file holds, also those behind a count that lags after a crash.
    for (int64_t j = 0; scanner.Next(record, position); ++j) {
        if (events != nullptr && (j & 0xFFF) == 0) events->ProgressPosition(j);
        Positions.push_back(position);
        // Markers inserted between records are named once and stepped over, so that the
        // records behind them are read where they lie.
        const int64_t markers = scanner.StrayMarkers() - stray;
        stray = scanner.StrayMarkers();
        const int64_t others = scanner.StrayBytes() - strayOthers;
        strayOthers = scanner.StrayBytes();
        TestBytes(record.data(), j, position, markers, others, scanner.LastStrayByte());
        TestValues(record.data(), j, position, counted, separator, present, latest);
    }
    if (events != nullptr) events->ProgressPosition(Holds);
    scanner.Close();
}

void TRecordPass::TestBytes(const char* record, int64_t j, int64_t position, int64_t markers,
                            int64_t stray, unsigned char strayByte) {
    // The common case first: a blank flag byte and only allowed bytes.
    int32_t bad = record[0] == ' ' ? 0 : 1;
    for (int32_t k = 1; k < RecordLength; ++k)
        bad += !kAllowed.table[static_cast<unsigned char>(record[k])];
    // Asterisks in a field of them alone are the mark of a number that was not written.
    std::vector<bool> unwritten;
    if (bad > 0 && MarkUnwrittenNumbers(record, RecordLength, Fields, unwritten)) {
        for (int32_t k = 1; k < RecordLength; ++k)
            bad -= unwritten[static_cast<size_t>(k)] &&
                   !kAllowed.table[static_cast<unsigned char>(record[k])];
    }
    if (bad == 0 && markers == 0 && stray == 0) return;
    ByteFinding finding;
    finding.Record = j;
    finding.Position = position;
    finding.Markers = static_cast<int32_t>(markers);
    finding.Bytes = bad;
    finding.Stray = static_cast<int32_t>(stray);
    finding.StrayByte = strayByte;
    if (markers > 0) {
        ByteFlags |= 0x08;
        ++ByteInvalid;
    }
    // A stray byte before the record: a disallowed byte where a record begins.
    if (stray > 0) {
        ByteFlags |= 0x02;
        ++ByteInvalid;
    }
    if (bad > 0) {
        ++ByteInvalid;
        for (int32_t k = 0; k < RecordLength; ++k) {
            const unsigned char c = static_cast<unsigned char>(record[k]);
            // The flag byte of a record is a blank; anything else there is a finding too.
            if (k == 0 ? c == ' ' : kAllowed.table[c]) continue;
            if (!unwritten.empty() && unwritten[static_cast<size_t>(k)]) continue;
            if (c == 0x1A)
                ByteFlags |= k == 0 ? 0x08 : 0x04;
            else
                ByteFlags |= k == 0 ? 0x02 : 0x01;
        }
    }
    Bytes.push_back(finding);
}

void TRecordPass::TestValues(const char* record, int64_t j, int64_t position, int64_t counted,
                             char separator, double present, double& latest) {
    // A record overwritten by end markers holds nothing to check: the byte step named it,
    // and the repair leaves it out and says so.
    if (record[0] == 0x1A &&
        DbfTrim(std::string_view(record, static_cast<size_t>(RecordLength))).empty())
        return;
    uint8_t found = 0;
    for (size_t i = 0; i < Fields.size(); ++i) {
        const auto& f = Fields[i];
        // The field rule the main program's appender and the join judge records by.
        double value = 0;
        const DbfFieldContent content = DbfReadField(
            std::string_view(record + f.Offset, static_cast<size_t>(f.Length)), value, separator);
        if (content == DbfFieldContent::Blank) {
            if (i == 0) {
                Values.push_back({j, position, 0, EmptyTime, 0});
                found |= 0x01;
            }
            continue;
        }
        if (content == DbfFieldContent::NotANumber) {
            Values.push_back({j, position, static_cast<int32_t>(i), NotANumber, 0});
            found |= 0x02;
            continue;
        }
        if (i != 0) continue;
        if (value <= InitDateTime) {
            InitDates.push_back(static_cast<int32_t>(j));
            Values.push_back({j, position, 0, InitTime, value});
        } else if (present > 0 && value > present) {
            AfterPresent.push_back(static_cast<int32_t>(j));
        } else if (j > 0 && value <= latest) {
            Disordered.push_back(static_cast<int32_t>(j));
        } else {
            latest = value;
        }
    }
    if (found == 0) return;
    if (j < counted) {
        ValueFlags |= found;
        ++ValueInvalid;
    } else {
        ++Unreadable;
    }
}
