#pragma once
// The device-settings dialog: the station's settings on six pages, filled from the decoded
// header by the main window's menu actions; its transfer buttons call the main window's writers,
// which take the values through the readers below and show the result through the fills.
#include <optional>
#include <string>

#include "ActivatedDialog.h"
#include "StationFields.h"
#include "main/station/DeviceWriters.h"
#include "main/station/StaticEEpromRange.h"
#include "main/station/UnitLocation.h"
#include "main/views/DeviceSettingsViews.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class TUpDownButtons;

class TFormDevBasicSettings : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormDevBasicSettings(QWidget* parent = nullptr);
    ~TFormDevBasicSettings() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();
    void ShowLocalCitySettings();
    void Show2ndCitySettings();

    // Handlers of the dialog's own controls.
    void ButtonCloseClick();
    void RadioButtonSetByAltitudeClick();
    void RadioButtonSetBySeaPressureClick();
    // The altitude typed in, or the one computed from the two pressures.
    void EnableAltitudeInputs(bool byPressure);
    void ButtonCalculateHeightClick();
    void UpDownWindSpeedAlarmValueClick();
    void UpDownWindGustAlarmValueClick();
    void ComboBoxRecordIntervalsChange();
    void ComboBoxPreAlarmPeriodChange();
    // The station code of the chosen pre-alarm period; -1 when none is chosen.
    int GetPreAlarmPeriodCode() const;

    // ---- Fills from the decoded header (the menu actions fill all, a writer its own part).
    void FillRecordInterval(const StaticEEpromRange& range);
    // digits: which alarm-time bytes hold digits (the decoded texts cannot tell).
    void FillAlarmTimes(const StaticEEpromRange& range, const TAlarmTimeDigits& digits = {});
    void FillRainWindAlarms(const StaticEEpromRange& range);
    void FillAltitude(const StaticEEpromRange& range);
    void FillPressures(double instantPressure);
    void FillDeviceStatus(const StaticEEpromRange& range, int memorySize,
                          const TDeviceStatusTexts& texts);
    // The writers' result line. A result belongs to the page its transfer was made on: the line
    // shows it only while that page is shown, and a new opening of the dialog starts without.
    void ShowStatusText(const std::string& text);  // a result of the page shown now
    void ShowTransferResult(QWidget* page, const std::string& text);
    void ClearTransferResult();
    std::string StatusText() const;

    // ---- The values the transfers send. A reader that finds an edited value the station
    // cannot hold tells the user and returns nothing; a field the user left alone is sent back
    // as the station holds it (EditedFields says which ones the user changed).
    TEditedFields EditedFields() const;
    bool FieldMarked(TSettingField field) const { return Fields.Marked(field); }
    int RecordIntervalCodeToSend() const;  // 0 when no interval is chosen
    std::optional<int32_t> AltitudeToSend();
    std::optional<TRainWindAlarmSetting> RainWindAlarmsToSend();
    std::optional<TAlarmTimesSetting> AlarmTimesToSend();
    // The transfer buttons are enabled only for a valid choice and while no transfer runs.
    void UpdateTransferButtons();
    bool TransferRunning = false;

    // The locations the first page shows (the main window's), and the ring size for the
    // capacity text; set by the opener.
    const CityStructure* HomeSource = nullptr;
    const CityStructure* SecondSource = nullptr;
    int RingRecordCount = 0;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetCitySettings = nullptr;
    QWidget* TabSheetStationAltitude = nullptr;
    QWidget* TabSheetTimeAlarms = nullptr;
    QWidget* TabSheetRainGustWindAlarms = nullptr;
    QWidget* TabSheetSetInterval = nullptr;
    QWidget* TabSheetDevStatus = nullptr;
    QPushButton* ButtonClose = nullptr;
    QStatusBar* StatusBarSettings = nullptr;
    QLabel* StatusBarSettingsText = nullptr;

    // Page 0.
    QLabel* LabelCityWarning = nullptr;
    QGroupBox* GroupBoxHomeSettings = nullptr;
    QGroupBox* GroupBoxCitySettingsLocal = nullptr;
    QGroupBox* GroupBox2ndSettings = nullptr;
    QGroupBox* GroupBoxCitySettings2nd = nullptr;
    QLabel* StaticTextCityCodeLocal = nullptr;
    QLabel* StaticTextCityCodeNameLocal = nullptr;
    QLabel* StaticTextCityNameLocal = nullptr;
    QLabel* StaticTextLatitudeLocal = nullptr;
    QLabel* StaticTextLongitudeLocal = nullptr;
    QLabel* StaticTextSwitchModeLocal = nullptr;
    QLabel* StaticTextDSTSwitchedLocal = nullptr;
    QLabel* StaticTextTimeOffsetLocal = nullptr;
    QLabel* StaticTextCityCode2nd = nullptr;
    QLabel* StaticTextCityCodeName2nd = nullptr;
    QLabel* StaticTextCityName2nd = nullptr;
    QLabel* StaticTextLatitude2nd = nullptr;
    QLabel* StaticTextLongitude2nd = nullptr;
    QLabel* StaticTextSwitchMode2nd = nullptr;
    QLabel* StaticTextDSTSwitched2nd = nullptr;
    QLabel* StaticTextTimeOffset2nd = nullptr;
    QPushButton* ButtonChangeLocalCity = nullptr;
    QPushButton* ButtonChange2ndCity = nullptr;

    // Page 1.
    QLabel* LabelAltitudeWarning = nullptr;
    QGroupBox* GroupBoxSetAltitude = nullptr;
    QLabel* StaticTextAltitude = nullptr;
    QRadioButton* RadioButtonSetByAltitude = nullptr;
    TStationUpDown* UpDownSetAltitude = nullptr;  // with its edit EditSetAltitude
    QLabel* LabelSetAltitudeUnit = nullptr;  // "m"
    QRadioButton* RadioButtonSetBySeaPressure = nullptr;
    QLabel* LabelDisplayedPressure = nullptr;
    QLineEdit* EditDisplayedPressure = nullptr;
    QLabel* LabelDisplayedPressureUnit = nullptr;  // "hPa": the page works in hPa and metres
    QLabel* LabelReferencePressure = nullptr;
    QLineEdit* EditReferencePressure = nullptr;
    QLabel* LabelReferencePressureUnit = nullptr;
    QPushButton* ButtonCalculateHeight = nullptr;
    QLabel* LabelNewAltitude = nullptr;
    QLabel* StaticTextNewAltitude = nullptr;
    QLabel* LabelNewAltitudeUnit = nullptr;  // "m"
    QPushButton* ButtonSetDevAltitude = nullptr;

    // Page 2.
    QGroupBox* GroupBoxAlarmSettings = nullptr;
    QCheckBox* CheckBoxSingleAlarm = nullptr;
    QLabel* StaticTextSingleAlarm = nullptr;
    TStationUpDown* UpDownSingleAlarmHours = nullptr;
    TStationUpDown* UpDownSingleAlarmMinutes = nullptr;
    QCheckBox* CheckBoxWeekdayAlarm = nullptr;
    QLabel* StaticTextWeekdayAlarm = nullptr;
    TStationUpDown* UpDownWeekAlarmHours = nullptr;
    TStationUpDown* UpDownWeekAlarmMinutes = nullptr;
    QCheckBox* CheckBoxPreAlarm = nullptr;
    QComboBox* ComboBoxPreAlarmPeriod = nullptr;
    TStationUpDown* UpDownSnoozeDuration = nullptr;
    QPushButton* ButtonSetTimeAlarms = nullptr;
    int PreAlarmStationCode = 0;  // as the station held it at the last fill

    // Page 3.
    QGroupBox* GroupBoxSetRainWindGust = nullptr;
    QCheckBox* CheckBoxRainAlarm24h = nullptr;
    TStationUpDown* UpDownRainAlarm24hValue = nullptr;  // with its edit EditRainAlarm24hValue
    QLabel* StaticTextCurrentRainAlarm24h = nullptr;
    QCheckBox* CheckBoxWindSpeedAlarm = nullptr;
    QLineEdit* EditWindSpeedAlarmValue = nullptr;
    TUpDownButtons* UpDownWindSpeedAlarmValue = nullptr;  // whole mph
    QLabel* LabelWindSpeedAlarmUnit = nullptr;
    QLabel* StaticTextCurrentWindSpeedAlarm = nullptr;
    QCheckBox* CheckBoxWindGustAlarm = nullptr;
    QLineEdit* EditWindGustAlarmValue = nullptr;
    TUpDownButtons* UpDownWindGustAlarmValue = nullptr;  // whole mph
    QLabel* LabelWindGustAlarmUnit = nullptr;
    QLabel* StaticTextCurrentWindGustAlarm = nullptr;
    QPushButton* ButtonSetRainWindGust = nullptr;

    // Page 4.
    QGroupBox* GroupBoxSetRecordInterval = nullptr;
    QLabel* StaticTextRecordInterval = nullptr;
    QComboBox* ComboBoxRecordIntervals = nullptr;
    QLabel* LabelIntervalDescription = nullptr;
    QPlainTextEdit* MemoInterval = nullptr;
    QPushButton* ButtonSetRecordInterval = nullptr;

    // Page 5.
    QListWidget* ListBoxVersion = nullptr;
    QListWidget* ListBoxDevSettings = nullptr;

    // Pieces of the capacity text and the location dialog's captions.
    std::string msgFromNowTo, msgAbout, msgDays, msgWeeks, msgYears;
    std::string msgChangeLocalCitySettings, msgChange2ndCitySettings;

  private:
    void BuildCityPage();
    void BuildAltitudePage();
    void BuildTimeAlarmPage();
    void BuildRainWindPage();
    void BuildIntervalPage();
    void BuildStatusPage();
    void FillIntervalCombo();
    // The interval texts of the language file (English mode).
    void LoadRecordIntervalTexts();
    void ShowWindAlarmUnits();

    // The wind (0) and gust (1) limit rows: the edit shows the limit in the user's unit; the
    // up-down steps from what the edit shows.
    QLineEdit* WindAlarmEdit(int row) const;
    TUpDownButtons* WindAlarmUpDown(int row) const;
    // The limit the row's edit stands for; false when its text is no limit the station holds.
    bool WindAlarmLimit(int row, int& mph) const;
    void StepWindAlarm(int row);
    // Typing moves the up-down to the typed limit, so that its next step starts there.
    void FollowWindAlarmText(int row);
    void PlaceWindAlarmUpDown(int row, int mph);
    int WindAlarmStationMph[2] = {0, 0};    // as the station holds them (the last fill)
    bool WindAlarmStationValid[2] = {true, true};
    int32_t StationAltitudeShown = 0;       // the altitude of the last fill
    int WindAlarmSteppedMph[2] = {-1, -1};  // where the up-down put them; -1 = not stepped
    int WindAlarmUpDownAt[2] = {1, 1};      // the up-down's position before a click

    void ShowResultOfPageShown();
    TStationFields Fields;
    std::string TransferResultText;
    QWidget* TransferResultPage = nullptr;  // none: no result since the dialog was opened
};

extern TFormDevBasicSettings* FormDevBasicSettings;
