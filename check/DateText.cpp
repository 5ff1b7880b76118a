#include "check/DateText.h"

#include <charconv>

#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/LocaleInfo.h"

namespace {

// 01.01.0001 and 01.01.10000 in days since 30.12.1899.
constexpr double kFirstDay = -693593.0;
constexpr double kEndDay = 2958466.0;

// Always with a point, whatever the C library's locale: the text names a broken value.
std::string NumberText(double days) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, days, std::chars_format::general, 9);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string RecordTimeText(const std::string& pattern, double days) {
    if (!(days >= kFirstDay && days < kEndDay)) return NumberText(days);
    return FormatDateTime(pattern, days);
}

namespace {
// A separator as a literal of a date pattern.
std::string Literal(const std::string& text) {
    const char quote = text.find('\'') == std::string::npos ? '\'' : '"';
    return quote + text + quote;
}
}  // namespace

bool SeparatesEveryField(const std::string& pattern, const std::string& separator) {
    if (separator.empty()) return false;
    // The text between two number fields (d, M, y, H, h, m, s), quotes taken off and blanks
    // trimmed; text next to other fields (names, am/pm) does not count.
    const auto numberField = [](char c) {
        return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's';
    };
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    bool afterNumber = false, between = false;
    std::string text;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const size_t end = pattern.find('\'', i + 1);
            text += pattern.substr(i + 1, end == std::string::npos ? end : end - i - 1);
            i = end == std::string::npos ? pattern.size() : end + 1;
            continue;
        }
        if (!letter(c)) {
            text += c;
            ++i;
            continue;
        }
        size_t run = i;
        while (run < pattern.size() && pattern[run] == c) ++run;
        const bool number =
            numberField(c) && !(c == 'd' && run - i > 2) && !(c == 'M' && run - i > 2);
        if (number && afterNumber) {
            const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
            if (a == std::string::npos || text.substr(a, b - a + 1) != separator) return false;
            between = true;
        }
        afterNumber = number;
        text.clear();
        i = run;
    }
    return between;
}

namespace {
// The separator of a locale's pattern when it stands between all its fields; otherwise (no
// locale data, or words behind each field, as in "yyyy年MM月dd日") the record-time pattern's
// own, which the date formatting turns into the locale's separator character.
std::string PatternSeparator(uint32_t separatorType, uint32_t patternType, const char* own) {
    const TLocaleInfo locale = TLocaleInfo::ForLcid(UserDefaultLcid());
    const std::string separator = locale.Text(separatorType);
    return SeparatesEveryField(locale.Text(patternType), separator) ? Literal(separator) : own;
}
}  // namespace

std::string DatePatternSeparator() {
    return PatternSeparator(LOCALE_SDATE, LOCALE_SSHORTDATE, "/");
}

std::string TimePatternSeparator() {
    return PatternSeparator(LOCALE_STIME, LOCALE_STIMEFORMAT, ":");
}

std::string RecordTimeText(double days) {
    if (!(days >= kFirstDay && days < kEndDay)) return NumberText(days);
    return DateTimeToStr(days);
}
