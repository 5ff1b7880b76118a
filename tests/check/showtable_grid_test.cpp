// The table view's grid: rows, formats, row texts and the window that shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "check/TableCheck.h"
#include "check/TableGrid.h"
#include "check/UnitFormGetUserDefaultLCID.h"
#include "check/UnitFormShowTable.h"
#include "check_fixture.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/LocaleInfo.h"
#include "support/GermanCLocale.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// Builds small dBase tables in temporary folders, loads them with TTableGrid::Fill and compares
// the cells with literal texts. Cells are addressed as (column, row): row 0 holds the field names
// and column 0 the record number, so field f of record r (counted from 0) is Cell(1 + f, r + 1).
// TwoRecords supplies values for the tables that need known times and a missing channel; other
// tables use the fixture's defaults or have bytes patched in afterwards. The window tests set
// DbfFileName before FillGrid, then read the same data through the form's Grid or the view's
// model.
bool TwoRecords(int record, int field, double& value) {
    if (field >= fiCHN5_DEG && field <= fiCHN5_DEW) return false;  // channel 5 missing
    if (field == fiDATE_TIME) {
        // Noon plus one hour per record: record 0 gives 40000.5 (12:00), record 1 gives 13:00, and
        // record 12 gives exactly 40001.0, midnight of the next day.
        value = 40000.5 + record / 24.0;
        return true;
    }
    return DefaultValue(record, field, value);
}

// The separator that the regional-settings report's window names for setting (as in
// "LOCALE_SDATE: '/'").
std::string ReportedSeparator(const std::string& setting) {
    TFormGetUserDefaultLCID report;
    report.FormShow();
    // For LOCALE_SDATE the head is 15 characters long; the line "LOCALE_SDATE: '/'" has 17, so 17
    // - 15 - 1 leaves the one character between the quotes.
    const std::string head = setting + ": '";
    for (int i = 0; i < report.ListBoxUserItems->count(); ++i) {
        const std::string line = report.ListBoxUserItems->item(i)->text().toStdString();
        if (line.rfind(head, 0) == 0)
            return line.substr(head.size(), line.size() - head.size() - 1);
    }
    // The failure has to be recorded here: with an empty separator the caller's substr comparisons
    // would compare empty texts and pass.
    ADD_FAILURE() << setting << " is not in the report";
    return {};
}

// Sets the decimal comma for one scope. The destructor also runs when an ASSERT leaves the test
// early, so the comma does not reach later tests.
class DecimalComma {
  public:
    DecimalComma() { SetLocaleDecimalSeparator(','); }
    ~DecimalComma() { SetLocaleDecimalSeparator(0); }
};

}  // namespace

TEST(ShowTableGrid, RowsAndFormats) {
    DecimalComma comma;
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 2, TwoRecords);
    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(path));
    // 30 columns are the record number and 29 fields; the 3 rows are the names and two records.
    EXPECT_EQ(grid.ColumnCount(), 30);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), "RECORD");
    EXPECT_EQ(grid.Cell(1, 0), "DATE_TIME");
    EXPECT_EQ(grid.Cell(29, 0), "ERR_CODE");
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(0, 2), "2");
    // The expected separators come from the user's locale, so the date checks hold whatever locale
    // the tests run under.
    const TLocaleInfo locale = TLocaleInfo::ForLcid(UserDefaultLcid());
    const std::string d = locale.Text(LOCALE_SDATE), t = locale.Text(LOCALE_STIME);
    EXPECT_EQ(grid.Cell(1, 1), "06" + d + "07" + d + "2009 12" + t + "00");  // day 40000.5
    EXPECT_EQ(grid.Cell(1, 2), "06" + d + "07" + d + "2009 13" + t + "00");
    EXPECT_EQ(grid.Cell(1 + fiPRES_ABS, 1), "1013,2500");
    EXPECT_EQ(grid.Cell(1 + fiCHN0_RF, 1), "42");
    EXPECT_EQ(grid.Cell(1 + fiERR_CODE, 1), "0,00000000");
    // TwoRecords returned false for these fields; a value not written shows as an empty cell, not
    // as zero.
    for (int f = fiCHN5_DEG; f <= fiCHN5_DEW; ++f) EXPECT_EQ(grid.Cell(1 + f, 1), "");
    // The row as the check logs it: each cell followed by "; ".
    const std::string row = grid.RowText(1);
    // The 3 stands for "1; " and the 2 for the "; " behind the date cell.
    EXPECT_EQ(row.substr(0, 3 + grid.Cell(1, 1).size() + 2), "1; " + grid.Cell(1, 1) + "; ");
    EXPECT_EQ(row.substr(row.size() - 12), "0,00000000; ");
    // One semicolon per column: the empty cells of channel 5 are followed by one too.
    EXPECT_EQ(std::count(row.begin(), row.end(), ';'), 30);
}

