#pragma once
// Small tables for the check and repair tests: made with the table module's own creator and
// appender, then damaged with a few byte edits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check/CheckEvents.h"
#include "check/CheckTexts.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shared/dbf/Unitdbf3.h"

namespace checktest {

namespace fs = std::filesystem;

inline constexpr int kHeader = HistoryHeaderLength;
inline constexpr int kRecord = HistoryRecordLength;

// Byte position of a field in a record of the standard layout.
inline int FieldOffset(int field) {
    int offset = 1;
    for (int i = 0; i < field; ++i) offset += HistoryFields[i].Length;
    return offset;
}
inline int64_t RecordOffset(int record) { return kHeader + static_cast<int64_t>(record) * kRecord; }

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline void Patch(const std::string& path, int64_t offset, const std::string& bytes) {
    std::string all = ReadAll(path);
    all.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    WriteAll(path, all);
}
inline void Insert(const std::string& path, int64_t offset, const std::string& bytes) {
    std::string all = ReadAll(path);
    all.insert(static_cast<size_t>(offset), bytes);
    WriteAll(path, all);
}
inline void SetStoredCount(const std::string& path, uint32_t count) {
    char c[4];
    for (int i = 0; i < 4; ++i) c[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4);
    f.write(c, 4);
}
// The bytes of record i of the file as it stands.
inline std::string RecordBytes(const std::string& bytes, int record, int headerLength = kHeader,
                               int recordLength = kRecord) {
    return bytes.substr(
        static_cast<size_t>(headerLength + static_cast<int64_t>(record) * recordLength),
        static_cast<size_t>(recordLength));
}

// The time of record i of a made table: one record a minute from day 40000.
inline double RecordTime(int i) { return 40000.0 + i / 1440.0; }

// Values of one record: every field filled, channel and field numbers in the values so that
// each record differs.
using FieldFiller = std::function<bool(int record, int field, double& value)>;
inline bool DefaultValue(int record, int field, double& value) {
    if (field == fiDATE_TIME)
        value = RecordTime(record);
    else if (field == fiPRES_LOC || field == fiPRES_ABS)
        value = 1013.25;
    else if (field == fiFORECAST)
        value = 2;
    else if (field == fiERR_CODE)
        value = 0;
    else if (field % 3 == 2 && field <= fiCHN5_DEW)
        value = 40 + field;  // humidities
    else
        value = 10.5 + field + record % 7;
    return true;
}

// A table of count records made by the module whose fields are history fields (index into the
// history layout) with the lengths given; fill gives the value of table field f of record r.
inline void MakeTableOf(const std::string& path, const std::vector<std::pair<int, int>>& fields,
                        int count, const FieldFiller& fill) {
    TDBFCreate create;
    create.Init();
    for (const auto& [field, length] : fields)
        create.AddField(HistoryFields[field].Name, HistoryFields[field].Type, length,
                        HistoryFields[field].Decimals);
    create.BuildHeader();
    ASSERT_GE(create.CreateFile(path), 0);
    create.Close();
    TDBF t;
    t.ReadStructure(path);
    ASSERT_GE(t.OpenAppend(), 0);
    for (int r = 0; r < count; ++r) {
        t.BlankRecordText();
        for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
            double v = 0;
            if (fill(r, f, v)) t.SetFieldValue(f, v);
        }
        ASSERT_TRUE(t.AppendRecord(false));
    }
    if (count > 0) {
        t.WriteRecordCount();
        t.WriteEofMarker();
    }
    t.Close();
}

// A history table of count records (fields fields, 29 or 28) made by the module.
inline void MakeTable(const std::string& path, int count, const FieldFiller& fill = DefaultValue,
                      int fields = HistoryFieldCount) {
    std::vector<std::pair<int, int>> layout;
    for (int i = 0; i < fields; ++i) layout.push_back({i, HistoryFields[i].Length});
    MakeTableOf(path, layout, count, fill);
}

// The user's decimal separator for the lifetime of the object (0: the system's).
class DecimalSeparator {
  public:
    explicit DecimalSeparator(char separator) { SetLocaleDecimalSeparator(separator); }
    ~DecimalSeparator() { SetLocaleDecimalSeparator(0); }
    DecimalSeparator(const DecimalSeparator&) = delete;
    DecimalSeparator& operator=(const DecimalSeparator&) = delete;
};

// A fresh folder per test.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = (fs::temp_directory_path() /
                 ("zevcheck_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                  std::to_string(::getpid()) + "_" + std::to_string(Counter()++)))
                    .string();
        fs::remove_all(path_);
        fs::create_directories(path_);
        path_ += '/';
    }
    ~TempFolder() {
        std::error_code ec;
        // Read-only files inside must not keep the folder.
        for (auto& e : fs::recursive_directory_iterator(path_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

  private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::string path_;
};

// Records every message box and answers it from a queue (default: Yes or Ok).
class BoxRecorder {
  public:
    BoxRecorder() {
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            if (!answers.empty()) {
                const MsgResult a = answers.front();
                answers.pop_front();
                return a;
            }
            return (r.buttons == MsgButtons::Ok || r.buttons == MsgButtons::OkCancel)
                       ? MsgResult::Ok
                       : MsgResult::Yes;
        });
        SetDbfMessageSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back({text, caption, MsgIcon::None, MsgButtons::Ok});
        });
    }
    ~BoxRecorder() {
        SetMessageBoxAnswerer({});
        SetDbfMessageSink({});
    }
    bool Shown(const std::string& text) const {
        for (const auto& b : boxes)
            if (b.text == text) return true;
        return false;
    }
    std::vector<MessageBoxRequest> boxes;
    std::deque<MsgResult> answers;
};

// Collects the log and answers the save dialog from a queue (empty = cancelled).
class EventLog : public TCheckEvents {
  public:
    void Log(const std::string& line) override { lines.push_back(line); }
    void DisplayReset() override { lines.clear(); }
    void Status(const std::string& text) override { status = text; }
    bool ChooseFileName(std::string& path) override {
        if (chosen.empty()) return false;
        path = chosen.front();
        chosen.pop_front();
        return !path.empty();
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            if (l == line) ++n;
        return n;
    }
    std::vector<std::string> lines;
    std::string status;
    std::deque<std::string> chosen;
};

// German texts, as the tool starts.
inline const TCheckTexts& GermanTexts_() {
    static TCheckTexts texts = [] {
        TCheckTexts t;
        SetGermanCheckTexts(t);
        return t;
    }();
    return texts;
}

}  // namespace checktest
