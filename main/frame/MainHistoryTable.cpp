// The history table page "Tabelle": the grid of the time slice, its movable and saved column
// order, the header popup that resets it, and the controls it borrows from the diagram page.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/TableColumnOrder.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "shared/dbf/Unitdbf3.h"

static_assert(kTableColumns == kRecordGridColumns);

namespace {

// The layout that holds widget (searched from its parent's layout down), with its place in it.
QBoxLayout* FindBoxLayout(QLayout* layout, QWidget* widget, int& index) {
    if (layout == nullptr) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = FindBoxLayout(item->layout(), widget, index)) return inner;
    }
    return nullptr;
}

// The controls the table page borrows from the diagram page, so the slice can be changed from
// both pages.
std::vector<QWidget*> SliceControls(TFormVeltoMain* w) {
    std::vector<QWidget*> controls;
    if (w->ComboBoxDiagrams != nullptr) controls.push_back(w->ComboBoxDiagrams);
    if (auto* button = w->findChild<QPushButton*>("ButtonTimeSlice")) controls.push_back(button);
    return controls;
}

}  // namespace

void TFormVeltoMain::BuildHistoryTablePage() {
    auto* layout = new QVBoxLayout(TabSheetGrid);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    top->setObjectName("LayoutTableTop");
    LabelTableDbf = new QLabel(Q("dBase Datensätze (Datei)"), TabSheetGrid);
    LabelTableDbf->setObjectName("LabelTableDbf");
    top->addWidget(LabelTableDbf);
    top->addStretch(1);
    layout->addLayout(top);

    HistoryTableModel = new THistoryTableModel(this);
    StringGridDbf = new THistoryGrid(TabSheetGrid, true);
    StringGridDbf->setObjectName("StringGridDbf");
    StringGridDbf->setModel(HistoryTableModel);
    layout->addWidget(StringGridDbf, 1);
    LabelWidthTest = new QLabel(TabSheetGrid);
    LabelWidthTest->setObjectName("LabelWidthTest");
    LabelWidthTest->setVisible(false);

    PopupMenuTableDefault = new QMenu(this);
    PopupMenuTableDefault->setObjectName("PopupMenuTableDefault");
    pmnuResetTable = PopupMenuTableDefault->addAction(Q("Spaltenreihenfolge zurücksetzen"));
    pmnuResetTable->setObjectName("pmnuResetTable");
    pmnuCancel = PopupMenuTableDefault->addAction(Q("&abbrechen"));
    pmnuCancel->setObjectName("pmnuCancel");

    connect(pmnuResetTable, &QAction::triggered, this, [this] { pmnuResetTableClick(); });
    connect(StringGridDbf, &THistoryGrid::ColumnMoved, this,
            [this](int from, int to) { StringGridDbfColumnMoved(from, to); });
    connect(StringGridDbf, &THistoryGrid::MouseUp, this,
            [this](Qt::MouseButton button, QPoint p) { StringGridDbfMouseUp(button, p.x(), p.y()); });
    for (QTableView* view : {static_cast<QTableView*>(StringGridDbf), StringGridDbf->FixedColumns()})
        connect(view, &QTableView::clicked, this,
                [this](const QModelIndex& index) { StringGridDynamicClick(index.row() + 1); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = PageControl1->widget(index);
        if (page == TabSheetGrid)
            TabSheetGridShow();
        else if (page == TabSheetDiagram)
            TabSheetDiagramShow();
    });
}

void TFormVeltoMain::BuildTableColumnIndex(int columns) {
    ::BuildColumnIndex(TableColumnOrder, TableColumnPosition, columns);
}

void TFormVeltoMain::MoveTableColumn(int from, int to) {
    if (!::MoveColumn(TableColumnOrder, from, to)) return;
    BuildTableColumnIndex(kTableColumns);
    SaveTableColumnOrder(kTableColumns);
}

void TFormVeltoMain::SaveTableColumnOrder(int) {
    if (WriteColumnOrder(AppInfo.IniFile, TableColumnOrder)) return;
    static const std::string english = "The column order could not be saved in ";
    ShowMessageBox(SelectLanguageText(english, "Die Spaltenreihenfolge konnte nicht gespeichert "
                                               "werden in ") +
                       AppInfo.IniFile,
                   "", MsgIcon::Warning);
}

