/*
 * Answers Windows locale information types from glibc's locale data and converts between Windows
 * language identifiers and locale names. The factories open or duplicate a C library locale, store
 * its name and then derive its identifier; a text request goes through Impl::Text, and its answer
 * is capped in length. Date and time answers come from strftime formats split into tokens, from
 * which patterns, separators, field order and zero flags are read. Currency layouts are worked out
 * from one-byte numeric items. Each object owns its locale handle, and the tables are constant.
 */
#include "platform/LocaleInfo.h"

#include <langinfo.h>
#include <locale.h>

#include <QLocale>
#include <QString>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// One row ties an identifier to its English name and its locale name. The lookups scan from the
// top and take the first match, so row order decides ties: a new row for a known language belongs
// below the row that should stay that language's default. With de_DE above de_CH, an unlisted
// German-speaking country resolves to 0x0407.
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

// Works on its own copy of the name. The result has the spelling of the table's locale column, so
// it can be compared by equality; "C.UTF-8" becomes "C".
std::string NormalisedLocaleName(std::string name) {
    // "de-AT.UTF-8@euro" -> "de_AT"
    const size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) name.resize(cut);
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

std::string Number(long value) { return std::to_string(value); }

std::string FirstCharsOf255(const std::string& text) {
    // At most 255 characters, cut on a character boundary of the UTF-8 text.
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10, so only bytes that start a character are
        // counted. The cut falls at the start of the 256th character, after the last byte of the
        // 255th.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == 255) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// The Windows grouping text of a C library grouping: the group sizes from the right, ";0" when
// the last size repeats ("\3\3" -> "3;0", "\3\2" -> "3;2;0"), without it when a CHAR_MAX ends
// the grouping. Empty when the locale leaves the grouping unspecified.
std::string GroupingText(const char* grouping) {
    if (grouping == nullptr) return "";
    std::vector<int> sizes;
    bool repeats = true;
    for (const char* p = grouping; *p != '\0'; ++p) {
        const int size = static_cast<unsigned char>(*p);
        if (size == CHAR_MAX || size == UCHAR_MAX) {
            repeats = false;
            break;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) return "";
    // Equal sizes at the end collapse only when the last one repeats, because ";0" then already
    // covers them. With a closing marker they must stay: "\3\3" followed by CHAR_MAX means exactly
    // two groups and gives "3;3".
    if (repeats)
        while (sizes.size() > 1 && sizes[sizes.size() - 1] == sizes[sizes.size() - 2])
            sizes.pop_back();
    std::string text;
    for (int size : sizes) text.append(text.empty() ? "" : ";").append(Number(size));
    return repeats ? text + ";0" : text;
}

// One piece of a strftime format: a conversion (letter, with '-' when it is not padded) or
// literal text.
struct FormatToken {
    char conversion = 0;  // 0 for literal text
    // Set only by the '-' flag; conversions that pad with blanks, such as %e, are recognised by
    // their letter instead.
    bool unpadded = false;
    std::string literal;
};

// The pieces of a strftime format with the composite conversions (%D %F %T %R %r %x %X %c)
// expanded through the locale's own formats; E and O modifiers and field widths are dropped.
void Tokenise(const std::string& format, locale_t c, int depth, std::vector<FormatToken>& out) {
    // Joins adjacent literal text into one token, even across the edge of an expanded composite,
    // since the recursion shares out. FieldSeparator and DatePart depend on this: each takes a
    // single token as the whole separator.
    auto literal = [&](const std::string& text) {
        if (!out.empty() && out.back().conversion == 0)
            out.back().literal += text;
        else
            out.push_back(FormatToken{0, false, text});
    };
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal(std::string(1, format[i]));
            continue;
        }
        bool unpadded = false;
        size_t j = i + 1;
        // Skips the strftime flags. Only '-' affects the result, so "%-d" gives d with unpadded
        // set and "%_d" counts as plain %d.
        while (j < format.size() && std::string("-_0^#").find(format[j]) != std::string::npos) {
            if (format[j] == '-') unpadded = true;
            ++j;
        }
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
        if (j >= format.size()) break;
        const char conversion = format[j];
        i = j;
        std::string composite;
        switch (conversion) {
            case '%':
                literal("%");
                continue;
            case 'D':
                composite = "%m/%d/%y";
                break;
            case 'F':
                composite = "%Y-%m-%d";
                break;
            case 'T':
                composite = "%H:%M:%S";
                break;
            case 'R':
                composite = "%H:%M";
                break;
            case 'r':
                composite = nl_langinfo_l(T_FMT_AMPM, c);
                break;
            case 'x':
                composite = nl_langinfo_l(D_FMT, c);
                break;
            case 'X':
                composite = nl_langinfo_l(T_FMT, c);
                break;
            case 'c':
                composite = nl_langinfo_l(D_T_FMT, c);
                break;
            case 'n':
                literal("\n");
                continue;
            case 't':
                literal("\t");
                continue;
            default:
                out.push_back(FormatToken{conversion, unpadded, {}});
                continue;
        }
        // Locale formats may contain composites themselves, so the expansion is recursive. The
        // depth limit stops a format that names itself, such as a D_FMT containing %x; a composite
        // still found at depth 3 vanishes from the result.
        if (depth < 3) Tokenise(composite, c, depth + 1, out);
    }
}

