#pragma once
// Sun and moon: sunrise, solar noon and sunset of one day at one place (as universal-time day
// fractions, from the equation of time and the sun's declination at one instant), and the
// moon's age and illuminated fraction. Plain C++, no Qt; the window TFormSolar and the sun
// and moon panel use it.
#include <string>

namespace solar {

constexpr double kJ2000 = 2451545.0;
constexpr double kMoonEpoch = 2444238.5;  // 1980 January 0.0
// Altitude of the sun's upper edge at sunrise and sunset, with refraction (degrees).
constexpr double kSunriseAltitude = -0.8333333333333334;

double RadToDeg(double rad);
double DegToRad(double deg);
// a brought into [0, 360).
double FixAngle(double a);

// Julian day of a Gregorian date (the day may carry a fraction).
double CalcJD(double day, int month, int year);
double CalcJulianCent(double jd);

// The sun, each from the Julian century T; angles in degrees.
double GeomMeanLongSun(double t);
double GeomMeanAnomalySun(double t);
double CalcEccentricity(double t);
double CalcSunEqOfCenter(double t);
double CalcSunTrueLong(double t);
double CalcSunTrueAnomaly(double t);
double CalcSunRadVector(double t);
double CalcSunApparentLong(double t);
double CalcMeanObliquityOfEcliptic(double t);
double CalcObliquityCorrection(double t);
double CalcSunRtAscension(double t);
double CalcSunDeclination(double t);
// Minutes.
double CalcEquationOfTime(double t);

// Eccentric anomaly (radians) from a mean anomaly (degrees) and an eccentricity; Newton steps
// until the correction is at most 1e-6, at most 100 of them.
double Kepler(double meanAnomalyDegrees, double eccentricity);

struct MoonPhaseResult {
    double Age = 0;           // lunation fraction 0..1 (0 new moon, 0.5 full moon)
    double Illumination = 0;  // illuminated fraction of the disc 0..1
};
// From days since kMoonEpoch.
MoonPhaseResult MoonPhase(double daysSinceEpoch);

// A day fraction as "hh:nn:ss"; "--:--" when it is not a finite number.
std::string FormatTimeHMS(double dayFraction);
// trunc(jd + 1.5) mod 7: "Sunday" .. "Saturday", else "Indefinite".
std::string WeekdayName(double jd);
// The calendar date of a Julian day: "30 September 2005" and "30 September".
std::string JDToDateText(double jd);
std::string JDToDayMonthText(double jd);

}  // namespace solar

// The calculator: inputs (date and time as the PC clock gives them, the place) and the
// results of the last calculation.
class TSolarCalculation {
  public:
    // Inputs.
    int InputDay = 30, InputMonth = 9, InputYear = 2005;
    int InputHour = 12, InputMinute = 0, InputSecond = 0;
    double Latitude = 0;   // degrees, north positive
    double Longitude = 0;  // degrees, west positive, east negative

    // Results.
    double JulianDay = 0;
    double JulianCentury = 0;
    double EquationOfTime = 0;  // minutes
    double HalfDayLength = 0;   // hours: 0 sun below the horizon all day, 12 above it all day
    double Sunrise = 0;         // universal-time day fractions
    double SolarNoon = 0;
    double Sunset = 0;
    double MoonAge = 0;
    double MoonIllumination = 0;
    // False when the last calculation found no half day length (a place that is not a
    // number); HalfDayLength, Sunrise, SolarNoon and Sunset are then not a number.
    bool SunDataValid = true;

    // Sets the six inputs from a date and time (days since 30.12.1899).
    void SetInputDateTime(double dateTime);

    void CalcJulianDateFromControls();
    void CalcJulianCentFromControls();
    void CalcEquationOfTimeFromControls();
    // False when there is no half day length (see SunDataValid).
    bool CalcHalfDayLength();
    // Everything: the half day length, the sun times and the moon. Sunrise and Sunset are set
    // only when the sun rises and sets that day; otherwise they are not a number, so no value
    // of an earlier calculation remains.
    void CalcSunAndMoon();

    bool SunRisesAndSets() const { return HalfDayLength > 0 && HalfDayLength < 12; }
    // "hh:nn:ss", or "--:--" where there is no such time that day.
    std::string SunriseText() const;
    std::string SunsetText() const;
    std::string SolarNoonText() const;
};
