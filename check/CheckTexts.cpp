/*
 * Fills the check window's texts in one of two languages and lists the message keys. The same
 * macro list is expanded three times here: into key and German pairs, into German assignments, and
 * into language file lookups by key name. The captions outside that list are assigned by hand in
 * both fill functions, so a new caption needs a line in each. The two fill functions overwrite the
 * whole object, and StepText then picks from whatever language was loaded last.
 */
#include "check/CheckTexts.h"

#include <cstdio>

#include "check/CheckLanguage.h"

const std::vector<CheckTextKey>& CheckTextKeys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The window captions are not in it, because they are not part of the macro list.
    static const std::vector<CheckTextKey> keys = {
#define ZEV_CHECK_TEXT_ENTRY(key, german) {#key, german},
        ZEV_CHECK_TEXTS(ZEV_CHECK_TEXT_ENTRY)
#undef ZEV_CHECK_TEXT_ENTRY
    };
    return keys;
}

// Returns a reference into this object, so the text changes when the object is refilled and must
// not be used after the object is gone.
const std::string& TCheckTexts::StepText(int step) const {
    switch (step) {
        case 1:
            return msgOperation1;
        case 2:
            return msgOperation2;
        case 3:
            return msgOperation3;
        case 4:
            return msgOperation4;
        case 5:
            return msgOperation5;
        // Takes step 6 and every number outside 1 to 5: StepText(0) gives msgOperation6, not
        // msgOperation0.
        default:
            return msgOperation6;
    }
}

void SetGermanCheckTexts(TCheckTexts& texts) {
#define ZEV_CHECK_TEXT_GERMAN(key, german) texts.key = german;
    ZEV_CHECK_TEXTS(ZEV_CHECK_TEXT_GERMAN)
#undef ZEV_CHECK_TEXT_GERMAN
    texts.GroupBoxCheckProcedure =
        " Überprüfen der Datenbank-Struktur und der Datensätze (Schritt für Schritt) ";
    texts.LabelCheckNotice =
        "Die Überprüfung der Datenbank verursacht keinerlei Änderungen an deren Inhalt";
    texts.LabelStartCheckProcedure =
        "Um die Prüfung zu starten, drücken Sie die Taste \"Start\" --->";
    texts.ButtonClose = "Schließen";
    texts.ButtonShowTable = "Tabellendaten zeigen";
    texts.ButtonCheckDatabase = "1. Start";
    texts.ButtonRepair = "2. Reparieren";
    // Drops the English help lines of an earlier load; otherwise they would remain after a change
    // to German.
    texts.MemoLines.clear();
}

void LoadEnglishCheckTexts(TCheckTexts& texts) {
    // Named so that it lives until the function returns and spans all the lookups below; an
    // unnamed temporary would end on this line.
    TLanguagePass pass;
#define ZEV_CHECK_TEXT_ENGLISH(key, german) texts.key = ReadLanguageText(#key);
    ZEV_CHECK_TEXTS(ZEV_CHECK_TEXT_ENGLISH)
#undef ZEV_CHECK_TEXT_ENGLISH
    texts.GroupBoxCheckProcedure = ReadLanguageText("GroupBoxCheckProcedure");
    texts.LabelCheckNotice = ReadLanguageText("LabelCheckNotice");
    texts.LabelStartCheckProcedure = ReadLanguageText("LabelStartCheckProcedure");
    texts.ButtonClose = ReadLanguageText("ButtonClose");
    // This caption and the next two are fixed here, so an edit of the language file does not reach
    // them.
    texts.ButtonShowTable = "Show table of data";
    texts.ButtonCheckDatabase = "1. Start";
    texts.ButtonRepair = "2. Repair";
    // Without this, a second load would append another 29 lines to the first 29.
    texts.MemoLines.clear();
    // Reads 29 keys, msgMemo00 to msgMemo28. A longer help text in the language file needs a
    // higher bound here.
    for (int i = 0; i <= 28; ++i) {
        char key[16];
        // %02d pads to two digits, so 5 gives "msgMemo05". That is nine characters and the
        // terminator, well within the 16 bytes.
        std::snprintf(key, sizeof key, "msgMemo%02d", i);
        texts.MemoLines.push_back(ReadLanguageText(key));
    }
}

