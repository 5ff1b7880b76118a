#include "platform/IniFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AnsiText.h"
#include "platform/NumberText.h"

namespace {

struct Line {
    std::string text;  // UTF-8, without the line end
};

std::string Trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string> LoadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = AnsiToUtf8(buf.str());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The lines a write starts from. A file that exists but cannot be read gives false: writing
// then would replace everything it holds with the one new key.
bool LoadLinesForWrite(const std::string& path, std::vector<std::string>& lines) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) return false;
    } else if (ec) {
        return false;
    }
    lines = LoadLines(path);
    return true;
}

// Writes beside the file and renames over it, so a failed write leaves the file as it was.
bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += Utf8ToAnsi(l);
        text += "\r\n";
    }
    const std::string tmp = path + ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// "[name]" gives true and the trimmed name.
bool IsSectionLine(const std::string& line, std::string& name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = Trim(std::string_view(t).substr(1, close - 1));
    return true;
}

bool IsCommentLine(const std::string& line) {
    const std::string t = Trim(line);
    return !t.empty() && t.front() == ';';
}

// "key=value" gives true with the trimmed key and the trimmed value.
bool SplitKeyLine(const std::string& line, std::string& key, std::string& value) {
    if (IsCommentLine(line)) return false;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(std::string_view(line).substr(0, eq));
    if (key.empty()) return false;
    value = Trim(std::string_view(line).substr(eq + 1));
    return true;
}

// Range of the first section of that name: [header, end). header = npos when absent.
struct SectionRange {
    size_t header = std::string::npos;
    size_t end = 0;
};

SectionRange FindSection(const std::vector<std::string>& lines, const std::string& section) {
    SectionRange r;
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsSectionLine(lines[i], name)) continue;
        if (r.header != std::string::npos) {
            r.end = i;
            return r;
        }
        if (EqualNoCase(name, section)) r.header = i;
    }
    r.end = lines.size();
    return r;
}

size_t FindKey(const std::vector<std::string>& lines, const SectionRange& r,
               const std::string& keyName) {
    if (r.header == std::string::npos) return std::string::npos;
    std::string key;
    std::string value;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        if (SplitKeyLine(lines[i], key, value) && EqualNoCase(key, keyName)) return i;
    }
    return std::string::npos;
}

bool Lookup(const std::string& path, const std::string& section, const std::string& keyName,
            std::string& value) {
    const auto lines = LoadLines(path);
    const auto r = FindSection(lines, section);
    const size_t at = FindKey(lines, r, keyName);
    if (at == std::string::npos) return false;
    std::string key;
    SplitKeyLine(lines[at], key, value);
    // The profile functions drop one pair of enclosing quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    std::string value;
    if (!Lookup(path_, section, key, value)) return def;
    return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    std::string value;
    if (!Lookup(path_, section, key, value) || value.empty()) return def;
    std::string_view v = value;
    bool negative = false;
    if (v.front() == '-' || v.front() == '+') {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    int base = 10;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    } else if (v.size() > 1 && v[0] == '$') {
        base = 16;
        v.remove_prefix(1);
    }
    // from_chars takes a sign of its own, so "--5" or "0x-5" would slip through without this.
    if (v.empty() || v.front() == '-' || v.front() == '+') return def;
    long long n = 0;
    const auto res = std::from_chars(v.data(), v.data() + v.size(), n, base);
    if (res.ec != std::errc() || res.ptr != v.data() + v.size()) return def;
    if (negative) n = -n;
    if (n < INT32_MIN || n > (base == 16 ? static_cast<long long>(UINT32_MAX) : INT32_MAX))
        return def;
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(n)));
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def,
                           char decimalSeparator) const {
    std::string value;
    if (!Lookup(path_, section, key, value)) return def;
    double d = 0;
    if (!TryTextToFloat(value, d, decimalSeparator)) return def;
    return d;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const {
    const auto lines = LoadLines(path_);
    return FindSection(lines, section).header != std::string::npos;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    std::string value;
    return Lookup(path_, section, key, value);
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    const auto lines = LoadLines(path_);
    const auto r = FindSection(lines, section);
    if (r.header == std::string::npos) return keys;
    std::string key;
    std::string value;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        if (SplitKeyLine(lines[i], key, value)) keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    std::string name;
    for (const auto& l : LoadLines(path_)) {
        if (!IsSectionLine(l, name)) continue;
        bool seen = false;
        for (const auto& n : names) seen = seen || EqualNoCase(n, name);
        if (!seen) names.push_back(name);
    }
    return names;
}

bool TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    std::vector<std::string> lines;
    if (!LoadLinesForWrite(path_, lines)) return false;
    // A line break inside a value would start new lines of its own (a forged key or section),
    // so it is stored as a blank.
    std::string flat = value;
    for (auto& c : flat) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    const std::string keyLine = key + "=" + flat;
    const auto r = FindSection(lines, section);
    if (r.header == std::string::npos) {
        lines.push_back("[" + section + "]");
        lines.push_back(keyLine);
        return SaveLines(path_, lines);
    }
    const size_t at = FindKey(lines, r, key);
    if (at != std::string::npos) {
        // The key keeps the spelling it has in the file, as the profile functions keep it.
        std::string stored;
        std::string oldValue;
        SplitKeyLine(lines[at], stored, oldValue);
        lines[at] = stored + "=" + flat;
        return SaveLines(path_, lines);
    }
    // A new key goes after the last non-blank line of its section.
    size_t insertAt = r.end;
    while (insertAt > r.header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine);
    return SaveLines(path_, lines);
}

bool TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteFloat(const std::string& section, const std::string& key, double value,
                          char decimalSeparator) {
    // to_chars always writes a point, whatever the C library's locale says.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    for (auto& c : text) {
        if (c == '.') c = decimalSeparator;
    }
    return WriteString(section, key, text);
}

bool TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    std::vector<std::string> lines;
    if (!LoadLinesForWrite(path_, lines)) return false;
    const size_t at = FindKey(lines, FindSection(lines, section), key);
    if (at == std::string::npos) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return SaveLines(path_, lines);
}

bool TIniFile::EraseSection(const std::string& section) {
    std::vector<std::string> lines;
    if (!LoadLinesForWrite(path_, lines)) return false;
    bool changed = false;
    for (;;) {
        const auto r = FindSection(lines, section);
        if (r.header == std::string::npos) break;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(r.header),
                    lines.begin() + static_cast<std::ptrdiff_t>(r.end));
        changed = true;
    }
    return changed ? SaveLines(path_, lines) : true;
}
