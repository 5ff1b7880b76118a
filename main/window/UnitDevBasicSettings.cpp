#include "UnitDevBasicSettings.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LanguageFile.h"
#include "RecordIntervalTexts.h"
#include "platform/LanguageSelect.h"

TFormDevBasicSettings* FormDevBasicSettings = nullptr;

TFormDevBasicSettings::TFormDevBasicSettings(QWidget* parent) : TActivatedDialog(parent) {
    // The dialog owns the interval texts; a new dialog starts with the German ones of its layout.
    RecordIntervalTexts = GermanRecordIntervalTexts();
    setObjectName("FormDevBasicSettings");
    setWindowTitle("Grundeinstellungen");
    SetFixedClientSize(709, 465);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto page = [&](QWidget*& sheet, const char* name, const char* caption) {
        sheet = new QWidget(PageControl1);
        sheet->setObjectName(name);
        PageControl1->addTab(sheet, QString::fromUtf8(caption));
    };
    page(TabSheetCitySettings, "TabSheetCitySettings", "Ortseinstellungen");
    page(TabSheetStationAltitude, "TabSheetStationAltitude", "Stationshöhe");
    page(TabSheetTimeAlarms, "TabSheetTimeAlarms", "Weckzeiten");
    page(TabSheetRainGustWindAlarms, "TabSheetRainGustWindAlarms", "Regen/Wind-Alarm");
    page(TabSheetSetInterval, "TabSheetSetInterval", "Aufzeichnungsintervall");
    page(TabSheetDevStatus, "TabSheetDevStatus", "Gerätestatus");
    layout->addWidget(PageControl1);
    ButtonClose = new QPushButton(QString::fromUtf8("&Schließen"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(ButtonClose, 0, Qt::AlignRight);
    StatusBarSettings = new QStatusBar(this);
    StatusBarSettings->setObjectName("StatusBarSettings");
    StatusBarSettings->setSizeGripEnabled(false);
    layout->addWidget(StatusBarSettings);
}

void TFormDevBasicSettings::FormActivate() {
    if (GermanTexts) {
        msgFromNowTo = "Von jetzt bis ...";
        msgAbout = "über ca.";
        msgDays = "Tage";
        msgWeeks = "Wochen";
        msgYears = "Jahre";
    } else {
        LoadLanguageTexts();
    }
}

void TFormDevBasicSettings::LoadLanguageTexts() {
    TLanguageIniScope language;
    setWindowTitle(QString::fromStdString(ReadLanguageText("CaptionBasicDevSettings")));
    for (const char* name :
         {"TabSheetCitySettings", "TabSheetStationAltitude", "TabSheetTimeAlarms",
          "TabSheetRainGustWindAlarms", "TabSheetSetInterval", "TabSheetDevStatus", "ButtonClose"})
        SetControlCaption(this, name, ReadLanguageText(name));
    msgChangeLocalCitySettings = ReadLanguageText("msgChangeLocalCitySettings");
    msgChange2ndCitySettings = ReadLanguageText("msgChange2ndCitySettings");
    msgFromNowTo = ReadLanguageText("msgFromNowTo");
    msgAbout = ReadLanguageText("msgAbout");
    msgDays = ReadLanguageText("msgDays");
    msgWeeks = ReadLanguageText("msgWeeks");
    msgYears = ReadLanguageText("msgYears");
    // The main window's record-interval text reads the same list.
    RecordIntervalTexts.clear();
    for (int code = 0; code < kRecordIntervalCodes; ++code)
        RecordIntervalTexts.push_back(ReadLanguageText(RecordIntervalKey(code)));
}

TFormDevBasicSettings::~TFormDevBasicSettings() {
    // Without the dialog the program's built-in German list is what remains.
    RecordIntervalTexts = GermanRecordIntervalTexts();
    if (FormDevBasicSettings == this) FormDevBasicSettings = nullptr;
}
