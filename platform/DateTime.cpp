/*
 * Turns day-count doubles into calendar fields and text, and back. Split cuts a value into whole
 * days and milliseconds, and CivilFromDays turns the days into a date after kEpochOffset has moved
 * them to the 1970 count. Format walks a pattern letter by letter and calls itself for tokens that
 * stand for a whole locale pattern, which FromQtPattern has first translated from Qt's letters.
 * Encoding runs the other way through DaysFromCivil and EncodeTime. The one piece of changeable
 * state is testNow, which replaces the PC clock in Now while it is above zero.
 */
#include "platform/DateTime.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/Locale.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

// Zero means no fixed time is set. Atomic, so one thread may set it while another calls Now.
std::atomic<double> testNow{0.0};

// Days from 1.1.1970 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 1 March of year 0 to
    // 1.1.1970. For 30.12.1899: era 4, yoe 299, doy 304, doe 109511, so 584388 + 109511 - 719468 =
    // -25569, the value of kEpochOffset.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: z counts days from 1.1.1970 and may be negative. Month and year
// are turned back from the March-based count at the end.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365, or the last day of a leap year would
    // spill into the next year. The last day of an era, 146096, gives 145999 / 365 = 399 and not
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Constant-initialised, so that dates encoded while other files' statics are set up are right.
constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);  // days from 1970 to day 0

// Splits a date value into whole days and milliseconds of the day, as the class library does
// (date part truncated, time from the absolute fraction); a time that rounds up to 24:00
// carries into the next day instead of showing 24:00.
void Split(TDateTime value, long long& days, long long& ms) {
    // A value from a damaged table (NaN, 1e300, ...) must not reach the integer casts: it is
    // held to the dates the class library knows, 01.01.0001 to 31.12.9999.
    if (std::isnan(value)) value = 0.0;
    // The upper limit stops at .99999 of the last day, about 23:59:59.136, so rounding to
    // milliseconds cannot carry it into the year 10000.
    value = std::clamp(value, -693593.0, 2958465.99999);
    days = static_cast<long long>(std::trunc(value));
    // The time counts forward from midnight even for negative values: -1.25 is day -1 (29.12.1899)
    // at 06:00, not 18:00 of the day before.
    ms = std::llround(std::fabs(value - std::trunc(value)) * kMsPerDay);
    if (ms >= static_cast<long long>(kMsPerDay)) {
        ms -= static_cast<long long>(kMsPerDay);
        days += value < 0 ? -1 : 1;
    }
}

std::string Pad(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

std::string DayName(int dayOfWeek, bool longName) {
    // QLocale counts Monday = 1 ... Sunday = 7.
    const int qtDay = dayOfWeek == 1 ? 7 : dayOfWeek - 1;
    return QLocale::system()
        .dayName(qtDay, longName ? QLocale::LongFormat : QLocale::ShortFormat)
        .toStdString();
}

std::string MonthName(int month, bool longName) {
    return QLocale::system()
        .monthName(month, longName ? QLocale::LongFormat : QLocale::ShortFormat)
        .toStdString();
}

// The locale's formats in our pattern letters.
std::string FromQtPattern(const QString& qt) {
    std::string out;
    const std::string s = qt.toStdString();
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        size_t n = 1;
        while (i + n < s.size() && s[i + n] == c) ++n;
        // Qt tells months from minutes by case, while Format ignores case and needs n for minutes:
        // "dd.MM.yy" becomes "dd.mm.yy" and "HH:mm" becomes "hh:nn".
        switch (c) {
            case 'd':
                // Held to four because five or more d's would tell Format to insert a whole date
                // pattern.
                out += std::string(std::min<size_t>(n, 4), 'd');
                break;
            case 'M':
                out += std::string(std::min<size_t>(n, 4), 'm');
                break;
            case 'y':
                out += n <= 2 ? "yy" : "yyyy";
                break;
            case 'h':
            case 'H':
                out += n >= 2 ? "hh" : "h";
                break;
            case 'm':
                out += n >= 2 ? "nn" : "n";
                break;
            case 's':
                out += n >= 2 ? "ss" : "s";
                break;
            case 'A':
            case 'a':
            case 'p':
            case 'P':
                out += "ampm";
                break;
            case 't':
            case 'z':
                break;  // time zone and milliseconds are not part of these texts
            case '\'': {
                const size_t close = s.find('\'', i + 1);
                const size_t stop = close == std::string::npos ? s.size() : close + 1;
                // Quoted text is copied with its quotes, which Format needs to see that the
                // letters inside are literal.
                out += s.substr(i, stop - i);
                i = stop;
                continue;
            }
            default:
                out += std::string(n, c);
                break;
        }
        i += n;
    }
    // Trim what dropped tokens may leave behind.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string ShortDatePattern() {
    return FromQtPattern(QLocale::system().dateFormat(QLocale::ShortFormat));
}
std::string LongDatePattern() {
    return FromQtPattern(QLocale::system().dateFormat(QLocale::LongFormat));
}
std::string ShortTimePattern() {
    return FromQtPattern(QLocale::system().timeFormat(QLocale::ShortFormat));
}
std::string LongTimePattern() {
    return FromQtPattern(QLocale::system().timeFormat(QLocale::LongFormat));
}

// Changes ASCII letters only and does not depend on the locale, so the bytes of UTF-8 characters
// in a pattern stay as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithNoCase(const std::string& s, size_t at, const char* word) {
    for (size_t k = 0; word[k] != '\0'; ++k) {
        if (at + k >= s.size() || Upper(s[at + k]) != Upper(word[k])) return false;
    }
    return true;
}

