#pragma once
// The arithmetic of the time slice, without widgets: the period the time-slice dialog computes
// from its controls, the section flags, the slice captions and the rules that depend on the
// slice's span.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"

// Before this day (01.01.2005 00:00) the history holds no data.
constexpr double kFirstDataDay = 38353.0;
// Slices below one minute are not drawn.
constexpr double kShortestSliceDays = 1.0 / 1440;

// What the dialog's controls hold.
struct TSliceDialogValues {
    bool Relative = true;  // "the last N units up to now"
    int Count = 24;        // N
    int UnitIndex = 1;     // 0 minutes .. 5 years
    int SectionIndex = 2;  // 0 year, 1 year/month, 2 year/month/day, 3 with time
    bool Span = false;     // the to row is used
    int From[5] = {2005, 1, 1, 0, 0};  // year, month, day, hour, minute
    int To[5] = {2005, 1, 1, 0, 0};
};

// Length in days of one unit of a relative slice; 0 for an index that is no unit.
double SliceUnitDays(int unitIndex);
// A span in whole hours as the dialog's relative count and unit: the smallest unit that gives
// the span exactly with a count of at most 100 (24 hours, 7 days, 1 year, 100 years); a span
// that no unit gives exactly is counted in hours.
struct TRelativeCount {
    int Count = 24;
    int UnitIndex = 1;
};
TRelativeCount RelativeCountOfHours(int hours);
// The section flags of a section choice: 8 year, 4 month, 2 day, 1 hour and minute.
uint8_t SectionFlagsOf(int sectionIndex);
// The period of the controls at the time now: [from, to], from <= to.
void ComputeSlicePeriod(const TSliceDialogValues& values, TDateTime now, TDateTime& from,
                        TDateTime& to);
// The date of year, month and day with the day moved down until the date exists (31.02 gives
// the last day of February); month and year are clamped into their ranges.
TDateTime ValidSectionDate(int year, int month, int day);

// The preview text "dd.mm.yyyy hh:nn ... dd.mm.yyyy hh:nn" and the slice captions
// "(letzte 24 Stunden)" and "(dd.mm.yyyy hh:nn ... dd.mm.yyyy hh:nn) ".
std::string SlicePeriodText(TDateTime from, TDateTime to);
std::string RelativeSliceCaption(const std::string& latest, int count, const std::string& unit);
// A relative slice that has a name of its own: one unit ("letzte Stunde"), or all data (the
// hundred years of the period list's last item): "(" name ")".
std::string NamedSliceCaption(const std::string& name);
// Whether a relative slice of count units (index of SliceUnitDays) holds all data: the hundred
// years of the period list's last item.
bool SliceHoldsAllData(int count, int unitIndex);
std::string AbsoluteSliceCaption(TDateTime start, TDateTime end);

// "hohe Auflösung" is offered from a span of seven days on.
inline bool OffersFullResolution(double spanDays) { return spanDays >= 7.0; }
inline bool BeforeFirstData(TDateTime from) { return from < kFirstDataDay; }
