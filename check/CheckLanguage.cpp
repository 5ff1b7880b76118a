/*
 * Looks up English texts in an ini file that is open only while a pass object lives. The pass
 * publishes its file through a global pointer, which the lookup reads; texts found are unescaped,
 * and missing ones are logged and replaced by their key.
 */
#include "check/CheckLanguage.h"

#include <fstream>

#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"

TIniFile* LanguageIni = nullptr;

std::string CheckLanguageFilePath() { return ProgramFolder() + "ChkLang_E.ini"; }

std::string CheckMissingKeyLogPath() { return ProgramFolder() + "Data/LngCheck.log"; }

TLanguagePass::TLanguagePass()
    : ini_(std::make_unique<TIniFile>(CheckLanguageFilePath())), previous_(LanguageIni) {
    LanguageIni = ini_.get();
}

// The pointer is put back before ini_ is freed, so it never refers to a dead file, and nested
// passes return to the outer one.
TLanguagePass::~TLanguagePass() { LanguageIni = previous_; }

void LogMissingLanguageKey(const std::string& key) {
    // Append only: the log must exist or be creatable; a missing "Data" folder is not made.
    std::ofstream log(CheckMissingKeyLogPath(), std::ios::binary | std::ios::app);
    if (!log) return;
    const std::string ansi = Utf8ToAnsi(key);
    log.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
    log.write("\r\n", 2);
}

std::string UnescapeLanguageText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool escape = false;
    for (const char c : text) {
        if (c == '\\') {
            escape = true;
            continue;
        }
        // For example, "a\nb" gives a, LF, b, while "C:\Data" gives "C:\ata". A backslash at the
        // very end gives nothing.
        if (escape) {
            switch (c) {
                case 'r':
                    out += '\r';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    out += '\\';
                    break;
            }
            escape = false;
            continue;
        }
        out += c;
    }
    return out;
}

std::string ReadLanguageText(const std::string& key) {
    const std::string value =
        LanguageIni != nullptr ? LanguageIni->ReadString(kCheckLanguageSection, key, key) : key;
    // The key is also the default passed in, so an entry whose text equals its key is logged as
    // missing too.
    if (value == key) {
        LogMissingLanguageKey(key);
        return key;
    }
    if (value.find('\\') == std::string::npos) return value;
    return UnescapeLanguageText(value);
}
