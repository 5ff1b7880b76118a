#pragma once
// A run of consecutive records of the history table for one pass in order, read from the file in
// blocks of records, so a run of a million records costs a few hundred reads. Fields are read by
// the table module's field list and number rule, as THistoryRecord reads them; the table is
// opened at the start of the pass and closed when the run goes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/dbf/Unitdbf3.h"

class QFile;

class THistoryRecordRun {
  public:
    // Records first..last (bounded by what the table holds).
    THistoryRecordRun(const std::string& path, int32_t first, int32_t last);
    ~THistoryRecordRun();
    THistoryRecordRun(const THistoryRecordRun&) = delete;
    THistoryRecordRun& operator=(const THistoryRecordRun&) = delete;

    // False without a table, or when no record of first..last is in it.
    bool IsOpen() const { return first_ <= last_; }
    int32_t First() const { return first_; }
    int32_t Last() const { return last_; }
    // The field's value of record index (First() <= index <= Last()); false when it has none
    // (blank, no number in the dBase form) or the record cannot be read.
    bool Field(int32_t index, int field, double& value);
    // The field's bytes of record index as the file holds them (empty when it cannot be read);
    // valid until the next call.
    std::string_view FieldBytes(int32_t index, int field);
    // Calls each(bytes) with the field's bytes of records from .. to in order (a record that
    // cannot be read gives empty bytes).
    template <typename Each>
    void ForEachFieldBytes(int32_t from, int32_t to, int field, Each&& each) {
        const std::string_view none;
        const std::string_view at = dbf_.FieldBytes(field, blankRecord_.data());
        if (at.empty()) return;
        const std::size_t offset = static_cast<std::size_t>(at.data() - blankRecord_.data());
        const std::size_t length = static_cast<std::size_t>(dbf_.RecordLength);
        for (int32_t i = std::max(from, first_); i <= to && i <= last_;) {
            const char* record = Record(i);
            if (record == nullptr) {
                each(none);
                ++i;
                continue;
            }
            // The rest of the block record by record.
            const int32_t end = std::min(to, blockFirst_ + blockCount_ - 1);
            for (; i <= end; ++i, record += length)
                each(std::string_view(record + offset, at.size()));
        }
    }
    // The value of bytes by the table module's number rule.
    bool Value(std::string_view bytes, double& value) const {
        return DbfFieldNumber(bytes, value, dbf_.DecimalSeparator);
    }
    // The same for a record looked at alone (a search), read by itself so the block of the
    // pass stays.
    bool FieldAlone(int32_t index, int field, double& value);

  private:
    const char* Record(int32_t index);

    TDBF dbf_;
    std::unique_ptr<QFile> file_;
    int32_t first_ = 0, last_ = -1;
    std::vector<char> blankRecord_;  // a record's room, for where a field lies in it
    std::vector<char> block_;        // records blockFirst_ .. blockFirst_ + blockCount_ - 1
    int32_t blockFirst_ = 0, blockCount_ = 0;
};
