// The layout of the record grids: the history grid and the station-memory grids of the test
// page share the 29 logical columns, their headers with units and their widths.
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

#include "UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/RecordGridLayout.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "platform/LanguageSelect.h"

namespace {

TRecordGridTexts GridTexts(const TLanguageTexts& t) {
    TRecordGridTexts g;
    g.Date = SelectLanguageText(t.msgDate, "Datum");
    g.Time = SelectLanguageText(t.msgTime, "Zeit");
    g.Channel[0] = SelectLanguageText(t.msgIndoor, "Innen");
    const std::string* chn[5] = {&t.msgChn1, &t.msgChn2, &t.msgChn3, &t.msgChn4, &t.msgChn5};
    for (int c = 1; c < 6; ++c) g.Channel[c] = SelectLanguageText(*chn[c - 1], "Chn" + std::to_string(c));
    g.PressureLocal = t.msgTabPressureLocal;
    g.PressureSea = t.msgTabPressureSea;
    g.Forecast = SelectLanguageText(t.msgForecast, "Vorhersage");
    g.Chill = t.msgTabChill;
    g.SensorTemp = t.msgTabSensTemp;
    g.Gust = t.msgTabWindGust;
    g.WindSpeed = t.msgTabWindSpeed;
    g.WindDir = t.msgTabWindDir;
    g.Rain = t.msgTabRain;
    return g;
}

}  // namespace

void TFormVeltoMain::DefineStringGrids() { DefineStringGrids(StringGridDbf); }

void TFormVeltoMain::DefineStringGrids(QTableView* grid) {
    if (grid == nullptr || ConvertUnits == nullptr) return;
    LogMessage("DefineStringGrids (" + grid->objectName().toStdString() + ")");
    bool shown[6];
    for (int c = 0; c < 6; ++c) shown[c] = Channels[c].Exists;
    // The probe label takes each header as its caption; the width is what the grid's header
    // needs to show that text whole (its own margins included).
    QHeaderView* header = grid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const TTextWidth width = [this, header, margins](const std::string& text) {
        const QString caption = QString::fromStdString(text);
        if (LabelWidthTest != nullptr) LabelWidthTest->setText(caption);
        return QFontMetrics(header->font()).horizontalAdvance(caption) + margins;
    };
    // Only the history grid follows the user's column order; the station-memory grids are
    // filled in logical order.
    const int* position = grid == StringGridDbf ? TableColumnPosition : nullptr;
    ApplyRecordGridLayout(grid, DefineRecordGridColumns(GridTexts(LanguageTexts), *ConvertUnits,
                                                        shown, position, width));
    if (grid == StringGridDbf) {
        HistoryGridDefined = true;
        // Rows already formatted were in the former units.
        HistoryTableModel->DropRows();
    }
}
