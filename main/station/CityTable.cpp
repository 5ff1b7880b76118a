/*
 * Loads a TAB-separated text file and hands its lines out as fixed arrays of UTF-8 fields. Both
 * public readers take the whole file through ReadLines and pass lines to SplitCityTableLine, which
 * cuts and converts them. Nothing is kept between calls, so a lookup of one city reads the file
 * again.
 */
#include "CityTable.h"

#include <fstream>
#include <sstream>

#include "platform/AnsiText.h"

CityTableLine SplitCityTableLine(const std::string& ansiLine) {
    CityTableLine fields;
    std::size_t start = 0;
    for (int index = 0; index < kCityTableFieldCount; ++index) {
        const std::size_t tab = ansiLine.find('\t', start);
        const bool last = tab == std::string::npos;
        std::string field = ansiLine.substr(start, last ? std::string::npos : tab - start);
        // The cut comes before the conversion, because in UTF-8 it could fall inside a character.
        if (index == kCityFieldName && field.size() > kCityNameMaxLength) {
            field.resize(kCityNameMaxLength);  // one byte per character in the code page
        }
        fields[index] = AnsiToUtf8(field);
        if (last) break;
        start = tab + 1;
    }
    return fields;
}

namespace {

// Lines of the file without their line ends (CR LF, LF or a lone CR).
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF counts as one end; otherwise an empty line would follow each city and shift
            // the codes. Lines that are really empty are kept for the same reason.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return true;
}

}  // namespace

std::vector<CityTableLine> ReadCityTable(const std::string& path) {
    std::vector<std::string> lines;
    std::vector<CityTableLine> table;
    if (!ReadLines(path, lines)) return table;
    table.reserve(lines.size());
    for (const std::string& line : lines) table.push_back(SplitCityTableLine(line));
    return table;
}

bool ReadCityTableLine(const std::string& path, int cityCode, CityTableLine& line) {
    // Cleared first, so no failure leaves an earlier city in the result.
    line = CityTableLine{};
    std::vector<std::string> lines;
    // The negative code must be caught before the cast to an unsigned type below.
    if (cityCode < 0 || !ReadLines(path, lines)) return false;
    if (static_cast<std::size_t>(cityCode) >= lines.size()) return false;
    line = SplitCityTableLine(lines[cityCode]);
    return true;
}
