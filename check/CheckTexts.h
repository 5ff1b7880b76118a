/*
 * Keeps the wording of the check window in a single macro list and turns each entry into a string
 * member, a German assignment, a language file lookup and a row of the key table. A new
 * TCheckTexts holds only empty strings, so SetGermanCheckTexts or LoadEnglishCheckTexts has to run
 * before any text is shown. Both write every member, which lets the same object change language at
 * run time. The German help text takes a separate path: it comes from GermanCheckMemoLines, while
 * MemoLines carries lines only after the English load.
 */
#pragma once
// The texts of the check window: one member per language key, named after its key, with the
// German default built in and the English text read from the language file.
#include <string>
#include <vector>

// key, German default. Texts that are followed by TABs or a value in the log hold only the
// words; the code adds the rest.
#define ZEV_CHECK_TEXTS(X)                                                                          \
    X(msgFormCheckVeltoOrgDbf, "Datenbank %s prüfen, reparieren oder bearbeiten")                   \
    X(msgSortAndExcludeMultiple,                                                                    \
      "... Datensätze sortieren und mehrfach vorhandene ausschließen ...")                          \
    X(msgRepairNotSucessful,                                                                        \
      "Der Reparaturversuch wurde nicht komplett beendet.\r\nDrücken Sie bitte die Taste "         \
      "'Reparatur' für einen weiteren Versuch")                                                     \
    X(msgRepairNotSucessfulTitle, "Reparatur unvollständig ...")                                    \
    X(msgRepairSucessful, "Reparatur erfolgreich abgeschlossen.")                                   \
    X(msgRepairSucessfulTitle, "Reparatur beendet")                                                 \
    X(msgReplaceFileHint,                                                                           \
      "Die reparierte Datei ersetzt die frühere Datei %s\r\n\r\nUm sie zu ersetzen, drücken Sie " \
      "'Ja'\r\num eine neue Datei zu erstellen drücken Sie 'Nein'\r\n\r\num die Reparatur "        \
      "abzubrechen, drücken Sie 'Abbrechen'")                                                       \
    X(msgOrignalFileExistsOverwrite, "Eine Original-Datei existiert bereits! Überschreiben?")       \
    X(msgReplaceSafe,                                                                               \
      "\r\n\r\nDieser Vorgang ist sicher, da bereits eine Sicherungsdatei\r\nals %s erstellt "      \
      "wurde.")                                                                                     \
    X(msgReplaceUnsafe,                                                                             \
      "\r\n\r\nDieser Vorgang IST NICHT SICHER!\r\nVORSICHT! Es existiert NOCH KEINE "              \
      "Sicherungsdatei")                                                                            \
    X(msgFindAndRepairRecords, "... Datensätze suchen und reparieren ...")                          \
    X(msgCreateRepairedHeader, "... einen reparierten Dateiheader erzeugen ...")                    \
    X(msgBackupReplaced,                                                                            \
      "Die neue Sicherungsdatei ersetzt die frühere %s\r\n\r\nUm sie zu ersetzen, drücken Sie "   \
      "'Ja'\r\num eine neue Datei zu erstellen drücken Sie 'Nein'\r\n\r\num die Reparatur "        \
      "abzubrechen, drücken Sie 'Abbrechen'")                                                       \
    X(msgRepairWithinFile, "Die Datensätze können innerhalb der Datei repariert werden.")           \
    X(msgRepairOnNewFile,                                                                           \
      "Zur Reparatur muss eine neue Datei erstellt werden. Die gültigen Werte werden einkopiert "  \
      "...!")                                                                                       \
    X(msgNeedsNoRepair, "Die Datei muss nicht repariert werden.")                                   \
    X(msgOlderFileExistsOverwrite,                                                                  \
      "Eine frühere Sicherungsdatei existiert bereits! Überschreiben?")                             \
    X(msgNeedsIndividualTroubleShooting, "... benötigt eine individuelle Fehlersuche!")             \
    X(msgRepairInProgress, "Der Reparaturvorgang wurde gestartet ...")                              \
    X(msgWriteProtectionRemoved, "Der Schreibschutz wurde entfernt.")                               \
    X(msgAnalyzeFinishedOKStat, "Analyse beendet. Die Datei erscheint in gutem Zustand.")           \
    X(msgAnalyzeFinishedOK, "Die Datei erscheint in gutem Zustand.")                                \
    X(msgAnalyzeFinishedOKTitle, "Analyse erfolgreich abgeschlossen.")                              \
    X(msgAnalyzeFinishedNoRepairStat,                                                               \
      "Analyse beendet. Eine automatische Reparatur kann das Problem nicht beheben!")               \
    X(msgAnalyzeFinishedNoRepair, "Eine automatische Reparatur kann das Problem nicht beheben!")    \
    X(msgAnalyzeFinishedNoRepairTitle, "Analyse ohne Erfolg beendet!")                              \
    X(msgAnalyzeFinishedRepairStat,                                                                 \
      "Analyse beendet. Drücken Sie 'Reparatur' um den Reparaturvorgang zu starten.")               \
    X(msgAnalyzeFinishedRepair,                                                                     \
      "Analyse beendet.\r\n\r\nDrücken Sie 'Reparieren' zum Starten des Reparaturvorganges")        \
    X(msgAnalyzeFinishedRepairTitle, "Analyse beendet ...")                                         \
    X(msgOperation0, "Prüfen der Datenbank %s ...")                                                 \
    X(msgOperation1, "1) Prüfen, ob die Datei existiert und die Daten untersuchen ...")             \
    X(msgOperation2, "2) Den Datei-Header und auf ausschließlich gültige Daten überprüfen ...")     \
    X(msgOperation3, "3) Die Felder auf korrekte Definition und gültigen Index überprüfen ...")     \
    X(msgOperation4,                                                                                \
      "4) Den gesamten Datenbereich auf ausschließlich gültige Daten überprüfen ...")               \
    X(msgOperation5,                                                                                \
      "5) Die Formatierung der Daten im jeweiligen Gültigkeitsbereich überprüfen ...")              \
    X(msgOperation6,                                                                                \
      "6) Die Datei auf mehrfach vorkommende, aber identische Datensätze überprüfen ...")           \
    X(msgSummary, "=== Z u s a m m e n f a s s u n g ========")                                     \
    X(msgCheck1NoRepairAvailable, "!!!!! Check 1: Keine Reparatur möglich!")                        \
    X(msgCheck1ProtectionNeedsRepair, "!!!!! Check 1: Die Datei ist schreibgeschützt ...")          \
    X(msgCheck2NoRepairAvailable, "!!!!! Check 2: Keine Reparatur möglich!")                        \
    X(msgCheck2HeaderAndFileNeedsRepair,                                                            \
      "!!!!! Check 2: Headerlänge und Dateigröße müssen repariert werden ...")                      \
    X(msgCheck2FilesizeNeedsRepair, "!!!!! Check 2: Die Dateigröße muss repariert werden ...")      \
    X(msgCheck2HeaderlengthNeedsRepair,                                                             \
      "!!!!! Check 2: Die Headerlänge muss repariert werden ...")                                   \
    X(msgCheck3NoRepairAvailable, "!!!!! Check 3: Keine Reparatur möglich!")                        \
    X(msgCheck3FieldAttrNeedsRepair, "!!!!! Check 3: Feldattribute müssen repariert werden ...")    \
    X(msgCheck3FieldNameNeedsRepair, "!!!!! Check 3: Feldnamen müssen repariert werden ...")        \
    X(msgCheck3Err_CodeNeedsRepair, "!!!!! Check 3: Das Feld ERR_CODE fehlt ...")                   \
    X(msgCheck4NoRepairAvailable, "!!!!! Check 4: Keine Reparatur möglich!")                        \
    X(msgCheck4InvalidEOFNeedsRepair,                                                               \
      "!!!!! Check 4: Ungültige EOF Markierungen innerhalb der Datei müssen repariert werden ...")  \
    X(msgCheck4RecordStartNeedsRepair,                                                              \
      "!!!!! Check 4: Datensatz-Startmarkierungen müssen repariert werden ...")                     \
    X(msgCheck4InvalidCharNeedsRepair,                                                              \
      "!!!!! Check 4: Ungültige Zeichen müssen entfernt werden ...")                                \
    X(msgCheck5NoRepairAvailable, "!!!!! Check 5: Keine Reparatur möglich!")                        \
    X(msgCheck5WrongFormatNeedsRepair,                                                              \
      "!!!!! Check 5: Ungültige Zahlenformate müssen repariert werden ...")                         \
    X(msgCheck5DateTimeNeedsRepair,                                                                 \
      "!!!!! Check 5: Ungültige Zeitangaben müssen repariert werden ...")                           \
    X(msgCheck6NoRepairAvailable, "!!!!! Check 6: Keine Reparatur möglich!")                        \
    X(msgCheck6MultipleNeedsRepair,                                                                 \
      "!!!!! Check 6: Mehrfach vorhandene, aber identische Einträge müssen entfernt werden ...")    \
    X(msgFileNotFound, "!!!!! Datei nicht gefunden!")                                               \
    X(msgUnableToProceed, "!!!!! Weitere Prüfungen sind unmöglich!")                                \
    X(msgDoesNotExist, " existiert nicht!")                                                         \
    X(msgCouldNotBeFound, " wurde nicht gefunden!")                                                 \
    X(msgFoundGetInformation, " gefunden, Informationen lesen ...")                                 \
    X(msgAttrFilename, "Dateiname")                                                                 \
    X(msgAttrFiledate, "Dateidatum")                                                                \
    X(msgAttrFilesize, "Dateigröße")                                                                \
    X(msgAttrBytes, "Bytes")                                                                        \
    X(msgAttrIs, "Das Dateiattribut ist &H")                                                        \
    X(msgAttrMeans, "was bedeutet")                                                                 \
    X(msgAttrReadOnly, "&H01: Nur lesen - schreibgeschützt")                                        \
    X(msgAttrHidden, "&H02: Versteckt")                                                             \
    X(msgAttrSystem, "&H04: System")                                                                \
    X(msgAttrVolume, "&H08: Bezeichnung")                                                           \
    X(msgAttrDirectory, "&H10: Verzeichnis")                                                        \
    X(msgAttrArchive, "&H20: Archiv")                                                               \
    X(msgAttrLink, "&H40: Verknüpfung")                                                             \
    X(msgAttrUnused, "&H80: Attribut nicht verwendet")                                              \
    X(msgIsWriteProtected, " ist schreibgeschützt! Die reparatur beseitigt den Schreibschutz ...")  \
    X(msgSucessfullyChecked, "OK - Dateispezifikationen erfolgreich überprüft ...")                 \
    X(msgErrorOnDataAttr, "!!!!! Fehler beim Lesen von Daten und Attributen von ")                  \
    X(msgFileCreationDate, "Datei-Erstellungsdatum:")                                               \
    X(msgDetermHeaderLength, "Ermittelte Headerlänge:")                                             \
    X(msgDetermRecordLength, "Ermittelte Datensatzlänge:")                                          \
    X(msgDetermFieldsCount, "Ermittelte Feldanzahl:")                                               \
    X(msgDetermRecordsCount, "Ermittelte Datensatzanzahl:")                                         \
    X(msgCalcHeaderLength, "Berechnete Headerlänge:")                                               \
    X(msgCalcFileSize, "Berechnete Dateigröße:")                                                    \
    X(msgHeaderLengthDiff, "! - Headerlänge: Differenz:")                                           \
    X(msgFileSizeDiff, "! - Dateigröße: Differenz:")                                                \
    X(msgDiffNeedsRepair,                                                                           \
      "!!!!! Einige Werte unterscheiden sich von den berechneten - Reparatur notwendig")            \
    X(msgHeaderFileSizeNeedsRepair, "! - Headerlänge und Dateigröße müssen repariert werden")       \
    X(msgHeaderLengthNeesdRepair, "! - Die Headerlänge muss repariert werden")                      \
    X(msgFileSizeNeedsRepair, "! - Die Dateigröße muss repariert werden")                           \
    X(msgNoDbaseFileAsExspected, "!!!!! Die Datei besitzt nicht das erwartete dBaseIII-Format!")    \
    X(msgFieldErr_CodeMissing, "!!!!! Feld ERR_CODE fehlt? Unerwartete Feldanzahl!")                \
    X(msgUnexspectedFieldsCount, "!!!!! Unerwartete Anzahl von Felddefinitionen")                   \
    X(msgCheckedFieldsAre, "Die folgenden Felddefinitionen werden überprüft:")                      \
    X(msgExclameNotValid, "!!!!! Ungültig: ")                                                       \
    X(msgOKSummaryLength, "OK - Gesamtlänge der Felder: ")                                          \
    X(msgInvalidSummaryLength, "!!!!! - Gesamtlänge der Felder ist ungültig: ")                     \
    X(msgInvalidFileName, "!!!!! Ungültiger Feldname: ")                                            \
    X(msgInvalidAttrRepair, "!!!!! Ungültiges Feldattribut muss repariert werden ...")              \
    X(msgAllDefsOK, "OK - Alle Felddefinitionen sind einwandfrei")                                  \
    X(msgOneDefWrong, "!!!!! Wenigstens eine Felddefinition ist verkehrt")                          \
    X(msgContainsInvalidCharacters, "!!!!! ... enthält ungültige Zeichen")                          \
    X(msgExclameContains, "!!!!! ... enthält ")                                                     \
    X(msgInvalidRecords, " ungültige Datensätze")                                                   \
    X(msgNoInvalidRecordsFound, "OK - keine ungültigen Datensätze gefunden")                        \
    X(msgContainsInvalidEOF, "!!!!! ... enthält ungültige EOF-Markierung")                          \
    X(msgDateTimeNotValidInit, "!!!!! Das Datum ist hier nicht gültig (Initialisierungswert)!")     \
    X(msgUnableToBeFormatted, " unmöglich, formatiert zu werden mit ")                              \
    X(msgDateTimeFieldEmpty, "!!!!! Das erste Feld (Datumsfeld) ist leer!")                         \
    X(msgInvalidFormattedLines, " ungültig formatierte Datensätze")                                 \
    X(msgNoInvalidFormattedLinesFound,                                                              \
      "OK - Keine ungültig formatierten Datensätze oder Felder gefunden")                           \
    X(msgCreatingTableEntries, "... Tabelleneinträge erstellen ...")                                \
    X(msgExamplesFirstMiddleEnd, "Beispiele für Datensätze von Anfang, Mitte und Ende")             \
    X(msgContainsAtLeast, "!!!!! ... enthält mindestens ")                                          \
    X(msgMultipleExistentRecords, " mehrfach vorhandene Datensätze")                                \
    X(msgWrongInitDateTime, " Datensätze mit ungültigem Initialisierungs-Datum (01.01.2005)")       \
    X(msgFirstLastPrimaryFound,                                                                     \
      "Das erste und letzte Vorkommen der vorläufigen Untersuchung sind:")                          \
    X(msgAllRecordsInGoodCondition,                                                                 \
      "OK - Alle Datensätze sind eindeutig und die Datenbank ist in gutem Zustand ...")             \
    X(msgBackupFailed,                                                                              \
      "Die Sicherungsdatei %s konnte nicht angelegt werden!\r\nDie Originaldatei wird nicht "       \
      "ersetzt.")                                                                                   \
    X(msgRepairResultKept, "Das Ergebnis der Reparatur wurde als %s aufbewahrt.")                   \
    X(msgReplaceFailed, "Die Datei %s konnte nicht ersetzt werden! Sie ist unverändert.")           \
    X(msgRepairFailed, "Die reparierte Datei %s konnte nicht angelegt werden!")                     \
    X(msgRecordsBeyondCount,                                                                        \
      "Der Header nennt %s Datensätze, die Datei enthält %s vollständige Datensätze.")              \
    X(msgRecordsDropped, "%s Datensätze ohne gültige Zeitangabe wurden ausgelassen.")               \
    X(msgRecordsDeleted,                                                                            \
      "%s als gelöscht markierte Datensätze (Markierung '*') wurden ausgelassen.")                  \
    X(msgUnreadableBehindCount,                                                                     \
      "!!!!! %s Datensätze hinter der Datensatzanzahl des Headers sind nicht lesbar; die "          \
      "Reparatur lässt sie aus.")                                                                   \
    X(msgRepairWouldLoseRecords,                                                                    \
      "%s einwandfreie Datensätze fehlen im Ergebnis der Reparatur (der erste ist Datensatz %s)!"  \
      "\r\nDie Originaldatei wird nicht ersetzt.")                                                  \
    X(msgRecordsExcluded,                                                                           \
      "%s mehrfach vorhandene Datensätze oder Datensätze mit Initialisierungs-Datum wurden "      \
      "ausgelassen.")                                                                               \
    X(msgRepairWorkFileName,                                                                        \
      "%s trägt den Namen einer Arbeitsdatei der Reparatur.\r\nBitte benennen Sie die Datei um "   \
      "und starten Sie die Prüfung erneut.")                                                                \
    X(msgLayoutDiffers, "Die Datei hat nicht den Aufbau der Datenbank: %s.")                        \
    X(msgLayoutFields, "%s Felder mit Datensätzen von %s Bytes statt 29 Feldern mit 158 Bytes")     \
    X(msgLayoutFirstField, ", das erste abweichende Feld ist Nr. %s: %s statt %s")                  \
    X(msgLayoutNoField, "keines")                                                                   \
    X(msgLayoutMoveAside,                                                                           \
      "Das Hauptprogramm hängt an diese Datei nichts an, und keine Reparatur kann ihre Werte den "  \
      "Feldern der Datenbank zuordnen. Bitte die Datei zur Seite legen (umbenennen oder in einen "  \
      "anderen Ordner verschieben): das Hauptprogramm legt dann eine neue Datei mit den "           \
      "Aufzeichnungen der Station an, und die alte bleibt lesbar, wie sie ist.")                    \
    X(msgLayoutErrCodeRepair,                                                                       \
      "Das Hauptprogramm hängt an eine Datei ohne ERR_CODE nichts an. Die Reparatur macht daraus "  \
      "eine Datei mit dem Aufbau der Datenbank (ERR_CODE neu gebildet). Oder die Datei zur Seite "  \
      "legen: das Hauptprogramm legt dann eine neue Datei mit den Aufzeichnungen der Station an.")  \
    X(msgTableChangedDuringRepair,                                                                  \
      "Die Datei %s wurde verändert, während die Reparatur lief (jetzt %s Datensätze, %s Bytes; "   \
      "zuvor %s Datensätze, %s Bytes): ein anderes Programm hat in sie geschrieben.\r\nEs wurde "  \
      "nichts ersetzt: das Ergebnis der Reparatur enthielte die neuen Datensätze nicht.\r\n"       \
      "Drücken Sie 'Reparieren' erneut, um die Datei zu reparieren, wie sie jetzt ist.")          \
    X(msgHeaderVersionDamaged, "! - Das Versionsbyte ist %s statt 03")                             \
    X(msgHeaderDateDamaged, "! - Das Datum im Dateikopf (Bytes 1 bis 3) ist kein gültiges Datum")  \
    X(msgHeaderRecordLengthDamaged,                                                                 \
      "! - Die Satzlänge ist %s statt %s, der Summe der Feldlängen, die die Dateigröße bestätigt") \
    X(msgHeaderBytesNeedRepair,                                                                     \
      "! - Die Felddefinitionen sind die der Datenbank: die Reparatur schreibt einen neuen "       \
      "Dateikopf, jeder Datensatz bleibt erhalten")                                                 \
    X(msgCheck2HeaderBytesNeedsRepair,                                                              \
      "!!!!! Check 2: Der Dateikopf muss neu geschrieben werden ...")                               \
    X(msgRecordsAfterPresent,                                                                       \
      " Datensätze, die mehr als zwei Stunden nach der aktuellen Zeit (%s) datiert sind")          \
    X(msgAfterPresentMovedAside,                                                                    \
      "Das Hauptprogramm hängt erst hinter dem neuesten Datensatz an; die Reparatur verschiebt "   \
      "diese Datensätze in eine Datei neben der Sicherungsdatei.")                                  \
    X(msgCheck6AfterPresentNeedsRepair,                                                             \
      "!!!!! Check 6: Datensätze nach der aktuellen Zeit müssen aus der Datei genommen werden ...") \
    X(msgRecordsMovedAside,                                                                         \
      "%s Datensätze, die nach der aktuellen Zeit datiert sind, wurden in die Datei %s "           \
      "verschoben.")                                                                                \
    X(msgRecordsAsideKept,                                                                          \
      "%s Datensätze, die nach der aktuellen Zeit datiert sind, stehen in der Datei %s.")          \
    X(msgStrayByte,                                                                                 \
      "!!!!! Ein fremdes Byte (%s) vor Datensatz %s verschiebt die Datensätze dahinter um ein "    \
      "Byte; die Reparatur nimmt es heraus.")

