// The submenu "Geräteeinstellungen": the device-settings dialog filled from the decoded header
// and opened on a page, and its transfer buttons, which hand the dialog's values to the station
// writers and show their result.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "UnitVelto_Main.h"
#include "main/window/DemoScreens.h"
#include "main/window/LanguageFile.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "platform/LanguageSelect.h"

namespace {

// Which alarm-time bytes of the header image hold digits; the decoded texts cannot tell. Before
// any header was decoded there is nothing to doubt.
TAlarmTimeDigits StationAlarmTimeDigits(bool headerDecoded) {
    if (!headerDecoded || EEpromBuffer == nullptr) return {};
    // The header image lies behind the instant block in the buffer, so the pointer skips that
    // block.
    return AlarmTimeDigitsOf(EEpromBuffer + kInstantBlockSize);
}

// The owner becomes the parent and deletes the action; the menu merely shows it. The object name
// lets the action be found at run time, and the caption must be UTF-8.
QAction* AddDeviceAction(QMenu* menu, QObject* owner, const char* name, const char* text) {
    auto* action = new QAction(QString::fromUtf8(text), owner);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

}  // namespace

// Builds the submenu from a table, so a new command needs one more row with its action member,
// name, caption and handler. The demo screens are registered here too, once per call.
void TFormVeltoMain::BuildDeviceSettingsMenu() {
    mnuFileDeviceSettings = mnuFile->addMenu(QString::fromUtf8("Geräteeinstellungen"));
    mnuFileDeviceSettings->setObjectName("mnuFileDeviceSettings");
    struct Entry {
        // Points at the window's own action member, which the loop below fills with the new
        // action.
        QAction** action;
        const char* name;
        const char* caption;
        void (TFormVeltoMain::*execute)();
    };
    const Entry entries[] = {
        {&FileDeviceLocalData, "FileDeviceLocalData", "Ortseinstellungen / Städtecode",
         &TFormVeltoMain::FileDeviceLocalDataExecute},
        {&FileChangeAltitude, "FileChangeAltitude", "Stationshöhe einstellen",
         &TFormVeltoMain::FileChangeAltitudeExecute},
        {&FileSetTimeAlerts, "FileSetTimeAlerts", "Weckzeiten einstellen",
         &TFormVeltoMain::FileSetTimeAlertsExecute},
        {&FileRainWindAlerts, "FileRainWindAlerts", "Regen-/Wind-Alarmgrenzwerte",
         &TFormVeltoMain::FileRainWindAlertsExecute},
        {&FileSetRecordInterval, "FileSetRecordInterval", "Aufzeichnungs-Intervall",
         &TFormVeltoMain::FileSetRecordIntervalExecute},
        {&FileDispDevStatus, "FileDispDevStatus", "Statusübersicht anzeigen",
         &TFormVeltoMain::FileDispDevStatusExecute},
    };
    for (const Entry& e : entries) {
        *e.action = AddDeviceAction(mnuFileDeviceSettings, this, e.name, e.caption);
        // Copied out of the row because the table is local and gone by the time the action is
        // triggered.
        const auto execute = e.execute;
        connect(*e.action, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
    }
    RegisterDeviceSettingsDemoScreens();
}

// Reads the translated texts at the first call of a run that is not German; a German run leaves
// the texts as they are. The flag is set before the reading, so later calls return at once
// whatever the reading gave.
void TFormVeltoMain::LoadDeviceSettingsTexts() {
    if (DeviceSettingsTextsLoaded || GermanTexts) return;
    DeviceSettingsTextsLoaded = true;
    // Lives to the end of the function and so spans all the reads below.
    TLanguageIniScope language;
    WriteResultTexts.msgDataTransmitted = ReadLanguageText("msgDataTransmitted");
    WriteResultTexts.msgTransmissionFailed = ReadLanguageText("msgTransmissionFailed");
    WriteResultTexts.msgStationBusy = ReadLanguageText("msgStationBusy");
    TDeviceStatusTexts& d = DeviceStatusTexts;
    d.msgAcquisitionInterval = ReadLanguageText("msgAcquisitionInterval");
    d.msgRecordPosition = ReadLanguageText("msgRecordPosition");
    d.msgDateTimeFormat = ReadLanguageText("msgDateTimeFormat");
    d.msgDate = ReadLanguageText("msgDate");
    d.msgLanguage = ReadLanguageText("msgLanguage");
    d.msgOverSeaLevel = ReadLanguageText("msgOverSeaLevel");
    d.msgRecordedMemorySize = ReadLanguageText("msgRecordedMemorySize");
    d.msgBattery = ReadLanguageText("msgBattery");
    DstNeverText.msgDstNever = ReadLanguageText("msgDstNever");
}

// Makes the two dialogs if they do not exist yet, loads their texts and wires the transfer
// buttons. It may be called as often as needed, and the entry points here do so before they touch
// a dialog, since the pointers may still be null.
void TFormVeltoMain::ConnectDeviceSettingsDialogs() {
    if (FormDevBasicSettings == nullptr) FormDevBasicSettings = new TFormDevBasicSettings(this);
    if (FormChangeCity == nullptr) FormChangeCity = new TFormChangeCity(this);
    LoadDeviceSettingsTexts();
    TFormDevBasicSettings* d = FormDevBasicSettings;
    d->HomeSource = &HomeLocation;
    d->SecondSource = &SecondLocation;
    // A second round of connects would run a handler twice per click and so start two transfers.
    // The source pointers above are set on each call, before this return.
    if (DeviceSettingsConnected) return;
    DeviceSettingsConnected = true;
    connect(d->ButtonSetRecordInterval, &QPushButton::clicked, this,
            [this] { ButtonSetRecordIntervalClick(); });
    connect(d->ButtonSetDevAltitude, &QPushButton::clicked, this,
            [this] { ButtonSetDevAltitudeClick(); });
    connect(d->ButtonSetTimeAlarms, &QPushButton::clicked, this,
            [this] { ButtonSetTimeAlarmsClick(); });
    connect(d->ButtonSetRainWindGust, &QPushButton::clicked, this,
            [this] { ButtonSetRainWindGustClick(); });
    connect(d->ButtonChangeLocalCity, &QPushButton::clicked, this,
            [this] { ButtonChangeLocalCityClick(); });
    connect(d->ButtonChange2ndCity, &QPushButton::clicked, this,
            [this] { ButtonChange2ndCityClick(); });
}

void TFormVeltoMain::FillDeviceSettingsDialog() {
    ConnectDeviceSettingsDialogs();
    TFormDevBasicSettings* d = FormDevBasicSettings;
    // The leading :: names the type, which the member of the same name hides inside the class.
    const ::StaticEEpromRange& r = StaticEEpromRange;
    d->RingRecordCount = RingRecordCount;
    // Without a known EEPROM size the memory size from the decoded range is shown instead.
    d->FillDeviceStatus(r, EEpromSize > 0 ? EEpromSize : r.MemorySize, DeviceStatusTexts);
    d->FillRecordInterval(r);
    d->FillAlarmTimes(r, StationAlarmTimeDigits(HeaderDecoded));
    d->FillRainWindAlarms(r);
    d->FillAltitude(r);
    d->FillPressures(InstantDataSet.Pressure);
}

// Refills the whole dialog before it turns to the page, so the other pages are current as well
// when the user turns to them. The page must belong to the existing dialog, which is why the
// callers connect first.
void TFormVeltoMain::OpenDeviceSettingsDialog(QWidget* page) {
    FillDeviceSettingsDialog();
    TFormDevBasicSettings* d = FormDevBasicSettings;
    d->PageControl1->setCurrentWidget(page);
    d->ClearTransferResult();  // a result of an earlier opening says nothing about this one
    // exec() keeps its own event loop until the dialog closes, and button clicks and transfers run
    // inside it; show() returns at once.
    if (DeviceSettingsModal)
        d->exec();
    else
        d->show();
}

void TFormVeltoMain::FileDeviceLocalDataExecute() {
    // Needed before the next line, which reads the page through the dialog pointer while forming
    // the argument. The second call inside the filling then finds everything in place.
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->PageControl1->widget(0));
}
void TFormVeltoMain::FileChangeAltitudeExecute() {
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->TabSheetStationAltitude);
}
void TFormVeltoMain::FileSetTimeAlertsExecute() {
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->TabSheetTimeAlarms);
}
void TFormVeltoMain::FileRainWindAlertsExecute() {
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->TabSheetRainGustWindAlarms);
}
void TFormVeltoMain::FileSetRecordIntervalExecute() {
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->TabSheetSetInterval);
}
void TFormVeltoMain::FileDispDevStatusExecute() {
    ConnectDeviceSettingsDialogs();
    OpenDeviceSettingsDialog(FormDevBasicSettings->TabSheetDevStatus);
}

