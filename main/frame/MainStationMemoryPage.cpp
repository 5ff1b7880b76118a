// The station-memory page "EEprom" of the test mode: the ring records, the newest record and
// the display values as grid rows, and the up-down that picks one ring record.
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/RecordRowTexts.h"
#include "main/window/DialogControls.h"
#include "main/window/UnitFormSolar.h"

namespace {

QTableWidget* RecordGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setDefaultSectionSize(52);
    return grid;
}

// QTableWidget returns null for a cell that was never written, so the item is made on the first
// write and reused afterwards; the grid owns it. Row and column must already lie inside the grid's
// counts, which is why callers size the grid first.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

}  // namespace

// Must run before ShowCurrentRecord and ShowDynamicRecords, which use the grids made here without
// a null test. CheckBoxShowEEpromContents is not made here, yet those methods need it as well.
void TFormVeltoMain::BuildStationMemoryPage() {
    auto* g = new QGridLayout(TabSheetWind);
    g->setContentsMargins(4, 4, 4, 4);
    StringGridDynamic = RecordGrid(TabSheetWind, "StringGridDynamic");
    StringGridCurrent = RecordGrid(TabSheetWind, "StringGridCurrent");
    StringGridInstant = RecordGrid(TabSheetWind, "StringGridInstant");
    for (QTableWidget* small : {StringGridCurrent, StringGridInstant}) small->setFixedHeight(64);
    UpDownEEpromRecord = new QSpinBox(TabSheetWind);
    UpDownEEpromRecord->setObjectName("UpDownEEpromRecord");
    // Only index 0 can be chosen until SetRecordUpDownMaximum raises the limit. QSpinBox clamps
    // setValue to its range, so the maximum has to be raised before a higher current record can be
    // displayed.
    UpDownEEpromRecord->setRange(0, 0);
    StaticTextEEpromRecord = DisplayValue(TabSheetWind, "StaticTextEEpromRecord", 80, Qt::AlignCenter);
    StaticTextEEpromRecord->setText("");
    g->addWidget(MakeDialogLabel(TabSheetWind, "LabelTableDynamic", "Ringspeicher"), 0, 0, 1, 3);
    g->addWidget(StringGridDynamic, 1, 0, 1, 3);
    g->addWidget(MakeDialogLabel(TabSheetWind, "LabelTableCurrent", "Aktueller Datensatz"), 2, 0);
    g->addWidget(UpDownEEpromRecord, 2, 1);
    g->addWidget(StaticTextEEpromRecord, 2, 2);
    Button1 = new QPushButton("ButtonLoadForm", TabSheetWind);
    Button1->setObjectName("Button1");
    g->addWidget(Button1, 0, 2, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    g->addWidget(StringGridCurrent, 3, 0, 1, 3);
    g->addWidget(MakeDialogLabel(TabSheetWind, "LabelTableInstant", "Instant-Werte"), 4, 0, 1, 3);
    g->addWidget(StringGridInstant, 5, 0, 1, 3);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);
    for (QTableWidget* grid : {StringGridDynamic, StringGridCurrent, StringGridInstant}) {
        LayoutStationMemoryGrid(grid);
        // One hidden header row and one empty row for a record.
        grid->setRowCount(2);
    }
    connect(UpDownEEpromRecord, &QSpinBox::valueChanged, this, [this] { UpDownEEpromRecordClick(); });
}

void TFormVeltoMain::LayoutStationMemoryGrid(QTableWidget* grid) {
    // A plain header row until the first record is shown; then the record grid layout gives
    // these grids their headers with units, widths and hidden channels (ShowCurrentRecord).
    static const char* const headers[kRecordRowColumns] = {
        "Datum", "Zeit", "T0", "H0", "D0", "T1", "H1", "D1", "T2", "H2", "D2", "T3", "H3", "D3", "T4",
        "H4", "D4", "T5", "H5", "D5", "Lokal", "NN", "Vorh.", "Chill", "Sensor", "Böen", "Wind",
        "Richtung", "Regen"};
    grid->setColumnCount(kRecordRowColumns);
    // SetCell needs row 0 to exist; a grid that already has rows keeps them.
    if (grid->rowCount() < 1) grid->setRowCount(1);
    // Row 0 holds the header texts, as the grid's fixed row; it is shown as the grid's header
    // so that it stays in view while the records scroll.
    QStringList labels;
    for (int c = 0; c < kRecordRowColumns; ++c) {
        SetCell(grid, 0, c, headers[c]);
        labels << QString::fromUtf8(headers[c]);
        grid->setColumnWidth(c, c == 0 ? 72 : c == 1 ? 44 : 52);
    }
    grid->setHorizontalHeaderLabels(labels);
    grid->setRowHidden(0, true);
}

