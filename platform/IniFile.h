#pragma once
// Windows profile (ini) files with the semantics the programs rely on: section and key names
// are case-insensitive, the first match wins, values are trimmed, a write keeps every other
// line and its order, a missing file reads as empty. Text on disk is in the Windows ANSI code
// page (Windows-1252); the strings here are UTF-8. Every write goes to the file at once, as the
// Windows profile functions do, unless it lies between BeginUpdate and EndUpdate.
//
// An object reads its file once and keeps what it read for the reads that follow, as long as
// the file stays the same (same file, size and change time); a file written or replaced since
// is read again. So one object per load reads each file once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::string path);
    ~TIniFile();
    TIniFile(const TIniFile& other);  // the same file; what the other object read is not shared
    TIniFile& operator=(const TIniFile& other);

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

    // Collects the writes that follow (and shows them to the reads) until EndUpdate, which
    // writes the file once. A file that exists but cannot be read refuses the whole update:
    // BeginUpdate, every write inside and EndUpdate give false and the file stays unchanged.
    bool BeginUpdate();
    // False when the update was refused or the file could not be written (it is then as it was).
    bool EndUpdate();

    struct Stamp {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Content;
    const Content& Loaded() const;
    bool Lookup(const std::string& section, const std::string& key, std::string& value) const;
    // Applies change to the lines of the file (or of the pending update) and writes them when
    // change reports a change.
    bool Edit(const std::function<bool(std::vector<std::string>&)>& change);

    std::string path_;
    mutable std::shared_ptr<const Content> cache_;  // what the last read found in the file
    mutable Stamp stamp_;                           // the file as it was when cache_ was read
    std::shared_ptr<const Content> pending_;        // the lines of an update in progress
    bool pendingChanged_ = false;
    bool updateFailed_ = false;
};
