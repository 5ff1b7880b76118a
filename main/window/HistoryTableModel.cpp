#include "HistoryTableModel.h"

#include "main/views/TableColumnOrder.h"

namespace {
constexpr int kColumns = kRecordGridColumns;
}

THistoryTableModel::THistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {
    for (int i = 0; i < kColumns; ++i) headers_.append(QString());
}

void THistoryTableModel::ShowSlice(const std::string& path, uint32_t first, uint32_t count,
                                   const TConvertUnits* units) {
    beginResetModel();
    source_.Reset(path, first, count, units);
    endResetModel();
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
    return section + 1;
}

bool THistoryTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                       const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
