#pragma once
// The station-held minima and maxima since the station's last reset: temperature and humidity
// of the indoor channel and the outdoor channels 1 to 5, and the daily wind maxima.
#include <functional>
#include <string>

#include "ActivatedDialog.h"
#include "main/views/DisplayValueTexts.h"

class QLabel;
class QListWidget;
class QPushButton;

class TFormStationMinMax : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormStationMinMax(QWidget* parent = nullptr);
    ~TFormStationMinMax() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();
    // The value texts of channels from..to (0 indoor, 1..5 outdoor);
    // the wind maxima are written by ShowWindTexts.
    void ShowChannelTexts(const TStationMinMaxTexts& texts, int from, int to);
    void ShowWindTexts(const std::string& windMax, const std::string& gustMax);
    void ButtonCloseClick();

    // Unit captions of the main window; set by it.
    std::function<std::string()> TemperatureUnitText, HumidityUnitText, WindUnitText;

    // Index 0 indoor (StaticTextIndoorCelsMax, ...), 1..5 StaticTextOutCelsMax1 ...
    QLabel* CelsMax[6] = {};
    QLabel* CelsMin[6] = {};
    QLabel* HumidityMax[6] = {};
    QLabel* HumidityMin[6] = {};
    QLabel* StaticTextMaxWindSpeed = nullptr;
    QLabel* StaticTextMaxGustSpeed = nullptr;
    QLabel* LabelIndoor = nullptr;
    QLabel* LabelOut[5] = {};
    QLabel* LabelTemperature = nullptr;
    QLabel* LabelHumidity = nullptr;
    QLabel* LabelWindspeed = nullptr;
    QLabel* LabelWind = nullptr;
    QLabel* LabelGust = nullptr;
    QLabel* LabelUnitTemp = nullptr;
    QLabel* LabelUnitHumidity = nullptr;
    QLabel* LabelUnitWind = nullptr;
    QLabel* LabelSensorMinMax = nullptr;
    QLabel* LabelWindsensorMinMax = nullptr;
    QLabel* LabelMinMaxHint = nullptr;
    QPushButton* ButtonClose = nullptr;
    // Invisible test controls.
    QListWidget* ListView1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

extern TFormStationMinMax* FormStationMinMax;
