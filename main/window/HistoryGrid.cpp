#include "HistoryGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "main/views/TableColumnOrder.h"

namespace {

// Grid column g shows logical column order[g].
void MoveSectionsToOrder(QHeaderView* header, const int* order, int n) {
    for (int g = 0; g < n && g < header->count(); ++g) {
        const int from = header->visualIndex(order[g]);
        if (from >= 0 && from != g) header->moveSection(from, g);
    }
}

}  // namespace

THistoryGrid::THistoryGrid(QWidget* parent, bool columnsMovable) : QTableView(parent) {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsMovable(columnsMovable);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &THistoryGrid::SectionMoved);

    fixed_ = new QTableView(this);
    fixed_->setObjectName("FixedColumns");
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->verticalHeader()->setDefaultSectionSize(18);
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->horizontalHeader()->setHighlightSections(false);
    fixed_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixed_->horizontalHeader()->viewport()->installEventFilter(this);
    fixed_->viewport()->installEventFilter(this);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixed_->setWordWrap(false);
    fixed_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fixed_->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(fixed_);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int w) {
        if (logical < kFixedGridColumns) {
            fixed_->setColumnWidth(logical, w);
            PlaceFixedColumns();
        }
    });
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
            &QScrollBar::setValue);
}

void THistoryGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    fixed_->setModel(model);
    fixed_->setSelectionModel(selectionModel());
    if (model != nullptr) {
        for (int c = 0; c < model->columnCount(); ++c) fixed_->setColumnHidden(c, c >= kFixedGridColumns);
        for (int c = 0; c < kFixedGridColumns; ++c) fixed_->setColumnWidth(c, columnWidth(c));
    }
    PlaceFixedColumns();
}

void THistoryGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The fixed columns are always in view; asking for one of them scrolls only the rows.
    if (index.isValid() && index.column() < kFixedGridColumns && model() != nullptr &&
        model()->columnCount() > kFixedGridColumns) {
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
}

void THistoryGrid::SetColumnOrder(const int* order, int n) {
    moving_ = true;
    MoveSectionsToOrder(horizontalHeader(), order, n);
    moving_ = false;
}

int THistoryGrid::LogicalColumn(int g) const { return horizontalHeader()->logicalIndex(g); }

void THistoryGrid::SectionMoved(int, int from, int to) {
    if (moving_) return;
    if (from < kFixedGridColumns || to < kFixedGridColumns) {
        // Date and time stay where they are: the drag is taken back.
        moving_ = true;
        horizontalHeader()->moveSection(to, from);
        moving_ = false;
        return;
    }
    emit ColumnMoved(from, to);
}

void THistoryGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    if (parent.isValid() || verticalScrollMode() != ScrollPerPixel) return;
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int from = rowViewportPosition(start) + top;
    const int to = rowViewportPosition(end) + top + rowHeight(end);
    if (from >= top) return;  // nothing above the first row in view goes
    // A first row in view that goes itself leaves the next one at the top.
    bar->setValue(top - (std::min(to, top) - from));
}

void THistoryGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFixedColumns();
}

void THistoryGrid::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFixedColumns();
}

void THistoryGrid::PlaceFixedColumns() {
    if (fixed_ == nullptr) return;
    int width = 0;
    for (int c = 0; c < kFixedGridColumns; ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fixed_->setGeometry(frameWidth(), frameWidth(), width,
                        viewport()->height() + horizontalHeader()->height());
}

bool THistoryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget != nullptr)
            emit MouseUp(mouse->button(), widget->mapTo(this, mouse->position().toPoint()));
    }
    return QTableView::eventFilter(watched, event);
}

void THistoryGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    emit MouseUp(event->button(), viewport()->mapTo(this, event->position().toPoint()));
}

void ApplyRecordGridLayout(QTableView* grid, const std::vector<TRecordGridColumn>& columns) {
    if (grid == nullptr) return;
    auto* table = qobject_cast<QTableWidget*>(grid);
    if (table != nullptr) table->setColumnCount(static_cast<int>(columns.size()));
    QAbstractItemModel* model = grid->model();
    if (model == nullptr) return;
    std::vector<int> order;
    for (const TRecordGridColumn& c : columns) {
        if (c.Logical < 0 || c.Logical >= model->columnCount()) continue;
        const QString header = QString::fromStdString(c.Header);
        // A table widget keeps its header texts in items, which its model does not create.
        if (table != nullptr && table->horizontalHeaderItem(c.Logical) == nullptr)
            table->setHorizontalHeaderItem(c.Logical, new QTableWidgetItem(header));
        else
            model->setHeaderData(c.Logical, Qt::Horizontal, header);
        grid->setColumnHidden(c.Logical, c.Width < 0);
        if (c.Width >= 0) grid->setColumnWidth(c.Logical, c.Width);
        order.push_back(c.Logical);
    }
    if (auto* history = qobject_cast<THistoryGrid*>(grid))
        history->SetColumnOrder(order.data(), static_cast<int>(order.size()));
    else
        MoveSectionsToOrder(grid->horizontalHeader(), order.data(), static_cast<int>(order.size()));
}
