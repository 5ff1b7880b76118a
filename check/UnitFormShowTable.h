#pragma once
// The table view of the check tool: a history table as a grid, one row per record. The check
// fills the grid at the end of its step 5; showing the window does not fill it again.
#include <QAbstractTableModel>
#include <QDialog>
#include <string>

#include "check/ActivationWatch.h"
#include "check/TableGrid.h"
#include "shared/grid/FixedColumnGrid.h"

class QPushButton;

// The grid's rows for the view: the grid's row 0 becomes the column headers.
class TTableGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TTableGridModel(TTableGrid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Tells the view that the grid was filled anew.
    void Reload();

  private:
    TTableGrid& grid_;
};

class TFormShowTable : public QDialog {
    Q_OBJECT
  public:
    explicit TFormShowTable(QWidget* parent = nullptr);

    // Path of the table to show; set by the check window.
    std::string DbfFileName;
    // The grid's data; the check window fills it through FillGrid.
    TTableGrid Grid;

    // Fills the grid from the table at DbfFileName.
    void FillGrid(TCheckEvents* events = nullptr);
    // Tells the view that Grid was filled (by the check).
    void GridFilled();
    void FormActivate();
    void LoadEnglishTexts();
    void ButtonCloseClick();

    // Record number and time stay in view while the user scrolls to the other fields.
    TFixedColumnGrid* StringGridDbf = nullptr;
    QPushButton* ButtonClose = nullptr;

  protected:
    bool event(QEvent* event) override;

  private:
    TActivationWatch activation_;
    TTableGridModel* model_ = nullptr;
};

extern TFormShowTable* FormShowTable;
