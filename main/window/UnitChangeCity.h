#pragma once
// The location dialog: a city of the city table or a user-defined location for the home or the
// second location. The opener sets LocationKind, PresetCityCode, the caption, the texts of the
// location being edited and where the dialog finds the stored locations; the dialog writes its
// choice into the main window's PendingLocation and sets TransmitRequested.
#include <cstdint>
#include <string>
#include <vector>

#include "ActivatedDialog.h"
#include "main/station/CityTable.h"
#include "main/station/UnitLocation.h"
#include "main/views/LocationViews.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QCheckBox;

class TFormChangeCity : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormChangeCity(QWidget* parent = nullptr);
    ~TFormChangeCity() override;

    std::string LocationKind = "Local";  // "2nd" = the second location
    uint16_t PresetCityCode = 0;
    bool TransmitRequested = false;
    bool UserCityMode = false;
    std::vector<CityTableLine> CityList;  // loaded at each showing

    // Set by the opener.
    const CityStructure* HomeSource = nullptr;
    const CityStructure* SecondSource = nullptr;
    CityStructure* PendingTarget = nullptr;  // the main window's PendingLocation
    std::vector<std::string> DstZoneList;
    std::string CityTablePath;
    LocationTexts Texts;
    TDstNeverText NeverText;
    TCityTexts EditedTexts;  // the device-settings dialog's texts of the location edited

    std::string msgNorthLatitude, msgSouthLatitude, msgWesternLongitude, msgEasternLongitude;
    std::string msgNowSummertime, msgNowWintertime;

    void FormActivate() override;
    void LoadLanguageTexts();
    void ComboBoxCityNamesChange();
    void ComboBoxDstModeChange();
    void ButtonSetUserCityClick();
    void ButtonCancelClick();
    void ButtonTransmitClick();
    // The entry controls as they stand.
    TLocationControls EntryControls() const;

    QGroupBox* GroupBoxNewCitySettings = nullptr;
    QComboBox* ComboBoxCityNames = nullptr;
    QLabel* StaticTextSelectCityCode = nullptr;
    QLabel* StaticTextSelectCityCodeName = nullptr;
    QLabel* StaticTextSelectLatitude = nullptr;
    QLabel* StaticTextSelectLongitude = nullptr;
    QLabel* StaticTextSelectSwitchMode = nullptr;
    QLabel* StaticTextSelectDSTSwitched = nullptr;
    QLabel* StaticTextSelectTimeOffset = nullptr;
    QLabel* LabelSetUserCity = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* ButtonSetUserCity = nullptr;
    QGroupBox* GroupBoxGeoData = nullptr;
    QSpinBox* UpDownLatitudeGG = nullptr;
    QSpinBox* UpDownLatitudeMM = nullptr;
    QComboBox* ComboBoxLatitude = nullptr;
    QSpinBox* UpDownLongitudeGG = nullptr;
    QSpinBox* UpDownLongitudeMM = nullptr;
    QComboBox* ComboBoxLongitude = nullptr;
    QGroupBox* GroupBoxTimeZone = nullptr;
    QComboBox* ComboBoxTimeZonePlusMinus = nullptr;
    QSpinBox* UpDownTimeZoneHours = nullptr;
    QSpinBox* UpDownTimeZoneMinutes = nullptr;
    QComboBox* ComboBoxDstMode = nullptr;
    QLabel* StaticTextDstStartDate = nullptr;
    QLabel* StaticTextDstStoppDate = nullptr;
    QLabel* LabelNowSummertime = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonTransmit = nullptr;

  private:
    const CityStructure* EditedLocation() const;
    void ShowSelectTexts(const TCityTexts& texts);
    void SetEntryControls(const TLocationControls& controls);
    void ShowStoredLocation();
    void ShowTableCity(int code);
    void ShowEntryGroups(bool entry);
    bool cityTableReported_ = false;
};

extern TFormChangeCity* FormChangeCity;
