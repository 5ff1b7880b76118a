#pragma once
// The language flag of the running program and the choice every bilingual text goes through.
#include <string>

// Set = German built-in texts, clear = English texts from the language file.
extern bool GermanTexts;

// The German literal when GermanTexts is set, else the loaded text.
const std::string& SelectLanguageText(const std::string& loaded, const std::string& german);