// A plain value type: copying it copies every string, and a copy does not follow a later language
// change of the original. Its initial state is empty, not German, because the members are declared
// without initialisers. A reference obtained from a member or from StepText shows the new wording
// after a refill and becomes invalid when the object is destroyed.
struct TCheckTexts {
// Uses only the key and drops the German text; for msgSummary it yields "std::string msgSummary;".
// A key must therefore be a valid C++ identifier and unique within the struct. A repeated key, or
// one that equals a caption name, MemoLines or StepText, stops the build instead of silently
// replacing a text.
#define ZEV_CHECK_TEXT_MEMBER(key, german) std::string key;
    // One new entry in the list is enough to create the member, both assignments and the key table
    // row; removing an entry removes all of them. Every list line but the last ends in a
    // backslash, so an entry added at the end needs one on the line before it. A // comment within
    // the list would swallow the entries after it, since the lines are joined before comments are
    // removed. Commas inside the quotes do no harm, and a text may be split over several literals
    // as long as no comma stands between the pieces.
    ZEV_CHECK_TEXTS(ZEV_CHECK_TEXT_MEMBER)
#undef ZEV_CHECK_TEXT_MEMBER

    // Captions of the window that have a key of their own or a fixed English text.
    std::string GroupBoxCheckProcedure;
    // Read from the language file under this same name in English mode, so renaming the member
    // alone does not rename the key: the string in LoadEnglishCheckTexts is written out by hand.
    // The German value promises the user that checking changes nothing in the database content. A
    // check step that wrote to the data would make this caption untrue, so such work belongs to
    // the repair.
    std::string LabelCheckNotice;
    // The German value tells the user to press "Start" and ends in an arrow pointing right, so its
    // wording depends on both the caption and the position of ButtonCheckDatabase. In English mode
    // this sentence comes from the language file while the button's caption is fixed in the code;
    // a new caption then has to be carried into two places.
    std::string LabelStartCheckProcedure;
    // The only button caption that is looked up in the language file. The other three are literals
    // in both fill functions and keep their English wording whatever that file contains.
    std::string ButtonClose;
    // Has no key in the language file: German mode sets "Tabellendaten zeigen" and English mode
    // "Show table of data", both in the code. To make it translatable, the literal in
    // LoadEnglishCheckTexts has to become a lookup and the language file needs a matching key.
    std::string ButtonShowTable;
    // Reads "1. Start" in both languages. The number belongs to the caption and, together with the
    // "2." of ButtonRepair, shows the user the order: check first, then repair. The two numbers
    // should be changed together.
    std::string ButtonCheckDatabase;
    // German messages such as msgAnalyzeFinishedRepair and msgTableChangedDuringRepair quote this
    // button by its word, 'Reparieren'. The caption is not inserted into them, so a new name for
    // the button has to be written into those texts as well, and into their English counterparts
    // in the language file.
    std::string ButtonRepair;
    // The help text above the log; empty in German mode (the layout's text stays).
    std::vector<std::string> MemoLines;

