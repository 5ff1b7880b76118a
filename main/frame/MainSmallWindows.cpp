// The small windows and menu actions of the main window: the station-held minima and maxima,
// the symbol legend, the program information, the start of the check tool and the page change;
// and the set-up that connects the display page's controls and menus.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "UnitVelto_Main.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniLineChart.h"
#include "main/chart/MiniWindRose.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/CheckToolCommand.h"
#include "main/views/DisplayValueTexts.h"
#include "main/window/LanguageFile.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormStationMinMax.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Shell.h"

namespace {

// The menu "Ansicht", made when no other page has made it yet.
QMenu* ViewMenu(TFormVeltoMain* w) {
    if (auto* menu = w->findChild<QMenu*>("mnuView")) return menu;
    auto* menu = new QMenu(QString::fromUtf8("Ansicht"), w->menuBar());
    menu->setObjectName("mnuView");
    w->menuBar()->insertMenu(w->mnuHelp->menuAction(), menu);
    return menu;
}

QAction* MenuItem(QMenu* menu, QObject* owner, const char* name, const QString& text) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

}  // namespace

void TFormVeltoMain::ConnectStationMinMaxUnits() {
    // The window asks the main window for its unit captions at every activation.
    if (FormStationMinMax == nullptr) return;
    FormStationMinMax->TemperatureUnitText = [this] { return GetTemperatureUnitText(); };
    FormStationMinMax->HumidityUnitText = [this] { return GetHumidityUnitText(); };
    FormStationMinMax->WindUnitText = [this] { return GetWindSpeedUnitText(); };
}

