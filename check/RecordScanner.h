#pragma once
// Sequential reading of a table's records, as the check, the table view and the repair need
// it: record after record from the first, stepping over stray end markers (0x1A) that were
// written between two records.
//
// A 0x1A at a record's first byte has two possible causes: a marker inserted between two
// records (the file holds one byte more), or a record flag that was overwritten. Stepping over
// an overwritten flag would shift every later record by one byte and turn them all into
// garbage, so the two readings are compared: the one whose decimal points sit where the field
// definitions put them wins; without a clear winner the marker is stepped over. Any other byte
// but a record flag (blank or '*') there is weighed the same way: one stray byte pushed in
// before a record is stepped over when the records line up behind it and not where they lie.
// Where the first record begins is the table module's header length, as for every other
// reader.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/dbf/Unitdbf3.h"

class TRecordScanner {
  public:
    // Opens the table (Open, Close, Reopen(0)); false when it cannot be read.
    bool Open(const std::string& path);
    void Close();

    // The table as opened: header values and field list.
    const TDBF& Table() const { return table_; }
    int32_t RecordLength() const { return table_.RecordLength; }

    // Reads the next whole record into record (RecordLength bytes followed by a NUL) and gives
    // its byte offset in the file; false at the end of the file (no whole record left).
    bool Next(std::vector<char>& record, int64_t& position);
    // Reads the whole record at the given byte offset as it lies, markers and all (RecordLength
    // bytes followed by a NUL); false when no whole record begins there.
    bool ReadAt(int64_t position, std::vector<char>& record);

    // Where the first record begins: the table's header length.
    int64_t DataStart() const { return dataStart_; }

    // Stray markers stepped over, and 0x1A record flags read as a record.
    int64_t StrayMarkers() const { return strayMarkers_; }
    int64_t MarkerFlags() const { return markerFlags_; }
    // Other stray bytes stepped over, and the last of them.
    int64_t StrayBytes() const { return strayBytes_; }
    unsigned char LastStrayByte() const { return lastStrayByte_; }

  private:
    int PointScore(const char* record) const;
    // Decimal points in place in the first three records read from start.
    int AlignmentScore(int64_t start);

    TDBF table_;
    std::vector<char> alternative_;
    int64_t strayMarkers_ = 0;
    int64_t markerFlags_ = 0;
    int64_t strayBytes_ = 0;
    unsigned char lastStrayByte_ = 0;
    int64_t dataStart_ = 0;
};
