/*
 * Serves the grid from source_ and turns each new slice into the smallest change the view can
 * follow. ShowSlice compares it with the slice remembered in path_, first_, count_ and units_,
 * then either resets the model or removes rows at the top and appends at the bottom. rowCount
 * reads source_, so source_.Reset has to stand between the begin and end calls that announce a new
 * count.
 */
#include "HistoryTableModel.h"

#include <algorithm>

#include "main/views/TableColumnOrder.h"

namespace {
constexpr int kColumns = kRecordGridColumns;
}

THistoryTableModel::THistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {
    for (int i = 0; i < kColumns; ++i) headers_.append(QString());
}

void THistoryTableModel::ShowSlice(const std::string& path, uint32_t first, uint32_t count,
                                   const TConvertUnits* units) {
    // Rows are counted in int by the view.
    count = std::min<uint32_t>(count, 0x7FFFFFFF);
    // In 64 bits, as first + count can pass the 32-bit range.
    const uint64_t end = uint64_t{first} + count;
    const uint64_t shownEnd = uint64_t{first_} + count_;
    // Units are compared by address; a change inside the same object is left to DropRows.
    const bool goesOn = path == path_ && units == units_ && count_ > 0 && first >= first_ &&
                        first < shownEnd && end >= shownEnd;
    path_ = path;
    first_ = first;
    count_ = count;
    units_ = units;
    if (!goesOn) {
        beginResetModel();
        source_.Reset(path, first, count, units);
        endResetModel();
        return;
    }
    // With 100 records from 1000 shown and 100 from 1010 wanted, 90 are kept, 10 dropped and rows
    // 90 to 99 inserted.
    const int kept = static_cast<int>(shownEnd - first);
    const int dropped = rowCount() - kept;
    if (dropped > 0) {
        beginRemoveRows(QModelIndex(), 0, dropped - 1);
        // An intermediate slice of the kept rows alone, so the count is right between removal and
        // insertion.
        source_.Reset(path, first, static_cast<uint32_t>(kept), units);
        endRemoveRows();
    }
    if (static_cast<int>(count) > kept) {
        beginInsertRows(QModelIndex(), kept, static_cast<int>(count) - 1);
        source_.Reset(path, first, count, units);
        endInsertRows();
    } else {
        // Here count equals kept, because end is not below shownEnd; the number of rows stays.
        source_.Reset(path, first, count, units);
    }
    // The rows kept are read again: what the view shows is what the table holds now.
    if (kept > 0) emit dataChanged(index(0, 0), index(kept - 1, kColumns - 1));
}

void THistoryTableModel::DropRows() {
    source_.DropRows();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

int THistoryTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // A view counts rows in int.
    return static_cast<int>(std::min<uint32_t>(source_.RowCount(), 0x7FFFFFFF));
}

int THistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant THistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return QString::fromStdString(source_.Cell(static_cast<uint32_t>(index.row()), index.column()));
}

QVariant THistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumns ? headers_[section] : QVariant();
    // Rows are numbered from 1 within the slice.
    return section + 1;
}

bool THistoryTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                       const QVariant& value, int role) {
    // EditRole is the default role, with which ApplyRecordGridLayout sets the texts.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
