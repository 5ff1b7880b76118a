/*
 * Keeps a child view lined up over the grid's left edge. setModel gives both views one model and
 * one selection, then SyncFixedColumns picks the columns and copies their widths. The vertical
 * scroll bars drive each other, while column widths travel one way, from the grid's header to the
 * child. Width changes, resizes, geometry updates and syncs all end in PlaceFixedColumns. Row
 * heights have to go through SetRowHeight, or the rows of the two views drift apart.
 */
#include "FixedColumnGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

TFixedColumnGrid::TFixedColumnGrid(int fixedColumns, QWidget* parent)
    : QTableView(parent), fixedColumns_(fixedColumns) {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Sideways by pixels: the fixed view covers whole columns, so the grid must be able to
    // show a column right beside it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    fixed_ = new QTableView(this);
    fixed_->setObjectName("FixedColumns");
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths follow the grid's header, where the user sizes the columns.
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixed_->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(fixed_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int w) {
                if (logical < fixedColumns_) {
                    fixed_->setColumnWidth(logical, w);
                    PlaceFixedColumns();
                }
            });
    // These two connections form a loop that ends by itself, because a scroll bar emits
    // valueChanged only when its value really changes. Both views scroll by pixels, so a value
    // means the same offset in each.
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
            &QScrollBar::setValue);
}

void TFixedColumnGrid::setModel(QAbstractItemModel* model) {
    QAbstractItemModel* old = this->model();
    if (old != nullptr && old != model) {
        disconnect(old, &QAbstractItemModel::modelReset, this, &TFixedColumnGrid::SyncFixedColumns);
        disconnect(old, &QAbstractItemModel::columnsInserted, this,
                   &TFixedColumnGrid::SyncFixedColumns);
        disconnect(old, &QAbstractItemModel::layoutChanged, this,
                   &TFixedColumnGrid::SyncFixedColumns);
    }
    QTableView::setModel(model);
    fixed_->setModel(model);
    // Comes after both setModel calls: each view gets a new selection model there, and a view
    // accepts only one that works on its own model.
    fixed_->setSelectionModel(selectionModel());
    fixed_->setSelectionMode(selectionMode());
    fixed_->setSelectionBehavior(selectionBehavior());
    fixed_->setEditTriggers(editTriggers());
    fixed_->setWordWrap(wordWrap());
    fixed_->setShowGrid(showGrid());
    fixed_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    fixed_->horizontalHeader()->setHighlightSections(horizontalHeader()->highlightSections());
    if (model != nullptr && model != old) {
        // Connected after both views, so that their headers have taken the change first.
        connect(model, &QAbstractItemModel::modelReset, this, &TFixedColumnGrid::SyncFixedColumns);
        connect(model, &QAbstractItemModel::columnsInserted, this,
                &TFixedColumnGrid::SyncFixedColumns);
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &TFixedColumnGrid::SyncFixedColumns);
    }
    SyncFixedColumns();
}

void TFixedColumnGrid::SyncFixedColumns() {
    if (QAbstractItemModel* m = model()) {
        for (int c = 0; c < m->columnCount(); ++c) fixed_->setColumnHidden(c, c >= fixedColumns_);
        // Also stops at the column count, for models with fewer columns than fixedColumns_.
        for (int c = 0; c < fixedColumns_ && c < m->columnCount(); ++c)
            fixed_->setColumnWidth(c, columnWidth(c));
    }
    PlaceFixedColumns();
}

void TFixedColumnGrid::SetRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    fixed_->verticalHeader()->setDefaultSectionSize(height);
}

int TFixedColumnGrid::FixedWidth() const {
    int width = 0;
    const int n = model() != nullptr ? std::min(fixedColumns_, model()->columnCount()) : 0;
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void TFixedColumnGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The fixed columns are always in view; asking for one of them scrolls only the rows.
    if (index.isValid() && index.column() < fixedColumns_ && model() != nullptr &&
        model()->columnCount() > fixedColumns_) {
        // The base class may scroll sideways to bring the column in; the old value is put back, so
        // only the vertical move stays.
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (index.isValid()) UncoverColumn(index.column());
}

void TFixedColumnGrid::UncoverColumn(int column) {
    // The base class counts a column as visible even where the fixed view covers it. With 140
    // pixels fixed and the column at x 100, under is 40, and lowering the scroll value by 40 moves
    // the column to 140. This works only while the horizontal bar counts pixels.
    const int under = FixedWidth() - columnViewportPosition(column);
    if (under > 0 && !isColumnHidden(column))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - under);
}

void TFixedColumnGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFixedColumns();
}

void TFixedColumnGrid::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFixedColumns();
}

void TFixedColumnGrid::PlaceFixedColumns() {
    // updateGeometries is virtual and can run while the constructor is still setting up the grid,
    // before fixed_ exists.
    if (fixed_ == nullptr) return;
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Starts inside the frame and covers header and viewport, so the horizontal scroll bar below
    // stays free. The equal header heights put the first rows of both views at the same y.
    fixed_->setGeometry(frameWidth(), frameWidth(), FixedWidth(),
                        viewport()->height() + horizontalHeader()->height());
}
