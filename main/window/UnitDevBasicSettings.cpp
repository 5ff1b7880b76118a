/*
 * Shows the station's basic settings on six tab pages and turns the user's entries back into the
 * values to send. The Fill methods put a StaticEEpromRange into the controls and keep some of the
 * station's raw values; Fields tells which settings the user has edited since. The ToSend methods
 * then read the controls and for several unedited settings fall back on the kept values, so the
 * Fill methods have to run first. Nothing is transferred here: the dialog only enables the
 * transfer buttons while TransferRunning is false, and shows the result of a transfer on the page
 * it belongs to. RecordIntervalTexts is shared with code outside the dialog and is reset when the
 * dialog is made and destroyed.
 */
#include "UnitDevBasicSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "DialogControls.h"
#include "LanguageFile.h"
#include "RecordIntervalTexts.h"
#include "main/station/StationGeometry.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"

TFormDevBasicSettings* FormDevBasicSettings = nullptr;

namespace {

// Shown as it stands in both languages, unlike the messages that go through SelectLanguageText.
constexpr const char* kWrongNumberFormat = "Wrong number format!";

// The eight label/value rows of a location group; the labels end in the group's suffix.
void AddLocationRows(QGroupBox* group, const std::string& suffix, QLabel** values[8]) {
    // The order of these rows is shared by the names below, by the value arrays of the callers and
    // by the texts in ShowLocationTexts. A row moved in one place only would put a value beside
    // the wrong caption.
    static const char* const labels[8][2] = {
        {"LabelCityCode", "City-Code:"},      {"LabelCityCodeName", "Codename:"},
        {"LabelCityName", "Cityname:"},       {"LabelCityLatitude", "Geogr. Breite:"},
        {"LabelCityLongitude", "Geogr. Länge:"}, {"LabelCitySwitchMode", "Umschaltung:"},
        {"LabelCityDSTSwitched", "Sommerzeit-Modus:"}, {"LabelCityTimeOffset", "Offset/h:"}};
    static const char* const texts[8] = {"StaticTextCityCode",      "StaticTextCityCodeName",
                                         "StaticTextCityName",      "StaticTextLatitude",
                                         "StaticTextLongitude",     "StaticTextSwitchMode",
                                         "StaticTextDSTSwitched",   "StaticTextTimeOffset"};
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < 8; ++row) {
        // With the suffix "2nd" the first row gets the names LabelCityCode2nd and
        // StaticTextCityCode2nd. LoadLanguageTexts puts the same label names together again to set
        // the captions.
        const std::string labelName = std::string(labels[row][0]) + suffix;
        const std::string textName = std::string(texts[row]) + suffix;
        grid->addWidget(MakeDialogLabel(group, labelName.c_str(), labels[row][1]), row, 0);
        *values[row] = MakeDialogStaticText(group, textName.c_str());
        grid->addWidget(*values[row], row, 1);
    }
    grid->setColumnStretch(1, 1);
}

// Without a location the labels keep what they showed before; they are not emptied.
void ShowLocationTexts(const CityStructure* location, QLabel* const values[8]) {
    if (location == nullptr) return;
    const std::string* texts[8] = {&location->strCityCode,   &location->strCodeName,
                                   &location->CityName,      &location->strLatitude,
                                   &location->strLongitude,  &location->strSwitchMode,
                                   &location->strDstSwitched, &location->strTimeOffset};
    for (int i = 0; i < 8; ++i) values[i]->setText(Q(*texts[i]));
}

}  // namespace