void TFormVeltoMain::LoadTableColumnOrder(int columns) {
    // Damaged values give the logical order; the file keeps them until the user moves a column.
    if (!ReadColumnOrder(AppInfo.IniFile, TableColumnOrder))
        LogMessage("TableIndex: no usable column order, logical order used");
    BuildTableColumnIndex(columns);
}

void TFormVeltoMain::StringGridDbfColumnMoved(int fromIndex, int toIndex) {
    if (fromIndex != toIndex) MoveTableColumn(fromIndex, toIndex);
}

void TFormVeltoMain::StringGridDbfMouseUp(Qt::MouseButton button, int x, int y) {
    // Only a right click on the header row opens the popup.
    if (button != Qt::RightButton || y < 0 || y > StringGridDbf->horizontalHeader()->geometry().bottom())
        return;
    PopupMenuTableDefault->popup(StringGridDbf->mapToGlobal(QPoint(x, y)));
}

void TFormVeltoMain::pmnuResetTableClick() {
    ResetTableColumnOrder(kTableColumns);
    BuildTableColumnIndex(kTableColumns);
    SaveTableColumnOrder(kTableColumns);
    DefineStringGrids();
    ApplyTimeSlice(DiagramTimeSlice.SpanDays);
}

void TFormVeltoMain::TabSheetGridShow() {
    auto* top = TabSheetGrid->findChild<QBoxLayout*>("LayoutTableTop");
    for (QWidget* control : SliceControls(this)) {
        if (control->parentWidget() == TabSheetGrid || top == nullptr) continue;
        int index = -1;
        if (QBoxLayout* home = FindBoxLayout(control->parentWidget()->layout(), control, index)) {
            control->setProperty("zevHomeLayout", QVariant::fromValue<QObject*>(home));
            control->setProperty("zevHomeIndex", index);
            home->removeWidget(control);
        }
        control->setParent(TabSheetGrid);
        top->addWidget(control);
        control->show();
    }
    RefreshHistoryTable();
}

void TFormVeltoMain::TabSheetDiagramShow() {
    // Each control's place was taken after the ones before it had left, so they go back in
    // reverse order and keep their order on the diagram page.
    const std::vector<QWidget*> controls = SliceControls(this);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        QWidget* control = *it;
        if (control->parentWidget() != TabSheetGrid) continue;
        auto* home = qobject_cast<QBoxLayout*>(control->property("zevHomeLayout").value<QObject*>());
        if (home == nullptr) continue;
        if (auto* top = TabSheetGrid->findChild<QBoxLayout*>("LayoutTableTop")) top->removeWidget(control);
        home->insertWidget(control->property("zevHomeIndex").toInt(), control);
        control->show();
    }
}

void TFormVeltoMain::StringGridDynamicClick(int gridRow) { SetStatusPanel(3, std::to_string(gridRow)); }

void TFormVeltoMain::RefreshHistoryTable() { FillArchiveTable(); }

void TFormVeltoMain::FillArchiveTable() {
    std::error_code ec;
    if (!std::filesystem::exists(AppInfo.DbfFile, ec)) return;
    TDBF dbf;
    dbf.ReadStructure(AppInfo.DbfFile);
    const uint32_t records = dbf.RecordCount;
    if (records == 0) return;
    // A grid that nobody laid out yet (no station record shown) gets its columns first.
    if (!HistoryGridDefined) {
        LoadTableColumnOrder(kTableColumns);
        DefineStringGrids();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDiagramTimeSlice& s = DiagramTimeSlice;
    uint32_t count = s.RecordCount;
    // Rows past the end of the table would stay empty.
    if (s.FirstRecord >= records)
        count = 0;
    else
        count = std::min(count, records - s.FirstRecord);
    HistoryTableModel->ShowSlice(AppInfo.DbfFile, s.FirstRecord, count, ConvertUnits);
    QApplication::restoreOverrideCursor();
}
