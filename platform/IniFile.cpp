#include "platform/IniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/AnsiText.h"
#include "platform/FileReplacement.h"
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

// Through a file beside it that replaces it by rename, so a failed write leaves the file as
// it was.
bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += Utf8ToAnsi(l);
        text += "\r\n";
    }
    return ReplaceFileContents(path, text);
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

// The profile functions drop one pair of enclosing quotes.
std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The identity of a file's contents as the system sees them: a file replaced or written since
// has another one.
TIniFile::Stamp StampOf(const std::string& path) {
    TIniFile::Stamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace

// The lines of a file and, for the first section of each name, where its keys stand (the
// first line of each key name): a load reads and splits the file once, every key after that
// is found without going through the lines again.
struct TIniFile::Content {
    struct Section {
        size_t header = 0;
        size_t end = 0;
        std::unordered_map<std::string, size_t> keys;  // lowered name -> first line
    };
    std::vector<std::string> lines;
    std::unordered_map<std::string, Section> sections;  // lowered name -> first section

    explicit Content(std::vector<std::string> fileLines) : lines(std::move(fileLines)) {
        Section* current = nullptr;
        std::string name, key, value;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (IsSectionLine(lines[i], name)) {
                if (current != nullptr) current->end = i;
                current = nullptr;
                auto [it, fresh] = sections.try_emplace(Lowered(name));
                if (fresh) {
                    current = &it->second;
                    current->header = i;
                    current->end = lines.size();
                }
                continue;
            }
            if (current != nullptr && SplitKeyLine(lines[i], key, value))
                current->keys.try_emplace(Lowered(key), i);
        }
    }
};

TIniFile::~TIniFile() = default;
TIniFile::TIniFile(const TIniFile& other) : path_(other.path_) {}
TIniFile& TIniFile::operator=(const TIniFile& other) {
    if (this != &other) {
        path_ = other.path_;
        cache_.reset();
        pending_.reset();
        updateFailed_ = false;
    }
    return *this;
}

namespace {

// The last files read by any object, so that the windows that load their texts one after the
// other from the same unchanged file read it once between them.
struct SharedRead {
    std::string path;
    TIniFile::Stamp stamp;
    std::shared_ptr<const void> content;
};
std::mutex sharedReadsLock;
std::vector<SharedRead> sharedReads;
constexpr size_t kSharedReads = 8;

// A file written here is read again by everyone: a later file could come back with the same
// inode, size and time stamp as the one that was read.
void ForgetSharedRead(const std::string& path) {
    std::lock_guard<std::mutex> guard(sharedReadsLock);
    for (auto it = sharedReads.begin(); it != sharedReads.end(); ++it) {
        if (it->path == path) {
            sharedReads.erase(it);
            return;
        }
    }
}

bool SaveAndForget(const std::string& path, const std::vector<std::string>& lines) {
    const bool saved = SaveLines(path, lines);
    ForgetSharedRead(path);
    return saved;
}

}  // namespace

const TIniFile::Content& TIniFile::Loaded() const {
    if (pending_) return *pending_;
    const Stamp now = StampOf(path_);
    if (cache_ && now == stamp_) return *cache_;
    std::lock_guard<std::mutex> guard(sharedReadsLock);
    for (auto it = sharedReads.begin(); it != sharedReads.end(); ++it) {
        if (it->path != path_) continue;
        if (it->stamp == now && now.exists) {
            cache_ = std::static_pointer_cast<const Content>(it->content);
            stamp_ = now;
            return *cache_;
        }
        sharedReads.erase(it);
        break;
    }
    cache_ = std::make_shared<const Content>(LoadLines(path_));
    stamp_ = now;
    if (now.exists) {
        if (sharedReads.size() >= kSharedReads) sharedReads.erase(sharedReads.begin());
        sharedReads.push_back({path_, now, cache_});
    }
    return *cache_;
}

