// The rule by which a record of a table is a record with a date: one implementation for the
// appender, the join and the check, so that what one of them takes for a record the others do.
#include <cstring>

#include "Unitdbf3.h"

DbfFieldContent DbfReadField(std::string_view bytes, double& value, char decimalSeparator) {
    const std::string_view text = DbfFieldText(bytes);
    if (text.empty()) return DbfFieldContent::Blank;
    return DbfTextToNumber(text, value, decimalSeparator) ? DbfFieldContent::Number
                                                          : DbfFieldContent::NotANumber;
}

bool DbfDatedRecord(const std::vector<dbfIIIFieldDefs>& fields, const char* record, int32_t length,
                    double& time) {
    if (fields.empty() || length < 1) return false;
    // Writers that mark deleted records put a '*' there; anything else is no record's start.
    if (record[0] != ' ' && record[0] != '*') return false;
    // Number fields never hold an end marker.
    if (std::memchr(record, 0x1A, static_cast<size_t>(length)) != nullptr) return false;
    const dbfIIIFieldDefs& f = fields[0];
    if (f.Offset < 1 || f.Length < 0 || f.Offset + f.Length > length) return false;
    if (f.Type != 'N') {
        time = 0;
        return true;
    }
    double value = 0;
    const std::string_view date(record + f.Offset, static_cast<size_t>(f.Length));
    if (DbfReadField(date, value) != DbfFieldContent::Number || !(value > 0)) return false;
    time = value;
    return true;
}
