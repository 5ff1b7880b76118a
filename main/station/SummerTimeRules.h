#pragma once
// The summer-time zones of the station and their rules: the 17 zone codes, the begin and end
// of summer time of a zone in a year, and whether summer time is in force now. Times are the
// local times of the PC clock, as TDateTime (days since 30.12.1899).
#include <string>

#include "platform/DateTime.h"

struct LocationTexts;

// Zone "ON" (summer time always) is a separate station bit beside the 16 zone indexes
// (kDstZoneCodes of Unitdecode.h); "NO" never switches.
constexpr const char* kDstZoneAlways = "ON";
constexpr const char* kDstZoneNever = "NO";

// The 17 zone lines of the zone list (code, blank, region), in list order.
extern const char* const kDstZoneLines[17];

// True when the text is one of the 17 codes (exact, case-sensitive).
bool IsDstZoneCode(const std::string& zone);

// Rule dates in a given year. n = 1, 2, 3 for the n-th weekday of the month, 0 for its last.
// The result is that day at 00:00 plus hour / 24 days. An impossible date gives 0.
TDateTime NthSundayDateOfYear(int year, int month, int n, int hour);
TDateTime NthFridayDateOfYear(int year, int month, int n, int hour);
TDateTime FixedDayDateOfYear(int year, int month, int day, int hour);

// The same in the year of the current PC date plus a year offset.
TDateTime GetNthSundayDate(int yearOffset, int month, int n, int hour);
TDateTime GetNthFridayDate(int yearOffset, int month, int n, int hour);
TDateTime GetFixedDayDate(int yearOffset, int month, int day, int hour);

// Begin and end of summer time of a switching zone in a year, by the zone's rule alone (for a
// southern zone the end lies before the begin). "SE" adds timeZoneOffset hours to both.
// False, with both at 0, for "NO", "ON" and any text that is no zone code.
bool SummerTimeRuleDates(const std::string& zone, int year, double timeZoneOffset, TDateTime& begin,
                         TDateTime& end);
// True for the zones whose summer time spans the turn of the year.
bool IsSouthernDstZone(const std::string& zone);

// The summer-time period around the moment now: for a southern zone, the season that now
// lies in or the next one (begin of last year while now is before this year's end; end of
// next year once now is past this year's begin). False as above.
bool SummerTimePeriodAt(const std::string& zone, TDateTime now, double timeZoneOffset,
                        TDateTime& begin, TDateTime& end);

// 1 while summer time of the zone is in force at the current PC time (begin < now < end,
// both strict), else 0. beginText and endText get the period ("dd.mm.yyyy hh:nn"); for "NO"
// and "ON" both get the zone's text and stateText stays as it is; for a text that is no zone
// code both show 30.12.1899 00:00. timeZoneOffset is the time zone of the location asked
// about (used by "SE").
int GetSummerTimeState(const std::string& zone, std::string& beginText, std::string& endText,
                       std::string& stateText, double timeZoneOffset, const LocationTexts& texts);
