/*
 * Chooses between two caller-owned texts by a global flag, copying neither.
 */
#include "platform/LanguageSelect.h"

bool GermanTexts = true;

const std::string& SelectLanguageText(const std::string& loaded, const std::string& german) {
    return GermanTexts ? german : loaded;
}
