/*
 * Computes sunrise, noon, sunset and the moon's phase from a date, a time and a place. The free
 * functions form a chain: a date becomes a Julian day, then a century count from J2000, from which
 * the sun's longitude, declination and equation of time follow. TSolarCalculation runs this chain
 * on its input fields, each step calling the one before it, so CalcSunAndMoon alone brings all
 * results up to date. The moon uses a separate model that counts days from its own epoch. A result
 * that does not exist is kept as not-a-number and shown as dashes.
 */
#include "UnitSolar.h"

#include <cmath>
#include <cstdio>

#include "platform/DateTime.h"

namespace solar {

namespace {
constexpr double kPi = 3.14159265358979323846;

double SinDeg(double deg) { return std::sin(DegToRad(deg)); }
double CosDeg(double deg) { return std::cos(DegToRad(deg)); }

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// Calendar date of a Julian day (Gregorian calendar).
bool JDToCalendar(double jd, int& day, int& month, int& year) {
    // The bounds also protect the casts to int below: day 1e8 lies near the year 269000. On false
    // the three outputs stay unset, so callers must test the result first.
    if (!std::isfinite(jd) || jd < 0 || jd > 1e8) return false;
    // Julian days begin at noon; adding a half moves the change of day to midnight.
    const double z = std::floor(jd + 0.5);
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    // From day 2299161, 15 October 1582, the century days left out by the Gregorian calendar are
    // added back; earlier days come out as Julian calendar dates. For 2451545 alpha is 15, so a is
    // z + 1 + 15 - 3 = 2451558.
    const double a = z < 2299161 ? z : z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    day = static_cast<int>(b - d - std::floor(30.6001 * e));
    // The year is counted from March here, so e is 14 for January and 15 for February, and these
    // two belong to the next calendar year. Day 2451545 gives e = 14 and c = 6715, which is 1
    // January 2000.
    month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
    return true;
}
}  // namespace

double RadToDeg(double rad) { return rad * 180 / kPi; }
double DegToRad(double deg) { return deg * kPi / 180; }
// Rounding down rather than towards zero makes negative angles come out right: -30 becomes 330,
// and 725 becomes 5.
double FixAngle(double a) { return a - 360 * std::floor(a / 360); }

double CalcJD(double day, int month, int year) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 30 September 2005 a is 20 and b is -13, and the sum is
    // 2453643.5, midnight at the start of that day.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const double a = std::floor(year / 100.0);
    const double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
           1524.5;
}

double CalcJulianCent(double jd) { return (jd - kJ2000) / 36525; }

double GeomMeanLongSun(double t) {
    const double l0 = 280.46646 + t * (36000.76983 + 0.0003032 * t);
    // The same reduction into [0, 360) as repeated subtraction or addition of 360, without a
    // loop whose length depends on the input.
    if (!std::isfinite(l0)) return l0;
    return FixAngle(l0);
}

