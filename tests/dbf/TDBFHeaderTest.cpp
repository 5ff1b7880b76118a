// Opening tables: header values, the terminator check, and the checks that keep damaged
// tables from being read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DbfTestSupport.h"

using namespace dbftest;

namespace {

// A table with one field A N(3,0) (record length 4): the header block with the given stored
// header length and count, the descriptor, then the bytes from offset 64 on.
std::vector<uint8_t> OneFieldTable(uint16_t headerLength, uint32_t count, const std::string& tail) {
    std::vector<uint8_t> b(64, 0);
    b[0] = 3;
    b[1] = 124;
    b[2] = 2;
    b[3] = 29;
    SetLe32At(b, 4, count);
    b[8] = static_cast<uint8_t>(headerLength);
    b[9] = static_cast<uint8_t>(headerLength >> 8);
    b[10] = 4;
    b[32] = 'A';
    b[43] = 'N';
    b[48] = 3;
    b.resize(64 + tail.size());
    std::copy(tail.begin(), tail.end(), b.begin() + 64);
    return b;
}

}  // namespace

class HeaderTest : public TableTest {};

TEST_F(HeaderTest, TerminatorCheckFindsWhereRecordsBegin) {
    struct Case {
        const char* what;
        uint16_t storedLength;
        uint32_t count;
        std::string tail;
        int headerLength;
        bool message;
        const char* firstValue;  // field A of record 0, when there is one
    };
    const Case cases[] = {
        {"new empty table", 65, 0, std::string("\x0D\x00", 2), 65, false, nullptr},
        {"0x0D 0x00 then records", 65, 1, std::string("\x0D\x00   7\x1A", 7), 66, false, "7"},
        {"length counts 0x0D and 0x00", 66, 1, std::string("\x0D\x00   7\x1A", 7), 66, false, "7"},
        {"0x0D at length-2, no 0x00", 66, 1, std::string("\x0D   7\x1A", 6), 65, false, "7"},
        {"no terminator", 65, 1, std::string("    7\x1A", 6), 65, true, nullptr},
        // A first record whose flag became 0x00 behind a header that counts the 0x0D: the
        // file's size says the records begin right behind the 0x0D, and a last 0x1A that
        // they end with. Taken as part of the header, every field would be one byte off.
        {"first record's flag 0x00", 65, 2,
         std::string("\x0D\x00"
                     "123 456\x1A",
                     10),
         65, false, "123"},
        {"first flag 0x00, a lagging count", 65, 1,
         std::string("\x0D\x00"
                     "123 456\x1A",
                     10),
         65, false, "123"},
        {"0x0D 0x00 uncounted, a lagging count", 65, 1,
         std::string("\x0D\x00"
                     "   7 456\x1A",
                     11),
         66, false, "7"},
        // Both readings fit the size (records and a last byte, or records to the end): the
        // size proves nothing, and the records stay where the header says.
        {"0x0D 0x00 uncounted, no end marker", 65, 2,
         std::string("\x0D\x00"
                     "   7 456",
                     10),
         65, false, nullptr},
        {"first flag 0x00, a blank in the end marker's place", 65, 2,
         std::string("\x0D\x00"
                     "123 456 ",
                     10),
         65, false, "123"},
        // Neither reading fits (a torn record at the end): no proof either.
        {"first flag 0x00, a torn record behind", 65, 2,
         std::string("\x0D\x00"
                     "123 456 78",
                     12),
         65, false, "123"},
        // A damaged header length: the terminator behind the one descriptor gives the table.
        // The damage is in HeaderLengthDamaged, which its users name: no message of its own.
        {"header length damaged", 97, 1, std::string("\x0D   7\x1A", 6), 65, false, "7"},
        {"header length damaged, far off", 2000, 1, std::string("\x0D   7\x1A", 6), 65, false, "7"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // One file per case: the misplaced terminator is named once per table and run.
        const std::string path = Path("t" + std::to_string(n++) + ".dbf");
        WriteBytes(path, OneFieldTable(c.storedLength, c.count, c.tail));
        TDBF t;
        ASSERT_GE(t.Open(path), 3);
        EXPECT_EQ(t.HeaderLength, c.headerLength);
        EXPECT_EQ(t.FieldCount, 1);
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].text, "D_0x0D at non exspected Position at the end of header!");
            EXPECT_EQ(messages[0].caption, "");
        }
        if (c.firstValue) {
            ASSERT_TRUE(t.ReadRecord(0));
            EXPECT_EQ(t.GetFieldValue(0), c.firstValue);
        }
        EXPECT_EQ(t.HeaderLengthDamaged, c.storedLength > 66);
        EXPECT_EQ(t.StoredHeaderLength, c.storedLength);
        t.Close();
        // A damaged header length is the repair's to mend: nothing is appended before.
        if (t.HeaderLengthDamaged) {
            const auto before = ReadBytes(path);
            TDBF a;
            a.ReadStructure(path);
            EXPECT_EQ(a.OpenAppend(), -1);
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
}

