// The message that the history table ends later than the station's newest record: the table
// takes only records newer than its last one, so the station's records up to that date are
// not stored. Said once per connection start.
#include <cmath>

#include "VeltoCore.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

void TVeltoCore::ReportTableAheadOfStation(TDateTime tableLast, TDateTime stationNewest) {
    // Times are in days, so 1440 turns them into minutes. Each is rounded before the subtraction,
    // so that a tiny fraction in a stored time cannot shift the difference: a table ending a
    // quarter of a day later gives exactly 360.
    const long long ahead = std::llround(tableLast * 1440.0) - std::llround(stationNewest * 1440.0);
    const int cadence = RecordCadenceMinutes();
    // One recording interval of lead is tolerated, or an hour when the cadence is not positive. At
    // a cadence of 5, a lead of 5 minutes stays silent and 6 is reported; a table ending earlier
    // gives a negative lead and returns here too.
    if (ahead <= (cadence > 0 ? cadence : 60) || TableAheadReported) return;
    // Set before the box opens, so a further call returns early.
    TableAheadReported = true;
    // In this format "mm" is the month and "nn" the minute.
    const std::string last = FormatDateTime("dd.mm.yyyy hh:nn", tableLast);
    const std::string newest = FormatDateTime("dd.mm.yyyy hh:nn", stationNewest);
    const std::string kept = RecordsKeptInStation();
    // The kept text is joined directly behind a full stop, so it must bring its own leading space.
    const std::string text = SelectLanguageText(
        "The last record of the history table\r\n" + AppInfo.DbfFile + "\r\nis dated " + last +
            ", later than the station's newest record (" + newest +
            ").\r\nNewer station records cannot be stored behind it: only records after that "
            "date are stored." +
            kept +
            "\r\nCheck the station's clock. Records dated after the present (the PC's clock) are "
            "moved out of the table, into a file beside its backup, by the repair of "
            "\"Check/repair database\" (Zev_Check).",
        "Die letzte Aufzeichnung der Datenbank-Datei\r\n" + AppInfo.DbfFile + "\r\nist vom " +
            last + ", später als die neueste Aufzeichnung der Station (" + newest +
            ").\r\nNeuere Aufzeichnungen der Station können nicht dahinter gespeichert werden: "
            "gespeichert werden nur Aufzeichnungen nach diesem Zeitpunkt." +
            kept +
            "\r\nBitte die Uhr der Station prüfen. Aufzeichnungen, die nach der aktuellen Zeit "
            "(der Uhr des PCs) datiert sind, verschiebt die Reparatur mit \"Datenbank "
            "prüfen/reparieren\" (Zev_Check) aus der Datei in eine Datei neben ihrer Sicherung.");
    LogMessage("History table ends at " + last + ", after the station's newest record " + newest);
    ShowMessageBox(text, SelectLanguageText("History table", "Datenbank-Datei"), MsgIcon::Warning);
}
