#pragma once
// The rows of one time slice of the history table, read through the table module only when a
// row is asked for: a few blocks of formatted rows are kept and the least recently used block
// gives way, so a slice of any length costs the same memory and opens at once. Each block read
// opens the table and closes it again; no file stays open between reads. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

#include "HistoryTableRows.h"

class TConvertUnits;

class THistoryTableSource {
  public:
    static constexpr uint32_t kBlockRows = 64;
    static constexpr size_t kMaxBlocks = 48;

    // The slice: count records from record first of the table at path, shown in units.
    void Reset(const std::string& path, uint32_t first, uint32_t count, const TConvertUnits* units);
    // Forgets every formatted row (the units changed); rows are read again when asked for.
    void DropRows();

    uint32_t RowCount() const { return count_; }
    // Text of a cell; empty for a row that could not be read or a column outside 0 to 28.
    const std::string& Cell(uint32_t row, int logical);
    // Rows held in memory now, and blocks read from the file since the last Reset.
    size_t HeldRows() const;
    size_t BlockReads() const { return blockReads_; }

  private:
    struct Block {
        uint32_t FirstRow = 0;
        uint64_t LastUse = 0;
        std::vector<THistoryRow> Rows;
    };
    Block& BlockOf(uint32_t row);
    void ReadBlock(Block& block);

    std::string path_;
    uint32_t first_ = 0;
    uint32_t count_ = 0;
    const TConvertUnits* units_ = nullptr;
    std::vector<Block> blocks_;
    uint64_t clock_ = 0;
    size_t blockReads_ = 0;
    int lastBlock_ = -1;
};
