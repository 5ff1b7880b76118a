#pragma once
// The fixed date and time texts of the main program. In the patterns "mm" right after "hh" is
// minutes, quoted characters are literal, and an unquoted '.' or ':' stands for the locale's
// date or time separator.
#include <string>

#include "platform/DateTime.h"

std::string FormatDateTimeDMYHN(TDateTime value);  // "dd.mm.yyyy hh:nn"
std::string FormatDateDMY(TDateTime value);        // "dd'.'mm'.'yyyy"
std::string FormatDateDM(TDateTime value);         // "dd.mm"
std::string FormatDateTimeDMHN(TDateTime value);   // "dd.mm. hh:nn"
std::string FormatTimeHN(TDateTime value);         // "hh:nn"
std::string FormatTimeHNFixed(TDateTime value);    // "hh':'nn"
std::string FormatTimeNS(TDateTime value);         // "n:ss"
std::string FormatTimeS(TDateTime value);          // "ss"
