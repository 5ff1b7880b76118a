#pragma once
// Windows profile (ini) files with the semantics the programs rely on: section and key names
// are case-insensitive, the first match wins, values are trimmed, a write keeps every other
// line and its order, a missing file reads as empty. Text on disk is in the Windows ANSI code
// page (Windows-1252); the strings here are UTF-8. Every write goes to the file at once, as the
// Windows profile functions do; nothing is buffered, so an object can be short-lived.
#include <string>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal (or 0x-prefixed hexadecimal) integer; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // A number with the given decimal separator; anything else gives def.
    double ReadFloat(const std::string& section, const std::string& key, double def,
                     char decimalSeparator = '.') const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSection(const std::string& section) const;  // key names
    std::vector<std::string> ReadSections() const;

    // Writes return false when the file could not be written; the file is then unchanged.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteFloat(const std::string& section, const std::string& key, double value,
                    char decimalSeparator = '.');
    bool WriteBool(const std::string& section, const std::string& key, bool value);
    bool DeleteKey(const std::string& section, const std::string& key);
    bool EraseSection(const std::string& section);

private:
    std::string path_;
};