// Here row counts records from 0, while grid row 0 is the hidden header. Record 0 goes to grid row
// 1 and needs 2 rows; record 4 goes to grid row 5 and needs 6. The grid grows when too short but
// is not shrunk here. RecordRowTexts has to deliver at least kRecordRowColumns texts, as they are
// indexed unchecked.
void TFormVeltoMain::WriteRecordToGridRow(QTableWidget* grid, int row, DynamicDataSet record) {
    if (grid == nullptr || ConvertUnits == nullptr) return;
    if (grid->rowCount() < row + 2) grid->setRowCount(row + 2);
    const std::vector<std::string> cells = RecordRowTexts(record, *ConvertUnits);
    for (int c = 0; c < kRecordRowColumns; ++c) SetCell(grid, row + 1, c, cells[static_cast<size_t>(c)]);
}

void TFormVeltoMain::ShowCurrentRecord() {
    SelectedRecordIndex = CurrentRecordIndex;
    if (UpDownEEpromRecord) {
        // Without the blocker a changed value would run UpDownEEpromRecordClick, which decodes and
        // shows the record a second time.
        const QSignalBlocker quiet(UpDownEEpromRecord);
        UpDownEEpromRecord->setValue(CurrentRecordIndex);
    }
    DecodeRecord(CurrentRecordIndex);
    ShowCurrentValues();
    LoadTableColumnOrder(kTableColumns);
    // The call without an argument lays out the history grid and drops its formatted rows.
    DefineStringGrids();
    // The station-memory grids take the same headers, widths and hidden channels, in the
    // logical column order their rows are written in.
    for (QTableWidget* grid : {StringGridDynamic, StringGridCurrent, StringGridInstant})
        DefineStringGrids(grid);
    StringGridCurrent->setRowCount(2);
    // With the box unchecked the row keeps its former texts.
    if (CheckBoxShowEEpromContents->isChecked()) WriteRecordToGridRow(StringGridCurrent, 0, RecordDataSet);
}

void TFormVeltoMain::ShowDynamicRecords() {
    SelectedRecordIndex = CurrentRecordIndex;
    if (UpDownEEpromRecord) {
        const QSignalBlocker quiet(UpDownEEpromRecord);
        UpDownEEpromRecord->setValue(CurrentRecordIndex);
    }
    ShowCurrentValues();
    // A count of zero or less, or above 65536, leaves the grid with the rows it had.
    if (!CheckBoxShowEEpromContents->isChecked() || RingRecordCount <= 0 ||
        RingRecordCount > 0x10000)
        return;
    // Sized once for the whole ring plus the header: 100 records give 101 rows, so the loop never
    // has to grow the grid, and rows left from a longer list go.
    StringGridDynamic->setRowCount(RingRecordCount + 1);
    const int next = StaticEEpromRange.NextRecordIndex;
    for (int k = 0; k < RingRecordCount; ++k) {
        // The grid row follows k, not the ring index. Each pass overwrites RecordDataSet, so it
        // must be written out before the next decode.
        DecodeRecord(StationMemoryRingIndex(next, RingRecordCount, k));
        WriteRecordToGridRow(StringGridDynamic, k, RecordDataSet);
    }
    StringGridDynamic->scrollToBottom();
}

void TFormVeltoMain::UpDownEEpromRecordClick() {
    if (!CheckBoxShowEEpromContents->isChecked()) return;
    SelectedRecordIndex = UpDownEEpromRecord->value();
    DecodeRecord(SelectedRecordIndex);
    WriteRecordToGridRow(StringGridCurrent, 0, RecordDataSet);
    ShowCurrentValues();
}

// The header row is part of the count: 1 removes the records, and anything lower is raised to 1 so
// that the header row survives.
void TFormVeltoMain::SetDynamicGridRowCount(int rows) {
    if (StringGridDynamic) StringGridDynamic->setRowCount(std::max(1, rows));
}

void TFormVeltoMain::WriteInstantToGrid() {
    if (StringGridInstant && CheckBoxShowEEpromContents->isChecked())
        WriteRecordToGridRow(StringGridInstant, 0, InstantDataSet);
}

void TFormVeltoMain::Button1Click() {
    if (FormSolar) FormSolar->exec();
}

// Lowering the maximum below the shown value makes the spin box clamp it and emit valueChanged, so
// UpDownEEpromRecordClick runs: with 120 shown and a new maximum of 99 it is called for 99. A
// negative index, such as -1, gives a maximum of 0.
void TFormVeltoMain::SetRecordUpDownMaximum(int highestIndex) {
    if (UpDownEEpromRecord) UpDownEEpromRecord->setMaximum(std::max(0, highestIndex));
}
