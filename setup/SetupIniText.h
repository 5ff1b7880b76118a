#pragma once
// Text handling of the setup ini file "stvar.ini": values with per-language pieces. The piece of
// language N lies between two occurrences of its marker, the byte 0x01, "ID", N in decimal and
// the byte 0x01. In Text1 and Text2 the installer writes "@@@" for the byte 0x01.
#include <string>
#include <vector>

// Position of sub in text at or after start; -1 when absent or when text is shorter than start.
long FindFrom(const std::string& text, const std::string& sub, long start);

// Replaces every occurrence left to right; inserted text is not searched again.
std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement);

// text with every "@@@" replaced by the byte 0x01.
std::string DecodeIniText(const std::string& text);

// The marker that brackets the piece of one language: 0x01 "ID" id 0x01.
std::string LanguageMarker(long id);

// The piece of language id. The value is searched as if a 0x01 stood before its first and after
// its last character, so the outermost 0x01 may be left out. A value without any piece is
// returned unchanged; a language without a complete piece gives the empty text.
std::string ExtractLanguageSection(const std::string& value, long id);

// True when the value holds per-language pieces at all (a 0x01 followed by "ID", with the 0x01
// before the first character taken as given).
bool HasLanguagePieces(const std::string& value);

// The leading decimal number of a text, as the C library's atol reads it (blanks, sign, digits);
// 0 when there is none.
long LeadingNumber(const std::string& text);

// The pieces of a comma-separated list, empty pieces skipped.
std::vector<std::string> SplitList(const std::string& text, char separator = ',');
