/*
 * Puts a window around the calculation inherited from TSolarCalculation. Data runs one way in each
 * step: the six up-downs are copied into the inherited input fields, the base class calculates,
 * and the inherited results are written to the labels. The step methods carry the names of the
 * base steps they wrap and call them with the class name in front. Failure is shown in the labels,
 * while only two button handlers open a message box, so other code can run the steps without being
 * interrupted.
 */
#include "UnitFormSolar.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "DialogControls.h"
#include "main/station/GeneralNumberText.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"

TFormSolar* FormSolar = nullptr;

namespace {

// Shared by the result label and the message box, so both report a failure in the same words.
const char* const kNoSunData = "No SunRise/SunSet data";

QString General(double value) { return Q(FloatToStrGeneral(value)); }

// The dialogs' value text, wider for the calculator's long numbers.
QLabel* MakeStaticText(QWidget* parent, const char* name, const char* text = "") {
    QLabel* label = MakeDialogStaticText(parent, name, text);
    label->setMinimumWidth(110);
    return label;
}

// The name is appended without a separator, so ProgramFolder() has to end with one. With the
// error_code overload a file system error counts as "no marker" instead of throwing out of the
// constructor.
bool TestModeMarkerPresent() {
    std::error_code error;
    return std::filesystem::exists(ProgramFolder() + "YST_Test.txt", error);
}

// Turns decimal degrees into whole degrees and minutes with a letter for the sign: 51.5 with 'N'
// and 'S' gives 51°30' N, and -51.5 gives 51°30' S. Zero takes the positive letter.
std::string Degrees(double value, char positive, char negative) {
    // A place that is not a number (or out of any range) has no degrees to show; converting
    // it to an integer would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > 360) return "--";
    // The split works on the absolute value, so the minutes never come out negative. The sign is
    // read from the original value at the end.
    const double magnitude = std::fabs(value);
    int degrees = static_cast<int>(magnitude);
    int minutes = static_cast<int>(std::lround((magnitude - degrees) * 60));
    // Rounding can reach a full degree: 7.995 leaves 0.995 * 60 = 59.7, which rounds to 60. The
    // carry makes it 8°00' instead of 7°60'.
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    // The range check above limits the degrees to three digits, so the longest text, such as
    // 360°00' N, fits easily even with a degree sign of two bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d°%02d' %c", degrees, minutes,
                  value < 0 ? negative : positive);
    return text;
}

}  // namespace

