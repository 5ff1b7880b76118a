// The repair one record at a time: actions, byte mending, ERR_CODE rebuild.
#include <gtest/gtest.h>

#include <cstring>

#include "check/TableRepair.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

// The standard field list with its masks, as the new table has it.
const std::vector<dbfIIIFieldDefs>& StandardFields() {
    // The lambda runs once, on the first call, and the static keeps the list until the program
    // ends, so the returned reference stays valid for every test that uses it.
    static const std::vector<dbfIIIFieldDefs> fields = [] {
        TempFolder dir;
        CreateHistoryTable(dir / "layout.dbf");
        TDBF t;
        t.ReadStructure(dir / "layout.dbf");
        // The list is returned by value, so it outlives the local table object and the temporary
        // folder.
        return t.Fields;
    }();
    return fields;
}

// A record of the standard layout from field texts (empty = blank), right-aligned.
std::string MakeRecord(const std::vector<std::pair<int, std::string>>& texts) {
    // Starting from blanks also gives the flag byte in front of the first field its blank, and
    // leaves fields without a text empty.
    std::string r(kRecord, ' ');
    // The start is counted back from the field's end: "12.5" in the 10 wide ERR_CODE gets six
    // blanks before it. A text longer than its field would run into the field before, and a second
    // text for the same field overwrites only as many characters as it has itself.
    for (const auto& [field, text] : texts)
        r.replace(
            static_cast<size_t>(FieldOffset(field) + HistoryFields[field].Length) - text.size(),
            text.size(), text);
    return r;
}

// One entry per field in field order, so a test can reach a field's text as t[field]. Every field
// is filled, which means no group counts as blank until a test takes entries out.
std::vector<std::pair<int, std::string>> FullRecord() {
    std::vector<std::pair<int, std::string>> t;
    for (int f = 0; f < HistoryFieldCount; ++f) {
        if (f == fiDATE_TIME)
            t.push_back({f, "40000.500000000"});
        else if (f == fiFORECAST)
            t.push_back({f, "1"});
        else if (f == fiERR_CODE)
            t.push_back({f, "0.00000000"});
        else
            t.push_back({f, "12.5"});
    }
    return t;
}

std::string ErrCodeOf(const std::string& record) {
    return record.substr(static_cast<size_t>(FieldOffset(fiERR_CODE)), 10);
}

}  // namespace

// Whole action arrays are compared, so an action too many fails as well as one that is missing.
// The cases with raIndividual expect it alone, even for 0x81, where a lower bit is set too.
TEST(RepairRecord, ActionsFromTheFlags) {
    using F = std::array<uint8_t, 6>;
    const struct {
        F flags;
        std::vector<TRepairAction> set;
    } cases[] = {
        {{0x01, 0, 0, 0, 0, 0}, {raRemoveReadOnly, raWithinFile, raNewFile}},
        {{0, 0x03, 0, 0, 0, 0}, {raHeaderAndSize, raNewFile}},
        {{0, 0, 0x04, 0, 0, 0}, {raErrCodeRebuild, raNewFile}},
        {{0, 0, 0x03, 0, 0, 0}, {raFieldType, raFieldName, raWithinFile, raNewFile}},
        {{0, 0, 0, 0x04, 0, 0}, {raEofMarkers, raInvalidCharacters, raWithinFile, raNewFile}},
        {{0, 0, 0, 0x08, 0, 0}, {raEofMarkers, raRecordStart, raWithinFile, raNewFile}},
        {{0, 0, 0, 0x03, 0, 0}, {raRecordStart, raInvalidCharacters, raWithinFile, raNewFile}},
        {{0, 0, 0, 0, 0, 0x01}, {raDuplicates, raNewFile}},
        {{0, 0, 0x80, 0, 0, 0}, {raIndividual}},
        {{0, 0, 0, 0, 0x81, 0}, {raIndividual}},
        {{0, 0x10, 0, 0, 0, 0}, {raIndividual}},  // a bit no action maps
    };
    for (const auto& c : cases) {
        const TRepairActions a = DeriveRepairActions(c.flags);
        TRepairActions expected{};
        for (const auto s : c.set) expected[static_cast<size_t>(s)] = 1;
        // The flags are cast because a uint8_t would be printed as a character, not as a number.
        EXPECT_EQ(a, expected) << int(c.flags[0]) << ' ' << int(c.flags[1]) << ' '
                               << int(c.flags[2]) << ' ' << int(c.flags[3]) << ' '
                               << int(c.flags[4]) << ' ' << int(c.flags[5]);
    }
}