const std::vector<std::string>& GermanCheckMemoLines() {
    // A comma ends a line of the help text; neighbouring literals without one are joined into a
    // single line. The German text has 38 lines against 29 in English, so the same index does not
    // mean the same sentence in both.
    static const std::vector<std::string> lines = {
        "Die Prüfungen werden in mehreren Schritten, einer nach dem anderen, ausgeführt:",
        "",
        "1) Prüfen, ob die Datei existiert und die Datei-Info anzeigen ...",
        "",
        "2) Prüft den Header der dBase-Datei auf ausschließlich gültige Inhalte ...",
        "   - Normalerweise wird der Header in Ordnung sein, wenn nicht bereits der allererste "
        "Schreibvogang wegen eines Fehlers unterbrochen ",
        "werden musste",
        "",
        "3) Prüft die Felddefinitionen auf korrekte Namen und Indizees ...",
        "   - Normalerweise werden die Felddefinitionen und Indizees gültig sein",
        "   - Im Fall von Schreibfehlern beim Anlegen der Dateitions könnten die Definitionen "
        "defekt sein",
        "   - Für den Fall, dass die Datei mit einem Fremdprogramm geöffnet und wieder gespeichert "
        "wurde, können die Definitionen ebenso defekt ",
        "sein",
        "",
        "4) Prüft den gesamten Datenbereich auf ausschließlich gültige Einträge ...",
        "    - Ein Eintrag besteht stets aus einem leeren Feld oder einem gültigen Zahlenwert. Die "
        "Daten werden bei jedem Lesezyklus aus der Datei ",
        "\"Mirror.mem\" übertragen und berechnet.",
        "    - Normalerweise, falls Daten aus der Datei \"Mirror.mem\" als ungültig erkannt "
        "wurden, werden diese nicht gespeichert",
        "    - Für den Fall, dass unerwartete Daten aufgetreten sind, können diese möglicherweise "
        "auch in die Datenbank gelangt sein",
        "",
        "5) Prüft, ob alle Datums-, Uhrzeit- und Zahlenformate korrekt sind ...",
        "    - stellt sicher, dass alle Formate im kompletten Wertebereich verwendet werden können",
        "",
        "6) Prüft sämtliche Daten auf mehrfach vorhandene, identische Einträge",
        "    - Die Datei \"Mirror.mem\" enthält gespiegelte Daten des geräteinternen EEpromss "
        "contains a mirror of the internal EEproms",
        "    - Normalerweise werden nur die neuesten Daten übertragen. Im Fall einer leeren "
        "Batterie, eines unbemerkt ausgeführten Geräte-",
        "Resets, oder aus anderen Gründen könnten Datensätze mehrfach aus dem Gerät ausgelesen "
        "und in die Datenbank geschrieben worden ",
        "sein",
        "    - Falls Einträge mehrfach vorhanden sind, funktioniert die Auswahl der Zeiten zur "
        "Darstellung von Tabellen und Diagrammen nicht ",
        "befriedigend",
        "",
        "",
        "Bei aufgetretenen Fehlern werden Sie gebeten, die automatische Reparatur zu starten ...",
        "",
        "Falls Sie zustimmen, wird eine Sicherungsdatei ihrer früheren Daten im Unterverzeichnis "
        "...\\RepBak angelegt,angelegt, die Datei repariert ",
        "und dann an den ursprünglichen Ort zurückgespeichert.",
        "",
        "Direkt nach der Reparatur können sie die Prüfung erneut starten um sicher zu stellen, "
        "dass die Datei jetzt in einwandfreiem Zustand ist.",
    };
    return lines;
}