// Builds both pages, connects the buttons and fills in today's date. No calculation runs here, so
// the result labels keep their placeholders until a button or a caller starts one.
TFormSolar::TFormSolar(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSolar");
    setWindowTitle(QString::fromUtf8(GermanTexts ? "Sonne und Mond" : "Sun and moon"));

    auto* outer = new QVBoxLayout(this);
    PageControlSolar = new QTabWidget(this);
    PageControlSolar->setObjectName("PageControlSolar");
    outer->addWidget(PageControlSolar);

    // --- the calculation page ---
    TabSheetSunMoon = new QWidget(PageControlSolar);
    TabSheetSunMoon->setObjectName("TabSheetSunMoon");
    auto* page = new QVBoxLayout(TabSheetSunMoon);

    auto* inputs =
        MakeDialogGroup(TabSheetSunMoon, "GroupBoxInputs",
                  GermanTexts ? " Datum und Uhrzeit (PC-Zeit) " : " Date and time (PC time) ");
    auto* inputGrid = new QGridLayout(inputs);
    // The numbers are lowest, highest and starting value. The starting date is replaced by today's
    // at the end of the constructor; the starting time of 12:00:00 stays.
    UpDownTag = MakeDialogUpDown(inputs, "UpDownTag", 1, 31, 30);
    UpDownMonat = MakeDialogUpDown(inputs, "UpDownMonat", 1, 12, 9);
    UpDownJahr = MakeDialogUpDown(inputs, "UpDownJahr", 2000, 2200, 2005);
    UpDownHH = MakeDialogUpDown(inputs, "UpDownHH", 0, 23, 12);
    UpDownMM = MakeDialogUpDown(inputs, "UpDownMM", 0, 59, 0);
    UpDownSS = MakeDialogUpDown(inputs, "UpDownSS", 0, 59, 0);
    inputGrid->addWidget(new QLabel(GermanTexts ? "Tag" : "Day", inputs), 0, 0);
    inputGrid->addWidget(new QLabel(GermanTexts ? "Monat" : "Month", inputs), 0, 1);
    inputGrid->addWidget(new QLabel(GermanTexts ? "Jahr" : "Year", inputs), 0, 2);
    inputGrid->addWidget(UpDownTag, 1, 0);
    inputGrid->addWidget(UpDownMonat, 1, 1);
    inputGrid->addWidget(UpDownJahr, 1, 2);
    inputGrid->addWidget(new QLabel("hh", inputs), 2, 0);
    inputGrid->addWidget(new QLabel("mm", inputs), 2, 1);
    inputGrid->addWidget(new QLabel("ss", inputs), 2, 2);
    inputGrid->addWidget(UpDownHH, 3, 0);
    inputGrid->addWidget(UpDownMM, 3, 1);
    inputGrid->addWidget(UpDownSS, 3, 2);
    StaticTextLocation = MakeStaticText(inputs, "StaticTextLocation");
    inputGrid->addWidget(new QLabel(GermanTexts ? "Ort:" : "Location:", inputs), 4, 0);
    inputGrid->addWidget(StaticTextLocation, 4, 1, 1, 2);
    page->addWidget(inputs);

    GroupBox1 =
        MakeDialogGroup(TabSheetSunMoon, "GroupBox1",
                  GermanTexts ? " Sonne und Mond (Weltzeit) " : " Sun and moon (universal time) ");
    auto* results = new QFormLayout(GroupBox1);
    StaticTextAufgang = MakeStaticText(GroupBox1, "StaticTextAufgang", "--:--");
    StaticTextHoechstStand = MakeStaticText(GroupBox1, "StaticTextHoechstStand", "--:--");
    StaticTextUntergang = MakeStaticText(GroupBox1, "StaticTextUntergang", "--:--");
    StaticTextMoonphase = MakeStaticText(GroupBox1, "StaticTextMoonphase");
    // The illumination shows in the general format: room for all its 15 digits.
    StaticTextMoonphase->setMinimumWidth(
        StaticTextMoonphase->fontMetrics().horizontalAdvance(QStringLiteral("0.000000000000000")) + 12);
    ButtonSonnenAufUnterMond =
        MakeDialogButton(GroupBox1, "ButtonSonnenAufUnterMond", "ButtonZeitdifferenz");
    results->addRow(GermanTexts ? "Aufgang:" : "Sunrise:", StaticTextAufgang);
    results->addRow(GermanTexts ? "Höchststand:" : "Solar noon:", StaticTextHoechstStand);
    results->addRow(GermanTexts ? "Untergang:" : "Sunset:", StaticTextUntergang);
    results->addRow(GermanTexts ? "Mond beleuchtet:" : "Moon illuminated:", StaticTextMoonphase);
    results->addRow(ButtonSonnenAufUnterMond);
    page->addWidget(GroupBox1);
    page->addStretch();
    PageControlSolar->addTab(TabSheetSunMoon, GermanTexts ? "Sonne und Mond" : "Sun and moon");

    // --- the development page ---
    TabSheetDevelopment = new QWidget(PageControlSolar);
    TabSheetDevelopment->setObjectName("TabSheetDevelopment");
    // This page is built in normal mode too. CalcSunAndMoon and the other steps write to its
    // labels without a null test, so creating them only in test mode would crash the calculation
    // everywhere else.
    auto* dev = new QHBoxLayout(TabSheetDevelopment);
    auto* left = new QVBoxLayout;
    Button1 = MakeDialogButton(TabSheetDevelopment, "Button1", "Button1");
    ListBox1 = new QListWidget(TabSheetDevelopment);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumWidth(300);
    left->addWidget(Button1);
    left->addWidget(ListBox1);
    dev->addLayout(left);

    auto* right = new QVBoxLayout;
    // Adds one box with a button and its result label to the right column. The three reference
    // parameters are members, which have to be filled before the connect calls below use the
    // buttons.
    auto addStep = [&](QGroupBox*& group, const char* groupName, const char* caption,
                       QPushButton*& button, const char* buttonName, const char* buttonCaption,
                       QLabel*& result, const char* resultName) {
        group = MakeDialogGroup(TabSheetDevelopment, groupName, caption);
        auto* row = new QHBoxLayout(group);
        button = MakeDialogButton(group, buttonName, buttonCaption);
        result = MakeStaticText(group, resultName);
        row->addWidget(button);
        row->addWidget(result, 1);
        right->addWidget(group);
    };
    addStep(GroupBoxCalcJulianDate, "GroupBoxCalcJulianDate", " Julianisches Datum ", ButtonJD,
            "ButtonJD", "Jul. Datum berechnen", StaticTextJulianDate, "StaticTextJulianDate");
    addStep(GroupBoxCalcJulianCent, "GroupBoxCalcJulianCent", " Julianisches Jahrhundert ",
            ButtonJulianCent, "ButtonJulianCent", "Berechnen", StaticTextJulianCent,
            "StaticTextJulianCent");
    addStep(GroupBoxCalcEquationOfTime, "GroupBoxCalcEquationOfTime", " Zeitgleichung (min) ",
            ButtonCalcEquationOfTime, "ButtonCalcEquationOfTime", "Berechnen",
            StaticTextEquationOfTime, "StaticTextEquationOfTime");
    addStep(GroupBoxZeitdifferenz, "GroupBoxZeitdifferenz", " Halbe Tageslänge (h) ",
            ButtonZeitdifferenz, "ButtonZeitdifferenz", "ButtonZeitdifferenz",
            StaticTextZeitdifferenz, "StaticTextZeitdifferenz");
    right->addStretch();
    dev->addLayout(right);
    // The development tools belong to test mode only.
    if (TestModeMarkerPresent()) {
        PageControlSolar->addTab(TabSheetDevelopment, GermanTexts ? "Entwicklung" : "Development");
    } else {
        // Without a tab of its own the page is still a child of the tab widget. Unless hidden, it
        // would appear together with its parent and lie over the visible page.
        TabSheetDevelopment->hide();
    }

    // Passing this as the context object ends each connection with the window, so no lambda can
    // run on a destroyed one.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButtonJD, &QPushButton::clicked, this, [this] { ButtonJDClick(); });
    connect(ButtonJulianCent, &QPushButton::clicked, this, [this] { ButtonJulianCentClick(); });
    connect(ButtonCalcEquationOfTime, &QPushButton::clicked, this,
            [this] { ButtonCalcEquationOfTimeClick(); });
    connect(ButtonZeitdifferenz, &QPushButton::clicked, this,
            [this] { ButtonZeitdifferenzClick(); });
    connect(ButtonSonnenAufUnterMond, &QPushButton::clicked, this,
            [this] { ButtonSonnenAufUnterMondClick(); });

    // The date of today; the time stays at noon until a caller sets it.
    int year, month, day;
    DecodeDate(Now(), year, month, day);
    UpDownTag->setValue(day);
    UpDownMonat->setValue(month);
    UpDownJahr->setValue(year);
    // Reading the values back makes the inherited input fields agree with the controls from the
    // start, including a year that the up-down limited to 2000..2200.
    TakeInputsFromControls();
    ShowLocation();
}