TEST_F(HeaderTest, InvalidVersionOrDateMakesTheTableUnreadable) {
    struct Case {
        const char* what;
        uint8_t version, year, month, day;
        bool valid;
        double headerDate;
    };
    const Case cases[] = {
        {"29 Feb 2024", 3, 124, 2, 29, true, 45351}, {"31 Feb 2023", 3, 123, 2, 31, false, 1},
        {"month 13", 3, 124, 13, 1, false, 1},       {"day 0", 3, 124, 1, 0, false, 1},
        {"version 4", 4, 124, 2, 29, false, 45351},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = OneFieldTable(65, 0, std::string("\x0D\x00", 2));
        b[0] = c.version;
        b[1] = c.year;
        b[2] = c.month;
        b[3] = c.day;
        WriteBytes(Path("t.dbf"), b);
        TDBF t;
        ASSERT_GE(t.Open(Path("t.dbf")), 3);
        EXPECT_EQ(t.HeaderValid, c.valid);
        EXPECT_EQ(t.NotReadable, !c.valid);
        EXPECT_EQ(t.Fields.size(), c.valid ? 1u : 0u);
        EXPECT_DOUBLE_EQ(t.HeaderDate, c.headerDate);
        t.Close();
    }
}

// A history table whose version byte, creation date or record length is damaged: the field
// descriptors are the history layout's, and they give what the header lost (the record length
// where the file is whole records of it). The records read where they lie; nothing is
// appended before a repair writes a new header.
TEST_F(HeaderTest, HeaderBytesOfTheHistoryLayoutAreTakenFromTheFields) {
    const std::string good = Path("good.dbf");
    MakeTimeTable(good, {45000.5, 45000.75});
    const auto original = ReadBytes(good);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        uint8_t damageBits;
    };
    const Case cases[] = {
        {"version 0x00", [](auto& b) { b[0] = 0x00; }, TDBF::hdVersion},
        {"version 0x02", [](auto& b) { b[0] = 0x02; }, TDBF::hdVersion},
        {"version 0x30", [](auto& b) { b[0] = 0x30; }, TDBF::hdVersion},
        {"version 0x83", [](auto& b) { b[0] = 0x83; }, TDBF::hdVersion},
        {"version 0xFF", [](auto& b) { b[0] = 0xFF; }, TDBF::hdVersion},
        {"date zero", [](auto& b) { b[1] = b[2] = b[3] = 0; }, TDBF::hdDate},
        {"month 0", [](auto& b) { b[2] = 0; }, TDBF::hdDate},
        {"record length 157", [](auto& b) { b[10] = 157; }, TDBF::hdRecordLength},
        {"record length 156", [](auto& b) { b[10] = 156; }, TDBF::hdRecordLength},
        {"record length 158 + 256", [](auto& b) { b[11] = 1; }, TDBF::hdRecordLength},
        {"version and record length",
         [](auto& b) {
             b[0] = 0x8B;
             b[10] = 157;
         },
         TDBF::hdVersion | TDBF::hdRecordLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = original;
        c.damage(b);
        const std::string path = Path("damaged.dbf");
        WriteBytes(path, b);
        messages.clear();
        TDBF t;
        ASSERT_GE(t.Open(path), 3);
        EXPECT_TRUE(t.HeaderValid);
        EXPECT_TRUE(t.StructureValid);
        EXPECT_EQ(t.HeaderDamage, c.damageBits);
        EXPECT_EQ(t.StoredVersion, b[0]);
        EXPECT_EQ(t.StoredRecordLength, b[10] | b[11] << 8);
        EXPECT_EQ(t.RecordLength, HistoryRecordLength);
        EXPECT_EQ(t.HeaderLength, HistoryHeaderLength);
        ASSERT_EQ(t.Fields.size(), static_cast<size_t>(HistoryFieldCount));
        ASSERT_EQ(t.RecordCount, 2u);
        for (int32_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(t.ReadRecord(i));
            double time = 0;
            ASSERT_TRUE(t.GetFieldNumber(fiDATE_TIME, time));
            EXPECT_DOUBLE_EQ(time, i == 0 ? 45000.5 : 45000.75);
        }
        t.Close();
        EXPECT_TRUE(messages.empty());
        TDBF a;
        a.ReadStructure(path);
        EXPECT_EQ(a.OpenAppend(), -1);
        EXPECT_EQ(ReadBytes(path), b);
    }
    // A sound header has none of it.
    TDBF t;
    ASSERT_GE(t.Open(good), 3);
    EXPECT_EQ(t.HeaderDamage, 0);
    EXPECT_EQ(t.StoredVersion, 3);
    EXPECT_EQ(t.StoredRecordLength, HistoryRecordLength);
}

