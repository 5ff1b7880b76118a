#pragma once
// Our texts are UTF-8 (literals and std::string); the QString a widget shows is made here,
// for the main program and the check tool alike.
#include <QString>
#include <string>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
