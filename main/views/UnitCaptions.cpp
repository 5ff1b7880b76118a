/*
 * Builds a flat list of name and caption pairs that joins translated words with the unit texts of
 * the current converter. Words and units are fetched first and then combined, so captions that
 * share a word also share its translation. Nothing is cached: after a change of language or units
 * the list has to be built again.
 */
#include "UnitCaptions.h"

#include "platform/LanguageSelect.h"

std::vector<std::pair<std::string, std::string>> UnitCaptionTexts(const TUnitCaptionWords& w,
                                                                  const TConvertUnits& u) {
    // Dew point has a unit text of its own, separate from the temperature's, so its captions must
    // use D even though both are temperatures.
    const std::string T = u.TempUnitText(), D = u.DewPointUnitText(), H = u.HumidityUnitText(),
                      W = u.WindUnitText(), R = u.RainUnitText(), P = u.PressureUnitText();
    // Gives "Regenmenge / mm" for the unit mm; the charts and the two rain sum labels use this
    // form.
    auto spaced = [](const std::string& key, const std::string& unit) {
        return key + " / " + unit;
    };
    // Gives "Temperatur/°C" without blanks, the form of the other value labels.
    auto tight = [](const std::string& key, const std::string& unit) { return key + "/" + unit; };
    // SelectLanguageText gets the loaded word and the German built-in together and picks by the
    // active language. Words needed in several captions are resolved here once, the others in
    // place within the list.
    const std::string pressure = SelectLanguageText(w.Pressure, "Luftdruck");
    const std::string rainSum = SelectLanguageText(w.RainSum, "Gesamtmenge");
    const std::string rainfall = SelectLanguageText(w.Rainfall, "Regenmenge");
    const std::string temp = SelectLanguageText(w.Temp, "Temperatur");
    const std::string humidity = SelectLanguageText(w.Humidity, "Feuchte");
    const std::string dewpoint = SelectLanguageText(w.Dewpoint, "Taupunkt");
    const std::string gustSpeed = SelectLanguageText(w.WindGustSpeed, "Böen-/Windgeschwindigkeit");
    // This text goes into its captions as it is, since the built-in already carries the degree
    // sign and no converter unit applies to directions.
    const std::string windDir = SelectLanguageText(w.WindDir, "Windrichtung 0 ... 360°");
    // The names are the link to the controls, so a renamed control or a reordered tab page needs
    // the same change here. The tab entries hold the bare unit: index 0 temperature, 1 humidity, 2
    // dew point.
    return {
        {"ChartPressure", spaced(pressure, P)},
        {"LabelPressureUnit", P},
        {"ChartRainfall", spaced(rainSum, R)},
        {"ChartRainfallHistory", spaced(rainfall, R)},
        {"ChartRainHistory", spaced(rainfall, R)},
        {"LabelRainSum", spaced(rainSum, R)},
        {"LabelRainSumHistory", spaced(rainSum, R)},
        {"ChartTemperature", spaced(temp, T)},
        {"ChartHumidity", spaced(humidity, H)},
        {"ChartDewpoint", spaced(dewpoint, D)},
        {"ChartWindChill",
         spaced(SelectLanguageText(w.WindChillSensTemp, "Windchill/Sensor-Temp."), T)},
        {"ChartWindGustSpeed", spaced(gustSpeed, W)},
        {"ChartWindSpeedPie", spaced(gustSpeed, W)},
        {"ChartWindDir", windDir},
        {"ChartWindDirPie", windDir},
        {"LabelIndoorTemp", tight(temp, T)},
        {"LabelOutTemp", tight(temp, T)},
        {"LabelIndoorHumidity", tight(humidity, H)},
        {"LabelOutHumidity", tight(humidity, H)},
        {"LabelIndoorDewpoint", tight(dewpoint, D)},
        {"LabelOutDewpoint", tight(dewpoint, D)},
        {"TabControlChartInSense#0", T},
        {"TabControlChartInSense#1", H},
        {"TabControlChartInSense#2", D},
        {"TabControlChartOutSense#0", T},
        {"TabControlChartOutSense#1", H},
        {"TabControlChartOutSense#2", D},
        {"LabelSenseIn", tight(temp, T)},
        {"LabelSenseOut", tight(temp, T)},
        {"LabelWindChill", tight(SelectLanguageText(w.WindChill, "Windchill"), T)},
        {"LabelWindSensor", tight(SelectLanguageText(w.WindSensor, "Temperatur"), T)},
        {"LabelWindSpeed", tight(SelectLanguageText(w.WindSpeed, "Windgeschw."), W)},
        {"LabelWindGust", tight(SelectLanguageText(w.WindGust, "Böengeschw."), W)},
    };
}