namespace {

// One transfer of the dialog: every transfer button is disabled until the writer has reported,
// which it does on every way out (also a lost link or a transfer that waited for the link).
void RunDialogTransfer(TFormDevBasicSettings* d, const TWriteResultTexts& texts,
                       const std::function<void(TWriteDone)>& start,
                       std::function<void(TWriteOutcome)> showResult) {
    // Flag, buttons, page and old result are all settled before start is called, so the sequence
    // holds even if the writer reports at once. The flag is set before the buttons are updated,
    // here and at the end.
    d->TransferRunning = true;
    d->UpdateTransferButtons();
    // The result belongs to the page of its button, also when the user turns the page meanwhile.
    QWidget* page = d->PageControl1->currentWidget();
    d->ClearTransferResult();
    // Captures by value, since the report may come after this function has returned and its
    // arguments are gone.
    start([d, page, texts, showResult](TWriteOutcome outcome) {
        const bool readBack =
            outcome == TWriteOutcome::Verified || outcome == TWriteOutcome::Mismatch;
        // The fields are refilled when the station was read back, even if what it holds differs
        // from what was sent. After other outcomes they keep the user's input, so it can be sent
        // again.
        if (readBack && showResult) showResult(outcome);
        d->ShowTransferResult(page, WriteResultText(outcome, texts));
        d->TransferRunning = false;
        d->UpdateTransferButtons();
    });
}

}  // namespace

