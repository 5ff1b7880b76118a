#pragma once
// The check tool's English texts: "ChkLang_E.ini" in the program folder, one section
// `FormCheckSettings` for every window of the tool. A key that the file lacks is shown as the
// key itself and appended to the missing-key log "Data/LngCheck.log".
//
// The German texts are literals in the code; `GermanTexts` and `SelectLanguageText` of
// platform/LanguageSelect.h choose between the two.
#include <memory>
#include <string>

#include "platform/IniFile.h"
#include "platform/LanguageSelect.h"

// The language file of one English loading pass; null outside such a pass.
extern TIniFile* LanguageIni;

// The section every key of the tool lives in.
inline constexpr const char* kCheckLanguageSection = "FormCheckSettings";

// Paths under the tool's program folder.
std::string CheckLanguageFilePath();   // ".../ChkLang_E.ini"
std::string CheckMissingKeyLogPath();  // ".../Data/LngCheck.log"

// Opens the language file as `LanguageIni` for the lifetime of the object and frees it at the
// end: the frame of every English loader of the tool.
class TLanguagePass {
  public:
    TLanguagePass();
    ~TLanguagePass();
    TLanguagePass(const TLanguagePass&) = delete;
    TLanguagePass& operator=(const TLanguagePass&) = delete;

  private:
    std::unique_ptr<TIniFile> ini_;
    TIniFile* previous_;
};

// The English text of key from the open `LanguageIni` (the key itself when missing, which is
// then logged), with the escapes \r, \n and \t resolved. Without an open pass the key counts
// as missing.
std::string ReadLanguageText(const std::string& key);

// The escape rules of the language file in one left-to-right pass: a backslash produces
// nothing and starts an escape; the next character gives CR for 'r', LF for 'n', TAB for 't',
// and one backslash for anything else (that character is dropped).
std::string UnescapeLanguageText(const std::string& text);

// Appends key and CR LF to the missing-key log; a log that cannot be written is skipped.
void LogMissingLanguageKey(const std::string& key);
