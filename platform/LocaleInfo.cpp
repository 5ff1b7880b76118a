#include "platform/LocaleInfo.h"

#include <langinfo.h>
#include <locale.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

struct LanguageIdEntry {
    uint16_t id;
    const char* name;    // English name, as the system lists languages
    const char* locale;  // Qt/POSIX locale name
};

// The languages this system knows by identifier. Where two identifiers share a locale name,
// the first one is the locale's own.
const LanguageIdEntry kLanguageIds[] = {
    {0x0401, "Arabic (Saudi Arabia)", "ar_SA"},
    {0x0402, "Bulgarian (Bulgaria)", "bg_BG"},
    {0x0403, "Catalan (Catalan)", "ca_ES"},
    {0x0404, "Chinese (Taiwan)", "zh_TW"},
    {0x0804, "Chinese (People's Republic of China)", "zh_CN"},
    {0x0C04, "Chinese (Hong Kong S.A.R.)", "zh_HK"},
    {0x0405, "Czech (Czech Republic)", "cs_CZ"},
    {0x0406, "Danish (Denmark)", "da_DK"},
    {0x0407, "German (Germany)", "de_DE"},
    {0x0807, "German (Switzerland)", "de_CH"},
    {0x0C07, "German (Austria)", "de_AT"},
    {0x1007, "German (Luxembourg)", "de_LU"},
    {0x1407, "German (Liechtenstein)", "de_LI"},
    {0x0408, "Greek (Greece)", "el_GR"},
    {0x0409, "English (United States)", "en_US"},
    {0x0809, "English (United Kingdom)", "en_GB"},
    {0x0C09, "English (Australia)", "en_AU"},
    {0x1009, "English (Canada)", "en_CA"},
    {0x1409, "English (New Zealand)", "en_NZ"},
    {0x1809, "English (Ireland)", "en_IE"},
    {0x1C09, "English (South Africa)", "en_ZA"},
    {0x0C0A, "Spanish (Spain, International Sort)", "es_ES"},
    {0x040A, "Spanish (Spain, Traditional Sort)", "es_ES"},
    {0x080A, "Spanish (Mexico)", "es_MX"},
    {0x2C0A, "Spanish (Argentina)", "es_AR"},
    {0x040B, "Finnish (Finland)", "fi_FI"},
    {0x040C, "French (France)", "fr_FR"},
    {0x080C, "French (Belgium)", "fr_BE"},
    {0x0C0C, "French (Canada)", "fr_CA"},
    {0x100C, "French (Switzerland)", "fr_CH"},
    {0x140C, "French (Luxembourg)", "fr_LU"},
    {0x040D, "Hebrew (Israel)", "he_IL"},
    {0x040E, "Hungarian (Hungary)", "hu_HU"},
    {0x040F, "Icelandic (Iceland)", "is_IS"},
    {0x0410, "Italian (Italy)", "it_IT"},
    {0x0810, "Italian (Switzerland)", "it_CH"},
    {0x0411, "Japanese (Japan)", "ja_JP"},
    {0x0412, "Korean (Korea)", "ko_KR"},
    {0x0413, "Dutch (Netherlands)", "nl_NL"},
    {0x0813, "Dutch (Belgium)", "nl_BE"},
    {0x0414, "Norwegian, Bokmål (Norway)", "nb_NO"},
    {0x0814, "Norwegian, Nynorsk (Norway)", "nn_NO"},
    {0x0415, "Polish (Poland)", "pl_PL"},
    {0x0416, "Portuguese (Brazil)", "pt_BR"},
    {0x0816, "Portuguese (Portugal)", "pt_PT"},
    {0x0418, "Romanian (Romania)", "ro_RO"},
    {0x0419, "Russian (Russia)", "ru_RU"},
    {0x041A, "Croatian (Croatia)", "hr_HR"},
    {0x041B, "Slovak (Slovakia)", "sk_SK"},
    {0x041C, "Albanian (Albania)", "sq_AL"},
    {0x041D, "Swedish (Sweden)", "sv_SE"},
    {0x081D, "Swedish (Finland)", "sv_FI"},
    {0x041E, "Thai (Thailand)", "th_TH"},
    {0x041F, "Turkish (Turkey)", "tr_TR"},
    {0x0421, "Indonesian (Indonesia)", "id_ID"},
    {0x0422, "Ukrainian (Ukraine)", "uk_UA"},
    {0x0423, "Belarusian (Belarus)", "be_BY"},
    {0x0424, "Slovenian (Slovenia)", "sl_SI"},
    {0x0425, "Estonian (Estonia)", "et_EE"},
    {0x0426, "Latvian (Latvia)", "lv_LV"},
    {0x0427, "Lithuanian (Lithuania)", "lt_LT"},
    {0x042A, "Vietnamese (Vietnam)", "vi_VN"},
    {0x0436, "Afrikaans (South Africa)", "af_ZA"},
    {0x0439, "Hindi (India)", "hi_IN"},
    {0x043E, "Malay (Malaysia)", "ms_MY"},
};

