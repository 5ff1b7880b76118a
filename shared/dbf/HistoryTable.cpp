// The 29-field weather history table and its one creator.
#include <cstring>

#include "Unitdbf3.h"

// Order matters: tables are compared with these rows by index. The widths add up to 157 bytes, 158
// with the deletion mark, so a changed width also affects the check against HistoryRecordLength.
const HistoryFieldLayout HistoryFields[HistoryFieldCount] = {
    {"DATE_TIME", 'N', 18, 9}, {"CHN0_DEG", 'N', 5, 1},  {"CHN0_RF", 'N', 3, 0},
    {"CHN0_DEW", 'N', 5, 1},   {"CHN1_DEG", 'N', 5, 1},  {"CHN1_RF", 'N', 3, 0},
    {"CHN1_DEW", 'N', 5, 1},   {"CHN2_DEG", 'N', 5, 1},  {"CHN2_RF", 'N', 3, 0},
    {"CHN2_DEW", 'N', 5, 1},   {"CHN3_DEG", 'N', 5, 1},  {"CHN3_RF", 'N', 3, 0},
    {"CHN3_DEW", 'N', 5, 1},   {"CHN4_DEG", 'N', 5, 1},  {"CHN4_RF", 'N', 3, 0},
    {"CHN4_DEW", 'N', 5, 1},   {"CHN5_DEG", 'N', 5, 1},  {"CHN5_RF", 'N', 3, 0},
    {"CHN5_DEW", 'N', 5, 1},   {"PRES_LOC", 'N', 9, 4},  {"PRES_ABS", 'N', 9, 4},
    {"FORECAST", 'N', 1, 0},   {"W_CHILL", 'N', 5, 1},   {"W_TEMP", 'N', 5, 1},
    {"W_GUST", 'N', 5, 1},     {"W_SPEED", 'N', 5, 1},   {"DIRECTION", 'N', 5, 1},
    {"RAIN_SUM", 'N', 7, 1},   {"ERR_CODE", 'N', 10, 8},
};

// The fields must be added before BuildHeader, and the header built before CreateFile. Close runs
// even after a failed creation; success is judged by the handle alone.
bool CreateHistoryTable(const std::string& path) {
    TDBFCreate creator;
    creator.Init();
    for (const HistoryFieldLayout& f : HistoryFields)
        creator.AddField(f.Name, f.Type, f.Length, f.Decimals);
    creator.BuildHeader();
    const int32_t handle = creator.CreateFile(path);
    creator.Close();
    return handle >= 0;
}

namespace {
// The first of the table's first `fields` fields that differs from the history layout, or -1.
int FirstFieldDiffering(const TDBF& table, int fields) {
    // Neither index is checked here: callers must first make sure that the table has at least this
    // many fields.
    for (int i = 0; i < fields; ++i) {
        const dbfIIIFieldDefs& f = table.Fields[static_cast<size_t>(i)];
        const HistoryFieldLayout& h = HistoryFields[i];
        if (std::strcmp(f.Name, h.Name) != 0 || f.Type != h.Type || f.Length != h.Length ||
            f.Decimals != h.Decimals)
            return i;
    }
    return -1;
}
}  // namespace

int HistoryLayoutMismatch(const TDBF& table) {
    // A wrong record length or field count gives HistoryFieldCount, one past the last index, which
    // keeps it apart from a differing field (0 and up) and a match (-1).
    if (table.RecordLength != HistoryRecordLength ||
        static_cast<int>(table.Fields.size()) != HistoryFieldCount)
        return HistoryFieldCount;
    return FirstFieldDiffering(table, HistoryFieldCount);
}

bool HistoryShortForm(const TDBF& table) {
    // The short form is a leading part of the full layout. The count is tested before the fields
    // are compared, as && stops at the first false.
    return table.RecordLength == HistoryShortRecordLength &&
           static_cast<int>(table.Fields.size()) == HistoryShortFieldCount &&
           FirstFieldDiffering(table, HistoryShortFieldCount) < 0;
}
