/*
 * Turns a date-time value into text through FormatDateTime, with one fixed pattern per function.
 */
#include "DateTexts.h"

std::string FormatDateTimeDMYHN(TDateTime value) {
    return FormatDateTime("dd.mm.yyyy hh:nn", value);
}
// The quoted dots stay dots whatever the locale, while FormatDateDM below follows the locale's
// separator.
std::string FormatDateDMY(TDateTime value) { return FormatDateTime("dd'.'mm'.'yyyy", value); }
std::string FormatDateDM(TDateTime value) { return FormatDateTime("dd.mm", value); }
std::string FormatDateTimeDMHN(TDateTime value) { return FormatDateTime("dd.mm. hh:nn", value); }
std::string FormatTimeHN(TDateTime value) { return FormatDateTime("hh:nn", value); }
// Quoted for the same reason: the colon is literal.
std::string FormatTimeHNFixed(TDateTime value) { return FormatDateTime("hh':'nn", value); }
std::string FormatTimeNS(TDateTime value) { return FormatDateTime("n:ss", value); }
std::string FormatTimeS(TDateTime value) { return FormatDateTime("ss", value); }