// Mending works in place and keeps the length, so later fields stay at their offsets. A comma
// becomes a point; other characters that have no place in a number become blanks. '/' and ':' are
// tested because they are the direct neighbours of '0' and '9' in ASCII.
TEST(RepairRecord, ByteMending) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"* 12.5", "  12.5"},
        {"  12,5", "  12.5"},
        {" \x1A"
         "12.5\x01",
         "  12.5 "},
        {" 1/2#A:z\x7F\xE4", " 1 2      "},
        {" -0.5 ", " -0.5 "},
        {"\x1A"
         "0",
         " 0"},
    };
    for (const auto& c : cases) {
        std::string r = c.in;
        MendRecordBytes(r.data(), static_cast<int32_t>(r.size()));
        EXPECT_EQ(r, c.out) << c.in;
    }
}

// A group counts as missing only when all its fields are blank. The expected code is 1 plus the
// digit of each missing group at the decimal place of the same number: channel 3 gives 1.003, wind
// (6) and rain (7) give 1.0000067. A blank ERR_CODE with no group missing gives plain 1, while one
// that is present but unusable gives 0.
TEST(RepairRecord, ErrCodeRebuildGroups) {
    auto without = [](std::vector<int> blank) {
        auto t = FullRecord();
        std::vector<std::pair<int, std::string>> kept;
        // Entries are removed, not emptied, so the result is no longer indexed by field number.
        for (const auto& p : t)
            if (std::find(blank.begin(), blank.end(), p.first) == blank.end()) kept.push_back(p);
        return kept;
    };
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> texts;
        std::string errCode;
    } cases[] = {
        {"channel 3 blank, ERR_CODE blank",
         without({fiCHN3_DEG, fiCHN3_RF, fiCHN3_DEW, fiERR_CODE}), "1.00300000"},
        {"ERR_CODE blank only", without({fiERR_CODE}), "1.00000000"},
        {"one field of a group blank", without({fiCHN3_DEG, fiERR_CODE}), "1.00000000"},
        {"wind group and rain blank",
         without({fiW_CHILL, fiW_TEMP, fiW_GUST, fiW_SPEED, fiDIRECTION, fiRAIN_SUM, fiERR_CODE}),
         "1.00000670"},
        {"base station group blank",
         without(
             {fiCHN0_DEG, fiCHN0_RF, fiCHN0_DEW, fiPRES_LOC, fiPRES_ABS, fiFORECAST, fiERR_CODE}),
         "1.00000008"},
        {"only the time", {{fiDATE_TIME, "40000.500000000"}}, "1.12345678"},
        {"ERR_CODE of 11 characters",
         [&] {
             // The default has to go first: "12.5" written over "0.00000000" would leave
             // "0.000012.5". With eight decimals the value becomes "12.50000000", one character
             // more than the field holds.
             auto t = without({fiERR_CODE});
             t.push_back({fiERR_CODE, "12.5"});
             return t;
         }(),
         "0.00000000"},
        {"ERR_CODE that does not convert",
         [&] {
             auto t = without({fiERR_CODE});
             t.push_back({fiERR_CODE, "1.2.3"});
             return t;
         }(),
         "0.00000000"},
        {"valid ERR_CODE stays",
         [&] {
             // One blank field in channel 3 is no missing group, and the valid code is kept as it
             // is, not recalculated.
             auto t = without({fiCHN3_DEG, fiERR_CODE});
             t.push_back({fiERR_CODE, "0.00000800"});
             return t;
         }(),
         "0.00000800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string r = MakeRecord(c.texts);
        // The call rewrites the record in its buffer, so the code is read from r afterwards.
        ASSERT_TRUE(ParseHistoryRecord(r.data(), StandardFields()));
        EXPECT_EQ(ErrCodeOf(r), c.errCode);
    }
}

TEST(RepairRecord, FieldsThatDoNotConvertAreBlankedAndBadTimesRefused) {
    auto t = FullRecord();
    t[fiCHN1_DEG].second = "1-2";
    std::string r = MakeRecord(t);
    ASSERT_TRUE(ParseHistoryRecord(r.data(), StandardFields()));
    EXPECT_EQ(r.substr(static_cast<size_t>(FieldOffset(fiCHN1_DEG)), 5), "     ");
    // The blanked field still counted as present: ERR_CODE keeps its valid value.
    EXPECT_EQ(ErrCodeOf(r), "0.00000000");

    // Other fields are blanked when they do not convert, but a record without a usable time is
    // refused as a whole: blank, with a blank inside the number, or with a doubled sign.
    for (const char* time : {"", "4000 .5", "--1"}) {
        auto u = FullRecord();
        u[fiDATE_TIME].second = time;
        std::string bad = MakeRecord(u);
        EXPECT_FALSE(ParseHistoryRecord(bad.data(), StandardFields())) << time;
    }
}
