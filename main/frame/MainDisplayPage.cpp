// The display page's notifications: current values, trend and forecast symbols, the sun and
// moon panel, the pressure bars, the unit captions and the model logos. They only read the
// decoded station data; every text and index comes from the views.
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTabBar>

#include "UnitVelto_Main.h"
#include "main/chart/MiniBarChart.h"
#include "main/station/StationGeometry.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/DisplayValueTexts.h"
#include "main/views/MiniBarData.h"
#include "main/views/SunMoonTexts.h"
#include "main/views/UnitCaptions.h"
#include "main/window/DialogControls.h"
#include "main/window/DisplayPictures.h"
#include "main/window/UnitFormSolar.h"
#include "main/window/UnitFormStationMinMax.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"

namespace {

// The moon-state words in the loaded language.
TMoonTexts MoonWords(const TLanguageTexts& l) {
    // The list is positional, so its order must match the order in which TMoonTexts takes the
    // words; swapped words would show the wrong moon state without any error.
    return {l.msgMoonDecreasing,   l.msgMoonIncreasing,  l.msgNewMoon,
            l.msgQuarterMoonFirst, l.msgQuarterMoonLast, l.msgFullMoon};
}

}  // namespace

// Refreshes the whole page from data that is already decoded. Without a unit converter no text can
// be formed, so the labels keep what they show.
void TFormVeltoMain::ShowCurrentValues() {
    if (ConvertUnits == nullptr) return;
    // The texts are formed in one call, and the lines below only hand them to labels. Indoor and
    // outdoor values have their own methods, so that they can also be refreshed alone.
    const TCurrentValueTexts t =
        CurrentValueTexts(InstantDataSet, StaticEEpromRange, *ConvertUnits, SelectedRecordIndex,
                          SelectLanguageText(LanguageTexts.msgRecordNumber, "Nr."));
    SetLabelText(StaticTextArchivRecorded, t.ArchivRecorded);
    SetLabelText(StaticTextEEpromRecord, t.EEpromRecord);
    SetLabelText(StaticTextLatitudeLocal, HomeLocation.strLatitude);
    SetLabelText(StaticTextLongitudeLocal, HomeLocation.strLongitude);
    ShowIndoorValues();
    // Tab indexes start at 0 and outdoor channels at 1, so the first tab gives channel 1 and the
    // third gives channel 3. Without the tab control channel 1 is shown.
    ShowOutdoorValues(TabControlOutSense ? TabControlOutSense->currentIndex() + 1 : 1);
    SetLabelText(StaticTextPressure, t.Pressure);
    SetLabelText(StaticTextLocalPressure, t.LocalPressure);
    ShowForecastSymbol(t.ForecastPicture);
    SetLabelText(StaticTextUVIndex, t.UVIndex);
    SetLabelText(StaticTextRainSum, t.RainSum);
    SetLabelText(StaticTextRainSumHistory, t.RainSum);
    SetLabelText(StaticTextWindChill, t.WindChill);
    SetLabelText(StaticTextWindSensorTemp, t.WindSensorTemp);
    SetLabelText(StaticTextWindDirection, t.WindDirection);
    SetLabelText(StaticTextWindGrad, t.WindGrad);
    SetLabelText(StaticTextWindSpeed, t.WindSpeed);
    SetLabelText(StaticTextWindGust, t.WindGust);
    if (FormStationMinMax) {
        // Until a header was decoded there are no station maxima to show, so empty texts replace
        // whatever the window held.
        if (HeaderDecoded)
            FormStationMinMax->ShowWindTexts(t.MaxWindSpeed, t.MaxGustSpeed);
        else
            FormStationMinMax->ShowWindTexts("", "");
    }
    // Called on each refresh because the ring size may become known only later. Repeating it costs
    // little, since MoveLogo returns when the right logo is already in the panel.
    ShowModelLogo();
}

// Any other ring size, such as one not yet read, leaves the panel as it is.
void TFormVeltoMain::ShowModelLogo() {
    // The model is known once the ring's size is (from the station or, offline, the mirror).
    if (RingRecordCount == kKavraRingRecords)
        ShowKavraLogo();
    else if (RingRecordCount == kVeltoRingRecords)
        ShowVeltoLogo();
}

// Besides the indoor labels this refreshes entry 0 of the min/max window. ShowOutdoorValues covers
// entries 1 to 5, so the two together fill the same range as FillStationMinMaxForm.
void TFormVeltoMain::ShowIndoorValues() {
    if (ConvertUnits == nullptr) return;
    if (FormStationMinMax)
        FormStationMinMax->ShowChannelTexts(
            StationMinMaxTexts(StaticEEpromRange, *ConvertUnits, HeaderDecoded), 0, 0);
    const TIndoorTexts t = IndoorValueTexts(InstantDataSet, StaticEEpromRange, *ConvertUnits);
    SetLabelText(StaticTextIndoorCels, t.Cels);
    SetLabelText(StaticTextIndoorHumidity, t.Humidity);
    SetLabelText(StaticTextComfort, t.Comfort);
    SetLabelText(StaticTextIndoorDewpoint, t.Dewpoint);
    ShowTrendSymbol(ImageIndoorCelsTrend, t.CelsTrend);
    ShowTrendSymbol(ImageIndoorHumidityTrend, t.HumidityTrend);
}

