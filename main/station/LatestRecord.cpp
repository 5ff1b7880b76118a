// What every connection start leaves on the screen, whether or not it brought new records:
// the newest archived record's time and the wind rose with the instant wind.
#include "VeltoCore.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"

void TVeltoCore::ShowLatestRecordTime(TDateTime t) {
    const std::string latest = SelectLanguageText("Latest record: ", "Letzte Aufzeichnung: ") +
                               FormatDateTime("dd.mm. hh:nn", t);
    SetText(StationText::LabelMaximum, latest);
    SetStatus(2, latest);
}

void TVeltoCore::ShowStartResult() {
    // A start that appends nothing writes no record time of its own: the table's newest counts.
    const TDateTime newest = GetLastArchiveRecordTime();
    if (newest > 0) ShowLatestRecordTime(newest);
    // The wind rose was drawn with the header, before this start's instant block was read.
    UpdateWindRose();
}