std::string NormalisedLocaleName(std::string name) {
    // "de-AT.UTF-8@euro" -> "de_AT"
    const size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) name.resize(cut);
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

std::string ToStd(const QString& text) { return text.toStdString(); }

std::string Number(long value) { return std::to_string(value); }

std::string FirstCharsOf255(const std::string& text) {
    // At most 255 characters, cut on a character boundary of the UTF-8 text.
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == 255) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// A format pattern of Qt's date and time syntax, split into letter runs outside quotes.
struct PatternToken {
    QChar letter;  // 0 for literal text
    int count = 0;
    QString literal;
};

std::vector<PatternToken> Tokenise(const QString& pattern) {
    std::vector<PatternToken> tokens;
    int i = 0;
    while (i < pattern.size()) {
        const QChar ch = pattern[i];
        if (ch == u'\'') {
            // Quoted literal; '' is one apostrophe.
            PatternToken t;
            t.literal = "'";
            int j = i + 1;
            while (j < pattern.size()) {
                t.literal += pattern[j];
                if (pattern[j] == u'\'') break;
                ++j;
            }
            tokens.push_back(t);
            i = j + 1;
        } else if (ch.isLetter()) {
            int j = i;
            while (j < pattern.size() && pattern[j] == ch) ++j;
            tokens.push_back(PatternToken{ch, j - i, {}});
            i = j;
        } else {
            PatternToken t;
            t.literal = ch;
            if (!tokens.empty() && tokens.back().letter.isNull() &&
                !tokens.back().literal.startsWith(u'\''))
                tokens.back().literal += ch;
            else
                tokens.push_back(t);
            ++i;
        }
    }
    return tokens;
}

const PatternToken* FindToken(const std::vector<PatternToken>& tokens, QChar letter,
                              int maxCount = 100) {
    for (const auto& t : tokens)
        if (t.letter == letter && t.count <= maxCount) return &t;
    return nullptr;
}

bool HasAmPm(const std::vector<PatternToken>& tokens) {
    for (const auto& t : tokens)
        if (t.letter == u'A' || t.letter == u'a') return true;
    return false;
}

// The separator between the first two fields of a pattern ("dd.MM.yy" -> ".").
std::string FieldSeparator(const QString& pattern) {
    const auto tokens = Tokenise(pattern);
    bool seenField = false;
    for (const auto& t : tokens) {
        if (!t.letter.isNull()) {
            if (seenField) break;
            seenField = true;
        } else if (seenField && !t.literal.startsWith(u'\'')) {
            const QString trimmed = t.literal.trimmed();
            return ToStd(trimmed.isEmpty() ? t.literal : trimmed);
        }
    }
    return "";
}

// The order of day, month and year in a date pattern: 0 M-D-Y, 1 D-M-Y, 2 Y-M-D.
std::string DateOrder(const QString& pattern) {
    const auto tokens = Tokenise(pattern);
    std::string order;
    for (const auto& t : tokens) {
        char c = 0;
        if (t.letter == u'd' && t.count <= 2) c = 'd';
        if (t.letter == u'M') c = 'M';
        if (t.letter == u'y') c = 'y';
        if (c && order.find(c) == std::string::npos) order += c;
    }
    if (order == "Mdy") return "0";
    if (order == "dMy") return "1";
    if (order == "yMd") return "2";
    return "";
}