// The order of the steps matters. The pages must exist before the interval combo is filled and the
// transfer buttons are updated, and the status label must exist before the tab signal is
// connected.
TFormDevBasicSettings::TFormDevBasicSettings(QWidget* parent) : TActivatedDialog(parent) {
    // The dialog owns the interval texts; a new dialog starts with the German ones of its layout.
    RecordIntervalTexts = GermanRecordIntervalTexts();
    setObjectName("FormDevBasicSettings");
    setWindowTitle("Grundeinstellungen");
    SetFixedClientSize(709, 465);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // All six captions fit side by side, in both languages.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setStyleSheet("QTabBar::tab { padding: 4px 5px; }");
    // Takes the member pointer by reference and sets it. The Build methods use these pointers as
    // the parents of their controls, so the sheets have to be made before the first of them runs.
    auto page = [&](QWidget*& sheet, const char* name, const char* caption) {
        sheet = MakeDialogPage(PageControl1, name, caption);
    };
    page(TabSheetCitySettings, "TabSheetCitySettings", "Ortseinstellungen");
    page(TabSheetStationAltitude, "TabSheetStationAltitude", "Stationshöhe");
    page(TabSheetTimeAlarms, "TabSheetTimeAlarms", "Weckzeiten");
    page(TabSheetRainGustWindAlarms, "TabSheetRainGustWindAlarms", "Regen/Wind-Alarm");
    page(TabSheetSetInterval, "TabSheetSetInterval", "Aufzeichnungsintervall");
    page(TabSheetDevStatus, "TabSheetDevStatus", "Gerätestatus");
    layout->addWidget(PageControl1, 1);
    BuildCityPage();
    BuildAltitudePage();
    BuildTimeAlarmPage();
    BuildRainWindPage();
    BuildIntervalPage();
    BuildStatusPage();

    ButtonClose = new QPushButton(QString::fromUtf8("&Schließen"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);  // Enter closes; Escape closes as every dialog's cancel
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    layout->addWidget(ButtonClose, 0, Qt::AlignRight);
    StatusBarSettings = new QStatusBar(this);
    StatusBarSettings->setObjectName("StatusBarSettings");
    StatusBarSettings->setSizeGripEnabled(false);
    StatusBarSettingsText = new QLabel(StatusBarSettings);
    StatusBarSettingsText->setObjectName("StatusBarSettingsText");
    StatusBarSettings->addWidget(StatusBarSettingsText, 1);
    layout->addWidget(StatusBarSettings);
    FillIntervalCombo();
    // The menu actions fill the dialog before it is activated: in English the interval texts of
    // that first fill must be English already.
    if (!GermanTexts) LoadRecordIntervalTexts();
    // Gives the transfer buttons their first state; until a Fill method runs, no interval is
    // chosen in the combo.
    UpdateTransferButtons();
    // Connected after StatusBarSettingsText has been made, because ShowResultOfPageShown writes to
    // that label and a tab change during the building would find a null pointer.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int) { ShowResultOfPageShown(); });
}

// Puts the home location and the second location side by side, both built by one lambda, so the
// two halves differ only in names, captions and the labels they fill.
void TFormDevBasicSettings::BuildCityPage() {
    QWidget* p = TabSheetCitySettings;
    auto* layout = new QVBoxLayout(p);
    LabelCityWarning = MakeDialogLabel(
        p, "LabelCityWarning",
        "Vorsicht beim Ändern dieser Werte! Das Ändern der lokalen Einstellungen kann die "
        "Zeitzone und damit Datum und Uhrzeit der Aufzeichnung  unerwartet verändern.");
    LabelCityWarning->setWordWrap(true);
    LabelCityWarning->setStyleSheet(
        "QLabel { color: red; background: yellow; font-weight: bold; padding: 4px; }");
    layout->addWidget(LabelCityWarning);
    auto* row = new QHBoxLayout();
    layout->addLayout(row, 1);
    // Makes one half: an outer group with the eight value rows in an inner group and the change
    // button below. The pointers are passed by reference so that the members receive the new
    // controls.
    auto side = [&](QGroupBox*& outer, const char* outerName, const char* outerCaption,
                    QGroupBox*& inner, const char* innerName, const char* innerCaption,
                    const std::string& suffix, QLabel** values[8], QPushButton*& button,
                    const char* buttonName, const char* buttonCaption) {
        outer = MakeDialogGroup(p, outerName, outerCaption);
        auto* v = new QVBoxLayout(outer);
        inner = MakeDialogGroup(outer, innerName, innerCaption);
        AddLocationRows(inner, suffix, values);
        v->addWidget(inner);
        button = MakeDialogButton(outer, buttonName, buttonCaption);
        v->addWidget(button);
        row->addWidget(outer);
    };
    // These are the addresses of the member pointers, as the labels do not exist yet:
    // AddLocationRows makes each label and stores it through the address. The order must be that
    // of its rows.
    QLabel** home[8] = {&StaticTextCityCodeLocal,   &StaticTextCityCodeNameLocal,
                        &StaticTextCityNameLocal,   &StaticTextLatitudeLocal,
                        &StaticTextLongitudeLocal,  &StaticTextSwitchModeLocal,
                        &StaticTextDSTSwitchedLocal, &StaticTextTimeOffsetLocal};
    QLabel** second[8] = {&StaticTextCityCode2nd,   &StaticTextCityCodeName2nd,
                          &StaticTextCityName2nd,   &StaticTextLatitude2nd,
                          &StaticTextLongitude2nd,  &StaticTextSwitchMode2nd,
                          &StaticTextDSTSwitched2nd, &StaticTextTimeOffset2nd};
    side(GroupBoxHomeSettings, "GroupBoxHomeSettings", " Lokale Einstellungen (Heimatort) ",
         GroupBoxCitySettingsLocal, "GroupBoxCitySettingsLocal", " Momentane lokale Einstellung ",
         "Local", home, ButtonChangeLocalCity, "ButtonChangeLocalCity",
         "Lokale Einstellungen ändern");
    side(GroupBox2ndSettings, "GroupBox2ndSettings", " Einstellungen Wahlort ",
         GroupBoxCitySettings2nd, "GroupBoxCitySettings2nd", " Momentane Einstellung zweiter Ort ",
         "2nd", second, ButtonChange2ndCity, "ButtonChange2ndCity", "Wahleinstellungen ändern");
}

// Offers two ways to a new altitude, chosen by the radio buttons: typed into the up-down, or
// computed from a displayed and a reference pressure. AltitudeToSend later takes its value from
// the way that is checked.
void TFormDevBasicSettings::BuildAltitudePage() {
    QWidget* p = TabSheetStationAltitude;
    auto* layout = new QVBoxLayout(p);
    LabelAltitudeWarning = MakeDialogLabel(
        p, "LabelAltitudeWarning",
        "Vorsicht beim Ändern dieses Wertes! Das Ändern der Höhenlage ändert auch die "
        "aufgezeichneten Luftdruckwerte!");
    LabelAltitudeWarning->setWordWrap(true);
    LabelAltitudeWarning->setStyleSheet(
        "QLabel { color: red; background: yellow; font-weight: bold; padding: 4px; }");
    layout->addWidget(LabelAltitudeWarning);
    GroupBoxSetAltitude = MakeDialogGroup(p, "GroupBoxSetAltitude", " Stations-Höhe einstellen ");
    auto* g = new QGridLayout(GroupBoxSetAltitude);
    QWidget* b = GroupBoxSetAltitude;
    // Columns: caption, value, its unit, button. The page works in metres and hPa whatever
    // units the program shows elsewhere, so each value names its unit.
    g->addWidget(MakeDialogLabel(b, "LabelCurrentAltitude", "Aktuelle Höhenlage:"), 0, 0);
    StaticTextAltitude = MakeDialogStaticText(b, "StaticTextAltitude", "---");
    g->addWidget(StaticTextAltitude, 0, 1);
    g->addWidget(MakeDialogLabel(b, "LabelAltitudeUnit", "m"), 0, 2);
    RadioButtonSetByAltitude =
        MakeDialogRadioButton(b, "RadioButtonSetByAltitude", "Neue Stationshöhe eintragen");
    RadioButtonSetByAltitude->setChecked(true);
    g->addWidget(RadioButtonSetByAltitude, 1, 0);
    UpDownSetAltitude =
        new TStationUpDown(b, "UpDownSetAltitude", kMinStationAltitude, kMaxStationAltitude, 1);
    g->addWidget(UpDownSetAltitude, 1, 1);
    LabelSetAltitudeUnit = MakeDialogLabel(b, "LabelSetAltitudeUnit", "m");
    g->addWidget(LabelSetAltitudeUnit, 1, 2);
    RadioButtonSetBySeaPressure = MakeDialogRadioButton(b, "RadioButtonSetBySeaPressure",
                                                        "aus Referenz-Luftdruck (NN) berechnen");
    g->addWidget(RadioButtonSetBySeaPressure, 2, 0, 1, 4);
    LabelDisplayedPressure = MakeDialogLabel(b, "LabelDisplayedPressure", "Display:");
    EditDisplayedPressure = MakeDialogEdit(b, "EditDisplayedPressure", "1013,25");
    LabelDisplayedPressureUnit = MakeDialogLabel(b, "LabelDisplayedPressureUnit", "hPa");
    LabelReferencePressure = MakeDialogLabel(b, "LabelReferencePressure", "Referenz:");
    EditReferencePressure = MakeDialogEdit(b, "EditReferencePressure", "1013,25");
    LabelReferencePressureUnit = MakeDialogLabel(b, "LabelReferencePressureUnit", "hPa");
    ButtonCalculateHeight = MakeDialogButton(b, "ButtonCalculateHeight", "berechnen");
    LabelNewAltitude = MakeDialogLabel(b, "LabelNewAltitude", "Berechnete Höhe / m:");
    // More than a display: AltitudeToSend parses this text when the altitude comes from the
    // pressures, so it must hold a plain whole number without a unit.
    StaticTextNewAltitude = MakeDialogStaticText(b, "StaticTextNewAltitude", "0");
    g->addWidget(LabelDisplayedPressure, 3, 0);
    g->addWidget(EditDisplayedPressure, 3, 1);
    g->addWidget(LabelDisplayedPressureUnit, 3, 2);
    g->addWidget(LabelReferencePressure, 4, 0);
    g->addWidget(EditReferencePressure, 4, 1);
    g->addWidget(LabelReferencePressureUnit, 4, 2);
    g->addWidget(ButtonCalculateHeight, 4, 3);
    g->addWidget(LabelNewAltitude, 5, 0);
    g->addWidget(StaticTextNewAltitude, 5, 1);
    LabelNewAltitudeUnit = MakeDialogLabel(b, "LabelNewAltitudeUnit", "m");
    g->addWidget(LabelNewAltitudeUnit, 5, 2);
    g->setColumnStretch(4, 1);
    layout->addWidget(GroupBoxSetAltitude);
    ButtonSetDevAltitude =
        MakeDialogButton(p, "ButtonSetDevAltitude", "Neue Höheneinstellung übertragen");
    layout->addWidget(ButtonSetDevAltitude, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(RadioButtonSetByAltitude, &QRadioButton::clicked, this,
            [this] { RadioButtonSetByAltitudeClick(); });
    connect(RadioButtonSetBySeaPressure, &QRadioButton::clicked, this,
            [this] { RadioButtonSetBySeaPressureClick(); });
    connect(ButtonCalculateHeight, &QPushButton::clicked, this,
            [this] { ButtonCalculateHeightClick(); });
    // setChecked above emits no clicked signal, so the handler is called once to disable the
    // pressure controls at the start.
    RadioButtonSetByAltitudeClick();
}

// Each alarm row shows a time twice: the static text holds the time read from the station, and the
// up-downs hold the time that AlarmTimesToSend will read. FillAlarmTimes sets both.
void TFormDevBasicSettings::BuildTimeAlarmPage() {
    QWidget* p = TabSheetTimeAlarms;
    auto* layout = new QVBoxLayout(p);
    GroupBoxAlarmSettings =
        MakeDialogGroup(p, "GroupBoxAlarmSettings", " Zeitalarm-Einstellungen ");
    QWidget* b = GroupBoxAlarmSettings;
    auto* g = new QGridLayout(b);
    g->addWidget(MakeDialogLabel(b, "LabelAlarmColumn", "hh:mm"), 0, 3, 1, 2, Qt::AlignCenter);
    CheckBoxSingleAlarm = MakeDialogCheckBox(b, "CheckBoxSingleAlarm", "Einzel-Alarm aktiv");
    StaticTextSingleAlarm = MakeDialogStaticText(b, "StaticTextSingleAlarm", "00:00");
    UpDownSingleAlarmHours = new TStationUpDown(b, "UpDownSingleAlarmHours", 0, 23, 0);
    UpDownSingleAlarmMinutes = new TStationUpDown(b, "UpDownSingleAlarmMinutes", 0, 59, 0);
    g->addWidget(CheckBoxSingleAlarm, 1, 0);
    g->addWidget(MakeDialogLabel(b, "LabelSingleAlarm", "Alarmzeit:"), 1, 1);
    g->addWidget(StaticTextSingleAlarm, 1, 2);
    g->addWidget(UpDownSingleAlarmHours, 1, 3);
    g->addWidget(UpDownSingleAlarmMinutes, 1, 4);
    CheckBoxWeekdayAlarm = MakeDialogCheckBox(b, "CheckBoxWeekdayAlarm", "Wochentag-Alarm aktiv");
    StaticTextWeekdayAlarm = MakeDialogStaticText(b, "StaticTextWeekdayAlarm", "00:00");
    UpDownWeekAlarmHours = new TStationUpDown(b, "UpDownWeekAlarmHours", 0, 23, 0);
    UpDownWeekAlarmMinutes = new TStationUpDown(b, "UpDownWeekAlarmMinutes", 0, 59, 0);
    g->addWidget(CheckBoxWeekdayAlarm, 2, 0);
    g->addWidget(MakeDialogLabel(b, "LabelWeekdayAlarm", "Alarmzeit:"), 2, 1);
    g->addWidget(StaticTextWeekdayAlarm, 2, 2);
    g->addWidget(UpDownWeekAlarmHours, 2, 3);
    g->addWidget(UpDownWeekAlarmMinutes, 2, 4);
    CheckBoxPreAlarm =
        MakeDialogCheckBox(b, "CheckBoxPreAlarm", "Temperatur-Alarm (< 2°C @ Chn1) aktiv");
    // The item's position is what counts, not its text: PreAlarmItemOfCode and PreAlarmCodeToSend
    // translate between the position and the station's code. A changed order or number of items
    // needs a change there too.
    ComboBoxPreAlarmPeriod = MakeDialogCombo(
        b, "ComboBoxPreAlarmPeriod", {"OFF", "15 min", "30 min", "45 min", "60 min", "90 min"});
    g->addWidget(CheckBoxPreAlarm, 3, 0);
    g->addWidget(MakeDialogLabel(b, "LabelPreAlarmPeriod", "Vorwarnung:"), 3, 1);
    g->addWidget(ComboBoxPreAlarmPeriod, 3, 2);
    g->addWidget(MakeDialogLabel(b, "LabelSnoozePeriod", "Schlummer-Periode"), 4, 0);
    g->addWidget(MakeDialogLabel(b, "LabelSnoozeDuration", "Dauer:"), 4, 1);
    UpDownSnoozeDuration = new TStationUpDown(b, "UpDownSnoozeDuration", 1, 15, 1);
    g->addWidget(UpDownSnoozeDuration, 4, 2);
    g->addWidget(MakeDialogLabel(b, "LabelSnoozeMinutes", "min"), 4, 3);
    g->setColumnStretch(5, 1);
    layout->addWidget(GroupBoxAlarmSettings);
    ButtonSetTimeAlarms = MakeDialogButton(p, "ButtonSetTimeAlarms", "Neue Alarmwerte übernehmen");
    layout->addWidget(ButtonSetTimeAlarms, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // activated is emitted only when the user picks an item, even the one already shown, and not
    // when code sets the index. So filling the combo from the station does not count as the user's
    // choice.
    connect(ComboBoxPreAlarmPeriod, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { ComboBoxPreAlarmPeriodChange(); });
}

// The rain limit is a whole number of mm in a plain up-down. The wind and gust limits need an edit
// and separate arrows, because they are shown in the program's wind unit but kept in mph.
void TFormDevBasicSettings::BuildRainWindPage() {
    QWidget* p = TabSheetRainGustWindAlarms;
    auto* layout = new QVBoxLayout(p);
    GroupBoxSetRainWindGust =
        MakeDialogGroup(p, "GroupBoxSetRainWindGust", " Regen, Wind und Böen-Alarm ");
    QWidget* b = GroupBoxSetRainWindGust;
    auto* g = new QGridLayout(b);
    CheckBoxRainAlarm24h =
        MakeDialogCheckBox(b, "CheckBoxRainAlarm24h", "Regen-Alarm (24h-Wert) ab:");
    UpDownRainAlarm24hValue = new TStationUpDown(b, "UpDownRainAlarm24hValue", 1, kMaxRainAlarm, 1);
    StaticTextCurrentRainAlarm24h = MakeDialogStaticText(b, "StaticTextCurrentRainAlarm24h", "---");
    g->addWidget(CheckBoxRainAlarm24h, 0, 0);
    g->addWidget(UpDownRainAlarm24hValue, 0, 1, 1, 2);
    g->addWidget(MakeDialogLabel(b, "LabelRainAlarmUnit", "mm"), 0, 3);
    g->addWidget(MakeDialogLabel(b, "LabelCurrentRainAlarm24h", "24h-Wert / mm:"), 0, 4);
    g->addWidget(StaticTextCurrentRainAlarm24h, 0, 5);
    // Builds one wind alarm row. Its row argument is the grid row, 1 or 2, whereas the other wind
    // methods count the same two alarms as 0 for wind speed and 1 for gusts.
    auto windRow = [&](int row, QCheckBox*& check, const char* checkName, const char* caption,
                       QLineEdit*& edit, const char* editName, TUpDownButtons*& upDown,
                       const char* upDownName, QLabel*& unit, const char* unitName,
                       const char* labelName, QLabel*& current, const char* currentName) {
        check = MakeDialogCheckBox(b, checkName, caption);
        edit = MakeDialogEdit(b, editName);
        // The arrows count in mph whatever unit the edit shows. StepWindAlarm and
        // FollowWindAlarmText keep the two in step.
        upDown = new TUpDownButtons(b, upDownName, 1, kMaxSpeedAlarmMph, 1);
        // Stays empty until FillRainWindAlarms calls ShowWindAlarmUnits, since the unit depends on
        // ConvertUnits.
        unit = MakeDialogLabel(b, unitName, "");
        current = MakeDialogStaticText(b, currentName, "---");
        g->addWidget(check, row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(upDown, row, 2);
        g->addWidget(unit, row, 3);
        g->addWidget(MakeDialogLabel(b, labelName, "Aktueller Wert:"), row, 4);
        g->addWidget(current, row, 5);
    };
    windRow(1, CheckBoxWindSpeedAlarm, "CheckBoxWindSpeedAlarm", "Windgeschwindigkeits-Alarm ab:",
            EditWindSpeedAlarmValue, "EditWindSpeedAlarmValue", UpDownWindSpeedAlarmValue,
            "UpDownWindSpeedAlarmValue", LabelWindSpeedAlarmUnit, "LabelWindSpeedAlarmUnit",
            "LabelCurrentWindSpeedAlarm", StaticTextCurrentWindSpeedAlarm,
            "StaticTextCurrentWindSpeedAlarm");
    windRow(2, CheckBoxWindGustAlarm, "CheckBoxWindGustAlarm", "Windböen-Alarm ab:",
            EditWindGustAlarmValue, "EditWindGustAlarmValue", UpDownWindGustAlarmValue,
            "UpDownWindGustAlarmValue", LabelWindGustAlarmUnit, "LabelWindGustAlarmUnit",
            "LabelCurrentWindGustAlarm", StaticTextCurrentWindGustAlarm,
            "StaticTextCurrentWindGustAlarm");
    g->setColumnStretch(5, 1);
    layout->addWidget(GroupBoxSetRainWindGust);
    ButtonSetRainWindGust =
        MakeDialogButton(p, "ButtonSetRainWindGust", "Neue Alarmwerte übernehmen");
    layout->addWidget(ButtonSetRainWindGust, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(UpDownWindSpeedAlarmValue, &TUpDownButtons::Clicked, this,
            [this] { UpDownWindSpeedAlarmValueClick(); });
    connect(UpDownWindGustAlarmValue, &TUpDownButtons::Clicked, this,
            [this] { UpDownWindGustAlarmValueClick(); });
    // textEdited reports the user's typing but not setText, so the texts written by
    // FillRainWindAlarms and StepWindAlarm do not come back through this connection.
    connect(EditWindSpeedAlarmValue, &QLineEdit::textEdited, this,
            [this] { FollowWindAlarmText(0); });
    connect(EditWindGustAlarmValue, &QLineEdit::textEdited, this,
            [this] { FollowWindAlarmText(1); });
}

// Shows the station's interval, a combo for a new one and, in the memo, how long the memory lasts
// at the interval chosen in the combo.
void TFormDevBasicSettings::BuildIntervalPage() {
    QWidget* p = TabSheetSetInterval;
    auto* layout = new QVBoxLayout(p);
    GroupBoxSetRecordInterval =
        MakeDialogGroup(p, "GroupBoxSetRecordInterval", " Aufzeichnungsintervall ändern ");
    QWidget* b = GroupBoxSetRecordInterval;
    auto* g = new QGridLayout(b);
    g->addWidget(MakeDialogLabel(b, "LabelRecordInterval", "Aktuelles Aufzeichnungsinterval:"), 0,
                 0);
    StaticTextRecordInterval = MakeDialogStaticText(b, "StaticTextRecordInterval", "---");
    g->addWidget(StaticTextRecordInterval, 0, 1);
    ComboBoxRecordIntervals = MakeDialogCombo(b, "ComboBoxRecordIntervals", {});
    g->addWidget(ComboBoxRecordIntervals, 1, 1);
    LabelIntervalDescription = MakeDialogLabel(
        b, "LabelIntervalDescription",
        "Bei diesem AufzeichnungsIntervall reicht der Speicher für eine ununterbrochene "
        "Aufzeichnungsdauer von ca. :");
    LabelIntervalDescription->setWordWrap(true);
    g->addWidget(LabelIntervalDescription, 2, 0, 1, 3);
    MemoInterval = new QPlainTextEdit(b);
    MemoInterval->setObjectName("MemoInterval");
    MemoInterval->setReadOnly(true);
    MemoInterval->setFixedHeight(52);
    g->addWidget(MemoInterval, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    layout->addWidget(GroupBoxSetRecordInterval);
    ButtonSetRecordInterval =
        MakeDialogButton(p, "ButtonSetRecordInterval", "Neues Aufzeichnungsintervall übertragen");
    layout->addWidget(ButtonSetRecordInterval, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Unlike activated on the alarm page, currentIndexChanged also reports an index set by code
    // unless signals are blocked, so the capacity text can follow a change that the user did not
    // make.
    connect(ComboBoxRecordIntervals, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { ComboBoxRecordIntervalsChange(); });
}

void TFormDevBasicSettings::BuildStatusPage() {
    auto* layout = new QHBoxLayout(TabSheetDevStatus);
    ListBoxVersion = new QListWidget(TabSheetDevStatus);
    ListBoxVersion->setObjectName("ListBoxVersion");
    ListBoxDevSettings = new QListWidget(TabSheetDevStatus);
    ListBoxDevSettings->setObjectName("ListBoxDevSettings");
    layout->addWidget(ListBoxVersion);
    layout->addWidget(ListBoxDevSettings);
}

// The interval texts into the combo without code 0; the chosen item stays.
void TFormDevBasicSettings::FillIntervalCombo() {
    // clear() drops the current index, so it is remembered here and set again after the refill.
    const int before = ComboBoxRecordIntervals->currentIndex();
    // Without the block, clearing and refilling would run ComboBoxRecordIntervalsChange while the
    // list is incomplete.
    const QSignalBlocker block(ComboBoxRecordIntervals);
    ComboBoxRecordIntervals->clear();
    // Leaving out code 0 shifts the list by one: code 1 is item 0, code 2 is item 1.
    // FillRecordInterval, ComboBoxRecordIntervalsChange and RecordIntervalCodeToSend count on this
    // shift.
    for (size_t code = 1; code < RecordIntervalTexts.size(); ++code)
        ComboBoxRecordIntervals->addItem(Q(RecordIntervalTexts[code]));
    // In the constructor the combo was empty, so this sets -1 and undoes the choice of the first
    // item that Qt makes when an item is added to an empty combo. No interval then looks chosen
    // before the station's own is known.
    ComboBoxRecordIntervals->setCurrentIndex(before);
}

// In German the captions are those given by the constructor, and only the words of the capacity
// text have to be set. ComboBoxRecordIntervalsChange comes last because it builds the memo from
// these words, which may just have changed.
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
    ShowLocalCitySettings();
    Show2ndCitySettings();
    ComboBoxRecordIntervalsChange();
}

// Replaces the captions by those of the language file and reads the words of the capacity text.
// FormActivate calls it when the program is not in German, so the captions are read again at each
// activation.
void TFormDevBasicSettings::LoadLanguageTexts() {
    TLanguageIniScope language;
    setWindowTitle(Q(ReadLanguageText("CaptionBasicDevSettings")));
    // For these controls the object name is also the key of the text. A rename therefore has to be
    // made where the control is built, in this list and in the language file.
    for (const char* name :
         {"TabSheetCitySettings", "TabSheetStationAltitude", "TabSheetTimeAlarms",
          "TabSheetRainGustWindAlarms", "TabSheetSetInterval", "TabSheetDevStatus",
          "ButtonChangeLocalCity", "ButtonChange2ndCity", "ButtonClose", "ButtonSetRainWindGust",
          "ButtonSetTimeAlarms", "ButtonSetRecordInterval", "ButtonCalculateHeight",
          "GroupBoxSetRainWindGust", "GroupBoxAlarmSettings", "GroupBoxSetRecordInterval",
          "LabelCityWarning", "LabelAltitudeWarning", "LabelCurrentRainAlarm24h",
          "LabelCurrentWindSpeedAlarm", "LabelCurrentWindGustAlarm", "LabelWeekdayAlarm",
          "LabelSingleAlarm", "LabelPreAlarmPeriod", "LabelSnoozeDuration", "LabelSnoozePeriod",
          "LabelSnoozeMinutes", "LabelRecordInterval", "LabelIntervalDescription",
          "LabelNewAltitude", "LabelReferencePressure", "CheckBoxRainAlarm24h",
          "CheckBoxWindSpeedAlarm",
          "CheckBoxWindGustAlarm", "CheckBoxWeekdayAlarm", "CheckBoxSingleAlarm",
          "CheckBoxPreAlarm"})
        SetControlCaption(this, name, ReadLanguageText(name));
    // Here the key is the control's name with "msg" before it, so the button cannot stand in the
    // list above.
    SetControlCaption(this, "ButtonSetDevAltitude", ReadLanguageText("msgButtonSetDevAltitude"));
    // The key is built from the name: GroupBoxHomeSettings takes its caption from
    // msgGroupBoxHomeSettings.
    for (const char* name : {"GroupBoxHomeSettings", "GroupBox2ndSettings",
                             "GroupBoxCitySettingsLocal", "GroupBoxCitySettings2nd"})
        SetControlCaption(this, name, ReadLanguageText(std::string("msg") + name));
    SetControlCaption(this, "GroupBoxSetAltitude", ReadLanguageText("msgGroupBoxSetAltitude"));
    SetControlCaption(this, "GroupBoxSetAltitude", ReadLanguageText("GroupBoxSetAltitude"));
    SetControlCaption(this, "LabelCurrentAltitude", ReadLanguageText("msgLabelAltitude"));
    SetControlCaption(this, "RadioButtonSetByAltitude",
                      ReadLanguageText("msgRadioButtonSetByAltitude"));
    SetControlCaption(this, "RadioButtonSetBySeaPressure",
                      ReadLanguageText("msgRadioButtonSetBySeaPressure"));
    // One text serves both halves of the city page: the text read for LabelCityCode goes to
    // LabelCityCodeLocal and to LabelCityCode2nd, the names that AddLocationRows made.
    for (const char* name : {"LabelCityName", "LabelCityCode", "LabelCityCodeName",
                             "LabelCityLatitude", "LabelCityLongitude", "LabelCitySwitchMode",
                             "LabelCityDSTSwitched", "LabelCityTimeOffset"}) {
        const std::string text = ReadLanguageText(name);
        SetControlCaption(this, std::string(name) + "Local", text);
        SetControlCaption(this, std::string(name) + "2nd", text);
    }
    msgChangeLocalCitySettings = ReadLanguageText("msgChangeLocalCitySettings");
    msgChange2ndCitySettings = ReadLanguageText("msgChange2ndCitySettings");
    msgFromNowTo = ReadLanguageText("msgFromNowTo");
    msgAbout = ReadLanguageText("msgAbout");
    msgDays = ReadLanguageText("msgDays");
    msgWeeks = ReadLanguageText("msgWeeks");
    msgYears = ReadLanguageText("msgYears");
    LoadRecordIntervalTexts();
}

void TFormDevBasicSettings::LoadRecordIntervalTexts() {
    // Has a language scope of its own because the constructor calls this method directly, outside
    // LoadLanguageTexts.
    TLanguageIniScope language;
    // The main window's record-interval text reads the same list.
    RecordIntervalTexts.clear();
    // The position in the list is the code. Code 0 is therefore read too, although the combo
    // leaves it out; without it the other texts would move down by one code.
    for (int code = 0; code < kRecordIntervalCodes; ++code)
        RecordIntervalTexts.push_back(ReadLanguageText(RecordIntervalKey(code)));
    // The combo holds its own copies of the texts, so a new list does not show until it is filled
    // again.
    FillIntervalCombo();
}

// Copies the texts as HomeSource holds them now. A later change of that location is not seen until
// this method runs again, as it does at each activation.
void TFormDevBasicSettings::ShowLocalCitySettings() {
    QLabel* const values[8] = {StaticTextCityCodeLocal,   StaticTextCityCodeNameLocal,
                               StaticTextCityNameLocal,   StaticTextLatitudeLocal,
                               StaticTextLongitudeLocal,  StaticTextSwitchModeLocal,
                               StaticTextDSTSwitchedLocal, StaticTextTimeOffsetLocal};
    ShowLocationTexts(HomeSource, values);
}

// Does for SecondSource what ShowLocalCitySettings does for the home location; the labels must
// stand in the same row order.
void TFormDevBasicSettings::Show2ndCitySettings() {
    QLabel* const values[8] = {StaticTextCityCode2nd,   StaticTextCityCodeName2nd,
                               StaticTextCityName2nd,   StaticTextLatitude2nd,
                               StaticTextLongitude2nd,  StaticTextSwitchMode2nd,
                               StaticTextDSTSwitched2nd, StaticTextTimeOffset2nd};
    ShowLocationTexts(SecondSource, values);
}

// Ends the dialog with the rejected result, so its result does not tell whether anything was sent
// while it was open.
void TFormDevBasicSettings::ButtonCloseClick() { reject(); }

void TFormDevBasicSettings::RadioButtonSetByAltitudeClick() { EnableAltitudeInputs(false); }

void TFormDevBasicSettings::RadioButtonSetBySeaPressureClick() { EnableAltitudeInputs(true); }

// Enables one way of entering the altitude and disables the other. This is only for the eye and
// the keyboard: EditedFields and AltitudeToSend go by the radio button, not by the enabled state.
void TFormDevBasicSettings::EnableAltitudeInputs(bool byPressure) {
    UpDownSetAltitude->setEnabled(!byPressure);
    LabelSetAltitudeUnit->setEnabled(!byPressure);
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelDisplayedPressure, EditDisplayedPressure, LabelDisplayedPressureUnit,
             LabelReferencePressure, EditReferencePressure, LabelReferencePressureUnit,
             ButtonCalculateHeight, LabelNewAltitude, StaticTextNewAltitude, LabelNewAltitudeUnit})
        w->setEnabled(byPressure);
}

// Leaves the result in StaticTextNewAltitude, where AltitudeToSend reads it, and does not touch
// the up-down. If the input gives no altitude, a message appears and the earlier result stays in
// place.
void TFormDevBasicSettings::ButtonCalculateHeightClick() {
    // The up-down's value is an input as well, although the control is disabled in this mode;
    // FillAltitude sets it to the station's altitude.
    const std::optional<int> altitude = AltitudeFromTwoPressures(
        EditDisplayedPressure->text().toStdString(), std::to_string(UpDownSetAltitude->value()),
        EditReferencePressure->text().toStdString(), LocaleDecimalSeparator());
    if (!altitude) {
        ShowMessageBox(kWrongNumberFormat);
        return;
    }
    StaticTextNewAltitude->setText(QString::number(*altitude));
}

// Writes the unit that belongs to the present state of ConvertUnits. Without a converter both
// labels are empty, in keeping with the bare mph numbers that FillRainWindAlarms then shows.
void TFormDevBasicSettings::ShowWindAlarmUnits() {
    const QString unit = ConvertUnits != nullptr ? Q(ConvertUnits->WindUnitText()) : QString();
    LabelWindSpeedAlarmUnit->setText(unit);
    LabelWindGustAlarmUnit->setText(unit);
}

// Row 0 is the wind speed alarm and row 1 the gust alarm. The WindAlarm arrays and WindAlarmUpDown
// use the same numbers.
QLineEdit* TFormDevBasicSettings::WindAlarmEdit(int row) const {
    return row == 0 ? EditWindSpeedAlarmValue : EditWindGustAlarmValue;
}

TUpDownButtons* TFormDevBasicSettings::WindAlarmUpDown(int row) const {
    return row == 0 ? UpDownWindSpeedAlarmValue : UpDownWindGustAlarmValue;
}

// Reads a row's text as a limit in mph. Besides the text it passes on two mph values from which
// the text may have been written: the station's limit and the target of the last arrow step, with
// -1 meaning that there is none. It returns false without a converter or when the text is no
// limit, and the callers then do not use mph.
bool TFormDevBasicSettings::WindAlarmLimit(int row, int& mph) const {
    if (ConvertUnits == nullptr) return false;
    const int station = WindAlarmStationValid[row] ? WindAlarmStationMph[row] : -1;
    return WindAlarmMphToSend(WindAlarmEdit(row)->text().toStdString(), station,
                              WindAlarmSteppedMph[row], *ConvertUnits, LocaleDecimalSeparator(),
                              mph);
}

// Remembers the position read back from the control, not the mph asked for. The arrows have a
// range that starts at 1, and StepWindAlarm must measure the next move from where the control
// really stands.
void TFormDevBasicSettings::PlaceWindAlarmUpDown(int row, int mph) {
    WindAlarmUpDown(row)->SetPosition(mph);
    WindAlarmUpDownAt[row] = WindAlarmUpDown(row)->Position();
}

// Moves the arrows to the typed limit, so that a later click starts from it. While the text is no
// limit, such as an empty field, they stay where they were.
void TFormDevBasicSettings::FollowWindAlarmText(int row) {
    int mph = 0;
    if (WindAlarmLimit(row, mph)) PlaceWindAlarmUpDown(row, mph);
}

// Handles a click on the arrows, whose own move serves only to tell the direction. If the last
// position was 10 and the control now stands at 11, the direction is +1. The step then starts from
// the limit in the text, or from the old position if the text is no limit, and WindAlarmStep finds
// the target.
void TFormDevBasicSettings::StepWindAlarm(int row) {
    if (ConvertUnits == nullptr) return;
    // The up-down has already moved: where it went from where it was gives the direction.
    const int direction = WindAlarmUpDown(row)->Position() - WindAlarmUpDownAt[row];
    if (direction == 0) return;  // at the end of its range
    int from = 0;
    if (!WindAlarmLimit(row, from)) from = WindAlarmUpDownAt[row];  // a text that is no limit
    const int to = WindAlarmStep(from, direction, *ConvertUnits);
    // Must be stored before FollowWindAlarmText runs, because WindAlarmLimit passes this value to
    // WindAlarmMphToSend together with the new text.
    WindAlarmSteppedMph[row] = to;
    WindAlarmEdit(row)->setText(Q(WindAlarmText(to, *ConvertUnits)));
    // setText emits no textEdited, so the arrows have to be brought to the new limit by this call.
    // It also renews WindAlarmUpDownAt, without which the next click would measure its direction
    // from an outdated position.
    FollowWindAlarmText(row);
}

void TFormDevBasicSettings::UpDownWindSpeedAlarmValueClick() { StepWindAlarm(0); }

void TFormDevBasicSettings::UpDownWindGustAlarmValueClick() { StepWindAlarm(1); }

// Rewrites the memo for the chosen interval. The period is counted from the time of this call, so
// FormActivate calls it again to keep the lines from growing old.
void TFormDevBasicSettings::ComboBoxRecordIntervalsChange() {
    const TCapacityTexts texts{msgFromNowTo, msgAbout, msgDays, msgWeeks, msgYears};
    // The first item, index 0, is code 1. With no item chosen the index is -1 and the code 0.
    const int minutes = RecordIntervalCodeMinutes(ComboBoxRecordIntervals->currentIndex() + 1);
    MemoInterval->clear();
    for (const std::string& line : CapacityLines(RingRecordCount, minutes, Now(), texts))
        MemoInterval->appendPlainText(Q(line));
    UpdateTransferButtons();
}

// The field has to be marked first, as UpdateTransferButtons asks Fields whether the period was
// edited.
void TFormDevBasicSettings::ComboBoxPreAlarmPeriodChange() {
    Fields.SetChosen(TSettingField::PreAlarmPeriod);
    UpdateTransferButtons();
}

// A negative result stands for a period that cannot be sent. UpdateTransferButtons then disables
// the button if the period was edited, and AlarmTimesToSend returns nothing.
int TFormDevBasicSettings::GetPreAlarmPeriodCode() const {
    return PreAlarmCodeToSend(ComboBoxPreAlarmPeriod->currentIndex(), PreAlarmStationCode,
                              Fields.Edited(TSettingField::PreAlarmPeriod));
}

// Works out the state of the transfer buttons from TransferRunning and the current choices.
// Nothing here watches TransferRunning, so whoever changes it has to call this method for the
// buttons to follow.
void TFormDevBasicSettings::UpdateTransferButtons() {
    const bool idle = !TransferRunning;
    // Besides waiting for a running transfer, this button needs an interval code that can be sent,
    // so it is checked again whenever the combo changes.
    ButtonSetRecordInterval->setEnabled(idle &&
                                        RecordIntervalCodeSendable(RecordIntervalCodeToSend()));
    // A period the combo does not offer goes back as the station holds it.
    ButtonSetTimeAlarms->setEnabled(
        idle && (!Fields.Edited(TSettingField::PreAlarmPeriod) || GetPreAlarmPeriodCode() >= 0));
    ButtonSetRainWindGust->setEnabled(idle);
    ButtonSetDevAltitude->setEnabled(idle);
    ButtonChangeLocalCity->setEnabled(idle);
    ButtonChange2ndCity->setEnabled(idle);
}

// Shows the station's interval as text and chooses its item: code 3 selects item 2. Code 0 gives
// -1, which is no item in a combo box.
void TFormDevBasicSettings::FillRecordInterval(const StaticEEpromRange& r) {
    StaticTextRecordInterval->setText(Q(IntervalCodeText(r.RecordIntervalCode, RecordIntervalTexts)));
    Fields.ShowChoice(TSettingField::RecordInterval, ComboBoxRecordIntervals,
                      r.RecordIntervalCode - 1);
    // Called directly, because the combo sends no signal when the station's interval is the item
    // already chosen.
    UpdateTransferButtons();
}

// Shows the alarm settings read from the station. The digits flags tell for the hours and the
// minutes of each alarm separately whether the stored part can be used, so a valid hour is still
// shown beside an invalid minute.
void TFormDevBasicSettings::FillAlarmTimes(const StaticEEpromRange& r,
                                           const TAlarmTimeDigits& digits) {
    using F = TSettingField;
    // A part without digits is shown as "--", marked, as an invalid rain or wind limit is.
    Fields.ShowCheck(F::WeekdayAlarmOn, CheckBoxWeekdayAlarm, r.WeekdayAlarmOn != 0);
    StaticTextWeekdayAlarm->setText(
        Q(AlarmTimeShownText(r.WeekdayAlarmTime, digits.WeekdayHours, digits.WeekdayMinutes)));
    const TAlarmTimeParts week = SplitAlarmTime(r.WeekdayAlarmTime);
    Fields.ShowNumber(F::WeekdayAlarmHours, UpDownWeekAlarmHours, digits.WeekdayHours, week.Hours);
    Fields.ShowNumber(F::WeekdayAlarmMinutes, UpDownWeekAlarmMinutes, digits.WeekdayMinutes,
                      week.Minutes);
    Fields.ShowCheck(F::SingleAlarmOn, CheckBoxSingleAlarm, r.SingleAlarmOn != 0);
    StaticTextSingleAlarm->setText(
        Q(AlarmTimeShownText(r.SingleAlarmTime, digits.SingleHours, digits.SingleMinutes)));
    const TAlarmTimeParts single = SplitAlarmTime(r.SingleAlarmTime);
    Fields.ShowNumber(F::SingleAlarmHours, UpDownSingleAlarmHours, digits.SingleHours,
                      single.Hours);
    Fields.ShowNumber(F::SingleAlarmMinutes, UpDownSingleAlarmMinutes, digits.SingleMinutes,
                      single.Minutes);
    Fields.ShowCheck(F::PreAlarmOn, CheckBoxPreAlarm, r.PreAlarmOn != 0);
    // Kept apart from the combo because the station may hold a code for which there is no item. As
    // long as the user picks no period, AlarmTimesToSend returns this code.
    PreAlarmStationCode = r.PreAlarmPeriod;
    Fields.ShowChoice(F::PreAlarmPeriod, ComboBoxPreAlarmPeriod,
                      PreAlarmItemOfCode(r.PreAlarmPeriod));
    // The snooze duration has no validity flag in the data used here, so it is passed on as valid.
    Fields.ShowNumber(F::SnoozeDuration, UpDownSnoozeDuration, true, r.SnoozeDuration);
    UpdateTransferButtons();
}

// Shows the three limits and keeps the raw wind and gust values, from which WindAlarmLimit and
// RainWindAlarmsToSend work later.
void TFormDevBasicSettings::FillRainWindAlarms(const StaticEEpromRange& r) {
    using F = TSettingField;
    // Status 0 marks a usable limit; with a different status the current value is shown as "--".
    // The wind and gust limits follow the same rule below.
    const bool rainValid = r.RainAlarmStatus == 0;
    Fields.ShowCheck(F::RainAlarmOn, CheckBoxRainAlarm24h, r.RainAlarmOn != 0);
    StaticTextCurrentRainAlarm24h->setText(rainValid ? QString::number(r.RainAlarm) : "--");
    Fields.ShowNumber(F::RainAlarm, UpDownRainAlarm24hValue, rainValid, r.RainAlarm);
    // The texts written below are in the unit that ConvertUnits has now, so the unit labels are
    // renewed along with them.
    ShowWindAlarmUnits();
    const int mph[2] = {r.WindAlarm, r.GustAlarm};
    const bool valid[2] = {r.WindAlarmStatus == 0, r.GustAlarmStatus == 0};
    const bool on[2] = {r.WindAlarmOn != 0, r.GustAlarmOn != 0};
    QCheckBox* const checks[2] = {CheckBoxWindSpeedAlarm, CheckBoxWindGustAlarm};
    QLabel* const current[2] = {StaticTextCurrentWindSpeedAlarm, StaticTextCurrentWindGustAlarm};
    const F onFields[2] = {F::WindAlarmOn, F::GustAlarmOn};
    const F limitFields[2] = {F::WindAlarm, F::GustAlarm};
    for (int row = 0; row < 2; ++row) {
        // Without a converter the number is shown in mph as the station holds it, and the unit
        // label is empty.
        const std::string text = ConvertUnits != nullptr ? WindAlarmText(mph[row], *ConvertUnits)
                                                         : std::to_string(mph[row]);
        // The station's own mph is kept because an unedited limit is sent back from here and not
        // converted back from the shown text.
        WindAlarmStationMph[row] = mph[row];
        WindAlarmStationValid[row] = valid[row];
        // New data makes the target of an earlier arrow click meaningless; -1 stands for no step
        // yet.
        WindAlarmSteppedMph[row] = -1;
        Fields.ShowCheck(onFields[row], checks[row], on[row]);
        current[row]->setText(valid[row] ? Q(text) : QString("--"));
        // Done for an invalid limit too, so that StepWindAlarm has a position to start from when
        // the edit holds no number.
        PlaceWindAlarmUpDown(row, mph[row]);
        Fields.ShowText(limitFields[row], WindAlarmEdit(row), valid[row], Q(text));
    }
}

// Sets the result of the pressure calculation to the station's altitude as well. If the user
// switches to the pressures but computes nothing, AltitudeToSend thus finds the present altitude
// there and not the 0 of the layout.
void TFormDevBasicSettings::FillAltitude(const StaticEEpromRange& r) {
    StaticTextAltitude->setText(QString::number(r.Altitude));
    StaticTextNewAltitude->setText(QString::number(r.Altitude));
    // This is what AltitudeToSend returns while the altitude is unedited.
    StationAltitudeShown = r.Altitude;
    Fields.ShowNumber(TSettingField::Altitude, UpDownSetAltitude, true, r.Altitude);
}

// Writes the same pressure, with one decimal, into both fields and so replaces whatever the user
// had typed there.
void TFormDevBasicSettings::FillPressures(double instantPressure) {
    const QString text = Q(FormatFloat("#0.0", instantPressure));
    EditReferencePressure->setText(text);
    EditDisplayedPressure->setText(text);
}

// Both lists are emptied first, so a second reading replaces the lines of the first. The interval
// appears in the language that RecordIntervalTexts holds at this moment.
void TFormDevBasicSettings::FillDeviceStatus(const StaticEEpromRange& r, int memorySize,
                                             const TDeviceStatusTexts& texts) {
    ListBoxDevSettings->clear();
    ListBoxVersion->clear();
    for (const std::string& line : VersionLines(r)) ListBoxVersion->addItem(Q(line));
    for (const std::string& line :
         DeviceStatusLines(r, IntervalCodeText(r.RecordIntervalCode, RecordIntervalTexts),
                           memorySize, texts))
        ListBoxDevSettings->addItem(Q(line));
}

// Ties the text to the page in front at the time of the call. If the user may have changed the
// page since the transfer began, ShowTransferResult with the page kept from its start is the one
// to use.
void TFormDevBasicSettings::ShowStatusText(const std::string& text) {
    ShowTransferResult(PageControl1->currentWidget(), text);
}

// Keeps the text and its page even when another page is in front; the text then appears when the
// user turns to its page. Only one result is kept, so a new one replaces the last, whichever page
// that belonged to.
void TFormDevBasicSettings::ShowTransferResult(QWidget* page, const std::string& text) {
    TransferResultText = text;
    TransferResultPage = page;
    ShowResultOfPageShown();
}

// Forgets the result altogether, so it does not come back when the user turns to its page again.
void TFormDevBasicSettings::ClearTransferResult() {
    TransferResultText.clear();
    TransferResultPage = nullptr;
    ShowResultOfPageShown();
}

// Runs after each change of the result and of the page. On other pages the line is blank, so that
// a message about one setting is not taken for one about another.
void TFormDevBasicSettings::ShowResultOfPageShown() {
    const bool own =
        TransferResultPage != nullptr && TransferResultPage == PageControl1->currentWidget();
    StatusBarSettingsText->setText(own ? Q(TransferResultText) : QString());
}

// Returns what the status line shows, not the stored result: while another page is in front this
// is empty even though TransferResultText still holds a text.
std::string TFormDevBasicSettings::StatusText() const {
    return StatusBarSettingsText->text().toStdString();
}

// Undoes the shift of FillIntervalCombo: item 0 is code 1. With no item chosen the result is 0,
// the code that the combo leaves out.
int TFormDevBasicSettings::RecordIntervalCodeToSend() const {
    return ComboBoxRecordIntervals->currentIndex() + 1;
}

// The altitude is marked in a local copy and not in Fields. If the user goes back to typing the
// altitude, the mark is gone and Fields alone decides again.
TEditedFields TFormDevBasicSettings::EditedFields() const {
    TEditedFields edited = Fields.EditedFields();
    // An altitude computed from two pressures is the user's.
    if (!RadioButtonSetByAltitude->isChecked()) SetEdited(edited, TSettingField::Altitude);
    return edited;
}

// Returns the altitude for the transfer, or nothing after a message to the user. A computed text
// "412" becomes 412.0, passes the whole-number test and is sent as 412, whereas a text with a
// fraction or without a number ends in the message.
std::optional<int32_t> TFormDevBasicSettings::AltitudeToSend() {
    // The station's own altitude goes back without the range test below, so an unedited value
    // never stops the transfer.
    if (!IsEdited(EditedFields(), TSettingField::Altitude)) return StationAltitudeShown;
    double altitude = UpDownSetAltitude->value();
    if (!RadioButtonSetByAltitude->isChecked()) {
        const std::string text = StaticTextNewAltitude->text().toStdString();
        // Not converted before the range test: a value outside int32_t has no such integer.
        if (!TryTextToFloat(text, altitude, LocaleDecimalSeparator()) ||
            std::floor(altitude) != altitude) {
            ShowMessageBox(kWrongNumberFormat);
            return std::nullopt;
        }
    }
    // Both ways of entry meet here, so the typed and the computed altitude pass the same test
    // before the cast.
    if (!StationAltitudeSendable(altitude)) {
        ShowMessageBox(SelectLanguageText(
            "The station altitude must lie between -200 m and 5000 m.",
            "Die Stationshöhe muss zwischen -200 m und 5000 m liegen."));
        return std::nullopt;
    }
    return static_cast<int32_t>(altitude);
}

// Collects the rain, wind and gust settings, or returns nothing if a wind limit cannot be read.
// The switches and the rain limit are taken from the controls as they stand.
std::optional<TRainWindAlarmSetting> TFormDevBasicSettings::RainWindAlarmsToSend() {
    const TEditedFields edited = EditedFields();
    TRainWindAlarmSetting s;
    s.RainOn = CheckBoxRainAlarm24h->isChecked();
    s.WindOn = CheckBoxWindSpeedAlarm->isChecked();
    s.GustOn = CheckBoxWindGustAlarm->isChecked();
    s.Rain = UpDownRainAlarm24hValue->value();
    // The wind texts are in the program's unit and cannot be turned into mph without a converter,
    // so nothing is sent then.
    if (ConvertUnits == nullptr) return std::nullopt;
    // A limit the user left as shown goes back as the station holds it.
    s.WindMph = WindAlarmStationMph[0];
    s.GustMph = WindAlarmStationMph[1];
    // WindAlarmLimit runs only for an edited limit, because || stops at a true left side. For an
    // unedited one the station's mph set above stays untouched.
    const bool windOk = !IsEdited(edited, TSettingField::WindAlarm) || WindAlarmLimit(0, s.WindMph);
    const bool gustOk = !IsEdited(edited, TSettingField::GustAlarm) || WindAlarmLimit(1, s.GustMph);
    if (!windOk || !gustOk) {
        // The upper limit is converted into the unit of the edits, so the message names a number
        // that the user can type there.
        const std::string limit = ConvertUnits->FormatWind(kMaxSpeedAlarmMph) + " " +
                                  ConvertUnits->WindUnitText();
        ShowMessageBox(SelectLanguageText(
            "The wind and gust alarm limits must be numbers from 0 to " + limit + ".",
            "Die Grenzwerte für Wind- und Böen-Alarm müssen Zahlen von 0 bis " + limit +
                " sein."));
        return std::nullopt;
    }
    return s;
}

// Collects the alarm times, their switches, the pre-alarm period and the snooze duration from the
// controls. Only the period can make it return nothing, as the other values come from check boxes
// and up-downs with fixed ranges.
std::optional<TAlarmTimesSetting> TFormDevBasicSettings::AlarmTimesToSend() {
    TAlarmTimesSetting s;
    s.SingleOn = CheckBoxSingleAlarm->isChecked();
    s.WeekdayOn = CheckBoxWeekdayAlarm->isChecked();
    s.PreAlarmOn = CheckBoxPreAlarm->isChecked();
    s.WeekdayHours = UpDownWeekAlarmHours->value();
    s.WeekdayMinutes = UpDownWeekAlarmMinutes->value();
    s.SingleHours = UpDownSingleAlarmHours->value();
    s.SingleMinutes = UpDownSingleAlarmMinutes->value();
    const bool periodEdited = Fields.Edited(TSettingField::PreAlarmPeriod);
    // An unedited period goes back as the station's code even if the combo has no item for it;
    // only the user's own choice is translated from the combo.
    s.PreAlarmCode = periodEdited ? GetPreAlarmPeriodCode() : PreAlarmStationCode;
    s.Snooze = UpDownSnoozeDuration->value();
    if (s.PreAlarmCode < 0) return std::nullopt;  // the button is disabled without a period
    return s;
}

TFormDevBasicSettings::~TFormDevBasicSettings() {
    // Without the dialog the program's built-in German list is what remains.
    RecordIntervalTexts = GermanRecordIntervalTexts();
    // Cleared only if the pointer still means this dialog, so that destroying one dialog does not
    // take away the pointer to another.
    if (FormDevBasicSettings == this) FormDevBasicSettings = nullptr;
}