std::vector<FormatToken> Tokens(const std::string& format, locale_t c) {
    std::vector<FormatToken> tokens;
    Tokenise(format, c, 0, tokens);
    return tokens;
}

// Covers hours, minutes, seconds, AM/PM markers, zones and epoch seconds. The 0 of a literal token
// is not in the string, so literal text is not taken for a time field.
bool IsTimeConversion(char conversion) {
    return std::string("HkIlMSpPZzs").find(conversion) != std::string::npos;
}

// A format in the Windows pattern syntax (dd.MM.yyyy, HH:mm:ss tt); literal text with letters
// is quoted, conversions without a counterpart are left out.
std::string WindowsPattern(const std::vector<FormatToken>& tokens) {
    std::string out;
    for (const FormatToken& t : tokens) {
        if (t.conversion == 0) {
            bool letters = false;
            for (char ch : t.literal)
                if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) letters = true;
            // Unquoted letters would be read as pattern fields, so the literal " de " in "%d de
            // %B" is quoted, giving "dd' de 'MMMM".
            out += letters ? "'" + t.literal + "'" : t.literal;
            continue;
        }
        switch (t.conversion) {
            case 'd':
                out += t.unpadded ? "d" : "dd";
                break;
            // %e pads with a blank, which the pattern syntax cannot express, so it maps to the
            // one-letter form, as do %k and %l below.
            case 'e':
                out += "d";
                break;
            case 'm':
                out += t.unpadded ? "M" : "MM";
                break;
            case 'b':
            case 'h':
                out += "MMM";
                break;
            case 'B':
                out += "MMMM";
                break;
            case 'y':
                out += "yy";
                break;
            case 'Y':
            case 'G':
                out += "yyyy";
                break;
            case 'a':
                out += "ddd";
                break;
            case 'A':
                out += "dddd";
                break;
            case 'H':
                out += t.unpadded ? "H" : "HH";
                break;
            case 'k':
                out += "H";
                break;
            case 'I':
                out += t.unpadded ? "h" : "hh";
                break;
            case 'l':
                out += "h";
                break;
            case 'M':
                out += t.unpadded ? "m" : "mm";
                break;
            case 'S':
                out += t.unpadded ? "s" : "ss";
                break;
            case 'p':
            case 'P':
                out += "tt";
                break;
            default:
                break;
        }
    }
    return out;
}

// The date part of a date-and-time format: the time and zone conversions go, each with the
// separator before it.
std::vector<FormatToken> DatePart(const std::vector<FormatToken>& tokens) {
    std::vector<FormatToken> out;
    for (const FormatToken& t : tokens) {
        if (t.conversion != 0 && IsTimeConversion(t.conversion)) {
            // Removing the separator in front of each dropped field leaves the one behind it to
            // join the remaining fields: "%a %b %e %H:%M:%S %Z %Y" becomes "%a %b %e %Y".
            if (!out.empty() && out.back().conversion == 0) out.pop_back();
            continue;
        }
        out.push_back(t);
    }
    // Blank separators can be left at an edge when the time stood there: "%H:%M %d.%m.%Y" still
    // starts with the blank after %M at this point.
    auto blank = [](const FormatToken& t) {
        return t.conversion == 0 && t.literal.find_first_not_of(" \t") == std::string::npos;
    };
    while (!out.empty() && blank(out.front())) out.erase(out.begin());
    while (!out.empty() && blank(out.back())) out.pop_back();
    return out;
}

