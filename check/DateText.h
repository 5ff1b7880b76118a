#pragma once
// Record times as text. A damaged table can hold any number in its time field; only days of
// the years 1 to 9999 are dates, anything else is shown as the number it is.
#include <string>

std::string RecordTimeText(const std::string& pattern, double days);

// The date and the time separator of a record-time pattern: those of the user's locale data,
// the ones the regional-settings report names, as literals; where those data hold none, the
// pattern's own '/' and ':'. The table view and the join's file list show record times with
// them.
std::string DatePatternSeparator();
std::string TimePatternSeparator();
// The locale's date and time, as the class library's date-time-to-text gives it.
std::string RecordTimeText(double days);
