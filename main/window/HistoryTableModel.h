#pragma once
// The item model behind the history grid: one row per record of the time slice, one column per
// logical column (the grid's header moves columns, the model never does). Rows are read through
// the table module only when the grid asks for them.
#include <QAbstractTableModel>
#include <QStringList>
#include <string>

#include "main/views/HistoryTableSource.h"

class TConvertUnits;

class THistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit THistoryTableModel(QObject* parent = nullptr);

    // A new slice: count records from record first of the table at path. A slice that goes on
    // from the one shown (the same table, records appended behind it, perhaps the oldest ones
    // left out) removes and inserts rows only, so the view keeps its current cell, its selection
    // and what it shows; any other slice resets the model.
    void ShowSlice(const std::string& path, uint32_t first, uint32_t count,
                   const TConvertUnits* units);
    // The units changed: the rows are formatted again when they are shown next.
    void DropRows();

    THistoryTableSource& Source() { return source_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

  private:
    mutable THistoryTableSource source_;
    QStringList headers_;
    // The slice shown.
    std::string path_;
    uint32_t first_ = 0;
    uint32_t count_ = 0;
    const TConvertUnits* units_ = nullptr;
};
