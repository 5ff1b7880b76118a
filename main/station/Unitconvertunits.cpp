/*
 * Converts the station's internal units into the units the user has chosen and builds the number
 * and unit texts shown for them. The public unit codes steer each step: a Format method calls the
 * matching Convert method, which picks one of the static factor functions, and the result goes
 * through FormatMaskedValue. Failed conversions travel as not-a-number and become the placeholder
 * text only in that last step. The static functions read no settings, so they work without an
 * instance; the rest depend on the unit codes and loaded texts being set beforehand.
 */
#include "Unitconvertunits.h"

#include <cmath>

#include "platform/NumberText.h"

TConvertUnits* ConvertUnits = nullptr;

// Tests for a finite number before formatting, so the mask never meets infinity or not-a-number.
// The sign is judged on the finished text, since only there is the rounding visible: -0.04 with
// "#0.0" becomes "-0.0" and then "0.0", while -0.3 keeps its sign.
std::string FormatMaskedValue(const std::string& mask, double value, char decimalSeparator) {
    if (!std::isfinite(value)) return kNoValueText;
    std::string text = FormatFloat(mask, value, decimalSeparator);
    // A small negative value rounds to zero; "-0.0" would suggest a sign the value lost.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

// --- unit texts ---

std::string TConvertUnits::TempUnitText() const { return UnitTemp == 0 ? "°C" : "°F"; }

std::string TConvertUnits::DewPointUnitText() const { return UnitTemp == 0 ? "td°C" : "td°F"; }

std::string TConvertUnits::HumidityUnitText() const {
    return UnitHumidity == 0 ? HumidityText : "%r.F.";
}

// An unknown code shows dashes here, whereas ConvertPressure hands the hPa value back unchanged
// for it.
std::string TConvertUnits::PressureUnitText() const {
    switch (UnitPressure) {
        case 0:
            return "mBar/hPa";
        case 1:
            return "mmHg";
        case 2:
            return "inHg";
        default:
            return "---";
    }
}

// Code 0 and unknown codes both end in the default branch, just as in ConvertWind, so number and
// unit text stay in step.
std::string TConvertUnits::WindUnitText() const {
    switch (UnitWind) {
        case 1:
            return "km/h";
        case 2:
            return KnotsText;
        case 3:
            return "m/s";
        case 4:
            return "ft/s";
        case 5:
            return "Bft";
        default:
            return "mph";
    }
}

std::string TConvertUnits::RainUnitText() const {
    switch (UnitRain) {
        case 0:
            return "mm";
        case 1:
            return "in";
        case 2:
            return "l/m²";
        default:
            return "---";
    }
}

// --- fixed conversions ---

double TConvertUnits::RainCountToMm(uint32_t count) { return count * kMmPerRainCount; }

double TConvertUnits::RainCountToInch(uint32_t count) {
    return count * kMmPerRainCount * (1 / 25.4);
}

double TConvertUnits::MmToInch(double mm) { return mm * (1 / 25.4); }

double TConvertUnits::MphToKmh(double mph) { return mph * 1.60934424; }

double TConvertUnits::MphToKnots(double mph) { return mph * 0.8689716794185777; }

double TConvertUnits::MphToMs(double mph) { return mph * 0.4470400666666666; }

double TConvertUnits::MphToFtPerSec(double mph) { return mph * 1.466666885389326; }

double TConvertUnits::KmhToMph(double kmh) { return kmh * 0.6213710995728298; }

// 9 * 0.2 is the usual factor 1.8: 20 °C gives 36 + 32 = 68 °F.
double TConvertUnits::CelsiusToFahrenheit(double celsius) { return celsius * 9 * 0.2 + 32; }

// One sector is 360 / 16 = 22.5°, so sector 4 gives 90. The sector is not range-checked; 16 would
// give 360.
double TConvertUnits::DirectionToDegrees(uint32_t sector) { return sector * 360 * 0.0625; }

uint16_t TConvertUnits::MphToBeaufort(double mph) {
    // A negative or not-a-number speed is a broken value, not a hurricane.
    if (!(mph >= 0)) return kNoBeaufortLevel;
    // A level includes its lower bound and excludes its upper one: 12.7 mph is level 4, anything
    // just below it level 3. Speeds from 73.6 mph up match no pass and fall through to 12, even
    // beyond the table's last entry.
    for (uint16_t level = 0; level < 12; ++level) {
        if (BeaufortThresholds[level] <= mph && mph < BeaufortThresholds[level + 1]) return level;
    }
    return 12;
}

double TConvertUnits::MphToBeaufortValue(double mph) {
    const uint16_t level = MphToBeaufort(mph);
    // Without this step the marker 0xFFFF would be displayed as level 65535; not-a-number ends as
    // "--" in FormatWind.
    return level == kNoBeaufortLevel ? std::nan("") : static_cast<double>(level);
}

// --- conversions into the user's units ---

double TConvertUnits::ConvertTemp(double celsius) const {
    return UnitTemp == 0 ? celsius : CelsiusToFahrenheit(celsius);
}

// Codes 0 and 2 share the number, because one millimetre of rain is one litre per square metre.
double TConvertUnits::ConvertRain(double mm) const { return UnitRain == 1 ? MmToInch(mm) : mm; }

double TConvertUnits::ConvertWind(double mph) const {
    switch (UnitWind) {
        case 1:
            return MphToKmh(mph);
        case 2:
            return MphToKnots(mph);
        case 3:
            return MphToMs(mph);
        case 4:
            return MphToFtPerSec(mph);
        case 5:
            return MphToBeaufortValue(mph);
        default:
            return mph;
    }
}

double TConvertUnits::ConvertPressure(double hPa) const {
    switch (UnitPressure) {
        case 1:
            // 760 mmHg correspond to 1013.25 hPa; dividing by 25.4 mm per inch turns the same
            // pressure into about 29.92 inHg.
            return hPa * 760 / 1013.25;
        case 2:
            return (hPa * 760 / 1013.25) / 25.4;
        default:
            return hPa;
    }
}

// --- number texts ---

std::string TConvertUnits::FormatTemp(double celsius) const {
    return FormatMaskedValue("#0.0", ConvertTemp(celsius));
}

std::string TConvertUnits::FormatHumidity(double percent) const {
    return FormatMaskedValue("#0", percent);
}

std::string TConvertUnits::FormatPressure(double hPa) const {
    // A tenth of an inch of mercury is more than 3 hPa: inches take two decimals.
    return FormatMaskedValue(UnitPressure == 2 ? "#0.00" : "#0.0", ConvertPressure(hPa));
}

std::string TConvertUnits::FormatWind(double mph) const {
    return FormatMaskedValue(UnitWind == 5 ? "#0" : "#0.0", ConvertWind(mph));
}

std::string TConvertUnits::FormatRain(double mm) const {
    return FormatMaskedValue("#0.0", ConvertRain(mm));
}

std::string TConvertUnits::FormatRainCount(uint32_t count) const {
    double value;
    switch (UnitRain) {
        case 0:
        case 2:
            value = RainCountToMm(count);
            break;
        case 1:
            value = RainCountToInch(count);
            break;
        default:
            // With an unknown unit the raw count is shown, next to the "---" of RainUnitText.
            value = count;
            break;
    }
    return FormatMaskedValue("#0.0", value);
}

std::string TConvertUnits::DirectionText(uint32_t sector) const {
    // The second test guards the index when the name list is empty or shorter than 16.
    if (sector >= 16 || sector >= DirectionNames.size()) return kNoValueText;
    return DirectionNames[sector];
}

// --- derived quantities ---

bool TConvertUnits::CalcDewPoint(double& dewPoint, double humidity, double temperature) {
    // Magnus form, b = 17.5043, c = 241.2 °C.
    if (!(humidity > 0.99)) return false;
    // At 100 % the logarithm is 0 and the quotient reduces to the air temperature itself. At 50 %
    // and 20 °C it gives about 156.09 / 16.857 = 9.26 °C.
    const double l = std::log(0.01 * humidity);
    const double numerator = 241.2 * l + 4222.03716 * temperature / (241.2 + temperature);
    const double denominator = (17.5043 - l) - 17.5043 * temperature / (241.2 + temperature);
    if (denominator == 0) return false;
    const double result = numerator / denominator;
    // Also catches a temperature of -241.2 °C, where the inner divisions have no finite value. The
    // output is written only after this test.
    if (!std::isfinite(result)) return false;
    dewPoint = result;
    return true;
}

double TConvertUnits::TemperatureFromWindChill(double mph, double windChill) {
    // The 2001 wind-chill formula in °C and mph, solved for the air temperature:
    // chill = 13.12666667 + 0.6215 T - 12.2611111 V^0.16 + 0.4275 T V^0.16.
    if (!(mph >= 3.0)) return windChill;
    // From 11.56 °C up, as below 3 mph, the chill is returned as the air temperature. The negated
    // comparison sends not-a-number the same way.
    if (!(windChill < 11.56)) return windChill;
    const double v = std::pow(mph, 0.16);
    // Collecting the terms with T gives this divisor, which is always positive. For 10 mph and a
    // chill of 0 °C, v is about 1.445 and the result about 3.7 °C.
    return (windChill - 13.12666667 + 12.2611111 * v) / (0.6215 + 0.4275 * v);
}

std::string TConvertUnits::ComfortText(double humidity, double temperature) {
    // Both 20 and 25 °C belong to the middle column; likewise 40 and 70 % humidity both count as
    // normal below.
    int column = temperature < 20 ? 0 : (temperature <= 25 ? 1 : 2);
    static const char* const wet[3] = {"WET && COOL", "WET", "WET && WARM"};
    static const char* const normal[3] = {"COOL", "COMFORT", "WARM"};
    static const char* const dry[3] = {"DRY && COOL", "DRY", "DRY && WARM"};
    if (humidity > 70) return wet[column];
    if (humidity >= 40) return normal[column];
    return dry[column];
}

double TConvertUnits::SeaLevelToLocalPressure(int32_t altitude, double pressure) {
    const double ratio = 1 - kLapseRate * altitude / kSeaLevelTemperature;
    // The standard atmosphere's pressure drop is added as an offset, not applied as a factor: at
    // 1000 m it is about -114.5 hPa whatever the sea-level pressure.
    return pressure + kStandardPressure * (std::pow(ratio, kBarometricExponent) - 1);
}

// Inverts SeaLevelToLocalPressure, with the sea-level pressure as reference. Equal pressures give
// 0 m, a lower one a positive altitude; both functions must keep the same constants and offset
// form.
double TConvertUnits::AltitudeFromPressures(double referencePressure, double pressure) {
    const double ratio = 1 + (pressure - referencePressure) / kStandardPressure;
    return kSeaLevelTemperature / kLapseRate * (1 - std::pow(ratio, 1 / kBarometricExponent));
}

bool TConvertUnits::BeaufortRange(uint16_t level, double& lower, double& upper) const {
    // Level 12 reads entry 13, the last one, so this test also protects the index. In km/h, level
    // 4 yields about 20.4 to 29.6.
    if (level > 12) return false;
    lower = ConvertWind(BeaufortThresholds[level]);
    upper = ConvertWind(BeaufortThresholds[level + 1]);
    return true;
}