void TFormVeltoMain::ButtonSetRecordIntervalClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    const int code = d->RecordIntervalCodeToSend();
    if (!RecordIntervalCodeSendable(code)) return;  // the button is disabled without a choice
    // Taken at the click, so typing during the transfer does not change what the writer is given.
    const TEditedFields edited = d->EditedFields();
    RunDialogTransfer(
        d, WriteResultTexts,
        [this, code, edited](TWriteDone done) { WriteRecordInterval(code, done, edited); },
        [this, d](TWriteOutcome) {
            d->FillRecordInterval(StaticEEpromRange);
            // The status page has texts for the interval and the altitude, so these two transfers
            // refill it too; the alarm transfers do not.
            d->FillDeviceStatus(StaticEEpromRange, EEpromSize, DeviceStatusTexts);
            d->ComboBoxRecordIntervalsChange();
        });
}

void TFormVeltoMain::ButtonSetDevAltitudeClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    const std::optional<int32_t> altitude = d->AltitudeToSend();
    // An empty result means there is nothing to send. The check also makes the dereference in the
    // start function valid, as the optional is captured by value.
    if (!altitude) return;
    const TEditedFields edited = d->EditedFields();
    RunDialogTransfer(
        d, WriteResultTexts,
        [this, altitude, edited](TWriteDone done) {
            WriteStationAltitude(*altitude, done, edited);
        },
        [this, d](TWriteOutcome) {
            // The field shows what the station holds now, as the other transfers refill theirs.
            d->FillAltitude(StaticEEpromRange);
            d->FillDeviceStatus(StaticEEpromRange, EEpromSize, DeviceStatusTexts);
        });
}

