// The UV page: the station's UV index of the last seven days and its UV history list.
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "UnitVelto_Main.h"
#include "main/chart/MiniBarChart.h"
#include "main/views/MiniBarData.h"
#include "main/window/DialogControls.h"

// Puts a bar chart and a text list side by side on the UV tab, which must exist before the page is
// built. The chart is refilled as a whole from StaticEEpromRange.UvHistory, while the list grows
// one line per call, so it has to be cleared before a new pass or the old lines stay above the new
// ones.
void TFormVeltoMain::BuildUVPage() {
    auto* g = new QGridLayout(TabSheetUV);
    ChartUV7Days = new TMiniBarChart(TabSheetUV);
    ChartUV7Days->setObjectName("ChartUV7Days");
    ChartUV7Days->SetAxisDecimals(1);
    ListBoxUVHist = new QListWidget(TabSheetUV);
    ListBoxUVHist->setObjectName("ListBoxUVHist");
    g->addWidget(ChartUV7Days, 0, 0, 2, 1);
    g->addWidget(MakeDialogLabel(TabSheetUV, "LabelUVStat", "UV-Statistik"), 0, 1);
    g->addWidget(ListBoxUVHist, 1, 1);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
}

void TFormVeltoMain::UpdateUV7DayChart() {
    if (ChartUV7Days) ChartUV7Days->SetData(UV7DayBars(StaticEEpromRange.UvHistory));
}

void TFormVeltoMain::ClearUVList() {
    if (ListBoxUVHist) ListBoxUVHist->clear();
}

void TFormVeltoMain::AppendUvHistoryLine(const std::string& line) {
    if (ListBoxUVHist) ListBoxUVHist->addItem(QString::fromStdString(line));
}
