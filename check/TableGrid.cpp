/*
 * Indexes the records of a history table by file position and turns them into display text when a
 * cell is asked for. Fill scans the table for the positions and passes them to FillFrom, which
 * also accepts positions gathered elsewhere. Cell looks for an edit first, then serves the header
 * row, and otherwise goes through RowCells, which reopens the file and formats a block of rows
 * with FormatField. Positions, fields and record length must belong to the same table, since later
 * reads rely on all three.
 */
#include "check/TableGrid.h"

#include <algorithm>

#include "check/CheckEvents.h"
#include "check/DateText.h"
#include "check/RecordScanner.h"
#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/LocaleInfo.h"

namespace {

constexpr int kCacheRows = 128;
const std::vector<std::string> kNoCells;

// "dd/mm/yyyy hh:nn" with the date and time separators of the user's locale data.
std::string RecordTimePattern() {
    const std::string d = DatePatternSeparator(), t = TimePatternSeparator();
    return "dd" + d + "mm" + d + "yyyy hh" + t + "nn";
}

}  // namespace

void TTableGrid::Clear() {
    path_.clear();
    fields_.clear();
    recordLength_ = 0;
    positions_.clear();
    // clear() alone keeps the capacity, which for a large table is eight bytes per record.
    positions_.shrink_to_fit();
    edits_.clear();
    // Data rows start at 1, so -1 can't match a row and the next request reads the file.
    cacheFirstRow_ = -1;
    cache_.clear();
}

void TTableGrid::FillFrom(const std::string& path, const std::vector<dbfIIIFieldDefs>& fields,
                          int32_t recordLength, std::vector<int64_t> positions) {
    Clear();
    path_ = path;
    fields_ = fields;
    recordLength_ = recordLength;
    // Separators are taken once per fill; a locale change shows only after the next one.
    decimalSeparator_ = LocaleDecimalSeparator();
    timePattern_ = RecordTimePattern();
    positions_ = std::move(positions);
}

bool TTableGrid::Fill(const std::string& path, TCheckEvents* events) {
    Clear();
    TRecordScanner scanner;
    if (!scanner.Open(path)) return false;
    // Every whole record the file holds, as the checks read them, also behind a lagging count.
    const int64_t count = scanner.Table().RecordCount;
    if (events != nullptr) events->ProgressRange(count);
    std::vector<int64_t> positions;
    positions.reserve(static_cast<size_t>(count));
    std::vector<char> record;
    int64_t position = 0;
    for (int64_t j = 0; scanner.Next(record, position); ++j) {
        positions.push_back(position);
        // Reports at j = 0, 4096, 8192 and so on; min keeps the position within the announced
        // range.
        if (events != nullptr && (j & 0xFFF) == 0) events->ProgressPosition(std::min(j, count));
    }
    if (events != nullptr) events->ProgressPosition(count);
    FillFrom(path, scanner.Table().Fields, scanner.RecordLength(), std::move(positions));
    scanner.Close();
    return true;
}

std::string TTableGrid::FormatField(int field, const char* record) const {
    const auto& f = fields_[static_cast<size_t>(field)];
    // Byte 0 of a dBase record is the deletion mark, so field data starts at 1 or later. With a
    // record length of 20, offset 11 and length 9 just fit; length 10 gives an empty cell.
    if (f.Offset < 1 || f.Offset + f.Length > recordLength_) return std::string();
    const std::string_view text = DbfFieldText(std::string_view(record + f.Offset, f.Length));
    if (text.empty()) return std::string();
    double value = 0;
    if (!DbfTextToNumber(text, value, decimalSeparator_)) return AnsiToUtf8(text);  // as it stands
    // The first field is taken as the record time by its place, whatever its type.
    if (field == 0) return RecordTimeText(timePattern_, value);
    if (f.Type != 'N') return AnsiToUtf8(text);
    return DbfFormatFloat(f.Format, value, decimalSeparator_);
}

const std::vector<std::string>& TTableGrid::RowCells(int row) const {
    if (row < 1 || row > static_cast<int>(positions_.size())) return kNoCells;
    if (cacheFirstRow_ >= 1 && row >= cacheFirstRow_ &&
        row < cacheFirstRow_ + static_cast<int>(cache_.size()))
        return cache_[static_cast<size_t>(row - cacheFirstRow_)];

    cache_.clear();
    cacheFirstRow_ = row;
    TDBF table;
    // The file is opened anew for each block, so its record length is compared with the one from
    // the fill; on a mismatch the rows carry only their numbers.
    const bool open = table.Open(path_) >= 0 && table.RecordLength == recordLength_;
    std::vector<char> record(static_cast<size_t>(recordLength_) + 1, 0);
    // A block begins at the requested row: with 300 records, row 200 loads 200 to 300. A row above
    // the block therefore causes a new read.
    const int last = std::min(static_cast<int>(positions_.size()), row + kCacheRows - 1);
    for (int r = row; r <= last; ++r) {
        std::vector<std::string> cells(fields_.size() + 1);
        cells[0] = std::to_string(r);
        // A record that can't be read still gets a row, so the cache index stays row -
        // cacheFirstRow_.
        if (open && table.SeekFilePosition(positions_[static_cast<size_t>(r - 1)]) &&
            table.ReadNextRecord(record.data()) == recordLength_) {
            for (size_t f = 0; f < fields_.size(); ++f)
                cells[f + 1] = FormatField(static_cast<int>(f), record.data());
        }
        cache_.push_back(std::move(cells));
    }
    table.Close();
    // The range check above ensures at least one row here. The reference holds until the next
    // block is loaded or the grid is cleared.
    return cache_.front();
}

std::string TTableGrid::Cell(int column, int row) const {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return {};
    const auto edit = edits_.find({column, row});
    if (edit != edits_.end()) return edit->second;
    if (row == 0)
        return column == 0 ? "RECORD" : AnsiToUtf8(fields_[static_cast<size_t>(column - 1)].Name);
    const auto& cells = RowCells(row);
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                      : std::string();
}

void TTableGrid::SetCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return;
    // Kept apart from the cache, so an edit survives the loading of other blocks; Clear drops it.
    edits_[{column, row}] = text;
}

std::string TTableGrid::RowText(int row) const {
    std::string text;
    if (row < 0 || row >= RowCount()) return text;
    for (int c = 0; c < ColumnCount(); ++c) {
        text += Cell(c, row);
        text += "\r\n";
    }
    // Cells "1" and "5.0" become "1; 5.0; ", with the separator after the last cell too. Line
    // breaks inside a cell are replaced as well, so the result stays one line.
    for (char& ch : text) {
        if (ch == '\r')
            ch = ';';
        else if (ch == '\n')
            ch = ' ';
    }
    return text;
}
