#include "check/RecordScanner.h"

bool TRecordScanner::Open(const std::string& path) {
    strayMarkers_ = 0;
    markerFlags_ = 0;
    strayBytes_ = 0;
    lastStrayByte_ = 0;
    if (table_.Open(path) < 0) return false;
    table_.Close();
    if (!table_.HeaderValid || !table_.StructureValid || table_.RecordLength <= 0) return false;
    if (table_.Reopen(0) < 0) return false;
    alternative_.assign(static_cast<size_t>(table_.RecordLength) + 1, 0);
    // Where the table module's header reading puts the records, as every reader takes them.
    dataStart_ = table_.HeaderLength;
    // Reopen positions on record 0 only when the table holds one; start there in any case.
    table_.SeekFilePosition(dataStart_);
    return true;
}

int TRecordScanner::AlignmentScore(int64_t start) {
    int score = 0;
    for (int r = 0; r < 3; ++r) {
        if (!table_.SeekFilePosition(start + static_cast<int64_t>(r) * table_.RecordLength) ||
            table_.ReadNextRecord(alternative_.data()) != table_.RecordLength)
            break;
        score += PointScore(alternative_.data());
    }
    return score;
}

void TRecordScanner::Close() { table_.Close(); }

int TRecordScanner::PointScore(const char* record) const {
    int score = 0;
    for (const auto& f : table_.Fields) {
        if (f.Type != 'N' || f.Decimals <= 0 || f.Decimals >= f.Length) continue;
        const int32_t point = f.Offset + f.Length - f.Decimals - 1;
        if (point <= 0 || point >= table_.RecordLength) continue;
        if (record[point] == '.') ++score;
    }
    return score;
}

bool TRecordScanner::ReadAt(int64_t position, std::vector<char>& record) {
    const int32_t length = table_.RecordLength;
    if (!table_.IsOpen() || length <= 0) return false;
    record.resize(static_cast<size_t>(length) + 1);
    if (!table_.SeekFilePosition(position) || table_.ReadNextRecord(record.data()) != length)
        return false;
    record[static_cast<size_t>(length)] = 0;
    return true;
}

bool TRecordScanner::Next(std::vector<char>& record, int64_t& position) {
    const int32_t length = table_.RecordLength;
    if (!table_.IsOpen() || length <= 0) return false;
    record.resize(static_cast<size_t>(length) + 1);
    position = table_.Position();
    if (table_.ReadNextRecord(record.data()) != length) return false;
    record[static_cast<size_t>(length)] = 0;
    const bool marker = record[0] == 0x1A;
    if (!marker && (record[0] == ' ' || record[0] == '*')) return true;

    // Markers where a record begins: a run of them inserted between two records, or a record
    // whose start was overwritten; or one other stray byte, or a damaged flag byte. A record
    // that still reads well where it lies keeps its place.
    int32_t run = 1;
    while (marker && run < length && record[static_cast<size_t>(run)] == 0x1A) ++run;
    const int here = PointScore(record.data());
    const int64_t after = position + run;
    bool step = false;
    if (run < length && table_.SeekFilePosition(after) &&
        table_.ReadNextRecord(alternative_.data()) == length &&
        PointScore(alternative_.data()) > here) {
        // Stepping over the run must line the records up better than the regular places do:
        // a run over a damaged record leaves the records after it where they were.
        step = AlignmentScore(after) > AlignmentScore(position + length);
    }
    if (!step) {
        table_.SeekFilePosition(position + length);
        markerFlags_ += marker;
        return true;
    }
    if (marker) {
        strayMarkers_ += run;
    } else {
        ++strayBytes_;
        lastStrayByte_ = static_cast<unsigned char>(record[0]);
    }
    table_.SeekFilePosition(after);
    position = after;
    if (table_.ReadNextRecord(record.data()) != length) return false;
    record[static_cast<size_t>(length)] = 0;
    return true;
}