void TFormVeltoMain::ButtonSetTimeAlarmsClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    const std::optional<TAlarmTimesSetting> setting = d->AlarmTimesToSend();
    if (!setting) return;
    const TEditedFields edited = d->EditedFields();
    RunDialogTransfer(
        d, WriteResultTexts,
        [this, setting, edited](TWriteDone done) { WriteAlarmTimes(*setting, done, edited); },
        [this, d](TWriteOutcome) {
            // The digit check is made anew when the report arrives, on the buffer as it is then,
            // not as it was at the click.
            d->FillAlarmTimes(StaticEEpromRange, StationAlarmTimeDigits(HeaderDecoded));
        });
}

void TFormVeltoMain::ButtonSetRainWindGustClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    const std::optional<TRainWindAlarmSetting> setting = d->RainWindAlarmsToSend();
    if (!setting) return;
    const TEditedFields edited = d->EditedFields();
    RunDialogTransfer(
        d, WriteResultTexts,
        [this, setting, edited](TWriteDone done) { WriteRainWindAlarms(*setting, done, edited); },
        [this, d](TWriteOutcome) { d->FillRainWindAlarms(StaticEEpromRange); });
}

void TFormVeltoMain::RegisterDeviceSettingsDemoScreens() {
    // The list outlives windows made in tests: an entry of a window that is gone does nothing.
    const QPointer<TFormVeltoMain> self(this);
    RegisterDemoScreen("FormDevBasicSettings", [self](const TDemoShot& shot) {
        if (self.isNull()) return;
        // Also makes the dialogs when none has been opened yet, so the pointer read next is set.
        self->FillDeviceSettingsDialog();
        TFormDevBasicSettings* d = FormDevBasicSettings;
        ShootDialog("FormDevBasicSettings", d, d->PageControl1, shot);
    });
    RegisterDemoScreen("FormChangeCity", [self](const TDemoShot& shot) {
        if (self.isNull()) return;
        self->FillDeviceSettingsDialog();
        FormDevBasicSettings->FormActivate();  // the location texts the dialog copies
        // The home location as it is, then the free entry of a user-defined location.
        const bool modal = self->ChangeCityModal;
        // Modal, the call below would block in exec() and no picture could be taken. The old
        // setting is put back at the end.
        self->ChangeCityModal = false;
        self->ShowChangeCityDialog(true);
        shot("FormChangeCity", FormChangeCity);
        FormChangeCity->ButtonSetUserCityClick();
        shot("FormChangeCity_UserCity", FormChangeCity);
        FormChangeCity->ButtonCancelClick();
        self->ChangeCityModal = modal;
    });
}

void TFormVeltoMain::ButtonChangeLocalCityClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    d->ClearTransferResult();  // a cancelled choice leaves no earlier result standing
    // False covers a cancelled dialog, a refused city code and the modeless case; in all three
    // nothing is sent.
    if (!ShowChangeCityDialog(true)) return;
    // Unlike the other writers, this one is passed no values: the dialog was given PendingLocation
    // as the target for its choice.
    RunDialogTransfer(
        d, WriteResultTexts, [this](TWriteDone done) { WriteHomeLocation(done); },
        [d](TWriteOutcome) { d->ShowLocalCitySettings(); });
}

void TFormVeltoMain::ButtonChange2ndCityClick() {
    TFormDevBasicSettings* d = FormDevBasicSettings;
    d->ClearTransferResult();  // a cancelled choice leaves no earlier result standing
    // The same path as for the home location; false selects the labels and the stored data of the
    // second one.
    if (!ShowChangeCityDialog(false)) return;
    RunDialogTransfer(
        d, WriteResultTexts, [this](TWriteDone done) { WriteSecondLocation(done); },
        [d](TWriteOutcome) { d->Show2ndCitySettings(); });
}
