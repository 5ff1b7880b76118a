#pragma once
// Dates as the programs store them: days since 30.12.1899 00:00 local time (a double), and the
// date format patterns the programs use ("dd.mm.yyyy hh:nn", "n:ss", "dd'.'mm'.'yyyy", ...).
#include <string>

using TDateTime = double;

// Now, from the one clock of the program; tests can set it.
TDateTime Now();
void SetNowForTests(TDateTime now);  // a value <= 0 returns to the PC clock

bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond);
// 1 = Sunday ... 7 = Saturday, as the class library counts.
int DayOfWeek(TDateTime date);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The class library's formatting with a pattern: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz, am/pm, "mm" right after h/hh means minutes, quoted text is literal, '/' and an
// unquoted '.' are the locale's date separator and ':' its time separator (so "dd'.'mm" keeps
// its dots whatever the locale, while "dd.mm" follows it).
std::string FormatDateTime(const std::string& pattern, TDateTime value);
// The locale's short date and long time, as the class library's date-time-to-text gives it.
std::string DateTimeToStr(TDateTime value);
