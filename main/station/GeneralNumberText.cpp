/*
 * Writes a double as its shortest text of at most 15 significant digits: FifteenDigits supplies
 * digits and decimal exponent, trailing zeros are dropped, and the exponent decides where the
 * separator goes.
 */
#include "GeneralNumberText.h"

#include <cmath>
#include <cstdlib>

#include "platform/Locale.h"
#include "platform/NumberText.h"

std::string FloatToStrGeneral(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const char separator = decimalSeparator != 0 ? decimalSeparator : LocaleDecimalSeparator();
    // Also catches negative zero, which therefore gets no sign.
    if (value == 0) return "0";

    // 15 significant digits, as the conversion of the class library gives them.
    std::string significant;
    int exponent = 0;
    FifteenDigits(value, significant, exponent);
    const bool negative = value < 0;
    while (significant.size() > 1 && significant.back() == '0') significant.pop_back();

    std::string result;
    // 0.00001 (exponent -5) still prints in full, while 1e15 becomes "1E15".
    if (exponent < -5 || exponent >= 15) {
        result = significant.substr(0, 1);
        if (significant.size() > 1) result += separator + significant.substr(1);
        result += 'E';
        result += exponent < 0 ? "-" : "";
        result += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        result = std::string("0") + separator + std::string(-exponent - 1, '0') + significant;
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (significant.size() <= intDigits) {
            // Puts back zeros trimmed above: 1500 has the digits "15" and exponent 3, so two zeros
            // follow.
            result = significant + std::string(intDigits - significant.size(), '0');
        } else {
            result = significant.substr(0, intDigits) + separator + significant.substr(intDigits);
        }
    }
    return negative ? "-" + result : result;
}
