#pragma once
// One history record as the history grid shows it: the 29 logical columns (date, time and the
// history fields 1 to 27 without ERR_CODE) as texts in the user's units, "--" for an empty
// field. Plain C++.
#include <array>
#include <string>

class TConvertUnits;
class TDBF;

using THistoryRow = std::array<std::string, 29>;  // by logical column

// The record in dbf's read buffer. Converted columns take the field as a number (a text that
// is not one shows 0 in the unit); humidity, forecast and direction show the field text as
// stored (with the user's decimal separator).
void FormatHistoryRow(const TDBF& dbf, const TConvertUnits& units, THistoryRow& row);
