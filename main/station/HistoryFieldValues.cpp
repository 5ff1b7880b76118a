#include "HistoryFieldValues.h"

#include <charconv>

#include "Unitconvertunits.h"

double RainCountToFieldMm(uint32_t count) {
    const double mm = TConvertUnits::RainCountToMm(count);
    // to_chars with a precision rounds the exact binary value and ignores the locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, mm, std::chars_format::fixed, 1);
    double rounded = mm;
    std::from_chars(buf, res.ptr, rounded);
    return rounded;
}