// Qt's time pattern in the Windows syntax: H for 24-hour, h for 12-hour, tt for AM/PM; time
// zone and milliseconds are dropped.
std::string WindowsTimeFormat(const QString& pattern) {
    const auto tokens = Tokenise(pattern);
    const bool twelveHour = HasAmPm(tokens);
    QString out;
    for (const auto& t : tokens) {
        if (t.letter.isNull()) {
            out += t.literal;
        } else if (t.letter == u'h' || t.letter == u'H') {
            const QChar h = (t.letter == u'H' || !twelveHour) ? u'H' : u'h';
            out += QString(std::min(t.count, 2), h);
        } else if (t.letter == u'm' || t.letter == u's') {
            out += QString(std::min(t.count, 2), t.letter);
        } else if (t.letter == u'A' || t.letter == u'a') {
            out += "tt";
        }
        // t (time zone) and z (milliseconds) have no Windows counterpart.
    }
    return ToStd(out.simplified());
}

// Windows grouping text from the sizes of the digit groups, right to left: "3;0", "3;2;0".
std::string GroupingText(const std::vector<int>& sizes) {
    if (sizes.empty()) return "0";
    std::string text = std::to_string(sizes[0]);
    if (sizes.size() > 1 && sizes[1] != sizes[0]) text.append(";").append(std::to_string(sizes[1]));
    return text + ";0";
}

std::vector<int> GroupSizes(const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString digits = l.toString(qlonglong(1234567890123LL));
    const QString sep = l.groupSeparator();
    if (sep.isEmpty() || !digits.contains(sep)) return {};
    QStringList groups = digits.split(sep);
    std::vector<int> sizes;
    for (int i = static_cast<int>(groups.size()) - 1; i > 0; --i)
        sizes.push_back(static_cast<int>(groups[i].size()));
    return sizes;
}

// A currency text reduced to its pattern: the symbol as "$", the amount as "1.1", the sign as
// "-", every kind of blank as one blank, direction marks dropped.
QString CurrencyPattern(const QLocale& l, double value) {
    const QString symbol = l.currencySymbol(QLocale::CurrencySymbol);
    if (symbol.isEmpty()) return {};
    QString text = l.toCurrencyString(value);
    QString amount = l.toCurrencyString(value < 0 ? -value : value);
    // The amount is what remains of the positive text without its symbol.
    amount.remove(symbol);
    amount = amount.trimmed();
    QString out;
    for (QChar ch : text)
        if (ch.category() != QChar::Other_Format) out += ch.isSpace() ? QChar(u' ') : ch;
    QString cleanAmount;
    for (QChar ch : amount)
        if (ch.category() != QChar::Other_Format && !ch.isSpace()) cleanAmount += ch;
    out.replace(symbol, "$");
    if (!cleanAmount.isEmpty()) out.replace(cleanAmount, "1.1");
    out.replace(l.negativeSign(), "-");
    return out.simplified();
}

int IndexOfPattern(const QString& pattern, const char* const* table, int count) {
    for (int i = 0; i < count; ++i)
        if (pattern == QLatin1String(table[i])) return i;
    return -1;
}

const char* const kPositiveCurrency[] = {"$1.1", "1.1$", "$ 1.1", "1.1 $"};
const char* const kNegativeCurrency[] = {
    "($1.1)", "-$1.1",  "$-1.1",  "$1.1-",  "(1.1$)", "-1.1$",  "1.1-$",   "1.1$-",
    "-1.1 $", "-$ 1.1", "1.1 $-", "$ 1.1-", "$ -1.1", "1.1- $", "($ 1.1)", "(1.1 $)"};

}  // namespace

std::string LanguageIdName(uint16_t langId) {
    for (const auto& e : kLanguageIds)
        if (e.id == langId) return e.name;
    return "Language Neutral";
}

uint16_t LanguageIdOfLocaleName(const std::string& name) {
    const std::string n = NormalisedLocaleName(name);
    for (const auto& e : kLanguageIds)
        if (n == e.locale) return e.id;
    const std::string language = n.substr(0, n.find('_'));
    for (const auto& e : kLanguageIds) {
        const std::string l = e.locale;
        if (l.substr(0, l.find('_')) == language) return e.id;
    }
    return kLangIdInvariant;
}

