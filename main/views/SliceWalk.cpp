#include "SliceWalk.h"

#include <filesystem>

#include "shared/dbf/Unitdbf3.h"

double SliceStep(uint32_t recordCount, int chartWidth, bool fullResolution) {
    const double step = static_cast<double>(recordCount) / (chartWidth > 0 ? chartWidth : 1);
    return fullResolution || step < 1.0 ? 1.0 : step;
}

bool THistoryRecord::Field(int index, double& value) const {
    // The table module's rule: a number in the form dBase writes it ('.' as decimal point, or
    // the user's separator for tables written by hand); blanks and anything else are missing.
    return dbf_.GetFieldNumber(index, value);
}

TWalkResult WalkSlice(const std::string& path, const TSliceRange& range, double step,
                      const std::function<void()>& opened,
                      const std::function<void(const THistoryRecord&, double x)>& visit) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return TWalkResult::NoTable;
    TDBF dbf;
    dbf.ReadStructure(path);
    if (dbf.RecordCount == 0 || !dbf.StructureValid) {
        dbf.Close();
        return TWalkResult::NoTable;
    }
    dbf.Reopen(static_cast<int32_t>(range.LastRecord));
    if (opened) opened();
    const THistoryRecord record(dbf);
    // The visits ascend, so the records are read through the table's read-ahead instead of one
    // read of the file each: a long slice at full resolution reads the file in large blocks.
    dbf.ReadBuffer.assign(static_cast<std::size_t>(dbf.RecordLength) + 1, ' ');
    dbf.ReadBuffer.back() = 0;
    ForEachSliceIndex(range, step, [&](uint32_t i) {
        // A record the table does not hold (any more) is not read as another one, nor is a
        // torn one.
        if (!dbf.SeekRecord(static_cast<int32_t>(i)) ||
            dbf.ReadNextRecord(dbf.ReadBuffer.data()) != dbf.RecordLength)
            return;
        double x = 0;
        if (!record.Field(fiDATE_TIME, x)) return;
        visit(record, x);
    });
    dbf.Close();
    return TWalkResult::Walked;
}