// The base class splits the date and time into the six input fields, which are then copied to the
// up-downs. An up-down limits what it is given: a year of 1999 becomes 2000. The final read brings
// that back into InputYear, so the calculation uses what the window shows. It has to come last, or
// it would overwrite fields not yet copied.
void TFormSolar::SetInputDateTime(double dateTime) {
    TSolarCalculation::SetInputDateTime(dateTime);
    UpDownTag->setValue(InputDay);
    UpDownMonat->setValue(InputMonth);
    UpDownJahr->setValue(InputYear);
    UpDownHH->setValue(InputHour);
    UpDownMM->setValue(InputMinute);
    UpDownSS->setValue(InputSecond);
    TakeInputsFromControls();  // what the up-downs accepted
}

// Copies from the controls to the inherited fields, never back. As every calculation step begins
// with it, a value written straight into InputDay or its neighbours is lost at the next step; use
// SetInputDateTime or the up-downs instead.
void TFormSolar::TakeInputsFromControls() {
    InputDay = UpDownTag->value();
    InputMonth = UpDownMonat->value();
    InputYear = UpDownJahr->value();
    InputHour = UpDownHH->value();
    InputMinute = UpDownMM->value();
    InputSecond = UpDownSS->value();
}

// Longitude counts positive to the west here. Latitude 51.5 with longitude -7.25 shows as 51°30' N
// and 7°15' E. A caller that changes the place sees it in the window after the next
// CalcHalfDayLength or CalcSunAndMoon.
void TFormSolar::ShowLocation() {
    StaticTextLocation->setText(
        Q(Degrees(Latitude, 'N', 'S') + "  " + Degrees(Longitude, 'W', 'E')));
}

void TFormSolar::CalcJulianDateFromControls() {
    TakeInputsFromControls();
    // The class name in front is essential: without it the method would call itself without end.
    // The same holds for the steps below.
    TSolarCalculation::CalcJulianDateFromControls();
    StaticTextJulianDate->setText(General(JulianDay));
}

void TFormSolar::CalcJulianCentFromControls() {
    TakeInputsFromControls();
    TSolarCalculation::CalcJulianCentFromControls();
    // Each later step also rewrites the labels of the earlier ones, so the development page does
    // not mix results of different inputs.
    StaticTextJulianDate->setText(General(JulianDay));
    StaticTextJulianCent->setText(General(JulianCentury));
}

void TFormSolar::CalcEquationOfTimeFromControls() {
    TakeInputsFromControls();
    TSolarCalculation::CalcEquationOfTimeFromControls();
    StaticTextJulianDate->setText(General(JulianDay));
    StaticTextJulianCent->setText(General(JulianCentury));
    StaticTextEquationOfTime->setText(General(EquationOfTime));
}

