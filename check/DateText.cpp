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

std::string DatePatternSeparator() {
    const std::string date = TLocaleInfo::ForLcid(UserDefaultLcid()).Text(LOCALE_SDATE);
    return date.empty() ? "/" : Literal(date);
}

std::string TimePatternSeparator() {
    const std::string time = TLocaleInfo::ForLcid(UserDefaultLcid()).Text(LOCALE_STIME);
    return time.empty() ? ":" : Literal(time);
}

std::string RecordTimeText(double days) {
    if (!(days >= kFirstDay && days < kEndDay)) return NumberText(days);
    return DateTimeToStr(days);
}
