#pragma once
// The sun and moon calculator window. The sun and moon panel of the display page uses it as a
// calculator: it sets Latitude and Longitude, puts the PC date and time into the six inputs
// (SetInputDateTime, or the up-downs themselves), calls CalcSunAndMoon and reads the results
// (HalfDayLength, Sunrise, SolarNoon, Sunset, MoonAge, MoonIllumination). Shown, it is a
// development tool; its development page is there only in test mode ("YST_Test.txt" in the
// program folder).
#include <QDialog>

#include "main/station/UnitSolar.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

class TFormSolar : public QDialog, public TSolarCalculation {
    Q_OBJECT
  public:
    explicit TFormSolar(QWidget* parent = nullptr);

    // Pages: the calculation, and the development tools (test mode only).
    QTabWidget* PageControlSolar = nullptr;
    QWidget* TabSheetSunMoon = nullptr;
    QWidget* TabSheetDevelopment = nullptr;

    QPushButton* Button1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBoxCalcJulianDate = nullptr;
    QPushButton* ButtonJD = nullptr;
    // The input date and time; each up-down holds its own edit.
    QSpinBox* UpDownTag = nullptr;
    QSpinBox* UpDownMonat = nullptr;
    QSpinBox* UpDownJahr = nullptr;
    QLabel* StaticTextJulianDate = nullptr;
    QSpinBox* UpDownHH = nullptr;
    QSpinBox* UpDownMM = nullptr;
    QSpinBox* UpDownSS = nullptr;
    QGroupBox* GroupBoxCalcJulianCent = nullptr;
    QPushButton* ButtonJulianCent = nullptr;
    QLabel* StaticTextJulianCent = nullptr;
    QGroupBox* GroupBoxCalcEquationOfTime = nullptr;
    QPushButton* ButtonCalcEquationOfTime = nullptr;
    QLabel* StaticTextEquationOfTime = nullptr;
    QGroupBox* GroupBoxZeitdifferenz = nullptr;
    QPushButton* ButtonZeitdifferenz = nullptr;
    QLabel* StaticTextZeitdifferenz = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* ButtonSonnenAufUnterMond = nullptr;
    QLabel* StaticTextAufgang = nullptr;
    QLabel* StaticTextUntergang = nullptr;
    QLabel* StaticTextHoechstStand = nullptr;
    QLabel* StaticTextMoonphase = nullptr;
    QLabel* StaticTextLocation = nullptr;

    // The six inputs from a date and time (days since 30.12.1899); the up-downs clamp.
    void SetInputDateTime(double dateTime);

    // The calculation steps with the inputs of the up-downs; each shows its result. None
    // opens a window: a calculation without sun data shows "No SunRise/SunSet data" in the
    // window's texts.
    void CalcJulianDateFromControls();
    void CalcJulianCentFromControls();
    void CalcEquationOfTimeFromControls();
    bool CalcHalfDayLength();
    void CalcSunAndMoon();

    // The development list of Button1.
    void FillDevelopmentList();

    // Button handlers.
    void Button1Click();
    void ButtonJDClick();
    void ButtonJulianCentClick();
    void ButtonCalcEquationOfTimeClick();
    void ButtonZeitdifferenzClick();
    void ButtonSonnenAufUnterMondClick();

  private:
    void TakeInputsFromControls();
    void ShowLocation();
    void ShowNoSunDataMessage();
};

extern TFormSolar* FormSolar;
