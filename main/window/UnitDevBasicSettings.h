#pragma once
// The device-settings dialog: the station's settings on six pages, filled from the decoded
// header by the main window's menu actions; its transfer buttons call the main window's writers.
#include <string>

#include "ActivatedDialog.h"

class QPushButton;
class QStatusBar;
class QTabWidget;

class TFormDevBasicSettings : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormDevBasicSettings(QWidget* parent = nullptr);
    ~TFormDevBasicSettings() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetCitySettings = nullptr;
    QWidget* TabSheetStationAltitude = nullptr;
    QWidget* TabSheetTimeAlarms = nullptr;
    QWidget* TabSheetRainGustWindAlarms = nullptr;
    QWidget* TabSheetSetInterval = nullptr;
    QWidget* TabSheetDevStatus = nullptr;
    QPushButton* ButtonClose = nullptr;
    QStatusBar* StatusBarSettings = nullptr;

    // Pieces of the capacity text and the location dialog's captions.
    std::string msgFromNowTo, msgAbout, msgDays, msgWeeks, msgYears;
    std::string msgChangeLocalCitySettings, msgChange2ndCitySettings;
};

extern TFormDevBasicSettings* FormDevBasicSettings;
