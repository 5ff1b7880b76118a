#pragma once
// Number texts: mask formats ("#0.0", "#0", "0.00") with rounding half away from zero, and
// conversions that never raise.
#include <string>

// Formats with the mask; the decimal point in the result is the locale's separator unless one
// is given.
std::string FormatFloat(const std::string& mask, double value, char decimalSeparator = 0);
// The text with the locale's decimal separator; 0.0 when it does not convert.
double TextToFloatDef0(const std::string& text);
bool TryTextToFloat(const std::string& text, double& value, char decimalSeparator);
// A decimal integer; 0 when it does not convert.
int TextToIntDef0(const std::string& text);

// The 15 significant decimal digits of |value| (trailing zeros kept, "000000000000000" for
// zero) and the power of ten of the first digit, independent of the C library's locale.
void FifteenDigits(double value, std::string& digits, int& exponent);
