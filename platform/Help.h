#pragma once
// Help files: opened with the desktop when they exist, else the user is told so.
#include <string>

enum class HelpCommand { Contents, Index, Search, TableOfContents };
bool OpenHelp(const std::string& helpFile, HelpCommand command);
