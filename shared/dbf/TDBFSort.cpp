// TDBF::Sort: the records of a table ordered by the value of one field, duplicates marked.
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>

#include "Unitdbf3.h"

namespace {

constexpr int32_t kBlockLimit = 4000;

// Equal keys stay in file order, so the first record of a run of equal keys is the one kept.
bool KeyBefore(const Dbf3Sort& a, const Dbf3Sort& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    return a.RecordIndex < b.RecordIndex;
}

}  // namespace

std::vector<LongAddress> TDBF::SplitSortBlocks(int32_t n) {
    std::vector<LongAddress> blocks;
    if (n <= 0) return blocks;
    int32_t count = n / kBlockLimit + 1;
    int32_t size = n / count;
    // The last block takes the remainder; add a block while that makes it too large.
    while (n - (count - 1) * size >= kBlockLimit) {
        ++count;
        size = n / count;
    }
    for (int32_t i = 0; i < count; ++i) {
        LongAddress b;
        b.First = i * size;
        b.End = i == count - 1 ? n : (i + 1) * size;
        blocks.push_back(b);
    }
    return blocks;
}

void TDBF::QuickSortBlock(int32_t first, int32_t last) {
    if (first < 0 || last < first || static_cast<size_t>(last) >= SortKeys.size()) return;
    // Ordered input is the normal case; a last-entry pivot would make that quadratic.
    std::sort(SortKeys.begin() + first, SortKeys.begin() + last + 1, KeyBefore);
}

void TDBF::Sort(const std::string& path, int32_t fieldIndex) {
    SortedKeys.clear();
    SortKeys.clear();
    SortBlocks.clear();
    Open(path);
    if (!CanReadRecords() || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= Fields.size()) {
        Close();
        return;
    }
    const uint32_t n = RecordCount;
    SortKeys.reserve(n);
    std::vector<char> record(static_cast<size_t>(RecordLength) + 1, 0);
    SeekFilePosition(HeaderLength);
    for (uint32_t j = 0; j < n; ++j) {
        if (ReadNextDataRecord(record.data()) < RecordLength) break;  // the file ends early
        Dbf3Sort entry;
        entry.RecordIndex = static_cast<int32_t>(j);
        entry.FilePosition = Position() - RecordLength;
        double key = 0;
        if (DbfTextToNumber(FieldBytes(fieldIndex, record.data()), key, DecimalSeparator)) {
            entry.Key = key;
        } else {
            entry.Key = -std::numeric_limits<double>::infinity();
            entry.KeyValid = false;
        }
        SortKeys.push_back(entry);
    }
    Close();

    const int32_t count = static_cast<int32_t>(SortKeys.size());
    SortBlocks = SplitSortBlocks(count);
    for (const LongAddress& b : SortBlocks) QuickSortBlock(b.First, b.End - 1);

    // Merge the sorted blocks; the heap holds the block numbers by their next entry.
    auto later = [this](int32_t a, int32_t b) {
        const Dbf3Sort& ea =
            SortKeys[static_cast<size_t>(SortBlocks[static_cast<size_t>(a)].First)];
        const Dbf3Sort& eb =
            SortKeys[static_cast<size_t>(SortBlocks[static_cast<size_t>(b)].First)];
        return KeyBefore(eb, ea);
    };
    std::priority_queue<int32_t, std::vector<int32_t>, decltype(later)> heads(later);
    for (int32_t i = 0; i < static_cast<int32_t>(SortBlocks.size()); ++i)
        if (SortBlocks[static_cast<size_t>(i)].First < SortBlocks[static_cast<size_t>(i)].End)
            heads.push(i);
    SortedKeys.reserve(static_cast<size_t>(count));
    while (!heads.empty() && static_cast<int32_t>(SortedKeys.size()) < count) {
        const int32_t b = heads.top();
        heads.pop();
        LongAddress& block = SortBlocks[static_cast<size_t>(b)];
        SortedKeys.push_back(SortKeys[static_cast<size_t>(block.First)]);
        ++block.First;
        if (block.First < block.End) heads.push(b);
    }
    for (size_t i = 0; i < SortBlocks.size(); ++i)
        if (SortBlocks[i].First != SortBlocks[i].End)
            DbfShowMessage("Bloc " + std::to_string(i) + " could not be completely processed!");

    for (size_t i = 1; i < SortedKeys.size(); ++i) {
        const Dbf3Sort& before = SortedKeys[i - 1];
        Dbf3Sort& entry = SortedKeys[i];
        if (!before.KeyValid || !entry.KeyValid) continue;  // no value, so no duplicate of anything
        if (entry.Key == before.Key) {
            entry.RecordIndex = -1;
        } else if (entry.Key < before.Key) {
            DbfShowMessage("Repeat the procedure (data starting from record " + std::to_string(i) +
                           " unable to be sorted in the first pass)!");
        }
    }
    SortKeys.clear();
    SortKeys.shrink_to_fit();
    SortBlocks.clear();
}
