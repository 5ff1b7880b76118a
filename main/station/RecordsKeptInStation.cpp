// How long the station keeps the records a refused or lagging history table leaves in it: its
// ring overwrites the oldest record with every new one, so a record lasts one ring of record
// intervals, and the oldest goes first.
#include <string>

#include "VeltoCore.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"

namespace {

// Splits minutes into days, hours and minutes and leaves out the parts that are zero: 3000 gives
// "2 days 2 h".
std::string Span(long long minutes) {
    const long long days = minutes / 1440, hours = minutes % 1440 / 60, rest = minutes % 60;
    std::string text;
    const auto add = [&text](long long n, const std::string& unit) {
        if (n == 0) return;
        if (!text.empty()) text += ' ';
        text += std::to_string(n) + ' ' + unit;
    };
    add(days, SelectLanguageText(days == 1 ? "day" : "days", days == 1 ? "Tag" : "Tage"));
    add(hours, SelectLanguageText("h", "Std."));
    add(rest, SelectLanguageText("min", "Min."));
    // With each part zero nothing was added, so the text would be empty without this case.
    return text.empty() ? "0 " + SelectLanguageText("min", "Min.") : text;
}

// Whole hours are named as hours, anything else stays in minutes: 120 gives "2 hours", 90 gives
// "90 minutes".
std::string Interval(int minutes) {
    if (minutes % 60 == 0) {
        const int hours = minutes / 60;
        return std::to_string(hours) + ' ' +
               SelectLanguageText(hours == 1 ? "hour" : "hours", hours == 1 ? "Stunde" : "Stunden");
    }
    return std::to_string(minutes) + ' ' +
           SelectLanguageText(minutes == 1 ? "minute" : "minutes",
                              minutes == 1 ? "Minute" : "Minuten");
}

std::string Stamp(TDateTime t) { return FormatDateTime("dd.mm.yyyy hh:nn", t); }

}  // namespace

// Builds the sentence from the newest record's time and the record interval; it starts with a
// space so that it can follow other text.
std::string TVeltoCore::RecordsKeptInStation() {
    const int n = RingRecordCount;
    const int cadence = RecordCadenceMinutes();
    const int newestSlot = StaticEEpromRange.CurrentRecordIndex;
    // Passed by address below, so the slot can differ from the header's newest; the search for the
    // oldest record counts from it.
    int slot = newestSlot;
    const TDateTime newest = HeaderDecoded && StaticEEpromRange.RingPointerValid && n > 0 &&
                                     cadence > 0 && newestSlot >= 0 && newestSlot < n
                                 ? NewestFittingRecordTime(newestSlot, &slot)
                                 : 0;
    // Without a dated newest record no times can be worked out, so only the general rule is told.
    if (newest <= 0)
        return SelectLanguageText(
            " The station keeps them only until its ring of records is full; then each new "
            "record writes over the oldest.",
            " Die Station hält sie nur, bis ihr Ring von Aufzeichnungen voll ist; danach "
            "überschreibt jede neue Aufzeichnung die älteste.");
    // The oldest record lies in the first slot after the newest that holds one (a ring that is
    // not full yet has empty slots there).
    int held = n;
    // In a ring of 100 with the first dated record at k = 41, the slots 41 to 99 steps on and the
    // newest make 60 held. A full ring finds it at k = 1 and holds all 100.
    for (int k = 1; k < n; ++k)
        if (GetRecordTimeFromBuffer((slot + k) % n) > 0) {
            held = n - k + 1;
            break;
        }
    // Widened before multiplying, so the product is not formed in int.
    const long long ring = static_cast<long long>(n) * cadence;
    // The empty slots fill first, then one more record overwrites the oldest: 100 slots with 60
    // held at 5 minutes give 41 intervals, 205 minutes after the newest. Dividing by 1440 turns
    // minutes into the days TDateTime counts in.
    const TDateTime oldestUntil = newest + static_cast<double>(n - held + 1) * cadence / 1440.0;
    // The newest goes only after a whole ring of new records, here 500 minutes or "8 h 20 min".
    const TDateTime newestUntil = newest + static_cast<double>(ring) / 1440.0;
    const std::string span = Span(ring), interval = Interval(cadence);
    const std::string records = std::to_string(n);
    return SelectLanguageText(
        " At its current record interval of " + interval + " the station keeps a record for " +
            span + " (a ring of " + records + " records): the oldest it holds until about " +
            Stamp(oldestUntil) + ", the newest (" + Stamp(newest) + ") until about " +
            Stamp(newestUntil) + "; each one not stored by then is lost.",
        " Beim jetzigen Aufzeichnungsintervall von " + interval +
            " hält die Station eine Aufzeichnung " + span + " lang (ein Ring von " + records +
            " Aufzeichnungen): die älteste, die sie hält, bis etwa " + Stamp(oldestUntil) +
            ", die neueste (" + Stamp(newest) + ") bis etwa " + Stamp(newestUntil) +
            "; jede, die bis dahin nicht gespeichert ist, geht verloren.");
}
