/*
 * Gives single-character separators for decimals, dates and times, asked from Qt's system locale
 * on each call. A decimal separator stored in the atomic override wins over the system's until 0
 * clears it.
 */
#include "platform/Locale.h"

#include <QLocale>
#include <QString>
#include <atomic>

namespace {

std::atomic<char> forcedDecimal{0};

// The first separator between the fields of a locale format, or the fallback.
char FirstSeparator(const QString& format, char fallback) {
    for (const QChar c : format) {
        if (c.isLetter() || c.isSpace() || c == '\'') continue;
        if (c.unicode() < 0x80) return static_cast<char>(c.unicode());
        // A separator outside ASCII does not fit the one-char result, so the search ends with the
        // fallback.
        return fallback;
    }
    return fallback;
}

}  // namespace

char LocaleDecimalSeparator() {
    const char forced = forcedDecimal.load();
    if (forced != 0) return forced;
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

void SetLocaleDecimalSeparator(char separator) { forcedDecimal.store(separator); }

char LocaleDateSeparator() {
    return FirstSeparator(QLocale::system().dateFormat(QLocale::ShortFormat), '.');
}

char LocaleTimeSeparator() {
    return FirstSeparator(QLocale::system().timeFormat(QLocale::LongFormat), ':');
}