TEST_F(HeaderTest, MissingFileLeavesTheObjectUnreadable) {
    TDBF t;
    EXPECT_LT(t.Open(Path("missing.dbf")), 0);
    EXPECT_TRUE(t.NotReadable);
    EXPECT_TRUE(t.FileName.empty());
    EXPECT_FALSE(t.ReadRecord(0));
    EXPECT_EQ(t.OpenAppend(), -1);
    EXPECT_LT(t.Reopen(0), 0);
    // A folder of that name is no table either.
    std::filesystem::create_directories(Path("folder.dbf"));
    EXPECT_LT(t.Open(Path("folder.dbf")), 0);
    EXPECT_TRUE(t.NotReadable);
    EXPECT_TRUE(messages.empty());
}

// Damaged headers of a history table with two records: a table that fails is not read at
// all (and nothing is read outside a buffer, which the sanitizer build checks).
TEST_F(HeaderTest, DamagedStructureIsNotRead) {
    const std::string good = Path("good.dbf");
    MakeTimeTable(good, {45000.5, 45000.75});
    const auto original = ReadBytes(good);
    ASSERT_EQ(original.size(), 961u + 2 * 158 + 1);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"field beyond the record length", [](auto& b) { b[928 + 16] = 11; }},
        // The fields' record length is taken only where the file is whole records of it.
        {"record length too small, no whole records of the fields' length",
         [](auto& b) {
             b[10] = 100;
             b.push_back('7');
         }},
        {"record length 0, no whole records of the fields' length",
         [](auto& b) {
             b[10] = 0;
             b[11] = 0;
             b.push_back('7');
         }},
        {"file cut inside the descriptors", [](auto& b) { b.resize(500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = original;
        c.damage(b);
        const std::string path = Path("bad.dbf");
        WriteBytes(path, b);
        TDBF t;
        t.Open(path);
        EXPECT_TRUE(t.NotReadable);
        EXPECT_FALSE(t.StructureValid);
        EXPECT_FALSE(t.ReadRecord(0));
        std::vector<char> buf(65536);
        EXPECT_EQ(t.ReadNextRecord(buf.data()), 0);
        EXPECT_EQ(t.GetFieldValue(fiERR_CODE), "");
        t.Close();
        // Nothing is appended to it either, and the file stays as it was.
        TDBF a;
        a.ReadStructure(path);
        EXPECT_EQ(a.OpenAppend(), -1);
        EXPECT_EQ(ReadBytes(path), b);
    }
}

TEST_F(HeaderTest, RecordCountIsBoundedByTheFile) {
    const std::string path = Path("t.dbf");
    MakeTimeTable(path, {45000.5, 45000.75});
    auto b = ReadBytes(path);
    SetLe32At(b, 4, 10);
    WriteBytes(path, b);
    TDBF t;
    t.Open(path);
    EXPECT_FALSE(t.NotReadable);
    EXPECT_EQ(t.StoredRecordCount, 10u);
    EXPECT_EQ(t.RecordCount, 2u);
    EXPECT_TRUE(t.ReadRecord(1));
    EXPECT_FALSE(t.ReadRecord(2));
    EXPECT_FALSE(t.SeekRecord(2));
    t.Close();
    t.Reopen(0);
    EXPECT_EQ(t.RecordCount, 2u);
    t.Close();
}
