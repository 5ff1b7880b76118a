/*
 * Lets one program at a time run on a program folder by locking a file named after the program
 * file. TakeProgramFolderLock builds that name and tries the lock; on a refusal it first works out
 * the language from the settings file and then shows one box with the matching text. The text
 * functions read GermanTexts through LoadedText, so the language has to be set before they are
 * called.
 */
#include "ProgramFolderLock.h"

#include <filesystem>

#include "ProgramFile.h"
#include "ProgramSettings.h"
#include "UnitVelto_Main.h"
#include "main/window/LanguageFile.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace {

// A text of the language file in English mode; empty in German mode (the German literal).
std::string LoadedText(const char* key) {
    if (GermanTexts) return {};
    // The scope object stays alive until the text has been read and returned, so it must be
    // declared before the read.
    TLanguageIniScope language;
    return ReadLanguageText(key);
}

}  // namespace

std::string ProgramFolderLockFileName() {
    // The same derivation as the settings file's: "Zev_Velto" gives "Zev_Velto.lock". A name
    // without an extension simply gets one appended.
    return ProgramFolder() +
           std::filesystem::path(ProgramFileName()).replace_extension(".lock").string();
}

std::string ProgramAlreadyRunningText() {
    return SelectLanguageText(
        LoadedText("msgProgramAlreadyRunning"),
        "Das Programm läuft in diesem Programmordner bereits (oder beendet noch das Lesen der "
        "Station). Dieser Start wird beendet.");
}

// HeldByOther has no text of its own here; TakeProgramFolderLock sorts it out before calling.
std::string ProgramLockRefusedText(TFolderLock::Result why, const std::string& lockFile) {
    std::string reason;
    switch (why) {
        case TFolderLock::Result::IsLink:
            reason = SelectLanguageText(LoadedText("msgProgramLockIsLink"),
                                        "Die Sperrdatei dieses Programmordners ist ein Verweis "
                                        "(Link) auf eine andere Datei. Das Programm öffnet und "
                                        "verändert sie nicht, und dieser Start wird beendet. "
                                        "Entfernen Sie den Verweis, dann startet das Programm "
                                        "wieder.");
            break;
        case TFolderLock::Result::NotAFile:
            reason = SelectLanguageText(LoadedText("msgProgramLockNotAFile"),
                                        "Die Sperrdatei dieses Programmordners ist keine "
                                        "gewöhnliche Datei (sondern ein Ordner, eine Pipe oder "
                                        "ein Gerät). Das Programm öffnet und verändert sie nicht, "
                                        "und dieser Start wird beendet. Entfernen Sie sie, dann "
                                        "startet das Programm wieder.");
            break;
        // Failed ends up here, and so does any result without a case above.
        default:
            reason = SelectLanguageText(LoadedText("msgProgramLockFailed"),
                                        "Die Sperrdatei dieses Programmordners lässt sich nicht "
                                        "sperren: sie lässt sich nicht öffnen, oder sie wurde "
                                        "während des Starts immer wieder ersetzt. Ohne die Sperre "
                                        "könnten zwei Programme zugleich in die Tabellen "
                                        "schreiben, daher wird dieser Start beendet. Entfernen "
                                        "Sie die Datei, dann startet das Programm wieder.");
            break;
    }
    return lockFile + "\n\n" + reason;
}

bool TakeProgramFolderLock(TFolderLock& lock) {
    const std::string file = ProgramFolderLockFileName();
    const TFolderLock::Result result = lock.Take(file);
    // A read-only folder runs without a lock file: nothing can be written there.
    if (result == TFolderLock::Result::Taken || result == TFolderLock::Result::ReadOnlyFolder)
        return true;
    // No window exists yet: the box speaks the language the running program's settings choose.
    GermanTexts = ReadProgramSettings(ProgramSettingsFileName(), [] {
                      // Called only when the settings file holds no numeric language. It is a
                      // static member, so it works before the window is constructed.
                      return TFormVeltoMain::ReadInstallLanguage();
                  }).Language == 0;
    // A folder in use is an ordinary situation and gets a warning; a lock file that cannot be used
    // gets the error icon and its path.
    if (result == TFolderLock::Result::HeldByOther)
        ShowMessageBox(ProgramAlreadyRunningText(), "ZEV_Weather", MsgIcon::Warning);
    else
        ShowMessageBox(ProgramLockRefusedText(result, file), "ZEV_Weather", MsgIcon::Error);
    return false;
}
