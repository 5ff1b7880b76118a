#pragma once
// A number in the general number format of the class library's float-to-text conversion:
// the shortest text of at most 15 significant digits, no trailing zeros, no thousands
// separators, an exponent only for very large or very small magnitudes ("1.5E-7"), and the
// user's decimal separator unless one is given.
#include <string>

std::string FloatToStrGeneral(double value, char decimalSeparator = 0);
