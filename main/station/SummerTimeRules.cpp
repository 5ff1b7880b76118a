/*
 * Works out when summer time begins and ends for a zone code and whether it is in force now. A
 * table gives each switching zone two rules, which are turned into dates for a requested year.
 * SummerTimePeriodAt then picks the years that fit a given moment, because a southern season
 * crosses New Year. GetSummerTimeState applies this to the PC clock and produces the display
 * texts; the codes for never and always are answered before the table is consulted.
 */
#include "SummerTimeRules.h"

#include <cstring>

#include "UnitLocation.h"
#include "platform/LanguageSelect.h"

const char* const kDstZoneLines[17] = {"NO <Keine Sommerzeit>",
                                       "SA Australien",
                                       "SB Brasilien",
                                       "SC Chile",
                                       "SE Europa",
                                       "SG Ägypten",
                                       "SH (div.) April bis Okt.",
                                       "SI Irak und Syrien",
                                       "SK (div.) März bis Okt.,",
                                       "SM (div.) Sept. bis März",
                                       "SN Namibia",
                                       "SP Paraquay",
                                       "SQ Iran",
                                       "ST Tasmanien",
                                       "SU Amerika (USA)",
                                       "SZ Neuseeland",
                                       "ON <Immer Sommerzeit>"};

namespace {

enum class RuleKind { NthSunday, NthFriday, FixedDay };

// One switch date: the n-th (0 = last) Sunday or Friday of a month, or a fixed day, at a
// whole hour of that day.
struct SwitchRule {
    // Selects how nOrDay is read and which date function SwitchDate calls.
    RuleKind kind;
    int month;
    // For Sunday and Friday rules this is the occurrence in the month, 0 meaning the last; for
    // FixedDay it is the day of the month itself.
    int nOrDay;
    int hour;
};

struct ZoneRule {
    const char* code;
    SwitchRule begin;
    SwitchRule end;
    // Set where the end month comes before the begin month within a calendar year, so a season
    // needs dates from two different years.
    bool southern;
    bool addsTimeZone;  // the switch hours are universal time plus the location's time zone
};

constexpr RuleKind kSun = RuleKind::NthSunday;
constexpr RuleKind kFri = RuleKind::NthFriday;
constexpr RuleKind kFix = RuleKind::FixedDay;

// Each rule reads kind, month, nOrDay, hour. SE begins on the last Sunday of March at hour 1 plus
// the time zone: with an offset of 1 that is 02:00, and its end in October falls at 03:00. NO and
// ON have no entry, so a lookup of either returns null.
const ZoneRule kZoneRules[] = {
    {"SA", {kSun, 10, 0, 2}, {kSun, 3, 0, 3}, true, false},
    {"SB", {kSun, 10, 3, 0}, {kSun, 2, 2, 0}, true, false},
    {"SC", {kSun, 10, 2, 0}, {kSun, 3, 2, 0}, true, false},
    {"SE", {kSun, 3, 0, 1}, {kSun, 10, 0, 2}, false, true},
    {"SG", {kFri, 4, 0, 0}, {kFri, 9, 0, 0}, false, false},
    {"SH", {kSun, 4, 1, 0}, {kSun, 10, 0, 1}, false, false},
    {"SI", {kFix, 4, 1, 3}, {kFix, 10, 1, 4}, false, false},
    {"SK", {kSun, 3, 0, 2}, {kSun, 10, 0, 3}, false, false},
    {"SM", {kSun, 9, 3, 0}, {kSun, 3, 3, 2}, true, false},
    {"SN", {kSun, 9, 1, 2}, {kSun, 4, 1, 2}, true, false},
    {"SP", {kSun, 10, 3, 0}, {kSun, 3, 2, 1}, true, false},
    {"SQ", {kFix, 3, 21, 0}, {kFix, 9, 21, 0}, false, false},
    {"ST", {kSun, 10, 1, 2}, {kSun, 3, 0, 3}, true, false},
    {"SU", {kSun, 4, 1, 2}, {kSun, 10, 0, 2}, false, false},
    {"SZ", {kSun, 10, 1, 2}, {kSun, 3, 3, 3}, true, false},
};

const ZoneRule* FindZoneRule(const std::string& zone) {
    for (const ZoneRule& rule : kZoneRules) {
        if (zone == rule.code) return &rule;
    }
    return nullptr;
}

// The n-th (0 = last) day of the month with the given weekday (1 Sunday .. 7 Saturday).
TDateTime NthWeekdayDate(int year, int month, int n, int weekday, int hour) {
    // The month is checked before DaysInMonth and the date encoding use it. No weekday occurs more
    // than five times in a month, so a larger n is refused.
    if (n < 0 || n > 5 || month < 1 || month > 12) return 0;
    TDateTime date = 0;
    if (n == 0) {
        if (!TryEncodeDate(year, month, DaysInMonth(year, month), date)) return 0;
        const int w = DayOfWeek(date);
        // Steps back from the month's last day to the wanted weekday. If that day is a Tuesday (3)
        // and Sunday (1) is wanted, (3 - 1 + 7) % 7 = 2 days are taken off; adding 7 keeps the
        // remainder from going negative.
        date -= (w - weekday + 7) % 7;
    } else {
        if (!TryEncodeDate(year, month, 1, date)) return 0;
        const int w = DayOfWeek(date);
        // Steps forward from the 1st. If the 1st is a Wednesday (4) and Sunday (1) is wanted, (1 -
        // 4 + 7) % 7 = 4 gives the 5th; n = 2 adds a week and gives the 12th.
        date += (weekday - w + 7) % 7 + 7 * (n - 1);
        int y, m, d;
        DecodeDate(date, y, m, d);
        if (m != month) return 0;  // a fifth weekday the month does not have
    }
    // A TDateTime counts days, so hours are added as a fraction; the divisor 24.0 avoids an
    // integer division that would lose them.
    return date + hour / 24.0;
}

TDateTime SwitchDate(const SwitchRule& rule, int year) {
    switch (rule.kind) {
        case RuleKind::NthSunday:
            return NthSundayDateOfYear(year, rule.month, rule.nOrDay, rule.hour);
        case RuleKind::NthFriday:
            return NthFridayDateOfYear(year, rule.month, rule.nOrDay, rule.hour);
        case RuleKind::FixedDay:
            return FixedDayDateOfYear(year, rule.month, rule.nOrDay, rule.hour);
    }
    return 0;
}

// The clock is read on each call, so results of the offset-based functions move on at New Year. An
// offset of -1 means last year.
int CurrentYear(int yearOffset) {
    int year, month, day;
    DecodeDate(Now(), year, month, day);
    return year + yearOffset;
}

}  // namespace

