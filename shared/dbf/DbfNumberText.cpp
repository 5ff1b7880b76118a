// Number texts of the table fields: the mask formatting and the text-to-number conversion.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Unitdbf3.h"

namespace {

const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

struct MaskShape {
    int intForced = 0;  // '0' before the point
    int decForced = 0;  // '0' after the point
    int decimals = 0;   // '0' and '#' after the point
};

MaskShape ReadMask(const std::string& mask) {
    MaskShape shape;
    bool afterPoint = false;
    for (char c : mask) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0') {
            if (afterPoint) {
                ++shape.decForced;
                ++shape.decimals;
            } else {
                ++shape.intForced;
            }
        } else if (c == '#' && afterPoint) {
            ++shape.decimals;
        }
    }
    return shape;
}

// The value in units of 10^-decimals rounded on its 15-significant-digit decimal form, into out
// (capacity bytes): the digits without leading zeros, "0" for zero. Returns the length, or 0
// when the digits do not fit.
size_t DecimalFormDigits(double magnitude, int decimals, char* out, size_t capacity) {
    // The 15 significant digits d.dddddddddddddde±x, then rounding at the wanted place.
    char text[40];
    const auto res =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
    const char* e = std::find(text, res.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exponent);
    char digits[16];
    size_t count = 0;
    for (const char* p = text; p < e && count < sizeof digits; ++p)
        if (*p != '.') digits[count++] = *p;
    const long keep = static_cast<long>(exponent) + 1 + decimals;  // digits left of the cut
    if (keep <= 0) {
        // Everything lies right of the cut; only a first digit of 5 or more at the cut rounds up.
        const bool up = keep == 0 && digits[0] >= '5';
        if (capacity < 1) return 0;
        out[0] = up ? '1' : '0';
        return 1;
    }
    if (static_cast<size_t>(keep) + 1 > capacity) return 0;
    size_t length = static_cast<size_t>(keep);
    for (size_t i = 0; i < length; ++i) out[i] = i < count ? digits[i] : '0';
    if (length < count && digits[length] >= '5') {
        long i = static_cast<long>(length) - 1;
        while (i >= 0 && out[i] == '9') out[i--] = '0';
        if (i < 0) {
            std::memmove(out + 1, out, length++);
            out[0] = '1';
        } else {
            ++out[i];
        }
    }
    size_t nz = 0;
    while (nz + 1 < length && out[nz] == '0') ++nz;
    if (nz > 0) std::memmove(out, out + nz, length -= nz);
    return length;
}

// The common case of ScaledDigits: fewer than 15 digits in units of 10^-decimals. Writes the
// digits to out (20 bytes); false otherwise.
bool QuickScaledDigits(double magnitude, int decimals, char* out, size_t& length) {
    if (decimals > 15) return false;
    const double scaled = magnitude * kPow10[decimals];
    if (!(scaled < 1e15)) return false;
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    const double tolerance = scaled * 6e-15;
    // Away from the half-way point the exact binary value and its 15-digit form round alike.
    if (std::fabs(frac - 0.5) <= tolerance) {
        length = DecimalFormDigits(magnitude, decimals, out, 20);
        return length > 0;
    }
    const auto n = static_cast<unsigned long long>(whole) + (frac > 0.5 ? 1 : 0);
    const auto res = std::to_chars(out, out + 20, n);
    length = static_cast<size_t>(res.ptr - out);
    return true;
}

// The text of a number from its scaled digits (no leading zeros; "0" for zero) as the mask
// shapes it. out holds at least digits.size() + decimals + intForced + 3 bytes; returns the
// length written.
size_t ShapeDigits(std::string_view digits, bool negative, const MaskShape& shape,
                   char decimalSeparator, char* out) {
    const bool zero = digits == "0";
    // At least the forced integer digits and all decimals.
    const size_t decimals = static_cast<size_t>(shape.decimals);
    const size_t total = std::max(digits.size(), decimals + static_cast<size_t>(shape.intForced));
    const size_t pad = total - digits.size();
    const auto digitAt = [&](size_t i) { return i < pad ? '0' : digits[i - pad]; };
    const size_t intLength = total - decimals;
    size_t intStart = 0;
    if (shape.intForced == 0)
        while (intStart < intLength && digitAt(intStart) == '0') ++intStart;
    size_t fracEnd = total;
    while (fracEnd - intLength > static_cast<size_t>(shape.decForced) &&
           digitAt(fracEnd - 1) == '0')
        --fracEnd;
    char* p = out;
    if (negative && !zero) *p++ = '-';
    for (size_t i = intStart; i < intLength; ++i) *p++ = digitAt(i);
    if (fracEnd > intLength) {
        *p++ = decimalSeparator;
        for (size_t i = intLength; i < fracEnd; ++i) *p++ = digitAt(i);
    }
    if (p == out || (p == out + 1 && out[0] == '-')) *p++ = '0';
    return static_cast<size_t>(p - out);
}