std::string LocaleNameOfLanguageId(uint16_t langId) {
    for (const auto& e : kLanguageIds)
        if (e.id == langId) return e.locale;
    return "";
}

uint16_t UserDefaultLangId() { return LanguageIdOfLocaleName(ToStd(QLocale::system().name())); }

uint32_t UserDefaultLcid() { return UserDefaultLangId(); }

struct TLocaleInfo::Impl {
    QLocale q;
    locale_t c = static_cast<locale_t>(nullptr);
    uint16_t langId = kLangIdInvariant;

    ~Impl() {
        if (c) freelocale(c);
    }

    // A C library item; nullptr when the locale is not installed here.
    const char* Nl(nl_item item) const { return c ? nl_langinfo_l(item, c) : nullptr; }
    // A one-byte numeric item of the monetary data; -1 when unknown or above limit (the C
    // library marks an unspecified value with CHAR_MAX, stored as 127 or 255).
    int NlByte(nl_item item, int limit) const {
        const char* p = Nl(item);
        if (!p) return -1;
        const int value = static_cast<unsigned char>(*p);
        return value <= limit ? value : -1;
    }

    std::string Text(uint32_t type) const;
    std::string CurrencyDigits() const;
};

std::string TLocaleInfo::Impl::CurrencyDigits() const {
    if (q.currencySymbol(QLocale::CurrencySymbol).isEmpty()) return "";
    const QString text = q.toCurrencyString(1.0);
    const int point = static_cast<int>(text.indexOf(q.decimalPoint()));
    if (point < 0) return "0";
    int digits = 0;
    for (int i = point + static_cast<int>(q.decimalPoint().size());
         i < text.size() && text[i].isDigit(); ++i)
        ++digits;
    return Number(digits);
}