// Returns whether there is sun data and leaves the message box to the caller.
bool TFormSolar::CalcHalfDayLength() {
    TakeInputsFromControls();
    const bool ok = TSolarCalculation::CalcHalfDayLength();
    StaticTextJulianDate->setText(General(JulianDay));
    StaticTextJulianCent->setText(General(JulianCentury));
    StaticTextEquationOfTime->setText(General(EquationOfTime));
    // On failure the text takes the place of the number, so HalfDayLength is not shown as if it
    // were a result.
    StaticTextZeitdifferenz->setText(ok ? General(HalfDayLength) : kNoSunData);
    ShowLocation();
    return ok;
}

// Runs the whole calculation and refreshes the results on both pages. It returns nothing; callers
// learn from SunDataValid whether the sun results count. The moon's value is shown in either case.
void TFormSolar::CalcSunAndMoon() {
    TakeInputsFromControls();
    TSolarCalculation::CalcSunAndMoon();
    StaticTextJulianDate->setText(General(JulianDay));
    StaticTextJulianCent->setText(General(JulianCentury));
    StaticTextEquationOfTime->setText(General(EquationOfTime));
    StaticTextZeitdifferenz->setText(SunDataValid ? General(HalfDayLength) : kNoSunData);
    StaticTextAufgang->setText(Q(SunriseText()));
    StaticTextHoechstStand->setText(Q(SolarNoonText()));
    StaticTextUntergang->setText(Q(SunsetText()));
    StaticTextMoonphase->setText(General(MoonIllumination));
    ShowLocation();
}

// Lists the intermediate values for one fixed moment, whatever the up-downs say, so that runs can
// be compared with each other. Clearing first keeps a second press from appending the list again.
void TFormSolar::FillDevelopmentList() {
    using namespace solar;
    ListBox1->clear();
    auto add = [this](const std::string& label, double value) {
        ListBox1->addItem(Q(label + FloatToStrGeneral(value)));
    };
    ListBox1->addItem(Q("123456: " + WeekdayName(123456)));
    // 30 September 2005 at noon: 12 / 24.0 adds half a day. The divisor has to stay a
    // floating-point number, as 12 / 24 in integers would add 0.
    const double jd = CalcJD(30, 9, 2005) + 12 / 24.0;
    add("Jul. Datum: ", jd);
    ListBox1->addItem(Q(JDToDateText(jd) + " / " + JDToDayMonthText(jd) + " / " + WeekdayName(jd)));
    // All values below are taken at this one t, the century value of the moment above.
    const double t = CalcJulianCent(jd);
    add("Jul. Cent: ", t);
    add("GeomMeanLongSun: ", GeomMeanLongSun(t));
    add("GeomMeanAnomalySun: ", GeomMeanAnomalySun(t));
    add("CalcEccentricity: ", CalcEccentricity(t));
    add("CalcSunEqOfCenter: ", CalcSunEqOfCenter(t));
    add("CalcSunTrueLong: ", CalcSunTrueLong(t));
    add("CalcSunTrueAnomaly: ", CalcSunTrueAnomaly(t));
    add("CalcSunRadVector: ", CalcSunRadVector(t));
    add("CalcSunApparentLong: ", CalcSunApparentLong(t));
    add("CalcMeanObliquityOfEcliptic: ", CalcMeanObliquityOfEcliptic(t));
    add("CalcObliquityCorrection: ", CalcObliquityCorrection(t));
    add("CalcSunRtAscension: ", CalcSunRtAscension(t));
    add("CalcSunDeclination: ", CalcSunDeclination(t));
    add("Zeitgleichung: ", CalcEquationOfTime(t));
}

void TFormSolar::ShowNoSunDataMessage() { ShowMessageBox(kNoSunData); }

void TFormSolar::Button1Click() { FillDevelopmentList(); }

void TFormSolar::ButtonJDClick() { CalcJulianDateFromControls(); }

void TFormSolar::ButtonJulianCentClick() { CalcJulianCentFromControls(); }

void TFormSolar::ButtonCalcEquationOfTimeClick() { CalcEquationOfTimeFromControls(); }

void TFormSolar::ButtonZeitdifferenzClick() {
    // Only the user's own button press tells of a failure in a box; the panel's calculations
    // run silently.
    if (!CalcHalfDayLength()) ShowNoSunDataMessage();
}

void TFormSolar::ButtonSonnenAufUnterMondClick() {
    CalcSunAndMoon();
    // Read only after the calculation, since the flag describes the latest run.
    if (!SunDataValid) ShowNoSunDataMessage();
}
