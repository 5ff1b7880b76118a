#pragma once
// Read-only access to the records of the history table for one pass of a view: opened at the
// start, closed when the reader goes. A blank field has no value; a field text that is no
// number counts as 0.0.
#include <string>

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
    bool Blank(int field) const;
    // The value of a field that is not blank.
    double Value(int field) const;
    // Value into out when the field is not blank.
    bool Take(int field, double& out) const;

  private:
    TDBF dbf_;
    bool open_ = false;
};