// The channel c selects only what the page's own labels and trend symbols show. The min/max window
// gets entries 1 to 5 whatever c is.
void TFormVeltoMain::ShowOutdoorValues(int c) {
    if (ConvertUnits == nullptr) return;
    if (FormStationMinMax)
        FormStationMinMax->ShowChannelTexts(
            StationMinMaxTexts(StaticEEpromRange, *ConvertUnits, HeaderDecoded), 1, 5);
    const TOutdoorTexts t = OutdoorValueTexts(InstantDataSet, StaticEEpromRange, *ConvertUnits, c);
    SetLabelText(StaticTextOutCels, t.Cels);
    SetLabelText(StaticTextOutHumidity, t.Humidity);
    SetLabelText(StaticTextOutDewpoint, t.Dewpoint);
    ShowTrendSymbol(ImageOutCelsTrend, t.CelsTrend);
    ShowTrendSymbol(ImageOutHumidityTrend, t.HumidityTrend);
}

void TFormVeltoMain::ShowForecastSymbol(int i) {
    if (ImageWeatherForecast) ImageWeatherForecast->setPixmap(WeatherSymbolPicture(i));
}

void TFormVeltoMain::ShowTrendSymbol(QLabel* image, int i) {
    if (image) image->setPixmap(TrendSymbolPicture(i));
}

// Fills entries 0 to 5 in one go, without touching the labels of the display page.
void TFormVeltoMain::FillStationMinMaxForm() {
    if (FormStationMinMax && ConvertUnits)
        FormStationMinMax->ShowChannelTexts(
            StationMinMaxTexts(StaticEEpromRange, *ConvertUnits, HeaderDecoded), 0, 5);
}

std::string TFormVeltoMain::GetMoonPhaseText(double illumination, double age) {
    // The leading :: picks the free function. Without it the name would find this two-parameter
    // member, and the call with three arguments would not compile.
    return ::GetMoonPhaseText(illumination, age, MoonWords(LanguageTexts));
}

void TFormVeltoMain::SetSolarFormToNow() {
    if (FormSolar) FormSolar->SetInputDateTime(Now());
}

namespace {
// A location is known once a header (of the station or of the mirror) was decoded, once
// "GeoData.ini" gave one, or once offline operation took the built-in one. Before that, at a
// first start, the location is all zeros: sun times of the equator.
bool HomeLocationKnown(const TFormVeltoMain& w) {
    // One of the three sources is enough. With the online layout active, no header decoded and no
    // geo data loaded the result is false, and the panel shows the no-value text for the sun.
    return w.HeaderDecoded || !w.OnlineLayoutActive || w.GeoDataLoaded;
}
}  // namespace

void TFormVeltoMain::UpdateSunMoonPanel() {
    // The calculator window when it exists (its inputs show the date used), else a calculation
    // of its own.
    TSolarCalculation local;
    // calc is a reference and not a copy: when the window exists it names the window's own
    // calculation part, so the results of FormSolar->CalcSunAndMoon() can be read through calc
    // below.
    TSolarCalculation& calc = FormSolar ? static_cast<TSolarCalculation&>(*FormSolar) : local;
    // The place must be set before either branch calculates, because the sun's times depend on it.
    calc.Latitude = CalculatorLatitude(HomeLocation);
    calc.Longitude = CalculatorLongitude(HomeLocation);
    if (FormSolar) {
        // The date comes first and the calculation second. This also replaces a date that was
        // entered in the calculator window.
        SetSolarFormToNow();
        FormSolar->CalcSunAndMoon();
    } else {
        local.SetInputDateTime(Now());
        local.CalcSunAndMoon();
    }
    // The summer time state is added to the zone offset to get from universal to local time: state
    // 1 and offset 1 give 2.
    const TSunMoonTexts t = SunMoonTexts(calc, HomeSummerTimeState + HomeLocation.TimeZoneOffset,
                                         MoonWords(LanguageTexts));
    // The moon is the same everywhere; the sun's times wait for the place.
    const bool placeKnown = HomeLocationKnown(*this);
    // Only the sun's four texts pass through this filter; the moon texts are set directly.
    auto sunText = [placeKnown](const std::string& text) {
        return placeKnown ? text : std::string(kNoValueText);
    };
    SetLabelText(StaticTextMoonPhase, t.MoonPhase);
    SetLabelText(StaticTextMoonState, t.MoonState);
    if (ImageMoonPhase) ImageMoonPhase->setPixmap(MoonPhasePicture(t.MoonPicture));
    SetLabelText(StaticTextAufgang, sunText(t.Sunrise));
    SetLabelText(StaticTextHoechstStand, sunText(t.SolarNoon));
    SetLabelText(StaticTextUntergang, sunText(t.Sunset));
    SetLabelText(StaticTextSunLength, sunText(t.DayLength));
    SetLabelText(StaticTextLatitudeLocal, HomeLocation.strLatitude);
    SetLabelText(StaticTextLongitudeLocal, HomeLocation.strLongitude);
    ShowModelLogo();
}