bool IsDstZoneCode(const std::string& zone) {
    return zone == kDstZoneNever || zone == kDstZoneAlways || FindZoneRule(zone) != nullptr;
}

TDateTime NthSundayDateOfYear(int year, int month, int n, int hour) {
    // Weekday 1 is Sunday in the numbering of DayOfWeek; the Friday variant passes 6.
    return NthWeekdayDate(year, month, n, 1, hour);
}

TDateTime NthFridayDateOfYear(int year, int month, int n, int hour) {
    return NthWeekdayDate(year, month, n, 6, hour);
}

TDateTime FixedDayDateOfYear(int year, int month, int day, int hour) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return 0;
    return date + hour / 24.0;
}

TDateTime GetNthSundayDate(int yearOffset, int month, int n, int hour) {
    return NthSundayDateOfYear(CurrentYear(yearOffset), month, n, hour);
}

TDateTime GetNthFridayDate(int yearOffset, int month, int n, int hour) {
    return NthFridayDateOfYear(CurrentYear(yearOffset), month, n, hour);
}

TDateTime GetFixedDayDate(int yearOffset, int month, int day, int hour) {
    return FixedDayDateOfYear(CurrentYear(yearOffset), month, day, hour);
}

bool IsSouthernDstZone(const std::string& zone) {
    const ZoneRule* rule = FindZoneRule(zone);
    return rule != nullptr && rule->southern;
}

bool SummerTimeRuleDates(const std::string& zone, int year, double timeZoneOffset, TDateTime& begin,
                         TDateTime& end) {
    // Both outputs are cleared before the lookup, so a caller that ignores a false result still
    // gets defined values.
    begin = end = 0;
    const ZoneRule* rule = FindZoneRule(zone);
    if (rule == nullptr) return false;
    begin = SwitchDate(rule->begin, year);
    end = SwitchDate(rule->end, year);
    if (rule->addsTimeZone) {
        // The offset is in hours and may be fractional: 5.5 adds 5.5 / 24 of a day.
        begin += timeZoneOffset / 24;
        end += timeZoneOffset / 24;
    }
    return true;
}

bool SummerTimePeriodAt(const std::string& zone, TDateTime now, double timeZoneOffset,
                        TDateTime& begin, TDateTime& end) {
    int year, month, day;
    DecodeDate(now, year, month, day);
    if (!SummerTimeRuleDates(zone, year, timeZoneOffset, begin, end)) return false;
    // In January a southern zone takes last year's begin with this year's end; in December it
    // takes this year's begin with next year's end. Between end and begin both dates stay in this
    // year, so begin still lies ahead of now and summer time counts as off.
    if (IsSouthernDstZone(zone)) {
        TDateTime otherBegin, otherEnd;
        if (now < end) {
            // The season that is in force (or about to end) began last year.
            SummerTimeRuleDates(zone, year - 1, timeZoneOffset, otherBegin, otherEnd);
            begin = otherBegin;
        } else if (now > begin) {
            // The season that began this year ends next year.
            SummerTimeRuleDates(zone, year + 1, timeZoneOffset, otherBegin, otherEnd);
            end = otherEnd;
        }
    }
    return true;
}

int GetSummerTimeState(const std::string& zone, std::string& beginText, std::string& endText,
                       std::string& stateText, double timeZoneOffset, const LocationTexts& texts) {
    if (zone == kDstZoneNever) {
        beginText = endText = SelectLanguageText(texts.msgNeverDst, "Keine Sommerzeit");
        return 0;
    }
    if (zone == kDstZoneAlways) {
        beginText = endText = SelectLanguageText(texts.msgAlwaysDst, "Immer Sommerzeit");
        return 0;
    }
    // The clock is read once, so the period and the comparison below refer to the same instant
    // even when a switch falls during the call.
    const TDateTime now = Now();
    TDateTime begin = 0, end = 0;
    SummerTimePeriodAt(zone, now, timeZoneOffset, begin, end);  // a text that is no code: 0, 0
    beginText = FormatDateTime("dd.mm.yyyy hh:nn", begin);
    endText = FormatDateTime("dd.mm.yyyy hh:nn", end);
    // With both dates at 0 for an unknown code, this test cannot hold, and the result is 0 with
    // the text for no summer time.
    if (begin < now && now < end) {
        stateText = SelectLanguageText(texts.msgCurrentlyDst, "Zur Zeit ist Sommerzeit");
        return 1;
    }
    stateText = SelectLanguageText(texts.msgCurrentlyNoDst, "Zur Zeit keine Sommerzeit");
    return 0;
}
