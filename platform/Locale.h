#pragma once
// The user's regional settings, from QLocale::system() and the C library's locale data.
// Tests can force the decimal separator.
#include <string>

char LocaleDecimalSeparator();
void SetLocaleDecimalSeparator(char separator);  // 0 = back to the system's
char LocaleDateSeparator();
char LocaleTimeSeparator();
