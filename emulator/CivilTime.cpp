/*
 * Converts between calendar dates and seconds counted on one wall clock, with no time zone in the
 * arithmetic. Dates go through a day count in which the year starts in March, so a leap day falls
 * at the year's end. ParseCivil checks its fields before calling ToSeconds, and FormatCivilMinute
 * goes back through FromSeconds. ToSeconds itself checks nothing, so its callers must pass real
 * dates.
 */
#include "CivilTime.h"

#include <cstdio>
#include <ctime>

namespace emu {

namespace {
// Rounds down instead of toward zero, for a positive b, so times before 1970 land in the right
// day: FloorDiv(-1, 86400) is -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era-based algorithm).
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11. For 1970-01-01, y is 1969, era 4, yoe 369, mp 10 and doy
    // 306, which gives 719468 before the subtraction and so day 0.
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t ToSeconds(const CivilDate& d) {
    return DaysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

CivilDate FromSeconds(int64_t seconds) {
    int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest / 60 % 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

int IsoWeekday(int64_t seconds) {
    // 1970-01-01 was a Thursday (4).
    const int64_t days = FloorDiv(seconds, 86400);
    int64_t w = (days + 3) % 7;
    // The remainder can be negative before 1970: day -5 gives -2, then 5, and the result is 6, a
    // Saturday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<int64_t> ParseCivil(const std::string& text) {
    CivilDate d;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%n", &d.year, &d.month, &d.day, &d.hour,
                    &d.minute, &used) != 5)
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        int used2 = 0;
        // The second %n must reach the end of the text, so anything after the seconds is refused.
        if (std::sscanf(rest.c_str(), ":%2d%n", &d.second, &used2) != 1 ||
            static_cast<size_t>(used2) != rest.size())
            return std::nullopt;
    }
    // DaysInMonth gives 0 for a month outside 1..12, so this day test refuses bad months too.
    if (d.year < 1971 || d.year > 2099 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second < 0 || d.second > 59 || d.hour < 0 || d.minute < 0)
        return std::nullopt;
    return ToSeconds(d);
}

std::string FormatCivilMinute(int64_t seconds) {
    const CivilDate d = FromSeconds(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute);
    return buf;
}

int64_t LocalNowSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    CivilDate d{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (d.second > 59) d.second = 59;  // a leap second
    return ToSeconds(d);
}

}  // namespace emu
