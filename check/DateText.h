#pragma once
// Record times as text. A damaged table can hold any number in its time field; only days of
// the years 1 to 9999 are dates, anything else is shown as the number it is.
#include <string>

std::string RecordTimeText(const std::string& pattern, double days);

// The date and the time separator of a record-time pattern: those of the user's locale data,
// the ones the regional-settings report names, as literals, where they stand between every two
// number fields of the locale's short date or time pattern; otherwise (no such data, or a word
// behind each field as in Japanese dates) the pattern's own '/' and ':'. The table view and the
// join's file list show record times with them.
std::string DatePatternSeparator();
std::string TimePatternSeparator();
// True when separator (not empty) is the text between every two number fields (d, M, y, H, h,
// m, s) of a pattern in the Windows syntax ("dd.MM.yyyy", "HH:mm:ss tt"), blanks around it
// aside, and the pattern has two such fields at least.
bool SeparatesEveryField(const std::string& pattern, const std::string& separator);
// The locale's date and time, as the class library's date-time-to-text gives it.
std::string RecordTimeText(double days);
