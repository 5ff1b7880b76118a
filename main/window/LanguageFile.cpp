/*
 * Looks up texts through LanguageIni, which a TLanguageIniScope sets and clears, logs the keys
 * that yield no text of their own, and cuts what is too long.
 */
#include "LanguageFile.h"

#include <fstream>

#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"

TIniFile* LanguageIni = nullptr;

namespace {

constexpr const char* kSection = "FormVeltoMain";

void LogMissingKey(const std::string& key) {
    std::ofstream log(LanguageLogFileName(), std::ios::binary | std::ios::app);
    if (!log) return;
    log << Utf8ToAnsi(key) << "\r\n";
}

}  // namespace

std::string LanguageFileName() { return ProgramFolder() + "Language" + "_E" + ".ini"; }

std::string LanguageLogFileName() { return ProgramFolder() + NativePath("Data\\Language.log"); }

std::string CutLanguageText(std::string text) {
    // Count characters, not bytes: a cut never splits a UTF-8 sequence.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Compared before counting up, so the cut falls on the first byte of character 4097.
        if (characters++ == kLongestLanguageText) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::string ReadLanguageText(const std::string& key) {
    std::string text = key;
    if (LanguageIni != nullptr) text = LanguageIni->ReadString(kSection, key, key);
    // The key is also the default value, so a missing entry and one equal to its key look alike
    // and both are logged.
    if (text == key) LogMissingKey(key);
    return CutLanguageText(std::move(text));
}

TLanguageIniScope::TLanguageIniScope() {
    // An inner scope leaves file_ empty, so its destructor does not close the outer file.
    if (LanguageIni != nullptr) return;
    file_ = std::make_unique<TIniFile>(LanguageFileName());
    LanguageIni = file_.get();
}

TLanguageIniScope::~TLanguageIniScope() {
    if (file_ && LanguageIni == file_.get()) LanguageIni = nullptr;
}