// The bars are converted anew from the stored 24-hour history on each call, so a change of units
// shows after the next call.
void TFormVeltoMain::UpdatePressure24hChart() {
    if (ChartPressure24h && ConvertUnits)
        ChartPressure24h->SetData(
            Pressure24hBars(StaticEEpromRange.PressureHistory24h, *ConvertUnits));
}

void TFormVeltoMain::SetTodayText(const std::string& text) { SetLabelText(StaticTextToday, text); }

void TFormVeltoMain::SetPressureRecordedText(const std::string& text) {
    SetLabelText(StaticTextPressureRecorded, text);
}

namespace {
// The logo into the panel, the other one into its parking box.
void MoveLogo(QWidget* panel, QLabel* shown, QLabel* parked, QGroupBox* parking) {
    // The parent widget tells which logo is on show. If it is already the panel, nothing moves,
    // which makes repeated calls harmless. The panel and the parking box each need a layout.
    if (!panel || !shown || !parked || shown->parentWidget() == panel) return;
    // Adding a widget to a layout takes it out of its former layout and gives it the new parent,
    // so no removal is needed. Parking the old logo first keeps the panel from holding both.
    parking->layout()->addWidget(parked);
    panel->layout()->addWidget(shown);
    // A change of parent can leave a widget hidden, so the logo is shown explicitly.
    shown->show();
}
}  // namespace

void TFormVeltoMain::ShowVeltoLogo() {
    // Each logo has its own parking box, so the box passed here belongs to the logo that leaves,
    // not to the one that arrives.
    MoveLogo(PanelZEVLogo, ImageZEVVelto, ImageZEVKavra, GroupBoxZEVKavra);
}

void TFormVeltoMain::ShowKavraLogo() {
    MoveLogo(PanelZEVLogo, ImageZEVKavra, ImageZEVVelto, GroupBoxZEVVelto);
}

// The two captions shown here belong to the display page and the time slice caption to the other
// pages. TabSheetDispNeuHide must reverse exactly these three calls.
void TFormVeltoMain::TabSheetDispNeuShow() {
    StaticTextRecalculatedValues->show();
    StaticTextMinMax24h->show();
    StaticTextTimeSlice->hide();
    UpdatePressure24hChart();
}

void TFormVeltoMain::TabSheetDispNeuHide() {
    StaticTextRecalculatedValues->hide();
    StaticTextMinMax24h->hide();
    StaticTextTimeSlice->show();
}

void TFormVeltoMain::ApplyUnitCaptions() {
    if (ConvertUnits == nullptr) return;
    const TLanguageTexts& l = LanguageTexts;
    // Positional again: the order of the words must follow the members of TUnitCaptionWords.
    const TUnitCaptionWords words{l.msgLabelPressure,          l.msgLabelRainSum,
                                  l.msgLabelRainfall,          l.msgLabelTemp,
                                  l.msgLabelHumidity,          l.msgLabelDewpoint,
                                  l.msgLabelWindChillSensTemp, l.msgLabelWindGustSpeed,
                                  l.msgLabelWindDir,           l.msgLabelWindChill,
                                  l.msgLabelWindSensor,        l.msgLabelWindSpeed,
                                  l.msgLabelWindGust};
    for (const auto& [target, text] : UnitCaptionTexts(words, *ConvertUnits)) {
        const QString qtext = QString::fromStdString(text);
        // A target with '#' names one tab of a tab bar. "Tabs#2" splits into the name "Tabs" and
        // index 2, and is applied only if the bar has at least three tabs. Digits must follow the
        // '#', because std::stoi throws otherwise.
        const size_t hash = target.find('#');
        if (hash != std::string::npos) {
            auto* tabs = findChild<QTabBar*>(QString::fromStdString(target.substr(0, hash)));
            const int index = std::stoi(target.substr(hash + 1));
            if (tabs && index < tabs->count()) tabs->setTabText(index, qtext);
            continue;
        }
        QWidget* w = findChild<QWidget*>(QString::fromStdString(target));
        // Charts carry their caption as a title and need their own calls. A name that finds no
        // widget gives a null pointer, which both casts pass on as null, so SetControlCaption then
        // gets the target by name.
        if (auto* bars = qobject_cast<TMiniBarChart*>(w))
            bars->SetTitle(qtext);
        else if (auto* view = qobject_cast<QChartView*>(w))
            view->chart()->setTitle(qtext);
        else
            SetControlCaption(this, target, text);
    }
}
