/*
 * Presents a filled TTableGrid in a Qt table view and lets the user edit its cells in memory. The
 * dialog owns the grid data, and the model holds only a reference to it, translating between view
 * rows and grid rows. After the data changes, GridFilled has to run so that the view reads it
 * anew: FillGrid does both steps, while a caller that fills Grid itself must call GridFilled
 * afterwards. The button texts follow the language at activation.
 */
#include "check/UnitFormShowTable.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "check/CheckLanguage.h"

TFormShowTable* FormShowTable = nullptr;

TTableGridModel::TTableGridModel(TTableGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

// Grid row 0 holds the headers and is not counted: 11 grid rows give 10 view rows. A valid parent
// gets 0 because cells of a flat table have no children.
int TTableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

// Reports no columns until the grid has a file name and at least its header row, so the view asks
// for no cells before that.
int TTableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || grid_.RowCount() < 1 || grid_.FileName().empty()
               ? 0
               : grid_.ColumnCount();
}

QVariant TTableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // View row 0 is grid row 1, hence the + 1; setData has to use the same shift. The edit role
    // gets the same text, so an editor opens with the cell's content.
    return QString::fromStdString(grid_.Cell(index.column(), index.row() + 1));
}

bool TTableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Edits stay in the grid; the table is never written from here.
    grid_.SetCell(index.column(), index.row() + 1, value.toString().toStdString());
    // Tells attached views to redraw the cell with its new text.
    emit dataChanged(index, index);
    return true;
}

QVariant TTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QString::fromStdString(grid_.Cell(section, 0));
}

Qt::ItemFlags TTableGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() >= 1) f |= Qt::ItemIsEditable;  // the record numbers stay fixed
    return f;
}

// The reset makes the view ask again for counts, headers and cells; it also drops the current
// selection.
void TTableGridModel::Reload() {
    beginResetModel();
    endResetModel();
}

TFormShowTable::TFormShowTable(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Tabelle der dBase-Wetterdaten"));
    resize(832, 492);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    StringGridDbf = new TFixedColumnGrid(2, this);
    StringGridDbf->SetRowHeight(16);
    StringGridDbf->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridDbf->setShowGrid(true);
    StringGridDbf->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGridDbf->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    model_ = new TTableGridModel(Grid, this);
    StringGridDbf->setModel(model_);

    ButtonClose = new QPushButton(QStringLiteral("&Close"), this);
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormShowTable::ButtonCloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(StringGridDbf, 1);
    layout->addLayout(buttons);
}

void TFormShowTable::FillGrid(TCheckEvents* events) {
    Grid.Fill(DbfFileName, events);
    GridFilled();
}

void TFormShowTable::GridFilled() {
    // Must come before the resizing, since the header has no section 1 until the view knows the
    // new columns.
    model_->Reload();
    if (Grid.ColumnCount() > 1) {
        // Column 1 as wide as the first record's time, measured with a label of the grid's
        // font, plus 2 pixels and the margins the grid draws its cells with.
        QLabel probe;
        probe.setFont(StringGridDbf->font());
        probe.setText(QString::fromStdString(Grid.Cell(1, 1)));
        // With a style margin of 3 this is 2 * (3 + 1) = 8; a label 110 pixels wide then gives a
        // column of 110 + 2 + 8 = 120.
        const int margins =
            2 * (StringGridDbf->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const int width =
            std::max(probe.sizeHint().width(), probe.minimumSizeHint().width()) + 2 + margins;
        StringGridDbf->horizontalHeader()->resizeSection(1, width);
    }
}

void TFormShowTable::FormActivate() {
    if (GermanTexts) {
        ButtonClose->setText(QString::fromUtf8("Schließen"));
    } else {
        LoadEnglishTexts();
    }
}

void TFormShowTable::LoadEnglishTexts() {
    TLanguagePass pass;
    setWindowTitle(QStringLiteral("Table of ZEV dBase III data file (weather data)"));
    ButtonClose->setText(QString::fromStdString(ReadLanguageText("ButtonClose")));
}

void TFormShowTable::ButtonCloseClick() { reject(); }

bool TFormShowTable::event(QEvent* e) {
    // The event goes on to QDialog whether or not it counted as an activation.
    if (activation_.Activated(e)) FormActivate();
    return QDialog::event(e);
}