// The separator between the first two fields of a format ("%d.%m.%Y" -> ".").
std::string FieldSeparator(const std::vector<FormatToken>& tokens) {
    // A separator needs a field on both sides, so literals at either edge are passed over. Writing
    // i + 1 avoids the unsigned wrap that size() - 1 would have for an empty list.
    for (size_t i = 1; i + 1 < tokens.size(); ++i) {
        if (tokens[i].conversion != 0 || tokens[i - 1].conversion == 0) continue;
        const std::string& s = tokens[i].literal;
        const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        // Blanks around the sign are trimmed, so "%d. %m. %Y" gives "."; a separator made of
        // blanks alone is returned as it is.
        return a == std::string::npos ? s : s.substr(a, b - a + 1);
    }
    return "";
}

// The order of day, month and year: 0 month-day-year, 1 day-month-year, 2 year-month-day.
std::string DateOrder(const std::vector<FormatToken>& tokens) {
    // Collects each kind of field once, in order of first appearance. "%a %d %b %Y" gives "dmy"
    // and so "1"; an order such as "ydm" or a missing field gives the empty text.
    std::string order;
    for (const FormatToken& t : tokens) {
        char c = 0;
        if (t.conversion == 'd' || t.conversion == 'e') c = 'd';
        if (std::string("mbBh").find(t.conversion) != std::string::npos && t.conversion) c = 'm';
        if (t.conversion == 'y' || t.conversion == 'Y' || t.conversion == 'G') c = 'y';
        if (c && order.find(c) == std::string::npos) order += c;
    }
    if (order == "mdy") return "0";
    if (order == "dmy") return "1";
    if (order == "ymd") return "2";
    return "";
}

// The earliest match in the format wins, whatever the order of conversions. The pointer leads into
// tokens and is valid only while that vector lives unchanged.
const FormatToken* FirstOf(const std::vector<FormatToken>& tokens, const char* conversions) {
    for (const FormatToken& t : tokens)
        if (t.conversion != 0 && std::string(conversions).find(t.conversion) != std::string::npos)
            return &t;
    return nullptr;
}

// "1" when the first of the conversions is a padded one of padded, "0" for another, empty
// when there is none.
std::string LeadingZero(const std::vector<FormatToken>& tokens, const char* conversions,
                        const char* padded) {
    // For "%e.%m.%Y" the day query ("de", "d") finds %e and gives "0", while the month query finds
    // %m and gives "1"; "%-d" gives "0" through unpadded.
    const FormatToken* t = FirstOf(tokens, conversions);
    if (t == nullptr) return "";
    return std::string(padded).find(t->conversion) != std::string::npos && !t->unpadded ? "1" : "0";
}

// A negative amount laid out by the POSIX rules of the monetary data, with "$" for the symbol,
// "1.1" for the amount and "-" for the sign.
std::string NegativeCurrencyPattern(int precedes, int space, int signPosition) {
    // In the POSIX spacing value, 1 puts a blank between symbol and amount and 2 puts one beside
    // the sign, so at most one of the two gaps is filled.
    const std::string gap = space == 1 ? " " : "", signGap = space == 2 ? " " : "";
    auto layout = [&](const std::string& symbol) {
        return precedes ? symbol + gap + "1.1" : "1.1" + gap + symbol;
    };
    switch (signPosition) {
        case 0:
            return "(" + layout("$") + ")";
        case 1:
            return "-" + signGap + layout("$");
        case 2:
            return layout("$") + signGap + "-";
        case 3:
            // For positions 3 and 4 the sign travels with the symbol to either side of the amount:
            // precedes 1, space 2, position 4 makes "$ -" and then "$ -1.1".
            return layout("-" + signGap + "$");
        case 4:
            return layout("$" + signGap + "-");
        default:
            return "";
    }
}

// The index of a layout is the value of LOCALE_INEGCURR, so the order must stay. The spelling must
// match the output of NegativeCurrencyPattern character for character, and the search in
// Impl::Text counts on exactly 16 entries.
const char* const kNegativeCurrency[] = {
    "($1.1)", "-$1.1",  "$-1.1",  "$1.1-",  "(1.1$)", "-1.1$",  "1.1-$",   "1.1$-",
    "-1.1 $", "-$ 1.1", "1.1 $-", "$ 1.1-", "$ -1.1", "1.1- $", "($ 1.1)", "(1.1 $)"};

