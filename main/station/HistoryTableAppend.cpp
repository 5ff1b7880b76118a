#include "HistoryTableAppend.h"

#include <filesystem>

#include "Unitdbf3.h"
#include "VeltoCore.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

const char kCheckToolEnglish[] = "\"Check/repair database\" (Zev_Check)";
const char kCheckToolGerman[] = "\"Datenbank prüfen/reparieren\" (Zev_Check)";

// Log line and status panel at every refusal; the box the first time in this run, also for a
// table whose damaged header the table module has named in its own plain message: only this
// box says what happens to the records and how to repair the table.
void ReportRefusal(TVeltoCore& core, const std::string& kind, const std::string& text) {
    core.LogMessage(text);
    core.SetStatus(3, text);
    core.HistoryTableReport = text;
    if (!core.TableMessagesShown.insert(kind + '\n' + core.AppInfo.DbfFile).second) return;
    ShowMessageBox(text, SelectLanguageText("History table", "Datenbank-Datei"), MsgIcon::Warning);
}

// Nothing is written, and how long the station keeps what waits: a ring that wraps loses the
// oldest records first. why: the reason nothing is written, in English and German.
std::string RecordsWait(TVeltoCore& core, const std::string& whyEnglish = std::string(),
                        const std::string& whyGerman = std::string()) {
    return SelectLanguageText(
               " Nothing is appended to it" + whyEnglish + "; the records wait in the station.",
               " Es wird nichts angehängt" + whyGerman +
                   "; die Aufzeichnungen warten in der Station.") +
           core.RecordsKeptInStation();
}

std::string Stamp(double t) { return FormatDateTime("dd.mm.yyyy hh:nn", t); }

std::string RepairWith() {
    return SelectLanguageText(std::string(" Repair it with ") + kCheckToolEnglish + ".",
                              std::string(" Bitte mit ") + kCheckToolGerman + " reparieren.");
}

// The way out that needs no repair: the program starts a new table beside the old one.
std::string MoveAside() {
    return SelectLanguageText(
        " Or move the table aside (rename it or move it into another folder): the program "
        "then starts a new table with the station's records, and the old one stays "
        "readable as it is.",
        " Oder die Datei zur Seite legen (umbenennen oder in einen anderen Ordner "
        "verschieben): das Programm legt dann eine neue Datei mit den Aufzeichnungen der "
        "Station an, und die alte bleibt lesbar, wie sie ist.");
}

// What the user can do with a table of another layout: a table that lacks only ERR_CODE the
// repair turns into one of the history layout; the check names any other difference (a
// damaged header it repairs); and any table can be moved aside.
std::string LayoutWayOut(bool repairable) {
    return (repairable ? RepairWith() +
                             SelectLanguageText(" Its repair makes a table of the history layout "
                                                "of it (ERR_CODE rebuilt).",
                                                " Die Reparatur macht daraus eine Datei mit dem "
                                                "Aufbau der Datenbank (ERR_CODE neu gebildet).")
                       : SelectLanguageText(std::string(" Check it with ") + kCheckToolEnglish +
                                                ": it names what differs and repairs what can be "
                                                "repaired.",
                                            std::string(" Bitte mit ") + kCheckToolGerman +
                                                " prüfen: es nennt, was abweicht, und repariert, "
                                                "was sich reparieren lässt.")) +
           MoveAside();
}

// A damaged header whose records the table module still reads where they lie (the header
// length, version byte, date or record length rebuilt from the field definitions) is the
// repair's to mend; any other is beyond it, and only moving the table aside helps.
std::string HeaderWayOut(const TDBF& dbf) {
    if (dbf.HeaderValid && dbf.StructureValid)
        return RepairWith() + SelectLanguageText(
                                  " Its repair writes a new header; every record "
                                  "stays.",
                                  " Die Reparatur schreibt einen neuen Dateikopf; "
                                  "jeder Datensatz bleibt erhalten.");
    return SelectLanguageText(std::string(" ") + kCheckToolEnglish +
                                  " cannot repair this header: it does not tell where the "
                                  "records lie.",
                              std::string(" ") + kCheckToolGerman +
                                  " kann diesen Dateikopf nicht reparieren: er sagt nicht, wo "
                                  "die Datensätze liegen.") +
           MoveAside();
}

std::string FieldText(const char* name, char type, int length, int decimals) {
    return std::string(name) + " " + type + "(" + std::to_string(length) + "," +
           std::to_string(decimals) + ")";
}