// Appends to out, so nested calls continue the same text. The depth limit ends the recursion if a
// locale pattern itself holds a letter that asks for another pattern.
void Format(std::string& out, const std::string& pattern, TDateTime value, int depth) {
    if (depth > 2) return;
    long long days = 0;
    long long ms = 0;
    Split(value, days, ms);
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days + kEpochOffset, year, month, day);
    const int hour = static_cast<int>(ms / 3600000);
    const int minute = static_cast<int>(ms / 60000 % 60);
    const int second = static_cast<int>(ms / 1000 % 60);
    const int milli = static_cast<int>(ms % 1000);

    // A 12-hour clock when the pattern holds an am/pm marker.
    bool twelveHour = false;
    // The marker usually follows the hour, so the whole pattern is searched before the first hour
    // is written. Quoted parts are skipped, as their letters are no tokens.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"' || pattern[i] == '\'') {
            const size_t close = pattern.find(pattern[i], i + 1);
            if (close == std::string::npos) break;
            i = close;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p") ||
            StartsWithNoCase(pattern, i, "ampm"))
            twelveHour = true;
    }
    // On the 12-hour clock 0 shows as 12, 12 stays 12 and 13 becomes 1.
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

    char lastLetter = 0;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const size_t close = pattern.find(c, i + 1);
            const size_t stop = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        if (c == '/' || c == '.') {
            out += LocaleDateSeparator();
            ++i;
            continue;
        }
        if (c == ':') {
            out += LocaleTimeSeparator();
            ++i;
            continue;
        }
        char token = Upper(c);
        if (token < 'A' || token > 'Z') {
            out += c;
            ++i;
            continue;
        }
        // The markers are tested before the letter runs are counted; otherwise the 'm' in them
        // would be taken for a month or minute token.
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            out += hour < 12 ? "am" : "pm";
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "a/p")) {
            out += hour < 12 ? "a" : "p";
            i += 3;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "ampm")) {
            out += hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        size_t n = 1;
        while (i + n < pattern.size() && Upper(pattern[i + n]) == token) ++n;
        // Separators and quoted text leave lastLetter alone, so in "hh:mm" the 'm' still follows
        // an 'h' and means minutes. In "mm:ss" it means the month; minutes without an hour need
        // 'n'.
        if (token == 'M' && lastLetter == 'H') token = 'N';
        lastLetter = token;
        switch (token) {
            case 'D':
                if (n == 1)
                    out += std::to_string(day);
                else if (n == 2)
                    out += Pad(day, 2);
                else if (n == 3)
                    out += DayName(DayOfWeek(value), false);
                else if (n == 4)
                    out += DayName(DayOfWeek(value), true);
                else if (n == 5)
                    Format(out, ShortDatePattern(), value, depth + 1);
                else
                    Format(out, LongDatePattern(), value, depth + 1);
                break;
            case 'M':
                if (n == 1)
                    out += std::to_string(month);
                else if (n == 2)
                    out += Pad(month, 2);
                else
                    out += MonthName(month, n >= 4);
                break;
            case 'Y':
                out += n <= 2 ? Pad(((year % 100) + 100) % 100, 2) : Pad(year, 4);
                break;
            case 'H':
                out += n == 1 ? std::to_string(shownHour) : Pad(shownHour, 2);
                break;
            case 'N':
                out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
                break;
            case 'S':
                out += n == 1 ? std::to_string(second) : Pad(second, 2);
                break;
            case 'Z':
                out += n < 3 ? std::to_string(milli) : Pad(milli, 3);
                break;
            case 'T':
                Format(out, n == 1 ? ShortTimePattern() : LongTimePattern(), value, depth + 1);
                break;
            case 'C':
                Format(out, ShortDatePattern(), value, depth + 1);
                // A value at exactly midnight shows the date alone.
                if (ms != 0) {
                    out += ' ';
                    Format(out, LongTimePattern(), value, depth + 1);
                }
                break;
            default:
                // Letters without a meaning here are copied as written.
                out += pattern.substr(i, n);
                break;
        }
        i += n;
    }
}

}  // namespace

TDateTime Now() {
    const double fixed = testNow.load();
    if (fixed > 0) return fixed;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    TDateTime date = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // The system may report second 60 in a leap second; it is held at 59 so that the time stays
    // within its minute.
    return date + EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                             static_cast<int>(ts.tv_nsec / 1000000));
}

void SetNowForTests(TDateTime now) { testNow.store(now > 0 ? now : 0.0); }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Returns 0 for a month outside 1 to 12, so no day is valid in it.
int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    date = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffset);
    return true;
}

// The parts are summed without a range check: 06:00 gives 0.25, and 90 minutes give 0.0625, the
// same as 1:30. The double factors keep the sum out of integer arithmetic.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / kMsPerDay;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
    long long days = 0;
    long long ms = 0;
    Split(date, days, ms);
    CivilFromDays(days + kEpochOffset, year, month, day);
}

// The whole days are dropped, so a full date-time may be passed. Rounding to milliseconds happens
// once, in Split, before the fields are cut, so a second can never show as 60.
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond) {
    long long days = 0;
    long long ms = 0;
    Split(time, days, ms);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

// The second modulo keeps days before day 0 in range: day -10 gives -4, then 3, and so 4, a
// Wednesday.
int DayOfWeek(TDateTime date) {
    long long days = 0;
    long long ms = 0;
    Split(date, days, ms);
    // Day 0 (30.12.1899) was a Saturday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

std::string FormatDateTime(const std::string& pattern, TDateTime value) {
    std::string out;
    Format(out, pattern, value, 0);
    return out;
}

std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }
