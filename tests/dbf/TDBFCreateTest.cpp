// Creation of tables and the history-table layout.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "DbfTestSupport.h"

using namespace dbftest;

class CreateTest : public TableTest {};

TEST_F(CreateTest, HistoryTableHasTheExpectedBytes) {
    const std::string path = Path("h.dbf");
    // The header holds the day of its writing: the day before or after it (the same one but
    // in a run across midnight).
    const auto today = [] {
        // tm_year counts from 1900 and tm_mon from 0, so the year goes in as it is and the month
        // needs the 1 added.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::vector<uint8_t>{static_cast<uint8_t>(local.tm_year),
                                    static_cast<uint8_t>(local.tm_mon + 1),
                                    static_cast<uint8_t>(local.tm_mday)};
    };
    const auto dayBefore = today();
    ASSERT_TRUE(CreateHistoryTable(path));
    const auto dayAfter = today();
    const auto b = ReadBytes(path);
    // 32 bytes of header, 29 field blocks of 32 and the 0x0D make 961 bytes; one more byte follows
    // them.
    ASSERT_EQ(b.size(), 962u);
    EXPECT_EQ(b[0], 0x03);
    const std::vector<uint8_t> written(b.begin() + 1, b.begin() + 4);
    EXPECT_TRUE(written == dayBefore || written == dayAfter)
        << int(written[0]) << "-" << int(written[1]) << "-" << int(written[2]);
    EXPECT_EQ(Le32At(b, 4), 0u);
    // Both lengths are stored low byte first: 0x03C1 is the header's 961, 0x009E the record's 158.
    EXPECT_EQ(b[8], 0xC1);
    EXPECT_EQ(b[9], 0x03);
    EXPECT_EQ(b[10], 0x9E);
    EXPECT_EQ(b[11], 0x00);
    for (int i = 12; i < 32; ++i) EXPECT_EQ(b[static_cast<size_t>(i)], 0) << i;
    for (int i = 0; i < HistoryFieldCount; ++i) {
        // Block 0 is the header itself, so field 0 is described at byte 32 and field 28 at byte
        // 928.
        const size_t d = 32 * static_cast<size_t>(i + 1);
        // Reads up to the first zero byte; the loop below then checks that the rest of the 11-byte
        // name area is zero too.
        const std::string name(reinterpret_cast<const char*>(&b[d]));
        EXPECT_EQ(name, HistoryFields[i].Name);
        for (size_t k = d + name.size(); k < d + 11; ++k) EXPECT_EQ(b[k], 0);
        EXPECT_EQ(b[d + 11], 'N');
        EXPECT_EQ(b[d + 16], HistoryFields[i].Length) << name;
        EXPECT_EQ(b[d + 17], HistoryFields[i].Decimals) << name;
        for (size_t k = d + 12; k < d + 16; ++k) EXPECT_EQ(b[k], 0);
        for (size_t k = d + 18; k < d + 32; ++k) EXPECT_EQ(b[k], 0);
    }
    EXPECT_EQ(b[960], 0x0D);
    EXPECT_EQ(b[961], 0x00);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CreateTest, OpenedHistoryTableGivesTheLayout) {
    const std::string path = Path("h.dbf");
    ASSERT_TRUE(CreateHistoryTable(path));
    TDBF t;
    ASSERT_GE(t.Open(path), 3);
    EXPECT_TRUE(t.HeaderValid);
    EXPECT_FALSE(t.NotReadable);
    EXPECT_EQ(t.HeaderLength, HistoryHeaderLength);
    EXPECT_EQ(t.RecordLength, HistoryRecordLength);
    EXPECT_EQ(t.FieldCount, HistoryFieldCount);
    EXPECT_EQ(t.RecordCount, 0u);
    ASSERT_EQ(t.Fields.size(), 29u);
    // First byte positions of the layout: 1, 19, 24, 27, ... 141, 148.
    const int firsts[29] = {1,  19, 24, 27, 32, 37,  40,  45,  50,  53,  58,  63,  66,  71, 76,
                            79, 84, 89, 92, 97, 106, 115, 116, 121, 126, 131, 136, 141, 148};
    // Offsets count from the start of the record, where byte 0 is the flag. Each is the one before
    // plus that field's length: 1 + 18 = 19.
    for (int i = 0; i < 29; ++i) EXPECT_EQ(t.Fields[static_cast<size_t>(i)].Offset, firsts[i]) << i;
    EXPECT_EQ(t.FieldIndex("err_code"), fiERR_CODE);
    EXPECT_EQ(t.FieldIndex(t.Fields[HistoryChannelDew(5)].Name), fiCHN5_DEW);
    t.Close();
    EXPECT_EQ(t.Handle, -1);
}

TEST_F(CreateTest, AddFieldKeepsDecimalsForNumericFieldsOnly) {
    TDBFCreate c;
    c.Init();
    EXPECT_TRUE(c.AddField("TEXT", 'C', 12, 3));
    EXPECT_TRUE(c.AddField("VALUE", 'N', 7, 2));
    // The name area has 11 bytes including the closing zero, so ten characters are the most.
    EXPECT_FALSE(c.AddField("ELEVENCHARS", 'N', 5, 1));  // outside the format: refused
    // The length is stored in a single byte, which ends at 255.
    EXPECT_FALSE(c.AddField("WIDE", 'N', 256, 0));
    // The header's block and the two accepted fields; a refused field adds no block. Field n is
    // therefore described in Blocs[n + 1].
    ASSERT_EQ(c.Blocs.size(), 3u);
    EXPECT_EQ(c.Blocs[1].Bytes[17], 0);
    EXPECT_EQ(c.Fields[0].Decimals, 0);
    EXPECT_EQ(c.Blocs[2].Bytes[17], 2);
    // The flag byte and the 12 characters of TEXT come first.
    EXPECT_EQ(c.Fields[1].Offset, 13);
    c.BuildHeader();
    // Three blocks of 32 bytes and the closing 0x0D. The record below is 1 + 12 + 7 = 20 bytes.
    EXPECT_EQ(c.HeaderLength, 97);
    EXPECT_EQ(c.RecordLength, 20);
    EXPECT_EQ(c.FieldCount, 2);
    // A layout with a refused field is not written.
    EXPECT_EQ(c.CreateFile(Path("x.dbf")), -1);
    EXPECT_FALSE(std::filesystem::exists(Path("x.dbf")));
}

// The header length is two bytes: 2046 fields fit (32 x 2047 + 1 = 65505), the next one not.
// Without Init the first field still does not take the header's block.
TEST_F(CreateTest, AddFieldRefusesAHeaderLongerThanItsTwoBytes) {
    TDBFCreate c;
    ASSERT_TRUE(c.AddField("F", 'N', 1, 0));
    // The first AddField has put the header's block in front by itself.
    ASSERT_EQ(c.Blocs.size(), 2u);
    EXPECT_EQ(c.Blocs[1].Bytes[0], 'F');
    for (int i = 1; i < 2046; ++i)
        ASSERT_TRUE(c.AddField(std::string("F").append(std::to_string(i)), 'N', 1, 0));
    EXPECT_TRUE(c.LayoutValid);
    // One more field would need 32 x 2048 + 1 = 65537 bytes, over the 65535 that two bytes hold.
    // The name is short enough, so only the header length can refuse it.
    EXPECT_FALSE(c.AddField("F2046", 'N', 1, 0));
    EXPECT_FALSE(c.LayoutValid);
    EXPECT_EQ(c.Blocs.size(), 2047u);
}

// The creator's failure: the box in the active language, and no file left behind, both when
// the file cannot be created and when the header write stops part-way.
TEST_F(CreateTest, FailureIsReportedInBothLanguagesAndLeavesNoFile) {
    const std::string missingFolder = Path("no/such/folder/h.dbf");
    SetDbfGermanTexts(true);
    EXPECT_FALSE(CreateHistoryTable(missingFolder));
    SetDbfGermanTexts(false);
    EXPECT_FALSE(CreateHistoryTable(missingFolder));
    // Has to hold before the messages are indexed: one box for each failed call, in the order of
    // the calls.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "dBase-Header konnte nicht geschrieben werden!");
    EXPECT_EQ(messages[0].caption, "Fehler beim Anlegen der dBase-Datei");
    EXPECT_EQ(messages[1].text, "... unable to write dbase header");
    EXPECT_EQ(messages[1].caption, "Error on creating dbase file");

    const std::string path = Path("torn.dbf");
    // The header needs 962 bytes, so its write breaks off at 500. The helper ignores SIGXFSZ, so
    // the write fails with an error instead of killing the child.
    const int code = RunWithFileSizeLimit(500, [&] {
        int reported = 0;
        // The child works on its own copy of memory, and what it captures never reaches the
        // parent's messages. It counts the reports itself and answers by exit code: 0 for a
        // failure reported once, 1 for a creation that succeeded, 2 for another number of reports.
        SetDbfMessageSink([&](const std::string&, const std::string&) { ++reported; });
        const bool ok = CreateHistoryTable(path);
        return ok ? 1 : (reported == 1 ? 0 : 2);
    });
    EXPECT_EQ(code, 0);
    // The file system is shared with the child, so the parent can see whether the partial file was
    // removed.
    EXPECT_FALSE(std::filesystem::exists(path));
}