void TFormVeltoMain::SetUpDisplayPage() {
    if (!StartProgram) StartProgram = ShellStart;
    QMenu* view = ViewMenu(this);
    view->setTitle(Q(CaptionText("mnuView", "Ansicht")));
    mnuStationsMinMax = MenuItem(view, this, "mnuStationsMinMax",
                                 Q(CaptionText("mnuStationsMinMax", "Stationswerte Min/Max")));
    AnsichtTrendLegende = MenuItem(view, this, "AnsichtTrendLegende",
                                   Q(CaptionText("AnsichtTrendLegende", "&Legende Symbole")));
    mnuHelp->insertSeparator(HelpAbout);
    mnuDatabaseTools = new QAction(Q(CaptionText("mnuDatabaseTools", "Datenbank prüfen/reparieren")), this);
    mnuDatabaseTools->setObjectName("mnuDatabaseTools");
    mnuHelp->insertAction(HelpAbout, mnuDatabaseTools);
    connect(mnuStationsMinMax, &QAction::triggered, this, [this] { mnuStationsMinMaxClick(); });
    connect(AnsichtTrendLegende, &QAction::triggered, this, [this] { AnsichtTrendLegendeExecute(); });
    connect(mnuDatabaseTools, &QAction::triggered, this, [this] { mnuDatabaseToolsClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(TabControlChartInSense, &QTabBar::currentChanged, this, [this] { TabControlChartInSenseChange(); });
    connect(TabControlChartOutSense, &QTabBar::currentChanged, this, [this] { TabControlChartOutSenseChange(); });
    connect(TabControlOutSense, &QTabBar::currentChanged, this, [this] { TabControlOutSenseChange(); });

    // Texts of this page that are not captions of a key.
    const TLanguageTexts& l = LanguageTexts;
    const std::string* channels[5] = {&l.msgChn1, &l.msgChn2, &l.msgChn3, &l.msgChn4, &l.msgChn5};
    for (int c = 0; c < 5; ++c)
        TabControlOutSense->setTabText(c, Q(SelectLanguageText(*channels[c], "Chn" + std::to_string(c + 1))));
    ChartPressure24h->SetTitle(Q(CaptionText("ChartPressure24h", "Luftdruck der letzten 24 Stunden")));
    ChartUV7Days->SetTitle(Q(CaptionText("ChartUV7Days", "UV-Index der letzten 7 Tage")));
    ChartWind->SetTitle(Q(CaptionText("ChartWind", "Wind der letzten 24 Stunden")));
    // The first letter of the compass names of north, east, south and west.
    auto letter = [&](int sector, const char* german) {
        const std::string name = SelectLanguageText(l.msgWindDir[sector], german);
        return Q(name.substr(0, name.empty() ? 0 : 1));
    };
    ChartWind->SetCompassLetters(letter(0, "N"), letter(4, "O"), letter(8, "S"), letter(12, "W"));
    GroupBoxOffline->setTitle(Q(SelectLanguageText(l.msgOfflineOperation, "Offline-Betrieb")));
    ChartInSense24h->setToolTip(Q(Channels[0].Name));
    ChartOutSense24h->setToolTip(Q(Channels[1].Name));
    ChartInSense24h->SetBackWall(0x00E8FFFF);
    ChartOutSense24h->SetBackWall(0x00E8FFFF);
    if (!GermanTexts) {
        TLanguageIniScope language;
        for (const char* key : {"LabelMaxWindSpeed24h", "LabelMaxGustSpeed24h", "LabelWindGrad"})
            if (auto* label = findChild<QLabel*>(key)) label->setText(Q(ReadLanguageText(key)));
    }
    // The minima/maxima window is made after the main window: it learns where its unit
    // captions come from once the event loop runs.
    QTimer::singleShot(0, this, [this] { ConnectStationMinMaxUnits(); });
    ShowTrendSymbol(ImageIndoorCelsTrend, 0);
    ShowTrendSymbol(ImageIndoorHumidityTrend, 0);
    ShowTrendSymbol(ImageOutCelsTrend, 0);
    ShowTrendSymbol(ImageOutHumidityTrend, 0);
    // No forecast before the station has given one with its instant block (every value shows
    // "--" until then).
    ShowForecastSymbol(kNoPicture);
}

std::string TFormVeltoMain::GetTemperatureUnitText() const {
    return ConvertUnits ? ConvertUnits->TempUnitText() : std::string();
}
std::string TFormVeltoMain::GetHumidityUnitText() const {
    return ConvertUnits ? ConvertUnits->HumidityUnitText() : std::string();
}
std::string TFormVeltoMain::GetWindSpeedUnitText() const {
    return ConvertUnits ? ConvertUnits->WindUnitText() : std::string();
}

void TFormVeltoMain::mnuStationsMinMaxClick() {
    if (FormStationMinMax == nullptr || ConvertUnits == nullptr) return;
    const TStationMinMaxTexts t = StationMinMaxTexts(StaticEEpromRange, *ConvertUnits, HeaderDecoded);
    FormStationMinMax->ShowChannelTexts(t, 0, 5);
    FormStationMinMax->ShowWindTexts(t.MaxWindSpeed, t.MaxGustSpeed);
    ConnectStationMinMaxUnits();
    FormStationMinMax->exec();
}

void TFormVeltoMain::AnsichtTrendLegendeExecute() {
    if (FormLegende) FormLegende->exec();
}

void TFormVeltoMain::HelpAboutExecute() {
    if (FormAbout) FormAbout->exec();
}

void TFormVeltoMain::mnuDatabaseToolsClick() {
    const TCheckToolCommand command = CheckToolCommand(AppInfo.AppPath, AppInfo.DbfFile, GermanTexts);
    const bool started = StartProgram && StartProgram(command.Program, command.Arguments, command.WorkingFolder);
    if (!started) {
        // The program stays: closing it would leave the user with neither program.
        ShowMessageBox(SelectLanguageText("The check tool could not be started:\r\n",
                                          "Das Prüfprogramm konnte nicht gestartet werden:\r\n") +
                           command.Program,
                       "", MsgIcon::Warning);
        return;
    }
    close();
}

void TFormVeltoMain::PageControl1Change() {
    // The display page's hints and the time-slice text change places with the page.
    if (PageControl1->currentWidget() == TabSheetDispNeu)
        TabSheetDispNeuShow();
    else
        TabSheetDispNeuHide();
}
