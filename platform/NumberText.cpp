/*
 * Formats floating-point numbers by a mask and parses floating-point and integer texts. For
 * output, FormatFloat chooses a section of the mask, ParseSection turns it into a layout, and
 * FormatSection fills the layout with the digits RoundedDigits makes from those of FifteenDigits.
 * Rounding works on decimal characters of the magnitude, so the sign is handled apart. Parsing
 * leaves the conversion to from_chars, which ignores the C library's locale, and then checks that
 * the whole text was used.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Locale.h"

namespace {

// Strips spaces and tabs only; a line break at either end stays and makes the conversions below
// fail.
std::string TrimSpaces(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// One section of a mask, split into the literal text around the number and its layout.
struct MaskSection {
    std::string prefix;
    std::string suffix;
    int minInteger = 0;   // '0' placeholders before the point
    int minDecimals = 0;  // '0' placeholders after the point
    int maxDecimals = 0;  // all placeholders after the point
    // Set by a comma after the number has begun and before its point.
    bool thousands = false;
    // Stays false for a section without '0' or '#'; only its literal text is then shown.
    bool hasDigits = false;
};

// Splits at semicolons outside quotes. The quotes stay in the parts, because ParseSection needs
// them to tell literal text from placeholders. Even an empty mask gives one part, so parts[0]
// exists.
std::vector<std::string> SplitSections(const std::string& mask) {
    std::vector<std::string> parts(1);
    char quote = 0;
    for (char c : mask) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            parts.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            parts.back() += c;
        } else if (c == ';') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Goes through prefix, number and suffix in one pass. A character that cannot belong to the
// number, such as a second point or a quote, ends it, and later placeholders are plain suffix
// text. "#,##0.00 kg" gives minInteger 1, minDecimals 2, maxDecimals 2, thousands set and the
// suffix " kg".
MaskSection ParseSection(const std::string& text) {
    MaskSection s;
    bool afterPoint = false;
    bool inNumber = false;
    bool numberDone = false;
    char quote = 0;
    for (char c : text) {
        std::string& literal = (inNumber || numberDone) ? s.suffix : s.prefix;
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                literal += c;
            if (inNumber) numberDone = true, inNumber = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            if (inNumber) numberDone = true, inNumber = false;
            continue;
        }
        const bool placeholder = c == '0' || c == '#';
        if (!numberDone && (placeholder || (c == '.' && !afterPoint) || (c == ',' && inNumber))) {
            inNumber = true;
            if (c == '.') {
                afterPoint = true;
            } else if (c == ',') {
                if (!afterPoint) s.thousands = true;
            } else {
                s.hasDigits = true;
                if (afterPoint) {
                    ++s.maxDecimals;
                    // A '0' makes every decimal up to its place compulsory: "0.#0#" gives
                    // minDecimals 2 and maxDecimals 3.
                    if (c == '0') s.minDecimals = s.maxDecimals;
                } else if (c == '0') {
                    ++s.minInteger;
                }
            }
            continue;
        }
        if (inNumber) {
            inNumber = false;
            numberDone = true;
        }
        (numberDone ? s.suffix : s.prefix) += c;
    }
    return s;
}

// The decimal digits of |value| rounded half away from zero to the given decimals. The value
// is first taken to 15 significant digits, so a decimal half such as 2.675 (stored a hair
// below) rounds up as the user reads it.
void RoundedDigits(double value, int decimals, std::string& integerPart, std::string& fraction) {
    std::string mantissa;
    int exponent = 0;
    FifteenDigits(value, mantissa, exponent);
    // Digits with the decimal point after position pointAt.
    std::string digits = mantissa;
    int pointAt = exponent + 1;
    // For 0.05 the exponent is -2 and pointAt -1, so two zeros go in front and the digits read 005
    // with the point after the first.
    if (pointAt <= 0) {
        digits.insert(0, static_cast<size_t>(-pointAt + 1), '0');
        pointAt = 1;
    }
    const int wanted = pointAt + decimals;
    // The digit after the last wanted one must exist, as it alone decides the rounding.
    if (static_cast<int>(digits.size()) < wanted + 1) {
        digits.append(static_cast<size_t>(wanted + 1 - static_cast<int>(digits.size())), '0');
    }
    // 2.675 to two decimals has wanted 3; the digit at index 3 is '5', so 267 becomes 268.
    const bool roundUp = digits[static_cast<size_t>(wanted)] >= '5';
    digits.resize(static_cast<size_t>(wanted));
    if (roundUp) {
        int k = wanted - 1;
        while (k >= 0) {
            if (digits[static_cast<size_t>(k)] == '9') {
                digits[static_cast<size_t>(k)] = '0';
                --k;
            } else {
                ++digits[static_cast<size_t>(k)];
                break;
            }
        }
        // The carry ran past the front: 9.99 to one decimal goes from 99 to 00, then to 100 with
        // the point after two digits, which is 10.0.
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    integerPart = digits.substr(0, static_cast<size_t>(pointAt));
    fraction = digits.substr(static_cast<size_t>(pointAt));
    // A magnitude that rounds below 1 ends with an empty integerPart. FormatSection pads it to
    // minInteger, and FormatFloat relies on the empty text in its tests for zero.
    size_t lead = 0;
    while (lead < integerPart.size() && integerPart[lead] == '0') ++lead;
    integerPart.erase(0, lead);
}

std::string FormatSection(const MaskSection& s, double value, bool withSign, char point) {
    if (!s.hasDigits) return s.prefix + s.suffix;
    std::string integerPart;
    std::string fraction;
    RoundedDigits(value, s.maxDecimals, integerPart, fraction);
    // Drops optional zeros from the right: 1.5 under "0.0#" has the fraction 50, which shrinks to
    // 5 and stops at minDecimals 1.
    while (static_cast<int>(fraction.size()) > s.minDecimals && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();
    while (static_cast<int>(integerPart.size()) < s.minInteger) integerPart.insert(integerPart.begin(), '0');
    if (s.thousands) {
        const char group = point == ',' ? '.' : ',';
        // Working from the right keeps the remaining positions valid: 1234567 gets a separator at
        // index 4, then at index 1.
        for (int k = static_cast<int>(integerPart.size()) - 3; k > 0; k -= 3)
            integerPart.insert(static_cast<size_t>(k), 1, group);
    }
    bool allZero = true;
    // Grouping may already have put separators into integerPart, so they count as zeros here.
    for (char c : integerPart + fraction) allZero = allZero && (c == '0' || c == ',' || c == '.');
    std::string out = s.prefix;
    // A value that rounds to zero shows no minus sign.
    if (withSign && value < 0 && !allZero) out += '-';
    out += integerPart;
    if (!fraction.empty()) {
        out += point;
        out += fraction;
    }
    return out + s.suffix;
}

}  // namespace

// Needs a finite value, since the text of NaN or infinity has no exponent; FormatFloat sorts these
// out first. With 14 decimals, 2.675 gives "267500000000000" and exponent 0.
void FifteenDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    // buf: d.dddddddddddddde[+-]xx
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    exponent = 0;
    const char* first = text.c_str() + e + 1;
    // from_chars takes a minus sign but no plus.
    if (*first == '+') ++first;
    std::from_chars(first, text.c_str() + text.size(), exponent);
}

std::string FormatFloat(const std::string& mask, double value, char decimalSeparator) {
    const char point = decimalSeparator != 0 ? decimalSeparator : LocaleDecimalSeparator();
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const auto parts = SplitSections(mask);
    const MaskSection positive = ParseSection(parts[0]);
    if (parts.size() >= 2 && value < 0) {
        const MaskSection negative = ParseSection(parts[1]);
        // No minus is added here: the second section shows a negative value by its own literals,
        // such as brackets.
        const std::string shown = FormatSection(negative, value, false, point);
        // A negative value that rounds to zero takes the zero form.
        std::string intPart;
        std::string frac;
        // Zero is judged by the first section's decimals, not the second's. Under "0.0;(0.0);-"
        // the value -2 shows (2.0), while -0.04 goes on to the third section and shows the dash.
        RoundedDigits(value, positive.maxDecimals, intPart, frac);
        if (frac.find_first_not_of('0') != std::string::npos || !intPart.empty()) return shown;
    }
    if (parts.size() >= 3 && !parts[2].empty()) {
        std::string intPart;
        std::string frac;
        RoundedDigits(value, positive.maxDecimals, intPart, frac);
        if (intPart.empty() && frac.find_first_not_of('0') == std::string::npos)
            return FormatSection(ParseSection(parts[2]), 0.0, false, point);
    }
    return FormatSection(positive, value, true, point);
}

// Rewrites the text with '.' as its point before converting it. Group separators, a second point
// and words such as "inf" are refused, and value is written only on success.
bool TryTextToFloat(const std::string& text, double& value, char decimalSeparator) {
    std::string t = TrimSpaces(text);
    if (t.empty()) return false;
    std::string normal;
    bool seenPoint = false;
    bool seenDigit = false;
    bool inExponent = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            normal += c;
        } else if (c == decimalSeparator && !seenPoint && !inExponent) {
            seenPoint = true;
            normal += '.';
        } else if ((c == '+' || c == '-') &&
                   (i == 0 || (inExponent && (t[i - 1] == 'e' || t[i - 1] == 'E')))) {
            // A plus is accepted but not copied, because from_chars refuses one at the start.
            if (c == '-') normal += c;
        } else if ((c == 'e' || c == 'E') && seenDigit && !inExponent) {
            inExponent = true;
            normal += 'e';
        } else {
            return false;
        }
    }
    if (!seenDigit) return false;
    double d = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), d);
    // "1e" passes the loop, but from_chars stops before the 'e', which the end pointer shows. A
    // number out of range comes back as an error code.
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) return false;
    value = d;
    return true;
}

double TextToFloatDef0(const std::string& text) {
    double d = 0;
    return TryTextToFloat(text, d, LocaleDecimalSeparator()) ? d : 0.0;
}

int TextToIntDef0(const std::string& text) {
    const std::string t = TrimSpaces(text);
    if (t.empty()) return 0;
    std::string_view v = t;
    bool negative = false;
    if (v.front() == '-' || v.front() == '+') {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    // from_chars takes a sign of its own, so "--5" would slip through without this.
    if (v.empty() || v.front() == '-' || v.front() == '+') return 0;
    long long n = 0;
    const auto res = std::from_chars(v.data(), v.data() + v.size(), n, 10);
    if (res.ec != std::errc() || res.ptr != v.data() + v.size()) return 0;
    if (negative) n = -n;
    // The wider type lets the sign be applied before the range check, so -2147483648 converts
    // while 2147483648 gives 0.
    if (n < INT32_MIN || n > INT32_MAX) return 0;
    return static_cast<int>(n);
}
