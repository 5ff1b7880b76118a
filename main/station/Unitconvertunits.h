#pragma once
// The unit converter: the user's display units, every conversion from the internal units
// (degC, %, hPa, mph, direction sectors, rain-gauge counts, metres) into them, the number
// texts shown for them, and the derived quantities the station does not deliver ready-made
// (dew point, air temperature behind a wind chill, comfort class, local pressure, altitude
// from two pressures, Beaufort level).
//
// One instance serves the whole program (ConvertUnits below); the main window creates it.
// Plain C++, no Qt.
#include <cstdint>
#include <string>
#include <vector>

// Returned by MphToBeaufort for a speed that has no level (negative or not a number).
constexpr uint16_t kNoBeaufortLevel = 0xFFFF;

// Text shown where a value cannot be shown (not a number, out of range).
inline constexpr const char* kNoValueText = "--";

class TConvertUnits {
  public:
    // Unit codes. The settings give them their values before any conversion runs.
    int16_t UnitAltitude = 0;  // 0 metres, 1 feet (kept for the settings; no conversion uses it)
    int16_t UnitRain = 0;      // 0 mm, 1 inches, 2 l/m²
    int16_t UnitWind = 0;      // 0 mph, 1 km/h, 2 knots, 3 m/s, 4 ft/s, 5 Beaufort
    std::string KnotsText;     // "kn" with German texts, else the loaded text
    // The 16 compass names, entry k for sector k (0 north, clockwise in steps of 22.5°).
    std::vector<std::string> DirectionNames;
    int16_t UnitTemp = 0;      // 0 °C, any other value °F (also for dew points)
    int16_t UnitHumidity = 0;  // 0 HumidityText, any other value "%r.F."
    std::string HumidityText;  // "%r.F." with German texts, else the loaded text
    int16_t UnitPressure = 0;  // 0 hPa, 1 mmHg, 2 inHg

    // Lower bounds (mph) of Beaufort levels 0..12, and the upper bound of level 12.
    static constexpr double BeaufortThresholds[14] = {0,    1.2,  4.6,  8.1,  12.7, 18.4, 25.3,
                                                      32.2, 39.1, 47.2, 55.2, 64.4, 73.6, 199.9};

    // Standard atmosphere.
    static constexpr double kLapseRate = 0.0065;            // K/m
    static constexpr double kSeaLevelTemperature = 288.15;  // K
    static constexpr double kGravity = 9.80665;             // m/s²
    static constexpr double kGasConstantDryAir = 287.052;   // J/(kg K)
    static constexpr double kStandardPressure = 1013.25;    // hPa
    static constexpr double kBarometricExponent = kGravity / (kLapseRate * kGasConstantDryAir);

    static constexpr double kMmPerRainCount = 0.705375;

    // Unit texts.
    std::string TempUnitText() const;
    std::string DewPointUnitText() const;
    std::string HumidityUnitText() const;
    std::string PressureUnitText() const;
    std::string WindUnitText() const;
    std::string RainUnitText() const;

    // Fixed conversions.
    static double RainCountToMm(uint32_t count);
    static double RainCountToInch(uint32_t count);
    static double MmToInch(double mm);
    static double MphToKmh(double mph);
    static double MphToKnots(double mph);
    static double MphToMs(double mph);
    static double MphToFtPerSec(double mph);
    static double KmhToMph(double kmh);
    static double CelsiusToFahrenheit(double celsius);
    static double DirectionToDegrees(uint32_t sector);
    // Level 0..12, or kNoBeaufortLevel for a negative or not-a-number speed.
    static uint16_t MphToBeaufort(double mph);
    // The level as a number; not a number when there is no level.
    static double MphToBeaufortValue(double mph);

    // Conversions into the user's units.
    double ConvertTemp(double celsius) const;
    double ConvertRain(double mm) const;
    double ConvertWind(double mph) const;
    double ConvertPressure(double hPa) const;

    // Number texts in the user's units with the user's decimal separator ("#0.0"; "#0" for
    // humidity and Beaufort, "#0.00" for inches of mercury; halves rounded away from zero). A value that is not a finite
    // number gives "--"; a value that rounds to zero never shows a minus sign.
    std::string FormatTemp(double celsius) const;
    std::string FormatHumidity(double percent) const;
    std::string FormatPressure(double hPa) const;
    std::string FormatWind(double mph) const;
    std::string FormatRain(double mm) const;
    std::string FormatRainCount(uint32_t count) const;
    // The compass name of a sector 0..15; "--" for any other sector or a missing name.
    std::string DirectionText(uint32_t sector) const;

    // Derived quantities.
    // Dew point in °C from relative humidity (%) and temperature (°C). False, with the out
    // value untouched, when the humidity is not above 0.99 % (or not a number) or the formula
    // has no value.
    static bool CalcDewPoint(double& dewPoint, double humidity, double temperature);
    // Air temperature (°C) behind a wind chill (°C) at a wind speed (mph).
    static double TemperatureFromWindChill(double mph, double windChill);
    // "WET && COOL", "COMFORT", "DRY && WARM", ...
    static std::string ComfortText(double humidity, double temperature);
    // Pressure at an altitude (m) from a sea-level pressure (hPa), standard atmosphere. An
    // altitude above the model's atmosphere (44,330 m and more) gives not a number (no value).
    static double SeaLevelToLocalPressure(int32_t altitude, double pressure);
    // Altitude (m) of a pressure above the level of a reference pressure (hPa).
    static double AltitudeFromPressures(double referencePressure, double pressure);
    // Bounds of a Beaufort level in the user's wind unit; false (outs untouched) for a level
    // above 12.
    bool BeaufortRange(uint16_t level, double& lower, double& upper) const;
};

// The program's one converter; created by the main window's constructor, freed at its end.
extern TConvertUnits* ConvertUnits;

// A number with a mask ("#0.0", "#0") and the user's decimal separator (or the one given),
// "--" when it is not a finite number, and never "-0.0": the converter's number texts.
std::string FormatMaskedValue(const std::string& mask, double value, char decimalSeparator = 0);
