// The rule by which the appender takes the records of a table: a last record whose DATE_TIME
// another dBase writer laid out in its own way is still the table's last record, and behind a
// count that lagged only records strictly newer than the one before them are counted in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "DbfTestSupport.h"

using namespace dbftest;

class AppendRuleTest : public TableTest {};

namespace {

// The DATE_TIME field (18 bytes behind the flag byte) of record i set to text, placed as given.
void SetDateText(std::vector<uint8_t>& b, int record, const std::string& field) {
    ASSERT_EQ(field.size(), 18u);
    std::memcpy(b.data() + 961 + 158 * record + 1, field.data(), field.size());
}

}  // namespace

// DATE_TIME as other writers leave it: left-aligned, right-aligned with fewer decimals, 4
// decimals. The record is whole on the grid, so the next records go behind it; the record
// itself stays as it was.
TEST_F(AppendRuleTest, OtherWritersDateLayoutsAreAppendedBehind) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
    const auto clean = ReadBytes(path);
    struct Case {
        const char* what;
        std::string field;  // 18 bytes
        bool lagging;       // and a record of the table's own behind a count that lags
    };
    const Case cases[] = {
        {"left-aligned", "45000.75          ", false},
        {"right-aligned, 2 decimals", "          45000.75", false},
        {"4 decimals", "        45000.7500", false},
        {"no decimals after the point", "           45001.0", false},
        {"left-aligned, count lags", "45000.75          ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = clean;
        SetDateText(b, 2, c.field);
        const double last = c.field == "           45001.0" ? 45001.0 : 45000.75;
        if (c.lagging) {
            // One more record of the table's own behind the count, as a crash leaves it.
            std::vector<uint8_t> own(b.begin() + 961 + 2 * 158, b.begin() + 961 + 3 * 158);
            const std::string t = DbfFormatFloat("0.000000000", 45000.9);
            std::memset(own.data() + 1, ' ', 18);
            std::memcpy(own.data() + 19 - t.size(), t.data(), t.size());
            b.insert(b.end() - 1, own.begin(), own.end());
        }
        WriteBytes(path, b);
        {
            TDBF t;
            t.ReadStructure(path);
            ASSERT_GE(t.OpenAppend(), 3);
            EXPECT_FALSE(t.RecordsShifted);
            EXPECT_EQ(t.RecordCount, c.lagging ? 4u : 3u);
            EXPECT_DOUBLE_EQ(t.LastRecordTime, c.lagging ? 45000.9 : last);
            t.Close();
        }
        ASSERT_EQ(AppendRecords(path, 1, [](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45002); }),
                  1);
        const auto after = ReadBytes(path);
        const size_t records = c.lagging ? 5 : 4;
        ASSERT_EQ(after.size(), 961u + records * 158 + 1);
        EXPECT_EQ(Le32At(after, 4), records);
        EXPECT_EQ(after.back(), 0x1A);
        EXPECT_TRUE(std::equal(b.begin() + 8, b.begin() + 961 + 3 * 158, after.begin() + 8))
            << "the stored records stay as they were";
        EXPECT_EQ(GridTimes(path).back(), "45002.000000000");
    }
}

// A date in another layout is no licence for shifted records: without the end of the table (or
// another record) right behind it, the record may be a shifted one, and the table is refused.
TEST_F(AppendRuleTest, OtherLayoutWithoutTheTableEndBehindIsRefused) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
    auto b = ReadBytes(path);
    SetDateText(b, 2, "45000.75          ");
    b.insert(b.begin() + 961 + 158 + 20, {'1', '2', '3'});  // pushed into the record before
    WriteBytes(path, b);
    TDBF t;
    t.ReadStructure(path);
    EXPECT_LT(t.OpenAppend(), 0);
    EXPECT_TRUE(t.RecordsShifted);
    t.Close();
    EXPECT_EQ(ReadBytes(path), b);
}

// A crash between writing a record and its count, then the same record written again: the copy
// behind the count is no record of its own. Only records strictly newer than the one before them
// are counted in; a copy of the last one behind them is written over, any other dated record
// there is kept: the table is refused, and a repair takes it in.
TEST_F(AppendRuleTest, BehindALaggingCountOnlyStrictlyNewerRecordsCount) {
    const std::string path = Path("h.dbf");
    struct Case {
        const char* what;
        std::vector<double> behind;  // records behind the count of 2 (45000.25, 45000.5)
        uint32_t counted;            // records the appender goes on after; 0: refused
        uint32_t kept = 0;           // dated records behind it that refuse the table
    };
    const Case cases[] = {
        {"the last record again", {45000.5}, 2},
        {"a newer one, then it again", {45000.75, 45000.75}, 3},
        {"an older one", {45000.3}, 0, 1},
        {"two newer ones", {45000.75, 45000.8}, 4},
        {"the last record again, then newer ones", {45000.5, 45000.75, 45000.8}, 0, 2},
        {"a newer one, then an older one", {45000.75, 45000.6}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> all = {45000.25, 45000.5};
        all.insert(all.end(), c.behind.begin(), c.behind.end());
        MakeTimeTable(path, all);
        auto b = ReadBytes(path);
        SetLe32At(b, 4, 2);
        WriteBytes(path, b);
        if (c.counted == 0) {
            TDBF t;
            t.ReadStructure(path);
            EXPECT_LT(t.OpenAppend(), 0);
            EXPECT_EQ(t.KeptRecords, c.kept);
            EXPECT_FALSE(t.RecordsShifted);
            t.Close();
            EXPECT_EQ(ReadBytes(path), b) << "nothing is written over";
            continue;
        }
        {
            TDBF t;
            t.ReadStructure(path);
            ASSERT_GE(t.OpenAppend(), 3);
            EXPECT_EQ(t.RecordCount, c.counted);
            t.Close();
        }
        ASSERT_EQ(AppendRecords(path, 1, [](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45001); }),
                  1);
        std::vector<std::string> expected;
        for (size_t k = 0; k < c.counted; ++k)
            expected.push_back(DbfFormatFloat("0.000000000", all[k]));
        expected.push_back("45001.000000000");
        EXPECT_EQ(GridTimes(path), expected);
        EXPECT_EQ(ReadBytes(path).size(), 961u + (c.counted + 1) * 158 + 1);
    }
}

// The record rule itself, as the appender, the join and the check read a record.
TEST(DbfDatedRecordRule, RecordsAndNoRecords) {
    std::vector<dbfIIIFieldDefs> fields(2);
    fields[0].Type = 'N';
    fields[0].Offset = 1;
    fields[0].Length = 18;
    fields[0].Decimals = 9;
    fields[1].Type = 'N';
    fields[1].Offset = 19;
    fields[1].Length = 5;
    fields[1].Decimals = 1;
    struct Case {
        std::string record;  // 24 bytes
        bool dated;
        double time;
    };
    const Case cases[] = {
        {"    45000.250000000 12.5", true, 45000.25},
        {" 45000.25            0.0", true, 45000.25},
        {"*          45000.25     ", true, 45000.25},
        {"            4.5E+04  1.0", true, 45000},  // an exponent: a number, as the check reads it
        {"0   45000.250000000 12.5", false, 0},     // no record flag
        {"    45000.250000000 1\x1A.5", false, 0},  // an end marker inside
        {"    45000.250 00000 12.5", false, 0},     // a blank inside the date
        {"    45000.250000000 1 .5", true, 45000.25},  // other fields are the check's to judge
        {"                    12.5", false, 0},        // no date
        {"                0.000000", false, 0},        // a date of 0
        {"              -1.0000000", false, 0},        // a negative date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_EQ(c.record.size(), 24u);
        double time = -7;
        EXPECT_EQ(DbfDatedRecord(fields, c.record.data(), 24, time), c.dated);
        if (c.dated) {
            EXPECT_DOUBLE_EQ(time, c.time);
        }
    }
}

// A single byte other than 0x1A where the end marker belongs, behind whole records (writers
// that end their tables with 0x00): a missing end marker. The next records go behind the whole
// ones and the file ends with 0x1A. A record byte there may be the end of a shifted record and
// still refuses the table.
TEST_F(AppendRuleTest, OtherEndByteBehindWholeRecordsIsAMissingMarker) {
    const std::string path = Path("h.dbf");
    struct Case {
        const char* what;
        const char* date;  // the last record's DATE_TIME, 18 bytes; null: as written
        uint8_t end;
        bool taken;
    };
    const Case cases[] = {
        {"left-aligned date, 0x00", "45000.75          ", 0x00, true},
        {"own date, 0x00", nullptr, 0x00, true},
        {"left-aligned date, 0xFF", "45000.75          ", 0xFF, true},
        {"left-aligned date, a digit", "45000.75          ", '7', false},
        {"left-aligned date, a blank", "45000.75          ", ' ', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
        auto b = ReadBytes(path);
        if (c.date != nullptr) SetDateText(b, 2, c.date);
        b.back() = c.end;
        WriteBytes(path, b);
        {
            TDBF t;
            t.ReadStructure(path);
            EXPECT_EQ(t.OpenAppend() >= 3, c.taken);
            EXPECT_EQ(t.RecordsShifted, !c.taken);
            t.Close();
        }
        if (!c.taken) {
            EXPECT_EQ(ReadBytes(path), b);
            continue;
        }
        ASSERT_EQ(AppendRecords(path, 1, [](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45002); }),
                  1);
        const auto after = ReadBytes(path);
        ASSERT_EQ(after.size(), 961u + 4 * 158 + 1);
        EXPECT_EQ(after.back(), 0x1A);
        EXPECT_TRUE(std::equal(b.begin() + 8, b.begin() + 961 + 3 * 158, after.begin() + 8));
        EXPECT_EQ(GridTimes(path).back(), "45002.000000000");
    }
}

// Behind a count that lags, records in another writer's DATE_TIME layout follow the rule of
// the last counted record: they count in when they reach the end of the table. When something
// that is no record follows them, they are kept: the table is refused, nothing written over.
TEST_F(AppendRuleTest, RecordsBehindTheCountInAnotherLayout) {
    const std::string path = Path("h.dbf");
    for (const bool tornBehind : {false, true}) {
        SCOPED_TRACE(tornBehind ? "a torn record behind them" : "the table ends behind them");
        MakeTimeTable(path, {45000.25, 45000.5, 45000.75, 45000.8});
        auto b = ReadBytes(path);
        SetLe32At(b, 4, 2);
        SetDateText(b, 1, "45000.5           ");
        SetDateText(b, 2, "45000.75          ");
        SetDateText(b, 3, "45000.8           ");
        if (tornBehind) b.insert(b.end() - 1, {' ', ' ', '4', '5'});
        WriteBytes(path, b);
        TDBF t;
        t.ReadStructure(path);
        if (tornBehind) {
            EXPECT_LT(t.OpenAppend(), 0);
            EXPECT_EQ(t.KeptRecords, 2u);
            EXPECT_EQ(t.FirstKeptRecord, 2);
            t.Close();
            EXPECT_EQ(ReadBytes(path), b);
            continue;
        }
        ASSERT_GE(t.OpenAppend(), 3);
        EXPECT_EQ(t.RecordCount, 4u);
        EXPECT_DOUBLE_EQ(t.LastRecordTime, 45000.8);
        t.Close();
        TDBF reader;
        reader.Open(path);
        EXPECT_EQ(reader.RecordsBehindCount(), 2u);
        reader.Close();
    }
}

// A table sorted newest first (or ending out of order) ends with its oldest record: every
// newer record would be stored again behind it. It is refused and left as it is.
TEST_F(AppendRuleTest, LastRecordsThatDoNotRiseAreRefused) {
    const std::string path = Path("h.dbf");
    struct Case {
        const char* what;
        std::vector<double> times;
        int64_t record;  // the record that does not rise, 0-based
    };
    const Case cases[] = {
        {"newest first", {45000.75, 45000.5, 45000.25}, 2},
        {"the last one twice", {45000.25, 45000.5, 45000.5}, 2},
        {"the one before the last out of order", {45000.25, 45000.6, 45000.5, 45000.75}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTimeTable(path, c.times);
        const auto b = ReadBytes(path);
        TDBF t;
        t.ReadStructure(path);
        EXPECT_LT(t.OpenAppend(), 0);
        EXPECT_TRUE(t.RecordsNotAscending);
        EXPECT_EQ(t.FirstKeptRecord, c.record);
        EXPECT_DOUBLE_EQ(t.FirstKeptTime, c.times[static_cast<size_t>(c.record)]);
        t.Close();
        EXPECT_EQ(ReadBytes(path), b);
    }
}

// A writer that leaves the end marker out and pads its file with one blank, its dates
// left-aligned: the last record reads field by field where the grid puts it, so the blank is
// the table's end and the next record goes over it. The same file with a blank pushed into a
// record instead (its last record one byte off the grid, ending in a blank) stays refused.
TEST_F(AppendRuleTest, BlankInTheEndMarkersPlaceEndsTheTable) {
    const std::string path = Path("h.dbf");
    ASSERT_TRUE(CreateHistoryTable(path));
    ASSERT_EQ(AppendRecords(path, 3,
                            [](TDBF& t, int k) {
                                t.SetFieldValue(fiDATE_TIME, 45000.25 + k * 0.25);
                                t.SetFieldValue(fiCHN0_DEG, 10.5 + k);
                                t.SetFieldValue(fiCHN0_RF, 50 + k);
                                t.SetFieldValue(fiCHN0_DEW, 1.5);
                                t.SetFieldValue(fiPRES_LOC, 1013.25);
                                t.SetFieldValue(fiPRES_ABS, 1010);
                            }),
              3);
    auto made = ReadBytes(path);
    for (int r = 0; r < 3; ++r) {
        const std::string t = DbfFormatFloat("0.00", 45000.25 + r * 0.25);
        SetDateText(made, r, t + std::string(18 - t.size(), ' '));
    }
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        bool taken;
    } cases[] = {
        {"a blank in the marker's place", [](auto& b) { b.back() = ' '; }, true},
        {"a blank pushed into a record, no marker",
         [](auto& b) {
             b.pop_back();
             b.insert(b.begin() + 961 + 158 + 40, ' ');
         },
         false},
        {"a blank pushed into the last record, no marker",
         [](auto& b) {
             b.pop_back();
             b.insert(b.begin() + 961 + 2 * 158 + 30, ' ');
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = made;
        c.change(b);
        ASSERT_EQ(b.size(), 961u + 3 * 158 + 1);
        WriteBytes(path, b);
        const int written =
            AppendRecords(path, 1, [](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45002); });
        const auto after = ReadBytes(path);
        if (!c.taken) {
            EXPECT_EQ(written, -1);
            EXPECT_EQ(after, b);
            continue;
        }
        EXPECT_EQ(written, 1);
        ASSERT_EQ(after.size(), 961u + 4 * 158 + 1);
        EXPECT_EQ(after.back(), 0x1A);
        EXPECT_TRUE(std::equal(b.begin() + 8, b.begin() + 961 + 3 * 158, after.begin() + 8))
            << "the stored records stay as they were";
        EXPECT_EQ(GridTimes(path).back(), "45002.000000000");
    }
}