    // The step text of step 1 to 6.
    const std::string& StepText(int step) const;
};

// One row of the table returned by CheckTextKeys, which allows a loop over all messages without
// naming the members. It holds no current text: after an English load the row still shows the
// German default, and the loaded wording is found only in TCheckTexts. Both pointers refer to
// string literals, which exist for the whole run, so rows can be copied freely and nothing has to
// be released.
struct CheckTextKey {
    // The member's name turned into text by the preprocessor, so it matches the spelling in the
    // list letter for letter: msgOperation1 becomes "msgOperation1". LoadEnglishCheckTexts looks
    // up the same spelling in the language file. Unusual spellings such as msgRepairNotSucessful
    // or msgHeaderLengthNeesdRepair are therefore part of the lookup name; changing one here
    // without changing the language file makes the lookup ask for a different key.
    const char* key;
    // The same literal that SetGermanCheckTexts assigns, with its line breaks, placeholders and
    // outer blanks. The %s marks carry no numbers, so only their order tells them apart:
    // msgRecordsMovedAside expects the count and then the file name, while
    // msgTableChangedDuringRepair expects the file name, then records and bytes now, then records
    // and bytes before. A leading blank, as in " existiert nicht!", separates the text from the
    // name put in front of it. Some figures are plain words, such as the 29 fields and 158 bytes
    // in msgLayoutFields, and must be edited by hand if the layout changes.
    const char* german;
};
// Every message key of the window with its German default, in declaration order.
const std::vector<CheckTextKey>& CheckTextKeys();

// Every member to its German default.
void SetGermanCheckTexts(TCheckTexts& texts);
// Every member from the language file; runs its own language pass.
void LoadEnglishCheckTexts(TCheckTexts& texts);

// The German help text of the window's layout, line by line.
const std::vector<std::string>& GermanCheckMemoLines();
