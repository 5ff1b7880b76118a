#pragma once
// Read-only access to the records of the history table for one pass of a view: opened at the
// start, closed when the reader goes. Fields are read by THistoryRecord's one rule: a blank
// field or a text that is no number has no value.
#include <string>

#include "SliceWalk.h"
#include "shared/dbf/Unitdbf3.h"

class THistoryRecordReader {
  public:
    explicit THistoryRecordReader(const std::string& path);
    ~THistoryRecordReader();
    THistoryRecordReader(const THistoryRecordReader&) = delete;
    THistoryRecordReader& operator=(const THistoryRecordReader&) = delete;

    bool IsOpen() const { return open_; }
    int32_t RecordCount() const { return open_ ? static_cast<int32_t>(dbf_.RecordCount) : 0; }
    // Reads record index; false when it could not be read whole.
    bool Read(int32_t index);
    // True when the field has no value (blank, or no number).
    bool Blank(int field) const;
    // The field's value into out; false when it has none.
    bool Take(int field, double& out) const { return record_.Field(field, out); }

  private:
    TDBF dbf_;
    THistoryRecord record_{dbf_};
    bool open_ = false;
};
