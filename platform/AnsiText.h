#pragma once
// The Windows ANSI code page (Windows-1252) at every file boundary: files hold 1252 bytes,
// source code and Qt strings hold UTF-8.
#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view ansi);
// Characters that 1252 cannot hold become '?'.
std::string Utf8ToAnsi(std::string_view utf8);