// The dates of the view take their separators from the locale data that the regional-settings
// report shows: '/' under the C locale, '.' under the German one, in every date of the table.
TEST(ShowTableGrid, DatesUseTheSeparatorsTheRegionalReportNames) {
    EnsureTestApplication();
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    // 40 hourly records pass midnight at record 12, where a format that drops a zero time would
    // give a shorter cell.
    MakeTable(path, 40, TwoRecords);
    struct Case {
        const char* locale;
        const char* firstDate;
        const char* picture;
    };
    for (const Case& c : {Case{"C.UTF-8", "06/07/2009 12:00", "zev_check_showtable_c_locale.png"},
                          Case{"de_DE.UTF-8", "06.07.2009 12:00", nullptr}}) {
        // Must stand before the report and the form are made, since both are to read the same
        // locale; it lasts to the end of this pass.
        ScopedCLocale locale(c.locale);
        ASSERT_TRUE(locale.Active()) << c.locale << " is not installed";
        SCOPED_TRACE(c.locale);
        const std::string d = ReportedSeparator("LOCALE_SDATE");
        const std::string t = ReportedSeparator("LOCALE_STIME");
        TFormShowTable form;
        form.DbfFileName = path;
        form.FillGrid();
        const TTableGrid& grid = form.Grid;
        EXPECT_EQ(grid.Cell(1, 1), c.firstDate);
        for (int r = 1; r < grid.RowCount(); ++r) {
            const std::string cell = grid.Cell(1, r);
            // Two-digit day and month, four-digit year, blank, hours and minutes with
            // one-character separators make 16: the date separators sit at 2 and 5, the time
            // separator at 13. It is an ASSERT because substr throws on a cell that is too short.
            ASSERT_EQ(cell.size(), 16u) << r;
            EXPECT_EQ(cell.substr(2, d.size()), d) << cell;
            EXPECT_EQ(cell.substr(5, d.size()), d) << cell;
            EXPECT_EQ(cell.substr(13, t.size()), t) << cell;
        }
        if (c.picture != nullptr) {
            form.FormActivate();
            form.show();
            QApplication::processEvents();
            form.grab().save(ScreenPath(c.picture));
        }
    }
}

TEST(ShowTableGrid, EmptyTableAndBadInput) {
    TempFolder dir;
    const std::string empty = dir / "Empty.dbf";
    MakeTable(empty, 0);
    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(empty));
    // Only the row of names is left, yet the 30 columns stay because they come from the table's
    // header.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColumnCount(), 30);
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.RowText(5), "");

    WriteAll(dir / "junk.dbf", "not a table");
    // The same grid is filled again on purpose: a failed fill must not leave the 30 columns of the
    // table before it, only a single empty cell.
    EXPECT_FALSE(grid.Fill(dir / "junk.dbf"));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColumnCount(), 1);
    EXPECT_EQ(grid.Cell(1, 1), "");
}

TEST(ShowTableGrid, StrayMarkerAndUnconvertibleTextDoNotStopTheFill) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 4);
    Patch(path, RecordOffset(1) + FieldOffset(fiCHN1_DEG), "1-2.5");
    // The extra byte goes in front of the third record and shifts all that follows by one, so
    // reading on at the computed offsets would cut every later field one byte off.
    Insert(path, RecordOffset(2), "\x1A");
    const std::string before = ReadAll(path);
    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(path));
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(1 + fiCHN1_DEG, 2), "1-2.5");  // shown as it stands
    TTableGrid clean;
    TempFolder other;
    MakeTable(other / "Clean.dbf", 4);
    clean.Fill(other / "Clean.dbf");
    // Rows 3 and 4 are the records behind the stray byte; they must equal those of an undamaged
    // table with the same values.
    EXPECT_EQ(grid.RowText(3), clean.RowText(3));
    EXPECT_EQ(grid.RowText(4), clean.RowText(4));
    // Edits stay in the grid.
    grid.SetCell(2, 1, "edited");
    EXPECT_EQ(grid.Cell(2, 1), "edited");
    EXPECT_EQ(ReadAll(path), before);
}

TEST(ShowTableGrid, WindowShowsTheGrid) {
    EnsureTestApplication();
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 40, TwoRecords);
    TFormShowTable form;
    form.DbfFileName = path;
    form.FillGrid();
    auto* model = form.StringGridDbf->model();
    // The model counts records only: row 0 of the grid becomes the horizontal header, so model row
    // 0 is grid row 1.
    EXPECT_EQ(model->rowCount(), 40);
    EXPECT_EQ(model->columnCount(), 30);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "DATE_TIME");
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), "1");
    EXPECT_GT(form.StringGridDbf->columnWidth(1), 60);
    form.FormActivate();
    EXPECT_EQ(form.ButtonClose->text().toStdString(), "Schließen");
    form.show();
    QApplication::processEvents();
    form.grab().save(ScreenPath("zev_check_showtable.png"));
}

TEST(ShowTableGrid, TimesOutsideTheCalendarAreShownAsNumbers) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    // Both texts fill the 18 bytes of the field exactly, so the patch leaves the neighbouring
    // fields alone. As doubles they round to 1e18 and -1e17.
    Patch(path, RecordOffset(1) + FieldOffset(fiDATE_TIME), "999999999999999999");
    Patch(path, RecordOffset(2) + FieldOffset(fiDATE_TIME), "-99999999999999999");
    TTableGrid grid;
    ASSERT_TRUE(grid.Fill(path));
    EXPECT_EQ(grid.Cell(1, 2), "1e+18");
    EXPECT_EQ(grid.Cell(1, 3), "-1e+17");
    // The check logs the far-too-early time of its initialisation-date line the same way.
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events, &grid);
    check.DbfFileName = path;
    // The check runs on the same file with the grid attached; neither time may stop it.
    check.Run();
    // The number form appears here as well, since no calendar date exists for this time.
    EXPECT_TRUE(events.Has("2: -1e+17"));
    // The far-too-late time lies after the present as well.
    EXPECT_EQ(check.CheckFlags[5], 0x03);
}
