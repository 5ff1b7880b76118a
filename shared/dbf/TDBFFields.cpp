// TDBF: field masks and the values of fields as text and number.
#include <charconv>
#include <cmath>
#include <cstring>

#include "Unitdbf3.h"

// The mask is as wide as the field: length 10 with 2 decimals gives 10 - 2 - 2 = 6 hashes, then
// "0." and "00", 10 characters in all. Types other than 'N' get an empty mask, which SetFieldValue
// takes as its sign to write the shortest text instead.
std::string TDBF::MakeFieldFormat(int32_t fieldIndex) const {
    if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= Fields.size()) return std::string();
    const dbfIIIFieldDefs& f = Fields[static_cast<size_t>(fieldIndex)];
    if (f.Type != 'N') return std::string();
    const int length = f.Length, decimals = f.Decimals;
    if (decimals > 0) {
        const int hashes = length - decimals - 2;
        return std::string(hashes > 0 ? static_cast<size_t>(hashes) : 0, '#') + "0." +
               std::string(static_cast<size_t>(decimals), '0');
    }
    return std::string(length > 1 ? static_cast<size_t>(length - 1) : 0, '#') + "0";
}

// Case is ignored for ASCII letters only; other bytes must match exactly. Of duplicate names the
// first wins.
int32_t TDBF::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < Fields.size(); ++i) {
        const char* n = Fields[i].Name;
        // Equal lengths keep both indexes below in range.
        if (std::strlen(n) != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k) {
            const char a = n[k], b = name[k];
            same = (a >= 'a' && a <= 'z' ? a - 32 : a) == (b >= 'a' && b <= 'z' ? b - 32 : b);
        }
        if (same) return static_cast<int32_t>(i);
    }
    return -1;
}

// The result is a view, not a copy: it holds only while the record's buffer stays unchanged. A
// record passed in must have RecordLength bytes, as only ReadBuffer's size is checked here.
std::string_view TDBF::FieldBytes(int32_t fieldIndex, const char* record) const {
    if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= Fields.size()) return {};
    const dbfIIIFieldDefs& f = Fields[static_cast<size_t>(fieldIndex)];
    // Offset 0 is the record's flag byte, so no field may start there.
    if (f.Offset < 1 || f.Length < 0 || f.Offset + f.Length > RecordLength) return {};
    if (record == nullptr) {
        if (ReadBuffer.size() < static_cast<size_t>(f.Offset + f.Length)) return {};
        record = ReadBuffer.data();
    }
    return std::string_view(record + f.Offset, static_cast<size_t>(f.Length));
}

std::string TDBF::GetFieldValue(int32_t fieldIndex) const {
    const std::string_view bytes = FieldBytes(fieldIndex, nullptr);
    if (bytes.empty()) return std::string();
    if (Fields[static_cast<size_t>(fieldIndex)].Type != 'N') return std::string(bytes);
    std::string text(DbfFieldText(bytes));
    const size_t point = text.find('.');
    if (point != std::string::npos) text[point] = DecimalSeparator;
    return text;
}

bool TDBF::GetFieldNumber(int32_t fieldIndex, double& value) const {
    return DbfFieldNumber(FieldBytes(fieldIndex, nullptr), value, DecimalSeparator);
}

// Changes RecordText only; nothing goes to the file here, and the getters above read ReadBuffer.
bool TDBF::SetFieldValue(int32_t fieldIndex, double value) {
    if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= Fields.size()) return false;
    const dbfIIIFieldDefs& f = Fields[static_cast<size_t>(fieldIndex)];
    if (f.Offset < 1 || f.Length < 1 || f.Offset + f.Length > RecordLength) return false;
    // Blanks leave the flag byte as "not deleted" and fields not yet set empty.
    if (RecordText.size() < static_cast<size_t>(RecordLength))
        RecordText.resize(static_cast<size_t>(RecordLength), ' ');
    char* field = RecordText.data() + f.Offset;
    const size_t length = static_cast<size_t>(f.Length);
    // The field holds one value: digits of an earlier, longer one must not stay in front.
    // A field with a mask has the one MakeFieldFormat made for its decimals.
    if (!f.Format.empty()) return DbfPutFixed(field, length, f.Decimals, value);
    // Blanked before the checks, so a refused value leaves an empty field.
    std::memset(field, ' ', length);
    if (!std::isfinite(value)) return false;
    char text[32];
    // The shortest text that reads back as the same double; 32 bytes hold any.
    const auto res = std::to_chars(text, text + sizeof text, value);
    const size_t size = static_cast<size_t>(res.ptr - text);
    // A value that does not fit is no value: it must not spill into the next field.
    if (size > length) return false;
    // Right-aligned: "12.5" in a field of 8 follows four blanks.
    std::memcpy(field + length - size, text, size);
    return true;
}
