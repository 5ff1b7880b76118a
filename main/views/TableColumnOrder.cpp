/*
 * Keeps a grid's column permutation and carries it to and from the settings file. MoveColumn edits
 * the order array alone, so BuildColumnIndex has to run afterwards for the position array to match
 * again. Reading validates the whole set before handing it over, while writing stores the entries
 * as given.
 */
#include "TableColumnOrder.h"

#include <array>

#include "platform/IniFile.h"

namespace {
const char* const kSection = "TableIndex";
}

void ResetColumnOrder(int* order, int* position, int n) {
    for (int i = 0; i < n && i < kRecordGridColumns; ++i) {
        order[i] = i;
        position[i] = i;
    }
}

// Entries outside the column range are skipped, and the positions they would have set keep their
// old values.
void BuildColumnIndex(const int* order, int* position, int n) {
    for (int i = 0; i < n && i < kRecordGridColumns; ++i) {
        if (order[i] >= 0 && order[i] < kRecordGridColumns) position[order[i]] = i;
    }
}

bool MoveColumn(int* order, int from, int to) {
    if (from == to) return false;
    for (int g : {from, to})
        if (g < kFixedGridColumns || g >= kRecordGridColumns) return false;
    // Moving 5 to 3 shifts entries 4 and 3 up by one, then puts the saved entry at 3.
    const int v = order[from];
    if (to < from) {
        for (int g = from; g > to; --g) order[g] = order[g - 1];
    } else {
        for (int g = from; g < to; ++g) order[g] = order[g + 1];
    }
    order[to] = v;
    return true;
}

bool IsUsableColumnOrder(const int* order) {
    // 29 values in range without a repeat must cover every column, so no separate check for gaps
    // is needed.
    std::array<bool, kRecordGridColumns> seen{};
    for (int g = 0; g < kRecordGridColumns; ++g) {
        const int v = order[g];
        if (v < 0 || v >= kRecordGridColumns || seen[v]) return false;
        seen[v] = true;
    }
    return order[0] == 0 && order[1] == 1;
}

std::string ColumnOrderKey(int g) {
    std::string key = "Pos_00";
    key[4] = static_cast<char>('0' + (g / 10) % 10);
    key[5] = static_cast<char>('0' + g % 10);
    return key;
}

bool ReadColumnOrder(const std::string& iniPath, int* order) {
    const TIniFile ini(iniPath);
    int read[kRecordGridColumns];
    for (int g = 0; g < kRecordGridColumns; ++g)
        read[g] = ini.ReadInteger(kSection, ColumnOrderKey(g), g);
    // One bad or repeated value rejects the whole set, since a partial repair could show a column
    // twice.
    const bool usable = IsUsableColumnOrder(read);
    for (int g = 0; g < kRecordGridColumns; ++g) order[g] = usable ? read[g] : g;
    return usable;
}

bool WriteColumnOrder(const std::string& iniPath, const int* order) {
    TIniFile ini(iniPath);
    for (int g = 0; g < kRecordGridColumns; ++g) {
        if (!ini.WriteInteger(kSection, ColumnOrderKey(g), order[g])) return false;
    }
    return true;
}