// Left unreduced, since its users here only pass it on into sines and cosines.
double GeomMeanAnomalySun(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double CalcEccentricity(double t) { return 0.016708634 - t * (0.000042037 + 0.0000001267 * t); }

double CalcSunEqOfCenter(double t) {
    const double m = GeomMeanAnomalySun(t);
    return SinDeg(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
           SinDeg(2 * m) * (0.019993 - 0.000101 * t) + SinDeg(3 * m) * 0.000289;
}

double CalcSunTrueLong(double t) { return GeomMeanLongSun(t) + CalcSunEqOfCenter(t); }

double CalcSunTrueAnomaly(double t) { return GeomMeanAnomalySun(t) + CalcSunEqOfCenter(t); }

double CalcSunRadVector(double t) {
    // The distance follows from the ellipse equation, in astronomical units. With t = 0 and a true
    // anomaly of 0, the nearest point, it would be about 0.98329.
    const double e = CalcEccentricity(t);
    return 1.000001018 * (1 - e * e) / (1 + e * CosDeg(CalcSunTrueAnomaly(t)));
}

double CalcSunApparentLong(double t) {
    // The constant corrects for aberration; the sine term is the main part of nutation, which
    // follows the moon's node. CalcObliquityCorrection uses the same node angle, so the two must
    // change together.
    return CalcSunTrueLong(t) - 0.00569 - 0.00478 * SinDeg(125.04 - 1934.136 * t);
}

double CalcMeanObliquityOfEcliptic(double t) {
    // The polynomial is in arc seconds on top of 23 degrees 26 minutes; at t = 0 the result is 23
    // + (26 + 21.448/60)/60, about 23.4393 degrees.
    const double seconds = 21.448 - t * (46.815 + t * (0.00059 - 0.001813 * t));
    return 23 + (26 + seconds / 60) / 60;
}

double CalcObliquityCorrection(double t) {
    return CalcMeanObliquityOfEcliptic(t) + 0.00256 * CosDeg(125.04 - 1934.136 * t);
}

double CalcSunRtAscension(double t) {
    const double e = CalcObliquityCorrection(t);
    const double lambda = CalcSunApparentLong(t);
    // The two-argument arctangent keeps the quadrant, so the result lies between -180 and 180
    // degrees and is not brought into [0, 360).
    return RadToDeg(std::atan2(CosDeg(e) * SinDeg(lambda), CosDeg(lambda)));
}

double CalcSunDeclination(double t) {
    const double e = CalcObliquityCorrection(t);
    const double lambda = CalcSunApparentLong(t);
    return RadToDeg(std::asin(SinDeg(e) * SinDeg(lambda)));
}

double CalcEquationOfTime(double t) {
    const double epsilon = CalcObliquityCorrection(t);
    const double l0 = GeomMeanLongSun(t);
    const double e = CalcEccentricity(t);
    const double m = GeomMeanAnomalySun(t);
    double y = std::tan(DegToRad(epsilon) / 2);
    y *= y;
    const double sin2l0 = std::sin(2 * DegToRad(l0));
    const double sinm = std::sin(DegToRad(m));
    const double cos2l0 = std::cos(2 * DegToRad(l0));
    const double sin4l0 = std::sin(4 * DegToRad(l0));
    const double sin2m = std::sin(2 * DegToRad(m));
    const double eq = y * sin2l0 - 2 * e * sinm + 4 * e * y * sinm * cos2l0 - 0.5 * y * y * sin4l0 -
                      1.25 * e * e * sin2m;
    // The series yields radians. The earth turns one degree in four minutes, hence the factor 4
    // after the conversion.
    return RadToDeg(eq) * 4;
}

double Kepler(double meanAnomalyDegrees, double eccentricity) {
    const double m = DegToRad(meanAnomalyDegrees);
    double e = m;
    // Converges in a handful of steps for any orbit of the solar system; the bound keeps a
    // broken input from spinning.
    for (int step = 0; step < 100; ++step) {
        // This is the amount by which the current guess misses Kepler's equation; dividing it by
        // the derivative gives the Newton step. An eccentricity below 1 keeps that derivative
        // above zero.
        const double delta = e - eccentricity * std::sin(e) - m;
        e -= delta / (1 - eccentricity * std::cos(e));
        // Written as a negated "greater than" so that a value that is not a number also ends the
        // loop at once.
        if (!(std::fabs(delta) > 1e-6)) break;
    }
    return e;
}

MoonPhaseResult MoonPhase(double d) {
    constexpr double kSunLongitudeAtEpoch = 278.833540;
    constexpr double kSunLongitudeAtPerigee = 282.596403;
    constexpr double kEarthEccentricity = 0.016718;
    constexpr double kMoonMeanLongitudeAtEpoch = 64.975464;
    constexpr double kPerigeeMeanLongitudeAtEpoch = 349.383063;
    constexpr double kNodeMeanLongitudeAtEpoch = 151.950429;

    // The sun.
    const double n = FixAngle((360 / 365.2422) * d);
    const double m = FixAngle(n + kSunLongitudeAtEpoch - kSunLongitudeAtPerigee);
    double ec = Kepler(m, kEarthEccentricity);
    // Half-angle formula from the eccentric to the true anomaly. For anomalies beyond 180 degrees
    // the arctangent returns a negative angle, which FixAngle below turns back into the full
    // circle.
    ec = std::sqrt((1 + kEarthEccentricity) / (1 - kEarthEccentricity)) * std::tan(ec / 2);
    ec = 2 * RadToDeg(std::atan(ec));
    const double ls = FixAngle(ec + kSunLongitudeAtPerigee);

    // The moon.
    const double ml = FixAngle(13.1763966 * d + kMoonMeanLongitudeAtEpoch);
    // The perigee itself moves 0.1114041 degrees a day, so that motion is taken off along with its
    // starting longitude.
    const double mm = FixAngle(ml - 0.1114041 * d - kPerigeeMeanLongitudeAtEpoch);
    const double mn = FixAngle(kNodeMeanLongitudeAtEpoch - 0.0529539 * d);
    (void)mn;  // the node only matters for the moon's latitude, which the phase does not need
    // Corrections to the moon's mean motion, in order: evection, the annual equation and a further
    // term in the sun's anomaly. They must be applied to mm before the equation of centre is taken
    // from the corrected anomaly.
    const double ev = 1.2739 * SinDeg(2 * (ml - ls) - mm);
    const double ae = 0.1858 * SinDeg(m);
    const double a3 = 0.37 * SinDeg(m);
    const double mmp = mm + ev - ae - a3;
    const double mec = 6.2886 * SinDeg(mmp);
    const double a4 = 0.214 * SinDeg(2 * mmp);
    const double lp = ml + ev + mec - ae + a4;
    const double v = 0.6583 * SinDeg(2 * (lp - ls));
    const double lpp = lp + v;

    // The angle from sun to moon can be negative or exceed 360. The cosine does not mind, but Age
    // needs the reduction: -90 degrees gives an Age of 0.75 and an Illumination of 0.5.
    const double age = lpp - ls;
    MoonPhaseResult result;
    result.Illumination = (1 - CosDeg(age)) / 2;
    result.Age = FixAngle(age) / 360;
    return result;
}

// Subtracting the floor also handles negative fractions: -0.25 becomes 0.75 and is shown as
// 18:00:00.
std::string FormatTimeHMS(double dayFraction) {
    if (!std::isfinite(dayFraction)) return "--:--";
    // A universal time can fall on the day before or after; only the time of day is shown.
    const double timeOfDay = dayFraction - std::floor(dayFraction);
    return FormatDateTime("hh:nn:ss", timeOfDay);
}

std::string WeekdayName(double jd) {
    static const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    // The magnitude limit keeps the cast to long long within its range.
    if (!std::isfinite(jd) || std::fabs(jd) > 1e15) return "Indefinite";
    // A half shifts the change of day to midnight and the one makes Sunday number 0. For 2451545
    // the sum truncates to 2451546, remainder 6, a Saturday.
    const long long n = static_cast<long long>(std::trunc(jd + 1.5)) % 7;
    // The remainder takes the sign of the dividend, so an early day can give a negative one, which
    // must not index the table.
    return n >= 0 ? names[n] : "Indefinite";
}

std::string JDToDateText(double jd) {
    int day, month, year;
    if (!JDToCalendar(jd, day, month, year)) return "";
    return std::to_string(day) + " " + kMonthNames[month - 1] + " " + std::to_string(year);
}

std::string JDToDayMonthText(double jd) {
    int day, month, year;
    if (!JDToCalendar(jd, day, month, year)) return "";
    return std::to_string(day) + " " + kMonthNames[month - 1];
}

}  // namespace solar

using namespace solar;

// Only the inputs change; the results stay those of the last calculation until one of the Calc
// methods runs. Milliseconds are dropped.
void TSolarCalculation::SetInputDateTime(double dateTime) {
    int year, month, day, hour, minute, second, ms;
    DecodeDate(dateTime, year, month, day);
    DecodeTime(dateTime, hour, minute, second, ms);
    InputDay = day;
    InputMonth = month;
    InputYear = year;
    InputHour = hour;
    InputMinute = minute;
    InputSecond = second;
}

void TSolarCalculation::CalcJulianDateFromControls() {
    JulianDay = CalcJD(InputDay, InputMonth, InputYear) + InputHour / 24.0 + InputMinute / 1440.0 +
                InputSecond / 86400.0;
}

void TSolarCalculation::CalcJulianCentFromControls() {
    CalcJulianDateFromControls();
    JulianCentury = CalcJulianCent(JulianDay);
}

void TSolarCalculation::CalcEquationOfTimeFromControls() {
    CalcJulianCentFromControls();
    EquationOfTime = CalcEquationOfTime(JulianCentury);
}

bool TSolarCalculation::CalcHalfDayLength() {
    CalcEquationOfTimeFromControls();
    const double decl = CalcSunDeclination(JulianCentury);
    // Cosine of the hour angle at which the sun's centre reaches the sunrise altitude. On the
    // equator with declination 0 it is about -0.0145, which gives a half day of about 6.06 hours.
    const double cosH = (SinDeg(kSunriseAltitude) - SinDeg(Latitude) * SinDeg(decl)) /
                        (CosDeg(Latitude) * CosDeg(decl));
    // Tested before the range checks, because a value that is not a number would fail both of them
    // and reach the arccosine with SunDataValid already true.
    if (std::isnan(cosH)) {
        HalfDayLength = std::nan("");
        SunDataValid = false;
        return false;
    }
    SunDataValid = true;
    if (cosH < -1) {
        HalfDayLength = 12;  // the sun does not set
    } else if (cosH > 1) {
        HalfDayLength = 0;  // the sun does not rise
    } else {
        HalfDayLength = std::acos(cosH) * 12 / kPi;
    }
    return true;
}

void TSolarCalculation::CalcSunAndMoon() {
    // Has to run first: it refreshes EquationOfTime, HalfDayLength and SunDataValid, which are
    // read below.
    CalcHalfDayLength();
    const double e = EquationOfTime;
    const double h = HalfDayLength;
    // Fifteen degrees of longitude make one hour, and west is positive, so places further east
    // have an earlier noon. At 8°41' east, entered as -8.683, with an equation of time of 10
    // minutes, noon falls at about 11:15 universal time.
    const double noonHours = Longitude / 15 + 12 - e / 60;
    // Noon needs only valid data, so it also has a value on days when the sun stays up or stays
    // down.
    SolarNoon = SunDataValid ? noonHours / 24 : std::nan("");
    if (SunRisesAndSets()) {
        Sunrise = (noonHours - h) / 24;
        Sunset = (noonHours + h) / 24;
    } else {
        // No rise or set this day: no value, rather than the one of an earlier calculation.
        Sunrise = std::nan("");
        Sunset = std::nan("");
    }

    // The phase is taken at the full input hour; minutes and seconds do not enter. The place does
    // not either, so the moon results are set even when the sun data are invalid. Noon on 30
    // September 2005 gives 2453644 - 2444238.5 = 9405.5 days.
    const double jd = CalcJD(InputDay + InputHour / 24.0, InputMonth, InputYear);
    const MoonPhaseResult moon = MoonPhase(jd - kMoonEpoch);
    MoonAge = moon.Age;
    MoonIllumination = moon.Illumination;
}

std::string TSolarCalculation::SunriseText() const {
    return SunRisesAndSets() ? FormatTimeHMS(Sunrise) : "--:--";
}

std::string TSolarCalculation::SunsetText() const {
    return SunRisesAndSets() ? FormatTimeHMS(Sunset) : "--:--";
}

std::string TSolarCalculation::SolarNoonText() const {
    // Unlike the other two texts, noon is shown when the sun never sets (a half day of 12). It is
    // blanked for 0, and for not-a-number, which fails the comparison.
    return HalfDayLength > 0 ? FormatTimeHMS(SolarNoon) : "--:--";
}
