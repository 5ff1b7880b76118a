/*
 * Computes the start and end of a time slice from dialog values and words the result for display.
 * Dates are day numbers with the time as fraction, so units, offsets and spans are plain additions
 * in days. ComputeSlicePeriod takes either the relative path, through SliceUnitDays, or the
 * calendar path, through ValidSectionDate.
 */
#include "TimeSliceArithmetic.h"

#include <algorithm>
#include <cmath>

// Months and years have fixed lengths of 31 and 365 days, so a relative slice ignores the
// calendar.
double SliceUnitDays(int unitIndex) {
    switch (unitIndex) {
        case 0: return 1.0 / 1440;
        case 1: return 1.0 / 24;
        case 2: return 1.0;
        case 3: return 7.0;
        case 4: return 31.0;
        case 5: return 365.0;
        default: return 0.0;
    }
}

uint8_t SectionFlagsOf(int sectionIndex) {
    // Each choice adds the next finer part's bit to the one before: 8, 8+4, 8+4+2, 8+4+2+1.
    static const uint8_t flags[4] = {8, 12, 14, 15};
    return flags[std::clamp(sectionIndex, 0, 3)];
}

TDateTime ValidSectionDate(int year, int month, int day) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, 31);
    TDateTime date = 0;
    while (day > 1 && !TryEncodeDate(year, month, day, date)) --day;
    if (!TryEncodeDate(year, month, day, date)) return 0;
    return date;
}

void ComputeSlicePeriod(const TSliceDialogValues& v, TDateTime now, TDateTime& from, TDateTime& to) {
    if (v.Relative) {
        to = now;
        from = now - v.Count * SliceUnitDays(v.UnitIndex);
        return;
    }
    // Defaults of the parts a section leaves out.
    int f[5] = {v.From[0], 1, 1, 0, 0};
    // Parts not chosen stay at the end of their period. Year and month 2024/2 without a span gives
    // 2024, 2, 31, 23:59, which ValidSectionDate brings down to 29.02.2024.
    int t[5] = {v.From[0], 12, 31, 23, 59};
    const int section = std::clamp(v.SectionIndex, 0, 3);
    const int parts = section == 3 ? 5 : section + 1;  // year, +month, +day, +hour and minute
    for (int k = 0; k < parts; ++k) f[k] = v.From[k];
    if (v.Span) {
        for (int k = 0; k < parts; ++k) t[k] = v.To[k];
    } else {
        for (int k = 1; k < parts; ++k) t[k] = v.From[k];
    }
    auto time = [](const int* p) {
        return EncodeTime(std::clamp(p[3], 0, 23), std::clamp(p[4], 0, 59), 0, 0);
    };
    from = ValidSectionDate(f[0], f[1], f[2]) + time(f);
    if (section == 3 && !v.Span)
        to = from - 1.0 / 24;  // the hour that ends at the from time
    else
        to = ValidSectionDate(t[0], t[1], t[2]) + time(t);
    // A to row earlier than the from row is accepted by exchanging the two ends.
    if (from > to) std::swap(from, to);
}

std::string SlicePeriodText(TDateTime from, TDateTime to) {
    return FormatDateTime("dd.mm.yyyy hh':'nn", from) + " ... " +
           FormatDateTime("dd.mm.yyyy hh':'nn", to);
}

std::string RelativeSliceCaption(const std::string& latest, int count, const std::string& unit) {
    std::string caption = "(";
    caption.append(latest).append(" ").append(std::to_string(count)).append(" ").append(unit);
    caption.append(")");
    return caption;
}

std::string NamedSliceCaption(const std::string& name) { return "(" + name + ")"; }

bool SliceHoldsAllData(int count, int unitIndex) { return unitIndex == 5 && count >= 100; }

std::string AbsoluteSliceCaption(TDateTime start, TDateTime end) {
    std::string caption = "(";
    caption.append(SlicePeriodText(start, end)).append(") ");
    return caption;
}

// Units are tried from hours upwards: 168 hours exceeds the count limit of 100, so days win with
// 7. The tolerance absorbs rounding in the divisions. Zero hours fits no unit and comes back as 0
// hours.
TRelativeCount RelativeCountOfHours(int hours) {
    const double days = hours / 24.0;
    for (int unit = 1; unit <= 5; ++unit) {
        const double count = days / SliceUnitDays(unit);
        if (count <= 100 && std::abs(count - std::round(count)) < 1e-9 && std::round(count) >= 1)
            return {static_cast<int>(std::round(count)), unit};
    }
    return {hours, 1};
}
