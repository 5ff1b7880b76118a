#include "check/RecordScanner.h"

bool TRecordScanner::Open(const std::string& path) {
    strayMarkers_ = 0;
    markerFlags_ = 0;
    if (table_.Open(path) < 0) return false;
    table_.Close();
    if (!table_.HeaderValid || !table_.StructureValid || table_.RecordLength <= 0) return false;
    if (table_.Reopen(0) < 0) return false;
    // Reopen positions on record 0 only when the table holds one; start there in any case.
    table_.SeekFilePosition(table_.HeaderLength);
    alternative_.assign(static_cast<size_t>(table_.RecordLength) + 1, 0);
    return true;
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

bool TRecordScanner::Next(std::vector<char>& record, int64_t& position) {
    const int32_t length = table_.RecordLength;
    if (!table_.IsOpen() || length <= 0) return false;
    record.resize(static_cast<size_t>(length) + 1);
    for (;;) {
        position = table_.Position();
        if (table_.ReadNextRecord(record.data()) != length) return false;
        record[static_cast<size_t>(length)] = 0;
        if (record[0] != 0x1A) return true;

        // A marker where a record begins: compare with the reading one byte further on.
        table_.SeekFilePosition(position + 1);
        if (table_.ReadNextRecord(alternative_.data()) != length) {
            // No whole record after it: it is this record's flag.
            table_.SeekFilePosition(position + length);
            ++markerFlags_;
            return true;
        }
        if (PointScore(record.data()) > PointScore(alternative_.data())) {
            table_.SeekFilePosition(position + length);
            ++markerFlags_;
            return true;
        }
        ++strayMarkers_;
        table_.SeekFilePosition(position + 1);
    }
}
