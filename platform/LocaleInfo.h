#pragma once
// The regional settings of a locale, asked for by the Windows locale information type that names
// each one (the values below are the ones Windows gives these types), and the Windows language
// identifiers with their names. Every answer comes from one source, the C library's data of the
// locale (what `locale -k` lists), mapped to the meaning of the Windows type; a setting that
// those data do not hold, or a locale that is not installed here, gives the empty text. Texts
// are UTF-8.
#include <cstdint>
#include <memory>
#include <string>

enum LocaleInfoType : uint32_t {
    LOCALE_ILANGUAGE = 0x0001,
    LOCALE_SLANGUAGE = 0x0002,
    LOCALE_SABBREVLANGNAME = 0x0003,
    LOCALE_SNATIVELANGNAME = 0x0004,
    LOCALE_ICOUNTRY = 0x0005,
    LOCALE_SCOUNTRY = 0x0006,
    LOCALE_SABBREVCTRYNAME = 0x0007,
    LOCALE_SNATIVECTRYNAME = 0x0008,
    LOCALE_IDEFAULTLANGUAGE = 0x0009,
    LOCALE_IDEFAULTCOUNTRY = 0x000A,
    LOCALE_IDEFAULTCODEPAGE = 0x000B,
    LOCALE_SLIST = 0x000C,
    LOCALE_IMEASURE = 0x000D,
    LOCALE_SDECIMAL = 0x000E,
    LOCALE_STHOUSAND = 0x000F,
    LOCALE_SGROUPING = 0x0010,
    LOCALE_IDIGITS = 0x0011,
    LOCALE_ILZERO = 0x0012,
    LOCALE_SNATIVEDIGITS = 0x0013,
    LOCALE_SCURRENCY = 0x0014,
    LOCALE_SINTLSYMBOL = 0x0015,
    LOCALE_SMONDECIMALSEP = 0x0016,
    LOCALE_SMONTHOUSANDSEP = 0x0017,
    LOCALE_SMONGROUPING = 0x0018,
    LOCALE_ICURRDIGITS = 0x0019,
    LOCALE_IINTLCURRDIGITS = 0x001A,
    LOCALE_ICURRENCY = 0x001B,
    LOCALE_INEGCURR = 0x001C,
    LOCALE_SDATE = 0x001D,
    LOCALE_STIME = 0x001E,
    LOCALE_SSHORTDATE = 0x001F,
    LOCALE_SLONGDATE = 0x0020,
    LOCALE_IDATE = 0x0021,
    LOCALE_ILDATE = 0x0022,
    LOCALE_ITIME = 0x0023,
    LOCALE_ICENTURY = 0x0024,
    LOCALE_ITLZERO = 0x0025,
    LOCALE_IDAYLZERO = 0x0026,
    LOCALE_IMONLZERO = 0x0027,
    LOCALE_S1159 = 0x0028,
    LOCALE_S2359 = 0x0029,
    LOCALE_SDAYNAME1 = 0x002A,  // Monday; SDAYNAME2 to SDAYNAME7 follow
    LOCALE_SABBREVDAYNAME1 = 0x0031,
    LOCALE_SMONTHNAME1 = 0x0038,  // January; the other months follow
    LOCALE_SABBREVMONTHNAME1 = 0x0044,
    LOCALE_SPOSITIVESIGN = 0x0050,
    LOCALE_SNEGATIVESIGN = 0x0051,
    LOCALE_IPOSSIGNPOSN = 0x0052,
    LOCALE_INEGSIGNPOSN = 0x0053,
    LOCALE_IPOSSYMPRECEDES = 0x0054,
    LOCALE_IPOSSEPBYSPACE = 0x0055,
    LOCALE_INEGSYMPRECEDES = 0x0056,
    LOCALE_INEGSEPBYSPACE = 0x0057,
    LOCALE_SENGLANGUAGE = 0x1001,
    LOCALE_SENGCOUNTRY = 0x1002,
    LOCALE_STIMEFORMAT = 0x1003,
    LOCALE_NOUSEROVERRIDE = 0x80000000u,  // a flag, not a setting: never answered
};

// Windows language identifiers: the primary language in the low 10 bits, the sublanguage above.
constexpr uint16_t kLangIdInvariant = 0x007F;

// The English name of a language identifier, for example "German (Germany)" for 0x0407;
// "Language Neutral" for an identifier that this system does not know.
std::string LanguageIdName(uint16_t langId);
// The identifier of a locale name such as "de_DE" or "de-AT"; a country that the table lacks
// gives the language's first entry, an unknown language the invariant identifier.
uint16_t LanguageIdOfLocaleName(const std::string& name);
// The locale name of an identifier ("de_DE"); empty when the table lacks it.
std::string LocaleNameOfLanguageId(uint16_t langId);

// The user's default language and locale identifier (the locale of the environment).
uint16_t UserDefaultLangId();
uint32_t UserDefaultLcid();

class TLocaleInfo {
  public:
    // The locale this process formats with (the C library's global locale).
    static TLocaleInfo UserDefault();
    // A named locale ("de_DE", "de_DE.UTF-8"); without data when it is not installed here.
    static TLocaleInfo ForName(const std::string& name);
    // The locale of an identifier; the user's default identifier gives UserDefault().
    static TLocaleInfo ForLcid(uint32_t lcid);

    TLocaleInfo(TLocaleInfo&&) noexcept;
    TLocaleInfo& operator=(TLocaleInfo&&) noexcept;
    ~TLocaleInfo();

    uint32_t Lcid() const;
    std::string Name() const;
    bool HasCLibraryData() const;
    // The setting of one information type, at most 255 characters; empty when not known.
    std::string Text(uint32_t type) const;

  private:
    struct Impl;
    explicit TLocaleInfo(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