std::string TLocaleInfo::Impl::Text(uint32_t type) const {
    const std::vector<PatternToken> shortDate = Tokenise(q.dateFormat(QLocale::ShortFormat));
    const std::vector<PatternToken> shortTime = Tokenise(q.timeFormat(QLocale::ShortFormat));
    char hex[8];
    switch (type) {
        case LOCALE_ILANGUAGE:
        case LOCALE_IDEFAULTLANGUAGE:
            snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(langId));
            return hex;
        case LOCALE_SLANGUAGE: {
            const QString territory = q.nativeTerritoryName();
            return ToStd(q.nativeLanguageName() +
                         (territory.isEmpty() ? QString() : " (" + territory + ")"));
        }
        case LOCALE_SENGLANGUAGE:
            return ToStd(QLocale::languageToString(q.language()));
        case LOCALE_SABBREVLANGNAME:
            if (q.language() == QLocale::C) return "";
            return ToStd(QLocale::languageToCode(q.language(), QLocale::ISO639Part2T).toUpper());
        case LOCALE_SNATIVELANGNAME:
            return ToStd(q.nativeLanguageName());
        case LOCALE_ICOUNTRY:
        case LOCALE_IDEFAULTCOUNTRY: {
            const char* p = Nl(_NL_TELEPHONE_INT_PREFIX);
            return p ? p : "";
        }
        case LOCALE_SCOUNTRY:
        case LOCALE_SNATIVECTRYNAME:
            return ToStd(q.nativeTerritoryName());
        case LOCALE_SENGCOUNTRY:
            if (q.territory() == QLocale::AnyTerritory) return "";
            return ToStd(QLocale::territoryToString(q.territory()));
        case LOCALE_SABBREVCTRYNAME: {
            const char* p = Nl(_NL_ADDRESS_COUNTRY_AB3);
            return p ? p : "";
        }
        case LOCALE_IMEASURE:
            return q.measurementSystem() == QLocale::ImperialUSSystem ? "1" : "0";
        case LOCALE_SDECIMAL:
        case LOCALE_SMONDECIMALSEP:
            return ToStd(q.decimalPoint());
        case LOCALE_STHOUSAND:
        case LOCALE_SMONTHOUSANDSEP:
            return ToStd(q.groupSeparator());
        case LOCALE_SGROUPING:
        case LOCALE_SMONGROUPING:
            return GroupingText(GroupSizes(q));
        case LOCALE_ILZERO:
            return q.toString(0.5).startsWith(q.zeroDigit()) ? "1" : "0";
        case LOCALE_SNATIVEDIGITS: {
            const QString zero = q.zeroDigit();
            if (zero.isEmpty() || (zero.size() != 1 && !QChar::isHighSurrogate(zero[0].unicode())))
                return "";
            QString digits;
            const char32_t first =
                zero.size() == 1 ? zero[0].unicode() : QChar::surrogateToUcs4(zero[0], zero[1]);
            for (char32_t d = 0; d < 10; ++d) {
                const char32_t cp = first + d;
                digits += QString::fromUcs4(&cp, 1);
            }
            return ToStd(digits);
        }
        case LOCALE_SCURRENCY:
            return ToStd(q.currencySymbol(QLocale::CurrencySymbol));
        case LOCALE_SINTLSYMBOL:
            return ToStd(q.currencySymbol(QLocale::CurrencyIsoCode));
        case LOCALE_ICURRDIGITS:
            return CurrencyDigits();
        case LOCALE_IINTLCURRDIGITS: {
            const int digits = NlByte(__INT_FRAC_DIGITS, 9);
            return digits >= 0 ? Number(digits) : CurrencyDigits();
        }
        case LOCALE_ICURRENCY: {
            const int i = IndexOfPattern(CurrencyPattern(q, 1.5), kPositiveCurrency, 4);
            return i < 0 ? "" : Number(i);
        }
        case LOCALE_INEGCURR: {
            const int i = IndexOfPattern(CurrencyPattern(q, -1.5), kNegativeCurrency, 16);
            return i < 0 ? "" : Number(i);
        }
        case LOCALE_SDATE:
            return FieldSeparator(q.dateFormat(QLocale::ShortFormat));
        case LOCALE_STIME:
            return FieldSeparator(q.timeFormat(QLocale::ShortFormat));
        case LOCALE_STIMEFORMAT:
            return WindowsTimeFormat(q.timeFormat(QLocale::LongFormat));
        case LOCALE_SSHORTDATE:
            return ToStd(q.dateFormat(QLocale::ShortFormat));
        case LOCALE_SLONGDATE:
            return ToStd(q.dateFormat(QLocale::LongFormat));
        case LOCALE_IDATE:
            return DateOrder(q.dateFormat(QLocale::ShortFormat));
        case LOCALE_ILDATE:
            return DateOrder(q.dateFormat(QLocale::LongFormat));
        case LOCALE_ITIME:
            return HasAmPm(shortTime) ? "0" : "1";
        case LOCALE_ICENTURY: {
            const PatternToken* y = FindToken(shortDate, u'y');
            return y ? (y->count >= 4 ? "1" : "0") : "";
        }
        case LOCALE_ITLZERO: {
            const PatternToken* h = FindToken(shortTime, u'H');
            if (!h) h = FindToken(shortTime, u'h');
            return h ? (h->count == 2 ? "1" : "0") : "";
        }
        case LOCALE_IDAYLZERO: {
            const PatternToken* d = FindToken(shortDate, u'd', 2);
            return d ? (d->count == 2 ? "1" : "0") : "";
        }
        case LOCALE_IMONLZERO: {
            const PatternToken* m = FindToken(shortDate, u'M');
            return m ? (m->count == 2 ? "1" : "0") : "";
        }
        case LOCALE_S1159:
            return ToStd(q.amText());
        case LOCALE_S2359:
            return ToStd(q.pmText());
        case LOCALE_SPOSITIVESIGN:
            return ToStd(q.positiveSign());
        case LOCALE_SNEGATIVESIGN:
            return ToStd(q.negativeSign());
        case LOCALE_IPOSSIGNPOSN: {
            const int v = NlByte(__P_SIGN_POSN, 4);
            return v >= 0 ? Number(v) : "";
        }
        case LOCALE_INEGSIGNPOSN: {
            const int v = NlByte(__N_SIGN_POSN, 4);
            if (v >= 0) return Number(v);
            const QString p = CurrencyPattern(q, -1.5);
            if (p.isEmpty()) return "";
            if (p.startsWith(u'(')) return "0";
            const qsizetype sign = p.indexOf(u'-'), sym = p.indexOf(u'$'), num = p.indexOf("1.1");
            if (sign < 0 || sym < 0 || num < 0) return "";
            if (sign < sym && sign < num) return "1";
            if (sign > sym && sign > num) return "2";
            return sign < sym ? "3" : "4";
        }
        case LOCALE_IPOSSYMPRECEDES:
        case LOCALE_IPOSSEPBYSPACE:
        case LOCALE_INEGSYMPRECEDES:
        case LOCALE_INEGSEPBYSPACE: {
            const bool negative = type == LOCALE_INEGSYMPRECEDES || type == LOCALE_INEGSEPBYSPACE;
            QString p = CurrencyPattern(q, negative ? -1.5 : 1.5);
            if (p.isEmpty()) return "";
            p.remove(u'-').remove(u'(').remove(u')');
            p = p.trimmed();
            const qsizetype sym = p.indexOf(u'$'), num = p.indexOf("1.1");
            if (sym < 0 || num < 0) return "";
            if (type == LOCALE_IPOSSYMPRECEDES || type == LOCALE_INEGSYMPRECEDES)
                return sym < num ? "1" : "0";
            return p.contains(u' ') ? "1" : "0";
        }
        default:
            break;
    }
    if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
        return ToStd(q.standaloneDayName(static_cast<int>(type - LOCALE_SDAYNAME1) + 1,
                                         QLocale::LongFormat));
    if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
        return ToStd(q.standaloneDayName(static_cast<int>(type - LOCALE_SABBREVDAYNAME1) + 1,
                                         QLocale::ShortFormat));
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
        return ToStd(q.standaloneMonthName(static_cast<int>(type - LOCALE_SMONTHNAME1) + 1,
                                           QLocale::LongFormat));
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return ToStd(q.standaloneMonthName(static_cast<int>(type - LOCALE_SABBREVMONTHNAME1) + 1,
                                           QLocale::ShortFormat));
    // No list separator, number digit count, code page or flag is kept by this system.
    return "";
}

