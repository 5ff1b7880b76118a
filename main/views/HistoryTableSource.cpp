/*
 * Answers the grid's cell requests from a small cache of formatted row blocks. Cell checks the
 * bounds, BlockOf finds the block or chooses a place for it, and ReadBlock fills it from the
 * table. At most 48 blocks of 64 rows are held, 3072 rows in all. Reset must come first, since it
 * sets the path, slice and units that later reads use.
 */
#include "HistoryTableSource.h"

#include <algorithm>

#include "shared/dbf/Unitdbf3.h"

namespace {
const std::string kEmpty;
}

void THistoryTableSource::Reset(const std::string& path, uint32_t first, uint32_t count,
                                const TConvertUnits* units) {
    path_ = path;
    first_ = first;
    count_ = count;
    // Only the pointer is kept, so the units object must outlive its use here.
    units_ = units;
    blockReads_ = 0;
    DropRows();
}

void THistoryTableSource::DropRows() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    // lastBlock_ is an index into blocks_, so it must be reset whenever the blocks go.
    lastBlock_ = -1;
}

size_t THistoryTableSource::HeldRows() const {
    size_t n = 0;
    for (const Block& b : blocks_) n += b.Rows.size();
    return n;
}

// The returned reference holds until the row's block is reused or the rows are dropped; copy the
// text to keep it longer.
const std::string& THistoryTableSource::Cell(uint32_t row, int logical) {
    if (row >= count_ || logical < 0 || logical >= 29) return kEmpty;
    Block& block = BlockOf(row);
    const uint32_t i = row - block.FirstRow;
    return i < block.Rows.size() ? block.Rows[i][logical] : kEmpty;
}

THistoryTableSource::Block& THistoryTableSource::BlockOf(uint32_t row) {
    // Rounds down to the block start: row 130 belongs to the block from row 128.
    const uint32_t firstRow = row / kBlockRows * kBlockRows;
    // A paint asks for the cells of a few rows in a row: the last block answers most of them.
    if (lastBlock_ >= 0 && blocks_[lastBlock_].FirstRow == firstRow) {
        blocks_[lastBlock_].LastUse = ++clock_;
        return blocks_[lastBlock_];
    }
    auto it = std::find_if(blocks_.begin(), blocks_.end(),
                           [&](const Block& b) { return b.FirstRow == firstRow; });
    if (it == blocks_.end()) {
        if (blocks_.size() < kMaxBlocks) {
            blocks_.emplace_back();
            it = blocks_.end() - 1;
        } else {
            it = std::min_element(blocks_.begin(), blocks_.end(),
                                  [](const Block& a, const Block& b) { return a.LastUse < b.LastUse; });
        }
        it->FirstRow = firstRow;
        ReadBlock(*it);
    }
    it->LastUse = ++clock_;
    lastBlock_ = static_cast<int>(it - blocks_.begin());
    return *it;
}

void THistoryTableSource::ReadBlock(Block& block) {
    ++blockReads_;
    // The last block may be shorter: 100 rows give blocks of 64 and 36. Cell has checked row <
    // count_, so the subtraction cannot wrap.
    const uint32_t n = std::min(kBlockRows, count_ - block.FirstRow);
    // Rows are made empty first, which also clears a reused block's old texts if reading fails.
    block.Rows.assign(n, THistoryRow{});
    if (units_ == nullptr) return;
    TDBF dbf;
    if (dbf.Open(path_) < 0) return;  // rows stay empty; the next Reset tries again
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t record = static_cast<uint64_t>(first_) + block.FirstRow + i;
        if (record >= dbf.RecordCount) break;
        if (dbf.ReadRecord(static_cast<int32_t>(record))) FormatHistoryRow(dbf, *units_, block.Rows[i]);
    }
    dbf.Close();
}