// The Windows code page of a character set name; 0 for one without a code page.
int CodePageOf(std::string charset) {
    // Raises ASCII letters so that "utf-8" finds "UTF-8". Apart from case the name must equal an
    // entry, so "UTF8" gives 0.
    for (char& ch : charset)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    struct Entry {
        const char* charset;
        int codePage;
    };
    static const Entry kCodePages[] = {
        {"UTF-8", 65001},      {"ANSI_X3.4-1968", 20127}, {"ISO-8859-1", 28591},
        {"ISO-8859-2", 28592}, {"ISO-8859-5", 28595},     {"ISO-8859-7", 28597},
        {"ISO-8859-9", 28599}, {"ISO-8859-15", 28605},    {"CP1250", 1250},
        {"CP1251", 1251},      {"CP1252", 1252},          {"KOI8-R", 20866},
        {"EUC-JP", 20932},     {"GB2312", 936},           {"BIG5", 950},
        {"EUC-KR", 949},       {"TIS-620", 874},
    };
    for (const Entry& e : kCodePages)
        if (charset == e.charset) return e.codePage;
    return 0;
}

}  // namespace

std::string LanguageIdName(uint16_t langId) {
    for (const auto& e : kLanguageIds)
        if (e.id == langId) return e.name;
    return "Language Neutral";
}

uint16_t LanguageIdOfLocaleName(const std::string& name) {
    // The whole name is tried before the language alone, so "de-AT" gives 0x0C07 and not the first
    // German row.
    const std::string n = NormalisedLocaleName(name);
    for (const auto& e : kLanguageIds)
        if (n == e.locale) return e.id;
    // Without '_' find returns npos and the whole name serves as the language: "de" gives 0x0407,
    // while "C" and an empty name match no row and end at the invariant identifier.
    const std::string language = n.substr(0, n.find('_'));
    for (const auto& e : kLanguageIds) {
        const std::string l = e.locale;
        if (l.substr(0, l.find('_')) == language) return e.id;
    }
    return kLangIdInvariant;
}

std::string LocaleNameOfLanguageId(uint16_t langId) {
    // Both 0x0C0A and 0x040A give "es_ES", but that name leads back to 0x0C0A only, so a round
    // trip can change the identifier.
    for (const auto& e : kLanguageIds)
        if (e.id == langId) return e.locale;
    return "";
}

uint16_t UserDefaultLangId() {
    return LanguageIdOfLocaleName(QLocale::system().name().toStdString());
}

uint32_t UserDefaultLcid() { return UserDefaultLangId(); }

// Holds an owned C library locale handle, null when none could be opened, plus the name and
// identifier, which stay usable without it. The destructor frees the handle, so an Impl must not
// be copied; the unique_ptr in TLocaleInfo keeps a single owner.
struct TLocaleInfo::Impl {
    locale_t c = static_cast<locale_t>(nullptr);
    std::string name;
    uint16_t langId = kLangIdInvariant;

    ~Impl() {
        if (c) freelocale(c);
    }

    // A C library item; empty when the locale is not installed here.
    std::string Nl(nl_item item) const {
        const char* p = c ? nl_langinfo_l(item, c) : nullptr;
        return p ? p : "";
    }
    // A one-byte numeric item; -1 when unknown or above limit (the C library marks an
    // unspecified value with CHAR_MAX, stored as 127 or 255).
    int NlByte(nl_item item, int limit) const {
        const char* p = c ? nl_langinfo_l(item, c) : nullptr;
        if (!p) return -1;
        // FRAC_DIGITS with limit 99 returns 2 for two digits, while the marker 127 or 255 exceeds
        // each limit in use and gives -1.
        const int value = static_cast<unsigned char>(*p);
        return value <= limit ? value : -1;
    }
    std::string NlByteText(nl_item item, int limit) const {
        const int v = NlByte(item, limit);
        return v >= 0 ? Number(v) : "";
    }
    // The locale's own identifier: from its language and country, else from its name (the C
    // and POSIX locales are the invariant one).
    uint16_t OwnLanguageId() const {
        const std::string language = Nl(_NL_ADDRESS_LANG_AB);
        // A language without a country asks for "de_", which equals no full name and so falls back
        // to the language's first row.
        if (!language.empty())
            return LanguageIdOfLocaleName(language + "_" + Nl(_NL_ADDRESS_COUNTRY_AB2));
        return LanguageIdOfLocaleName(name);
    }

