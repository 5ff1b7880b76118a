/*
 * Arranges columns by moving header sections, while the logical columns of the model stay as they
 * are, and reports column drags and mouse releases as signals. ApplyRecordGridLayout sends a
 * THistoryGrid through SetColumnOrder, where moving_ tells the program's own moves from the
 * user's. SectionMoved runs inside moveSection, so the flag must be set before that call and
 * cleared after it.
 */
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
    // Fills the places from left to right; a move to g shifts only sections from g on, so finished
    // places stay. Order 2, 0, 1 on a fresh header takes one move, column 2 to place 0. A column
    // named twice would disturb a finished place.
    for (int g = 0; g < n && g < header->count(); ++g) {
        const int from = header->visualIndex(order[g]);
        if (from >= 0 && from != g) header->moveSection(from, g);
    }
}

}  // namespace

THistoryGrid::THistoryGrid(QWidget* parent, bool columnsMovable)
    : TFixedColumnGrid(kFixedGridColumns, parent) {
    SetRowHeight(18);
    horizontalHeader()->setSectionsMovable(columnsMovable);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Releases over the header go to its viewport and not to mouseReleaseEvent, hence the filter;
    // the fixed columns below need it for the same reason.
    horizontalHeader()->viewport()->installEventFilter(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &THistoryGrid::SectionMoved);
    FixedColumns()->horizontalHeader()->viewport()->installEventFilter(this);
    FixedColumns()->viewport()->installEventFilter(this);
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
        // A column dragged from 5 to 0 now stands at 0 and goes back to 5. This move signals
        // again, and moving_ ends that inner call.
        horizontalHeader()->moveSection(to, from);
        moving_ = false;
        return;
    }
    emit ColumnMoved(from, to);
}

void THistoryGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    // The sums below are in pixels; in the other scroll mode the bar counts rows.
    if (parent.isValid() || verticalScrollMode() != ScrollPerPixel) return;
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    // The rows still exist here, so they can be measured. With rows of 18 and top at 180, removing
    // rows 0 to 4 gives from 0 and to 90, and the bar goes to 90, where the old row 10 will then
    // stand.
    const int from = rowViewportPosition(start) + top;
    const int to = rowViewportPosition(end) + top + rowHeight(end);
    if (from >= top) return;  // nothing above the first row in view goes
    // A first row in view that goes itself leaves the next one at the top.
    bar->setValue(top - (std::min(to, top) - from));
}

bool THistoryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget != nullptr)
            emit MouseUp(mouse->button(), widget->mapTo(this, mouse->position().toPoint()));
    }
    // The signal does not consume the event; the header still gets its release.
    return QTableView::eventFilter(watched, event);
}

void THistoryGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so the selection is up to date when MouseUp is sent.
    QTableView::mouseReleaseEvent(event);
    emit MouseUp(event->button(), viewport()->mapTo(this, event->position().toPoint()));
}

void ApplyRecordGridLayout(QTableView* grid, const std::vector<TRecordGridColumn>& columns) {
    if (grid == nullptr) return;
    auto* table = qobject_cast<QTableWidget*>(grid);
    // Must come before the loop, whose range check would otherwise skip the columns a new table
    // widget does not have yet.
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
        // Hidden columns take a place in the order too; a skipped one leaves no gap, as the next
        // moves up.
        order.push_back(c.Logical);
    }
    if (auto* history = qobject_cast<THistoryGrid*>(grid))
        history->SetColumnOrder(order.data(), static_cast<int>(order.size()));
    else
        MoveSectionsToOrder(grid->horizontalHeader(), order.data(), static_cast<int>(order.size()));
}
