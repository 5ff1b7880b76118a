// Calendar dates as day numbers since 30.12.1899.
#include "Unitdbf3.h"

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Years run from March here, so January and February count to the year before and a leap day
    // comes last.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 29 February 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// Leaves date untouched when it returns false. 1 January 1900 gives -25567 + 25569 = 2.
bool DbfEncodeDate(int year, int month, int day, double& date) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (day > last) return false;
    // 30.12.1899 is day 0, i.e. 25569 days before 01.01.1970.
    date = static_cast<double>(DaysFromCivil(year, month, day) + 25569);
    return true;
}