// The first difference of the table from the history layout, as the message names it.
std::string LayoutDifference(const TDBF& dbf, int field) {
    if (field >= HistoryFieldCount)
        return SelectLanguageText("fields: ", "Felder: ") + std::to_string(dbf.Fields.size()) +
               SelectLanguageText(" instead of ", " statt ") + std::to_string(HistoryFieldCount) +
               SelectLanguageText(", record length ", ", Satzlänge ") +
               std::to_string(dbf.RecordLength) + SelectLanguageText(" instead of ", " statt ") +
               std::to_string(HistoryRecordLength);
    const dbfIIIFieldDefs& f = dbf.Fields[static_cast<size_t>(field)];
    const HistoryFieldLayout& h = HistoryFields[field];
    return SelectLanguageText("field ", "Feld ") + std::to_string(field + 1) + ": " +
           FieldText(f.Name, f.Type, f.Length, f.Decimals) +
           SelectLanguageText(" instead of ", " statt ") +
           FieldText(h.Name, h.Type, h.Length, h.Decimals);
}

// What the check will find in a table whose records are off their grid: a file size that the
// header's count does not give, or else a last record that is not whole where it belongs.
std::string ShiftFinding(const TDBF& dbf, const std::string& path) {
    std::error_code ec;
    const auto size = static_cast<long long>(fs::file_size(path, ec));
    const long long count = dbf.StoredRecordCount;
    const long long expected = dbf.HeaderLength + count * dbf.RecordLength + 1;
    if (!ec && size != expected) {
        const long long d = size > expected ? size - expected : expected - size;
        return SelectLanguageText(" The file is ", " Die Datei ist ") + std::to_string(d) +
               SelectLanguageText(
                   size > expected ? " bytes longer than its "
                                   : " bytes shorter "
                                     "than its ",
                   size > expected ? " Bytes länger als ihre " : " Bytes kürzer als ihre ") +
               std::to_string(count) + SelectLanguageText(" records.", " Datensätze.");
    }
    return SelectLanguageText(" The last record (number ", " Der letzte Datensatz (Nr. ") +
           std::to_string(count) +
           SelectLanguageText(") is not whole where it belongs.",
                              ") steht nicht ganz an seinem Platz.");
}

// A header by which the records are read where they lie and nothing is misread later: the
// table module found nothing it had to take from elsewhere.
bool HeaderSound(const TDBF& dbf) {
    return dbf.HeaderValid && dbf.StructureValid && !dbf.HeaderLengthDamaged &&
           dbf.HeaderDamage == 0;
}

}  // namespace

bool HistoryTableTakesRecords(const std::string& path) {
    TDBF dbf;
    dbf.ReadStructure(path);
    const bool takes = HeaderSound(dbf) && HistoryLayoutMismatch(dbf) < 0 && dbf.OpenAppend() >= 0;
    dbf.Close();
    return takes;
}

void ReportHistoryTableFailure(TVeltoCore& core, const std::string& path) {
    std::string text = SelectLanguageText("History table could not be written: ",
                                          "Datenbank-Datei kann nicht geschrieben werden: ") +
                       path;
    core.LogMessage(text);
    core.SetStatus(3, text);
    core.HistoryTableReport = text;
    // Nothing is lost: the mirror keeps the old state, so every read offers the records again.
    // The user hears of it once per run, in a box and in the update log.
    if (!core.TableMessagesShown.insert("write\n" + path).second) return;
    core.AppendUpdateMessage(text);
    ShowMessageBox(
        SelectLanguageText("The history table " + path +
                               " cannot be written (it is write-protected, or the disk is full)."
                               " The records wait in the station until it can be written.",
                           "Die Datenbank-Datei " + path +
                               " kann nicht geschrieben werden (sie ist schreibgeschützt, oder der "
                               "Datenträger ist voll). Die Aufzeichnungen warten in der Station, "
                               "bis sie geschrieben werden kann.") +
            core.RecordsKeptInStation(),
        SelectLanguageText("History table", "Datenbank-Datei"), MsgIcon::Warning);
}