TLocaleInfo::TLocaleInfo(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TLocaleInfo::TLocaleInfo(TLocaleInfo&&) noexcept = default;
TLocaleInfo& TLocaleInfo::operator=(TLocaleInfo&&) noexcept = default;
TLocaleInfo::~TLocaleInfo() = default;

TLocaleInfo TLocaleInfo::UserDefault() {
    auto impl = std::make_unique<Impl>();
    impl->q = QLocale::system();
    impl->c = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    impl->langId = LanguageIdOfLocaleName(ToStd(impl->q.name()));
    return TLocaleInfo(std::move(impl));
}

TLocaleInfo TLocaleInfo::ForName(const std::string& name) {
    auto impl = std::make_unique<Impl>();
    const std::string n = NormalisedLocaleName(name);
    impl->q = QLocale(QString::fromStdString(n));
    for (const std::string& candidate : {name, n + ".UTF-8", n + ".utf8", n}) {
        if (candidate.empty()) continue;
        impl->c = newlocale(LC_ALL_MASK, candidate.c_str(), static_cast<locale_t>(nullptr));
        if (impl->c) break;
    }
    impl->langId = LanguageIdOfLocaleName(n);
    return TLocaleInfo(std::move(impl));
}

TLocaleInfo TLocaleInfo::ForLcid(uint32_t lcid) {
    if (lcid == UserDefaultLcid()) return UserDefault();
    const std::string name = LocaleNameOfLanguageId(static_cast<uint16_t>(lcid & 0xFFFF));
    return ForName(name.empty() ? "C" : name);
}

uint32_t TLocaleInfo::Lcid() const { return impl_->langId; }

std::string TLocaleInfo::Name() const { return ToStd(impl_->q.name()); }

bool TLocaleInfo::HasCLibraryData() const { return impl_->c != static_cast<locale_t>(nullptr); }

std::string TLocaleInfo::Text(uint32_t type) const { return FirstCharsOf255(impl_->Text(type)); }
