#pragma once
// The slice walk: the one way every history diagram reads the history table. It visits the
// records of the slice at a step that gives about one record per pixel column of the chart
// (every record at full resolution), through one table object opened for the walk and closed
// before it returns; nothing is cached between walks.
#include <cstdint>
#include <functional>
#include <string>

class TDBF;

// The slice's record range, as the time queries give it.
struct TSliceRange {
    uint32_t RecordCount = 0;
    uint32_t FirstRecord = 0;
    uint32_t LastRecord = 0;
};

// Records per pixel column: count / width (a width of 0 counts as 1), at least 1.0; 1.0 at full
// resolution.
double SliceStep(uint32_t recordCount, int chartWidth, bool fullResolution);

// Calls visit(i) for the indexes the walk visits: first, then the whole parts of first + k step,
// up to last.
template <typename Visit>
void ForEachSliceIndex(const TSliceRange& range, double step, Visit&& visit) {
    if (range.RecordCount == 0 || !(step >= 1.0)) return;
    double pos = range.FirstRecord;
    for (uint64_t i = range.FirstRecord; i <= range.LastRecord;) {
        visit(static_cast<uint32_t>(i));
        pos += step;
        i = static_cast<uint64_t>(pos);
    }
}

// One record of the history table: its fields as every view reads them (the slice walk's
// builders and THistoryRecordReader alike).
class THistoryRecord {
  public:
    explicit THistoryRecord(const TDBF& dbf) : dbf_(dbf) {}
    // The field's value; false for a missing value: a blank field or a text that is no number in
    // the dBase form (optional sign, digits, one decimal point), such as " nan", " inf" or "1e5".
    bool Field(int index, double& value) const;

  private:
    const TDBF& dbf_;
};

enum class TWalkResult {
    NoTable,  // no file, or a table without records: nothing visited, opened not called
    Walked,   // the table was opened (opened was called) and the slice walked
};

// Walks the slice of the table at path. opened runs once the table is open and holds records,
// before the first visit (the builders that keep their points for a missing table clear them
// there); visit gets each visited record whose DATE_TIME has a value, with its time x.
TWalkResult WalkSlice(const std::string& path, const TSliceRange& range, double step,
                      const std::function<void()>& opened,
                      const std::function<void(const THistoryRecord&, double x)>& visit);
