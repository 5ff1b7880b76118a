#include "SliceWalk.h"

#include <charconv>
#include <filesystem>

#include "platform/NumberText.h"
#include "shared/dbf/Unitdbf3.h"

double SliceStep(uint32_t recordCount, int chartWidth, bool fullResolution) {
    const double step = static_cast<double>(recordCount) / (chartWidth > 0 ? chartWidth : 1);
    return fullResolution || step < 1.0 ? 1.0 : step;
}

bool THistoryRecord::Field(int index, double& value) const {
    const std::string_view text = DbfTrim(dbf_.FieldBytes(index));
    if (text.empty()) return false;
    // The table writes '.' as decimal point; the reader's rule for anything else is the field
    // text in the user's notation, 0.0 when it is no number.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc() && result.ptr == end) return true;
    value = TextToFloatDef0(dbf_.GetFieldValue(index));
    return true;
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
    ForEachSliceIndex(range, step, [&](uint32_t i) {
        // A record the table no longer holds is not read as another one.
        if (i >= static_cast<uint32_t>(dbf.RecordCount) || !dbf.ReadRecord(static_cast<int32_t>(i)))
            return;
        double x = 0;
        if (!record.Field(fiDATE_TIME, x)) return;
        visit(record, x);
    });
    dbf.Close();
    return TWalkResult::Walked;
}