    std::string Text(uint32_t type) const;
};

// Every setting comes from the C library's data of the locale (what `locale -k` lists), mapped
// to the meaning of the Windows information type; what those data do not hold is empty.
std::string TLocaleInfo::Impl::Text(uint32_t type) const {
    if (!c) return "";
    // All three token lists are built on every call, whichever type is asked for. The long date is
    // the full date-and-time format of the date command with its time fields removed.
    const std::vector<FormatToken> shortDate = Tokens(Nl(D_FMT), c);
    const std::vector<FormatToken> longDate = DatePart(Tokens(Nl(_DATE_FMT), c));
    const std::vector<FormatToken> time = Tokens(Nl(T_FMT), c);
    char hex[8];
    switch (type) {
        case LOCALE_ILANGUAGE:
        case LOCALE_IDEFAULTLANGUAGE:
            snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(OwnLanguageId()));
            return hex;
        case LOCALE_SLANGUAGE: {
            const std::string language = Nl(_NL_ADDRESS_LANG_NAME);
            const std::string country = Nl(_NL_ADDRESS_COUNTRY_NAME);
            if (language.empty() || country.empty()) return language;
            return language + " (" + country + ")";
        }
        case LOCALE_SENGLANGUAGE:
            return Nl(_NL_IDENTIFICATION_LANGUAGE);
        case LOCALE_SABBREVLANGNAME: {
            std::string term = Nl(_NL_ADDRESS_LANG_TERM);
            for (char& ch : term)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            return term;
        }
        case LOCALE_SNATIVELANGNAME:
            return Nl(_NL_ADDRESS_LANG_NAME);
        // Windows numbers countries by their international dialling code, 49 for Germany, which
        // the C library keeps among its telephone data.
        case LOCALE_ICOUNTRY:
        case LOCALE_IDEFAULTCOUNTRY:
            return Nl(_NL_TELEPHONE_INT_PREFIX);
        case LOCALE_SCOUNTRY:
        case LOCALE_SNATIVECTRYNAME:
            return Nl(_NL_ADDRESS_COUNTRY_NAME);
        case LOCALE_SENGCOUNTRY:
            return Nl(_NL_IDENTIFICATION_TERRITORY);
        case LOCALE_SABBREVCTRYNAME:
            return Nl(_NL_ADDRESS_COUNTRY_AB3);
        case LOCALE_IDEFAULTCODEPAGE: {
            const int codePage = CodePageOf(Nl(CODESET));
            return codePage > 0 ? Number(codePage) : "";
        }
        case LOCALE_IMEASURE: {
            // The C library: 1 metric, 2 US; Windows: 0 metric, 1 US.
            const int v = NlByte(_NL_MEASUREMENT_MEASUREMENT, 2);
            return v == 1 ? "0" : v == 2 ? "1" : "";
        }
        case LOCALE_SDECIMAL:
            return Nl(RADIXCHAR);
        case LOCALE_STHOUSAND:
            return Nl(THOUSEP);
        case LOCALE_SGROUPING:
            return GroupingText(c ? nl_langinfo_l(GROUPING, c) : nullptr);
        case LOCALE_ILZERO: {
            // How the C library writes a fraction below one: with its zero or without.
            char text[16];
            // snprintf takes its number format from the calling thread's locale, so the thread
            // switches to c for this one call. The previous locale must be restored before
            // returning, or later formatting in the thread would use c.
            const locale_t before = uselocale(c);
            snprintf(text, sizeof text, "%.1f", 0.5);
            uselocale(before);
            return text[0] == '0' ? "1" : "0";
        }
        case LOCALE_SNATIVEDIGITS: {
            std::string digits;
            for (int d = 0; d < 10; ++d) {
                const std::string digit = Nl(static_cast<nl_item>(_NL_CTYPE_OUTDIGIT0_MB + d));
                // One missing digit empties the whole answer, because a digit's value is read from
                // its position in the text.
                if (digit.empty()) return "";
                digits += digit;
            }
            return digits;
        }
        case LOCALE_SCURRENCY:
            return Nl(CURRENCY_SYMBOL);
        case LOCALE_SINTLSYMBOL: {
            // Three letters and the separator blank in the C library.
            std::string symbol = Nl(INT_CURR_SYMBOL);
            while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
            return symbol;
        }
        case LOCALE_SMONDECIMALSEP:
            return Nl(MON_DECIMAL_POINT);
        case LOCALE_SMONTHOUSANDSEP:
            return Nl(MON_THOUSANDS_SEP);
        case LOCALE_SMONGROUPING:
            return GroupingText(c ? nl_langinfo_l(MON_GROUPING, c) : nullptr);
        case LOCALE_ICURRDIGITS:
            return NlByteText(FRAC_DIGITS, 99);
        case LOCALE_IINTLCURRDIGITS:
            return NlByteText(INT_FRAC_DIGITS, 99);
        case LOCALE_ICURRENCY: {
            // 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $".
            const int precedes = NlByte(P_CS_PRECEDES, 1), space = NlByte(P_SEP_BY_SPACE, 2);
            if (precedes < 0 || space < 0) return "";
            // Precedes 0 and space 1 give 1 + 2 = 3, "1.1 $". Space 2 adds nothing here, as that
            // blank belongs to the sign.
            return Number((precedes ? 0 : 1) + (space == 1 ? 2 : 0));
        }
        case LOCALE_INEGCURR: {
            const int precedes = NlByte(N_CS_PRECEDES, 1), space = NlByte(N_SEP_BY_SPACE, 2),
                      position = NlByte(N_SIGN_POSN, 4);
            if (precedes < 0 || space < 0 || position < 0) return "";
            // Precedes 0, space 1 and position 1 give "-1.1 $", which is entry 8.
            const std::string pattern = NegativeCurrencyPattern(precedes, space, position);
            for (int i = 0; i < 16; ++i)
                if (pattern == kNegativeCurrency[i]) return Number(i);
            // A layout without a Windows number, such as "- $1.1" from precedes 1, space 2 and
            // position 1, ends here.
            return "";
        }
        case LOCALE_SDATE:
            return FieldSeparator(shortDate);
        case LOCALE_STIME:
            return FieldSeparator(time);
        case LOCALE_STIMEFORMAT:
            return WindowsPattern(time);
        case LOCALE_SSHORTDATE:
            return WindowsPattern(shortDate);
        case LOCALE_SLONGDATE:
            return WindowsPattern(longDate);
        case LOCALE_IDATE:
            return DateOrder(shortDate);
        case LOCALE_ILDATE:
            return DateOrder(longDate);
        case LOCALE_ITIME: {
            const FormatToken* hour = FirstOf(time, "HkIl");
            if (hour == nullptr) return "";
            return hour->conversion == 'H' || hour->conversion == 'k' ? "1" : "0";
        }
        case LOCALE_ICENTURY: {
            const FormatToken* year = FirstOf(shortDate, "yYG");
            if (year == nullptr) return "";
            return year->conversion == 'y' ? "0" : "1";
        }
        case LOCALE_ITLZERO:
            // %k and %l are searched for but not listed as padded, so they give "0", in line with
            // the single H and h of WindowsPattern.
            return LeadingZero(time, "HkIl", "HI");
        case LOCALE_IDAYLZERO:
            return LeadingZero(shortDate, "de", "d");
        case LOCALE_IMONLZERO:
            return LeadingZero(shortDate, "m", "m");
        case LOCALE_S1159:
            return Nl(AM_STR);
        case LOCALE_S2359:
            return Nl(PM_STR);
        case LOCALE_SPOSITIVESIGN:
            return Nl(POSITIVE_SIGN);
        case LOCALE_SNEGATIVESIGN:
            return Nl(NEGATIVE_SIGN);
        case LOCALE_IPOSSIGNPOSN:
            return NlByteText(P_SIGN_POSN, 4);
        case LOCALE_INEGSIGNPOSN:
            return NlByteText(N_SIGN_POSN, 4);
        case LOCALE_IPOSSYMPRECEDES:
            return NlByteText(P_CS_PRECEDES, 1);
        case LOCALE_IPOSSEPBYSPACE:
            return NlByteText(P_SEP_BY_SPACE, 2);
        case LOCALE_INEGSYMPRECEDES:
            return NlByteText(N_CS_PRECEDES, 1);
        case LOCALE_INEGSEPBYSPACE:
            return NlByteText(N_SEP_BY_SPACE, 2);
        // Day and month names are unbroken runs of values, so the ranges below cover them by
        // offset. Each run ends where the next begins: 0x2A + 7 = 0x31, the first short day name.
        default:
            break;
    }
    // Windows counts the days from Monday, the C library from Sunday.
    if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
        return Nl(static_cast<nl_item>(DAY_1 + (type - LOCALE_SDAYNAME1 + 1) % 7));
    if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
        return Nl(static_cast<nl_item>(ABDAY_1 + (type - LOCALE_SABBREVDAYNAME1 + 1) % 7));
    // The month names as they stand alone, not inside a date.
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
        return Nl(static_cast<nl_item>(ALTMON_1 + (type - LOCALE_SMONTHNAME1)));
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return Nl(static_cast<nl_item>(_NL_ABALTMON_1 + (type - LOCALE_SABBREVMONTHNAME1)));
    // The C library keeps no list separator and no digit count for numbers; the flag
    // LOCALE_NOUSEROVERRIDE is no setting.
    return "";
}

