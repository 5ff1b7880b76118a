#pragma once
// A record grid whose first columns stay in view while the others scroll sideways: a second
// view over the same model and selection lies over the grid's left edge and shows only those
// columns, scrolling up and down with the grid. Both programs show their tables with it.
#include <QTableView>

class TFixedColumnGrid : public QTableView {
    Q_OBJECT
  public:
    TFixedColumnGrid(int fixedColumns, QWidget* parent = nullptr);

    // The fixed view takes over the grid's selection mode, edit triggers, word wrap, grid
    // lines and header alignment here, so set those first.
    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Row height of both views.
    void SetRowHeight(int height);
    int FixedColumnCount() const { return fixedColumns_; }
    // The view that keeps the fixed columns in place.
    QTableView* FixedColumns() const { return fixed_; }
    // Width the fixed columns cover at the grid's left edge.
    int FixedWidth() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

  private:
    // After a new model or a reset: only the fixed columns in the fixed view, at the grid's
    // widths.
    void SyncFixedColumns();
    void PlaceFixedColumns();
    // A scrolling column that lies partly under the fixed ones is scrolled out from under them.
    void UncoverColumn(int column);

    const int fixedColumns_;
    QTableView* fixed_ = nullptr;
};