bool TIniFile::Lookup(const std::string& section, const std::string& keyName,
                      std::string& value) const {
    const Content& c = Loaded();
    const auto s = c.sections.find(Lowered(section));
    if (s == c.sections.end()) return false;
    const auto k = s->second.keys.find(Lowered(keyName));
    if (k == s->second.keys.end()) return false;
    std::string key;
    SplitKeyLine(c.lines[k->second], key, value);
    value = Unquoted(std::move(value));
    return true;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    std::string value;
    if (!Lookup(section, key, value)) return def;
    return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    std::string value;
    if (!Lookup(section, key, value) || value.empty()) return def;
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
    if (!Lookup(section, key, value)) return def;
    double d = 0;
    if (!TryTextToFloat(value, d, decimalSeparator)) return def;
    return d;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const {
    return Loaded().sections.count(Lowered(section)) != 0;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    std::string value;
    return Lookup(section, key, value);
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    const auto& lines = Loaded().lines;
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
    for (const auto& l : Loaded().lines) {
        if (!IsSectionLine(l, name)) continue;
        bool seen = false;
        for (const auto& n : names) seen = seen || EqualNoCase(n, name);
        if (!seen) names.push_back(name);
    }
    return names;
}

bool TIniFile::Edit(const std::function<bool(std::vector<std::string>&)>& change) {
    if (pending_) {
        if (updateFailed_) return false;
        auto lines = pending_->lines;
        if (change(lines)) {
            pending_ = std::make_shared<const Content>(std::move(lines));
            pendingChanged_ = true;
        }
        return true;
    }
    std::vector<std::string> lines;
    if (!LoadLinesForWrite(path_, lines)) return false;
    if (!change(lines)) return true;
    cache_.reset();
    return SaveAndForget(path_, lines);
}

bool TIniFile::BeginUpdate() {
    std::vector<std::string> lines;
    updateFailed_ = !LoadLinesForWrite(path_, lines);
    pending_ = std::make_shared<const Content>(std::move(lines));
    pendingChanged_ = false;
    return !updateFailed_;
}

bool TIniFile::EndUpdate() {
    if (!pending_) return true;
    const std::shared_ptr<const Content> pending = std::move(pending_);
    pending_.reset();
    if (updateFailed_) {
        updateFailed_ = false;
        return false;
    }
    if (!pendingChanged_) return true;
    cache_.reset();
    return SaveAndForget(path_, pending->lines);
}

bool TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    // A line break inside a value would start new lines of its own (a forged key or section),
    // so it is stored as a blank.
    std::string flat = value;
    for (auto& c : flat) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return Edit([&](std::vector<std::string>& lines) {
        const std::string keyLine = key + "=" + flat;
        const auto r = FindSection(lines, section);
        if (r.header == std::string::npos) {
            lines.push_back("[" + section + "]");
            lines.push_back(keyLine);
            return true;
        }
        const size_t at = FindKey(lines, r, key);
        if (at != std::string::npos) {
            // The key keeps the spelling it has in the file, as the profile functions keep it.
            std::string stored;
            std::string oldValue;
            SplitKeyLine(lines[at], stored, oldValue);
            lines[at] = stored + "=" + flat;
            return true;
        }
        // A new key goes after the last non-blank line of its section.
        size_t insertAt = r.end;
        while (insertAt > r.header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine);
        return true;
    });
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
    return Edit([&](std::vector<std::string>& lines) {
        const size_t at = FindKey(lines, FindSection(lines, section), key);
        if (at == std::string::npos) return false;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    });
}

bool TIniFile::EraseSection(const std::string& section) {
    return Edit([&](std::vector<std::string>& lines) {
        bool changed = false;
        for (;;) {
            const auto r = FindSection(lines, section);
            if (r.header == std::string::npos) break;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(r.header),
                        lines.begin() + static_cast<std::ptrdiff_t>(r.end));
            changed = true;
        }
        return changed;
    });
}
