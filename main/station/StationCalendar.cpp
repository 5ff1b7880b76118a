/*
 * Gives a date's weekday in the station's Monday-first numbering, and 0 for a date that cannot be
 * encoded.
 */
#include "StationCalendar.h"

#include "platform/DateTime.h"

int IsoWeekdayOf(int year, int month, int day) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return 0;
    const int sundayFirst = DayOfWeek(date);  // 1 = Sunday .. 7 = Saturday
    // Sunday moves from 1 to 7; the others drop by one, so Monday 2 becomes 1.
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}
