#pragma once
// Texts with "%s" places (most of them come from the language file, which a user can edit):
// each "%s" is replaced in order by the next value, plainly. No other '%' sequence means
// anything, so a stray "%d" or "%n" in a text is shown as it stands.
#include <initializer_list>
#include <string>

std::string FillText(const std::string& text, std::initializer_list<std::string> values);
