#pragma once
// The main program's English language file "Language_E.ini" (one section "FormVeltoMain" that
// holds the keys of every window) and the missing-key log "Data/Language.log". A text loader
// opens the file for one pass (TLanguageIniScope), reads its keys with ReadLanguageText and
// closes it again; no loader leaves it open. Plain C++.
#include <memory>
#include <string>

#include "platform/IniFile.h"

// The open language file of the running loader; null outside a loading pass.
extern TIniFile* LanguageIni;

// Program folder + "Language_E.ini".
std::string LanguageFileName();
// Program folder + "Data/Language.log".
std::string LanguageLogFileName();

// The text of key in section "FormVeltoMain", the key itself when it is missing. A result equal
// to the key is appended to the missing-key log (key and CR LF); a log that cannot be written
// is skipped silently. Without an open language file every key counts as missing. A text longer
// than kLongestLanguageText characters is cut there: no window shows more, and laying out a
// megabyte of text in a label would block the program.
std::string ReadLanguageText(const std::string& key);
constexpr size_t kLongestLanguageText = 4096;
std::string CutLanguageText(std::string text);  // the first kLongestLanguageText characters

// Opens LanguageIni for the lifetime of the object (nested scopes share the outer file).
class TLanguageIniScope {
  public:
    TLanguageIniScope();
    ~TLanguageIniScope();
    TLanguageIniScope(const TLanguageIniScope&) = delete;
    TLanguageIniScope& operator=(const TLanguageIniScope&) = delete;

  private:
    std::unique_ptr<TIniFile> file_;
};
