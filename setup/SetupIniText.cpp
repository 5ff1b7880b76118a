/*
 * Cuts one language's text out of an ini value and reads the installer's language list. Text1 and
 * Text2 must pass through DecodeIniText first, because ExtractLanguageSection and
 * HasLanguagePieces look for the byte 0x01 and not for "@@@". The functions share no state; a
 * missing item comes back as -1, 0 or an empty result.
 */
#include "setup/SetupIniText.h"

#include <climits>

namespace {
const char kPieceByte = '\x01';
}

long FindFrom(const std::string& text, const std::string& sub, long start) {
    if (start < 0) start = 0;
    if (static_cast<size_t>(start) > text.size()) return -1;
    const size_t pos = text.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<long>(pos);
}

std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement) {
    // An empty find would match without advancing from, and the loop would never end.
    if (find.empty()) return text;
    std::string result;
    size_t from = 0;
    for (;;) {
        const size_t pos = text.find(find, from);
        if (pos == std::string::npos) break;
        result.append(text, from, pos - from);
        result += replacement;
        from = pos + find.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string DecodeIniText(const std::string& text) {
    return ReplaceAll(text, "@@@", std::string(1, kPieceByte));
}

std::string LanguageMarker(long id) {
    // Built from the number alone: no text from the ini file ever reaches a format string.
    return std::string(1, kPieceByte) + "ID" + std::to_string(id) + std::string(1, kPieceByte);
}

std::string ExtractLanguageSection(const std::string& value, long id) {
    // With | for 0x01, "ID7|Hallo|ID7" becomes "|ID7|Hallo|ID7|": b = 0, from = 5, c = 10, which
    // gives "Hallo".
    const std::string v = std::string(1, kPieceByte) + value + std::string(1, kPieceByte);
    const std::string marker = LanguageMarker(id);
    std::string result;
    const long b = FindFrom(v, marker, 0);
    if (b >= 0) {
        // Starts at b + 1, not behind the marker, so that an overlapping closing marker is found:
        // "|ID7|ID7|" gives c = 4, below from = 5, and the piece stays empty.
        const long c = FindFrom(v, marker, b + 1);
        const long from = b + static_cast<long>(marker.size());
        // Two markers that share their 0x01 byte enclose nothing.
        if (c >= from) result = v.substr(static_cast<size_t>(from), static_cast<size_t>(c - from));
    }
    if (!HasLanguagePieces(value)) result = value;
    return result;
}

bool HasLanguagePieces(const std::string& value) {
    const std::string v = std::string(1, kPieceByte) + value;
    return v.find(std::string(1, kPieceByte) + "ID") != std::string::npos;
}

long LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        const int digit = text[i] - '0';
        // Saturates, as the C library's conversion does, instead of overflowing.
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
        ++i;
    }
    // Cannot overflow: value is at most LONG_MAX, so the lowest result is -LONG_MAX.
    return negative ? -value : value;
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from <= text.size()) {
        size_t pos = text.find(separator, from);
        // The last piece ends at the text's end; from then passes the size and the loop stops.
        if (pos == std::string::npos) pos = text.size();
        if (pos > from) pieces.push_back(text.substr(from, pos - from));
        from = pos + 1;
    }
    return pieces;
}
