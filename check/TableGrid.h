#pragma once
// The grid of the table view as plain data: one row per record in reading order with its
// number, its time as date and time and every other field in its number mask, and a header
// row with "RECORD" and the field names.
//
// The grid keeps only where each record lies in the file and reads the rows it is asked for,
// so a table of a million records is shown without holding it in memory. Edits of cells live
// in the grid only; nothing is written to the table.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shared/dbf/Unitdbf3.h"

class TCheckEvents;

class TTableGrid {
  public:
    // `FillGrid`: reads every whole record of the table at path (stray end markers stepped
    // over). False, and an empty grid, when the table cannot be read.
    bool Fill(const std::string& path, TCheckEvents* events = nullptr);
    // The grid of the table at path from a reading made elsewhere: its fields, its record
    // length and where each whole record lies, in reading order.
    void FillFrom(const std::string& path, const std::vector<dbfIIIFieldDefs>& fields,
                  int32_t recordLength, std::vector<int64_t> positions);
    void Clear();

    int ColumnCount() const { return static_cast<int>(fields_.size()) + 1; }
    int RowCount() const { return static_cast<int>(positions_.size()) + 1; }
    const std::string& FileName() const { return path_; }

    // Text of cell (column, row); row 0 is the header row.
    std::string Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);

    // `GetTableRowText`: the row's cells each followed by CR LF, every CR then replaced by ';'
    // and every LF by a blank.
    std::string RowText(int row) const;

  private:
    const std::vector<std::string>& RowCells(int row) const;
    std::string FormatField(int field, const char* record) const;

    std::string path_;
    std::vector<dbfIIIFieldDefs> fields_;
    int32_t recordLength_ = 0;
    std::vector<int64_t> positions_;  // file offset of each record in reading order
    char decimalSeparator_ = '.';
    std::string timePattern_ = "dd/mm/yyyy hh:nn";  // of the record times
    std::map<std::pair<int, int>, std::string> edits_;

    // The rows read last, so that a view asking cell after cell reads the file once per block.
    mutable int cacheFirstRow_ = -1;
    mutable std::vector<std::vector<std::string>> cache_;
};
