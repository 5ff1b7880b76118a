#include "HistoryTableAppend.h"

#include <filesystem>

#include "Unitdbf3.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

const char kCheckToolEnglish[] = "\"Check/repair database\" (Zev_Check)";
const char kCheckToolGerman[] = "\"Datenbank prüfen/reparieren\" (Zev_Check)";

// Log line and status panel at every refusal; the box only the first time in this run.
void ReportRefusal(TVeltoCore& core, const std::string& kind, const std::string& text) {
    core.LogMessage(text);
    core.SetStatus(3, text);
    if (!core.TableMessagesShown.insert(kind + '\n' + core.AppInfo.DbfFile).second) return;
    ShowMessageBox(text, SelectLanguageText("History table", "Datenbank-Datei"), MsgIcon::Warning);
}

std::string RecordsWait() {
    return SelectLanguageText(" Nothing is appended to it; the records stay in the station.",
                              " Es wird nichts angehängt; die Aufzeichnungen bleiben in der "
                              "Station.");
}

std::string RepairWith() {
    return SelectLanguageText(std::string(" Repair it with ") + kCheckToolEnglish + ".",
                              std::string(" Bitte mit ") + kCheckToolGerman + " reparieren.");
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

}  // namespace

void ReportHistoryTableFailure(TVeltoCore& core, const std::string& path) {
    std::string text = SelectLanguageText("History table could not be written: ",
                                          "Datenbank-Datei kann nicht geschrieben werden: ") +
                       path;
    core.LogMessage(text);
    core.SetStatus(3, text);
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
    if (!dbf.HeaderValid || !dbf.StructureValid) {
        ReportRefusal(core, "header",
                      SelectLanguageText("The header of the history table " + path +
                                             " is damaged; the table is left as it is.",
                                         "Der Dateikopf der Datenbank-Datei " + path +
                                             " ist beschädigt; die Datei bleibt unverändert.") +
                          RecordsWait() + RepairWith());
        return false;
    }
    // Values written with other decimals or widths than the table's own would come out as
    // blanks or wrong numbers.
    const int mismatch = HistoryLayoutMismatch(dbf);
    if (mismatch >= 0) {
        ReportRefusal(
            core, "layout",
            SelectLanguageText("The history table " + path + " does not have the history layout (" +
                                   LayoutDifference(dbf, mismatch) + ").",
                               "Die Datenbank-Datei " + path +
                                   " hat nicht den Aufbau der Datenbank (" +
                                   LayoutDifference(dbf, mismatch) + ").") +
                RecordsWait() +
                SelectLanguageText(std::string(" Check it with ") + kCheckToolEnglish + ".",
                                   std::string(" Bitte mit ") + kCheckToolGerman + " prüfen."));
        return false;
    }
    if (dbf.OpenAppend() >= 0) return true;
    if (dbf.RecordsShifted) {
        ReportRefusal(core, "shifted",
                      SelectLanguageText("The records of the history table " + path +
                                             " are shifted by stray bytes inside the table.",
                                         "Die Datensätze der Datenbank-Datei " + path +
                                             " sind durch fremde Bytes in der Datei verschoben.") +
                          RecordsWait() + RepairWith());
        return false;
    }
    ReportHistoryTableFailure(core, path);
    return false;
}
