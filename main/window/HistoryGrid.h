#pragma once
// The record grids: rows of height 18, one header row, the date and time columns fixed at the
// left (they stay in view while the other columns scroll). The history grid also lets the user
// drag value columns into another order; a drag onto or from the fixed columns is undone.
#include <QTableView>
#include <vector>

#include "main/views/RecordGridLayout.h"
#include "shared/grid/FixedColumnGrid.h"

class QHeaderView;

class THistoryGrid : public TFixedColumnGrid {
    Q_OBJECT
  public:
    explicit THistoryGrid(QWidget* parent = nullptr, bool columnsMovable = false);

    // Grid column g shows logical column order[g] (signals of the move are not sent).
    void SetColumnOrder(const int* order, int n);
    // The logical column of grid column g.
    int LogicalColumn(int g) const;

  signals:
    // A value column was dragged from grid column from to grid column to.
    void ColumnMoved(int from, int to);
    // A mouse button came up at pos (grid coordinates) over a header row or a cell.
    void MouseUp(Qt::MouseButton button, QPoint pos);

  protected:
    // Rows taken away above the rows in view (the oldest records of a slice that went on) move
    // the view up with them, so the user keeps looking at the same records.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void SectionMoved(int logical, int from, int to);
    bool moving_ = false;
};

// Applies a layout: header texts, widths, hidden columns and the order of the columns. Works on
// any table view whose model takes header data (a QTableWidget gets 29 columns first); cell
// contents and rows are not touched, and the move signals of a movable grid are not sent.
void ApplyRecordGridLayout(QTableView* grid, const std::vector<TRecordGridColumn>& columns);