// The value in units of 10^-decimals, rounded half away from zero on its 15-significant-digit
// decimal form, as a digit string (no leading zeros; "0" for zero).
std::string ScaledDigits(double magnitude, int decimals) {
    char buf[20];
    size_t length = 0;
    if (QuickScaledDigits(magnitude, decimals, buf, length)) return std::string(buf, length);
    // Large values: as many digits as the integer part has, at most 309 plus the decimals.
    std::string out(static_cast<size_t>(decimals) + 330, '0');
    out.resize(DecimalFormDigits(magnitude, decimals, out.data(), out.size()));
    return out.empty() ? std::string("0") : out;
}

}  // namespace

std::string DbfFormatFloat(const std::string& mask, double value, char decimalSeparator) {
    if (!std::isfinite(value)) return std::string();
    const MaskShape shape = ReadMask(mask);
    const std::string digits = ScaledDigits(std::fabs(value), shape.decimals);
    std::string out(digits.size() + static_cast<size_t>(shape.decimals + shape.intForced) + 3, ' ');
    out.resize(ShapeDigits(digits, value < 0, shape, decimalSeparator, out.data()));
    return out;
}

bool DbfPutFixed(char* field, size_t length, int decimals, double value) {
    std::memset(field, ' ', length);
    if (!std::isfinite(value) || decimals < 0) return false;
    char digits[20];
    size_t count = 0;
    if (!QuickScaledDigits(std::fabs(value), decimals, digits, count)) {
        const std::string mask =
            decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
        const std::string text = DbfFormatFloat(mask, value, '.');
        // A value that does not fit is no value: it must not spill into the next field.
        if (text.empty() || text.size() > length) return false;
        std::memcpy(field + length - text.size(), text.data(), text.size());
        return true;
    }
    // One integer digit at least, every decimal: what ShapeDigits makes of such a mask.
    const bool negative = value < 0 && !(count == 1 && digits[0] == '0');
    const size_t places = static_cast<size_t>(decimals);
    const size_t shown = std::max(count, places + 1);
    const size_t size = shown + (places > 0 ? 1 : 0) + (negative ? 1 : 0);
    if (size > length) return false;
    char* p = field + length;
    for (size_t i = 0; i < shown; ++i) {
        if (i == places && places > 0) *--p = '.';
        *--p = i < count ? digits[count - 1 - i] : '0';
    }
    if (negative) *--p = '-';
    return true;
}

std::string_view DbfTrim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

bool DbfUnwrittenNumber(std::string_view bytes) {
    const std::string_view text = DbfTrim(bytes);
    return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

std::string_view DbfFieldText(std::string_view bytes) {
    const std::string_view text = DbfTrim(bytes);
    return DbfUnwrittenNumber(text) ? std::string_view() : text;
}

bool DbfFieldNumber(std::string_view text, double& value, char decimalSeparator) {
    text = DbfTrim(text);
    if (text.empty()) return false;
    // Only the form dBase writes a number in: an optional sign, digits, at most one decimal
    // point. "nan", "inf", exponents, blanks inside or any other letter make the field no value,
    // so one such text can never turn into an infinite sum or a bogus direction.
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    unsigned long long mantissa = 0;
    int digitCount = 0, fracDigits = 0;
    size_t point = std::string_view::npos;
    for (size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            if (digitCount < 19) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++digitCount;
            if (point != std::string_view::npos) ++fracDigits;
        } else if ((c == '.' || c == decimalSeparator) && point == std::string_view::npos) {
            point = k;
        } else {
            return false;
        }
    }
    if (digitCount == 0) return false;
    // Up to 15 digits the quotient of two exact doubles is the correctly rounded value.
    if (digitCount <= 15) {
        const double v = static_cast<double>(mantissa) / kPow10[fracDigits];
        value = negative ? -v : v;
        return true;
    }
    // Longer digit strings through the general conversion, with '.' as its decimal point.
    char buf[128];
    if (text.size() >= sizeof buf) return false;
    size_t n = 0;
    for (size_t k = i; k < text.size(); ++k) buf[n++] = k == point ? '.' : text[k];
    double v = 0;
    const auto res = std::from_chars(buf, buf + n, v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

bool DbfTextToNumber(std::string_view text, double& value, char decimalSeparator) {
    if (DbfFieldNumber(text, value, decimalSeparator)) return true;
    // Other number texts (exponents) through the general conversion; never "nan" or "inf".
    text = DbfTrim(text);
    char buf[128];
    if (text.empty() || text.size() >= sizeof buf) return false;
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 0 && c == '+') continue;
        buf[n++] = (c == decimalSeparator) ? '.' : c;
    }
    if (n == 0 || buf[0] == '+' || buf[0] == ' ') return false;
    double v = 0;
    auto res = std::from_chars(buf, buf + n, v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) return false;
    value = v;
    return true;
}
