/*
 * Opens the history table for one pass; a table that is missing, has an invalid structure or too
 * few fields leaves open_ false, so each Read fails at once.
 */
#include "HistoryRecordReader.h"

#include <filesystem>

THistoryRecordReader::THistoryRecordReader(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    open_ = dbf_.Open(path) >= 0 && dbf_.StructureValid &&
            dbf_.FieldCount >= HistoryShortFieldCount;
}

THistoryRecordReader::~THistoryRecordReader() { dbf_.Close(); }

bool THistoryRecordReader::Read(int32_t index) { return open_ && dbf_.ReadRecord(index); }

bool THistoryRecordReader::Blank(int field) const {
    double unused = 0;
    return !record_.Field(field, unused);
}