bool OpenHistoryTableForAppend(TVeltoCore& core, TDBF& dbf) {
    const std::string& path = core.AppInfo.DbfFile;
    std::error_code ec;
    const bool present = fs::exists(path, ec);
    // An empty file (a crash while it was created, a full disk) holds nothing to keep: it is
    // created again, as a missing table is, and takes the records the caller offers.
    const bool empty =
        present && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
    if ((!present && !core.CreateArchiveFile(path)) || (empty && !CreateHistoryTable(path))) {
        ReportHistoryTableFailure(core, path);
        return false;
    }
    dbf.ReadStructure(path);
    if (!HeaderSound(dbf)) {
        ReportRefusal(core, "header",
                      SelectLanguageText("The header of the history table " + path +
                                             " is damaged; the table is left as it is.",
                                         "Der Dateikopf der Datenbank-Datei " + path +
                                             " ist beschädigt; die Datei bleibt unverändert.") +
                          RecordsWait(core) + HeaderWayOut(dbf));
        return false;
    }
    // Values written with other decimals or widths than the table's own would come out as
    // blanks or wrong numbers.
    const int mismatch = HistoryLayoutMismatch(dbf);
    if (mismatch >= 0) {
        ReportRefusal(core, "layout",
                      SelectLanguageText(
                          "The history table " + path + " does not have the history layout (" +
                              LayoutDifference(dbf, mismatch) + ").",
                          "Die Datenbank-Datei " + path + " hat nicht den Aufbau der Datenbank (" +
                              LayoutDifference(dbf, mismatch) + ").") +
                          RecordsWait(core) + LayoutWayOut(HistoryShortForm(dbf)));
        return false;
    }
    if (dbf.OpenAppend() >= 0) return true;
    if (dbf.RecordsShifted) {
        ReportRefusal(
            core, "shifted",
            SelectLanguageText("The records of the history table " + path +
                                   " are shifted by stray bytes inside the table.",
                               "Die Datensätze der Datenbank-Datei " + path +
                                   " sind durch fremde Bytes in der Datei verschoben.") +
                ShiftFinding(dbf, path) + RecordsWait(core) + RepairWith() +
                SelectLanguageText(" Its check shows where (check 2: the file size, check 4: "
                                   "the bytes of the records); its repair takes out "
                                   "stray end markers and a single stray byte before a "
                                   "record, other stray bytes must be taken out by hand.",
                                   " Dessen Prüfung zeigt die Stellen (Prüfung 2: die "
                                   "Dateigröße, Prüfung 4: die Zeichen der "
                                   "Datensätze); fremde EOF-Markierungen und ein "
                                   "einzelnes fremdes Byte vor einem Datensatz entfernt "
                                   "die Reparatur, andere fremde Bytes müssen von Hand "
                                   "entfernt werden."));
        return false;
    }
    if (dbf.RecordsNotAscending) {
        const std::string later = std::to_string(dbf.FirstKeptRecord + 1);
        const std::string before = std::to_string(dbf.EarlierRecord + 1);
        ReportRefusal(
            core, "order",
            SelectLanguageText("The last records of the history table " + path +
                                   " do not rise in time: record " + later + " (" +
                                   Stamp(dbf.FirstKeptTime) + ") is not later than record " +
                                   before + " (" + Stamp(dbf.LastRecordTime) +
                                   "). The table is sorted newest first or out of order.",
                               "Die letzten Datensätze der Datenbank-Datei " + path +
                                   " steigen zeitlich nicht an: Datensatz Nr. " + later + " (" +
                                   Stamp(dbf.FirstKeptTime) + ") ist nicht später als Nr. " +
                                   before + " (" + Stamp(dbf.LastRecordTime) +
                                   "). Die Datei ist absteigend oder ungeordnet sortiert.") +
                RecordsWait(core, ", so that no record is stored twice",
                            ", damit keine Aufzeichnung doppelt gespeichert wird") +
                SelectLanguageText(std::string(" Repair it with ") + kCheckToolEnglish +
                                       ": the repair sorts the records by time and keeps each "
                                       "one once.",
                                   std::string(" Bitte mit ") + kCheckToolGerman +
                                       " reparieren: die Reparatur sortiert die Datensätze "
                                       "nach der Zeit und behält jeden einmal."));
        return false;
    }
    if (dbf.KeptRecords > 0) {
        const std::string count = std::to_string(dbf.KeptRecords);
        const std::string first = std::to_string(dbf.FirstKeptRecord + 1);
        ReportRefusal(
            core, "behind",
            SelectLanguageText("Behind the last counted record of the history table " + path +
                                   " stand " + count +
                                   " more records that do not simply continue it (the first, "
                                   "record " +
                                   first + ", of " + Stamp(dbf.FirstKeptTime) +
                                   "): a record repeated, an older one, or records its count "
                                   "does not include.",
                               "Hinter dem letzten gezählten Datensatz der Datenbank-Datei " +
                                   path + " stehen " + count +
                                   " weitere Datensätze, die sie nicht einfach fortsetzen (der "
                                   "erste, Nr. " +
                                   first + ", vom " + Stamp(dbf.FirstKeptTime) +
                                   "): ein wiederholter, ein älterer oder Datensätze, die ihr "
                                   "Zähler nicht enthält.") +
                RecordsWait(core, ", so that they are not written over",
                            ", damit sie nicht überschrieben werden") +
                SelectLanguageText(std::string(" Repair it with ") + kCheckToolEnglish +
                                       ": the repair keeps every record, in time order.",
                                   std::string(" Bitte mit ") + kCheckToolGerman +
                                       " reparieren: die Reparatur behält jeden Datensatz, in "
                                       "zeitlicher Reihenfolge."));
        return false;
    }
    ReportHistoryTableFailure(core, path);
    return false;
}