TLocaleInfo::TLocaleInfo(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because destroying or replacing the unique_ptr needs the
// complete Impl. A moved-from object has lost its Impl, which the accessors dereference, so it may
// only be assigned to or destroyed.
TLocaleInfo::TLocaleInfo(TLocaleInfo&&) noexcept = default;
TLocaleInfo& TLocaleInfo::operator=(TLocaleInfo&&) noexcept = default;
TLocaleInfo::~TLocaleInfo() = default;

// Takes an independent copy of the global locale, which the Impl may free and which later
// setlocale calls do not change.
TLocaleInfo TLocaleInfo::UserDefault() {
    auto impl = std::make_unique<Impl>();
    // The locale this process formats with (the application sets it from the environment).
    impl->c = duplocale(LC_GLOBAL_LOCALE);
    if (impl->c)
        impl->name = NormalisedLocaleName(nl_langinfo_l(_NL_LOCALE_NAME(LC_CTYPE), impl->c));
    // Must follow the name, since OwnLanguageId falls back to it. If the copy failed, the name is
    // empty and the result is the invariant identifier.
    impl->langId = impl->OwnLanguageId();
    return TLocaleInfo(std::move(impl));
}

TLocaleInfo TLocaleInfo::ForName(const std::string& name) {
    auto impl = std::make_unique<Impl>();
    const std::string n = NormalisedLocaleName(name);
    impl->name = n;
    // For "de-AT" the order is "de-AT", "de_AT.UTF-8", "de_AT.utf8", "de_AT", and the first that
    // opens wins. An encoding or modifier in the given name survives only in the first candidate.
    for (const std::string& candidate : {name, n + ".UTF-8", n + ".utf8", n}) {
        // To newlocale an empty name means the environment's locale, which would then pass for the
        // named one.
        if (candidate.empty()) continue;
        impl->c = newlocale(LC_ALL_MASK, candidate.c_str(), static_cast<locale_t>(nullptr));
        if (impl->c) break;
    }
    // Without data the identifier still comes from the name, so Lcid() and Name() answer for a
    // locale that is not installed, while Text() stays empty.
    impl->langId = impl->c ? impl->OwnLanguageId() : LanguageIdOfLocaleName(n);
    return TLocaleInfo(std::move(impl));
}
TLocaleInfo TLocaleInfo::ForLcid(uint32_t lcid) {
    if (lcid == UserDefaultLcid()) return UserDefault();
    // Only the low 16 bits name the language: 0x00010407 is looked up as 0x0407 and leads to
    // "de_DE".
    const std::string name = LocaleNameOfLanguageId(static_cast<uint16_t>(lcid & 0xFFFF));
    // An identifier outside the table opens the C locale, so the object has data but reports the
    // invariant identifier, not the one asked for.
    return ForName(name.empty() ? "C" : name);
}

uint32_t TLocaleInfo::Lcid() const { return impl_->langId; }

std::string TLocaleInfo::Name() const { return impl_->name; }

// Tells a locale that could not be opened from an installed one that lacks a setting; Text() is
// empty in both cases.
bool TLocaleInfo::HasCLibraryData() const { return impl_->c != static_cast<locale_t>(nullptr); }

// The length limit is applied here, once for every type, so Impl::Text may return longer texts.
std::string TLocaleInfo::Text(uint32_t type) const { return FirstCharsOf255(impl_->Text(type)); }
