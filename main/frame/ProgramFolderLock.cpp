#include "ProgramFolderLock.h"

#include <filesystem>

#include "ProgramFile.h"
#include "ProgramSettings.h"
#include "UnitVelto_Main.h"
#include "main/window/LanguageFile.h"
#include "platform/FolderLock.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

std::string ProgramFolderLockFileName() {
    return ProgramFolder() +
           std::filesystem::path(ProgramFileName()).replace_extension(".lock").string();
}

std::string ProgramAlreadyRunningText() {
    std::string loaded;
    if (!GermanTexts) {
        TLanguageIniScope language;
        loaded = ReadLanguageText("msgProgramAlreadyRunning");
    }
    return SelectLanguageText(
        loaded,
        "Das Programm läuft in diesem Programmordner bereits (oder beendet noch das Lesen der "
        "Station). Dieser Start wird beendet.");
}

bool TakeProgramFolderLock(TFolderLock& lock) {
    if (lock.Take(ProgramFolderLockFileName()) != TFolderLock::Result::HeldByOther) return true;
    // No window exists yet: the box speaks the language the running program's settings choose.
    GermanTexts = ReadProgramSettings(ProgramSettingsFileName(), [] {
                      return TFormVeltoMain::ReadInstallLanguage();
                  }).Language == 0;
    ShowMessageBox(ProgramAlreadyRunningText(), "ZEV_Weather", MsgIcon::Warning);
    return false;
}
