// History records as the grid shows them, and the lazy row source over a table.
#include <gtest/gtest.h>

#include "HistoryTableSample.h"
#include "ViewsTestSupport.h"
#include "main/views/HistoryTableRows.h"
#include "main/views/HistoryTableSource.h"
#include "platform/DateTime.h"

namespace {

class HistoryRows : public ViewsTest {
  protected:
    // One record with the given field texts (field index, value); the others blank.
    // texts: fields whose bytes are written as they stand (right-aligned).
    THistoryRow Row(std::initializer_list<std::pair<int, double>> values,
                    const char* dateText = nullptr,
                    std::initializer_list<std::pair<int, const char*>> texts = {}) {
        const std::string path = Path("one.dbf");
        EXPECT_TRUE(CreateHistoryTable(path));
        {
            TDBF t;
            t.ReadStructure(path);
            EXPECT_GE(t.OpenAppend(), 0);
            t.BlankRecordText();
            for (auto [field, v] : values) t.SetFieldValue(field, v);
            if (dateText != nullptr) {
                const dbfIIIFieldDefs& f = t.Fields[fiDATE_TIME];
                std::string text(dateText);
                text.insert(0, f.Length - text.size(), ' ');
                t.RecordText.replace(f.Offset, f.Length, text);
            }
            for (auto [field, raw] : texts) {
                const dbfIIIFieldDefs& f = t.Fields[static_cast<size_t>(field)];
                std::string text(raw);
                text.insert(0, f.Length - text.size(), ' ');
                t.RecordText.replace(f.Offset, f.Length, text);
            }
            EXPECT_TRUE(t.AppendRecord(false));
            t.WriteRecordCount();
            t.WriteEofMarker();
            t.Close();
        }
        TDBF t;
        EXPECT_GE(t.Open(path), 0);
        EXPECT_TRUE(t.ReadRecord(0));
        THistoryRow row;
        FormatHistoryRow(t, units, row);
        return row;
    }
};

TEST_F(HistoryRows, ValuesInTheUsersUnitsAndDashesForEmptyFields) {
    TDateTime day = 0;
    ASSERT_TRUE(TryEncodeDate(2006, 3, 1, day));
    const double when = day + EncodeTime(14, 35, 0, 0);
    const std::initializer_list<std::pair<int, double>> fields = {{fiDATE_TIME, when}, {fiCHN0_DEG, 21.4}, {fiCHN0_RF, 55.0},
                         {fiCHN1_DEW, -3.25},          {fiPRES_LOC, 960.5}, {fiFORECAST, 2.0},
                         {fiW_GUST, 10.0},             {fiW_SPEED, 5.0},   {fiDIRECTION, 247.5},
                         {fiRAIN_SUM, 25.4}};
    THistoryRow c = Row(fields);
    EXPECT_EQ(c[0], "01.03.2006");
    EXPECT_EQ(c[1], "14:35");
    EXPECT_EQ(c[2], Dec("21.4"));
    EXPECT_EQ(c[3], "55");      // humidity as stored
    EXPECT_EQ(c[6], kNoValueText);  // channel 1 humidity empty
    EXPECT_EQ(c[7], Dec("-3.3"));
    EXPECT_EQ(c[20], Dec("960.5"));
    EXPECT_EQ(c[21], kNoValueText);
    EXPECT_EQ(c[22], "2");
    EXPECT_EQ(c[25], Dec("16.1"));  // 10 mph in km/h
    EXPECT_EQ(c[27], Dec("247.5"));  // degrees as stored
    EXPECT_EQ(c[28], Dec("25.4"));

    units.UnitTemp = 1;
    units.UnitWind = 5;
    units.UnitRain = 1;
    units.UnitPressure = 2;
    c = Row(fields);
    EXPECT_EQ(c[2], Dec("70.5"));
    EXPECT_EQ(c[3], "55");
    EXPECT_EQ(c[20], Dec("28.36"));  // inches of mercury with two decimals
    EXPECT_EQ(c[25], "3");  // Beaufort without decimals
    EXPECT_EQ(c[26], "2");
    EXPECT_EQ(c[28], Dec("1.0"));
}

TEST_F(HistoryRows, ATimeThatIsNoNumberShowsDayZero) {
    const THistoryRow c = Row({{fiCHN0_DEG, 1.0}}, "x");
    EXPECT_EQ(c[0], "30.12.1899");
    EXPECT_EQ(c[1], "00:00");
    EXPECT_EQ(c[2], Dec("1.0"));
}

// Texts that are no number in the dBase form have no value, as blank fields.
TEST_F(HistoryRows, FieldTextsThatAreNoNumberShowAsMissing) {
    const THistoryRow c = Row({{fiDATE_TIME, 40000.5}, {fiCHN0_RF, 55.0}}, nullptr,
                              {{fiCHN0_DEG, "nan"},
                               {fiPRES_LOC, "1e3"},
                               {fiW_SPEED, "inf"},
                               {fiDIRECTION, "-nan"},
                               {fiRAIN_SUM, "12a"}});
    EXPECT_EQ(c[3], "55");
    for (int k : {2, 20, 26, 27, 28}) EXPECT_EQ(c[k], kNoValueText) << k;
}

class HistorySource : public ViewsTest {};

TEST_F(HistorySource, ASliceOfThreeRecordsGivesThreeRows) {
    ASSERT_TRUE(historysample::WriteHistoryTable(Path("t.dbf"), 10, 40000.0));
    THistoryTableSource s;
    s.Reset(Path("t.dbf"), 4, 3, &units);
    EXPECT_EQ(s.RowCount(), 3u);
    EXPECT_EQ(s.Cell(0, 1), "00:20");  // record 4
    EXPECT_EQ(s.Cell(2, 1), "00:30");
    EXPECT_EQ(s.Cell(0, 2), Dec("20.4"));
    EXPECT_EQ(s.Cell(3, 1), "");   // past the slice
    EXPECT_EQ(s.Cell(0, 29), "");  // no such column
    EXPECT_EQ(s.BlockReads(), 1u);
}

TEST_F(HistorySource, MemoryStaysBoundedWhateverTheSlice) {
    const int n = 6000;
    ASSERT_TRUE(historysample::WriteHistoryTable(Path("big.dbf"), n, 40000.0));
    THistoryTableSource s;
    s.Reset(Path("big.dbf"), 0, n, &units);
    EXPECT_EQ(s.HeldRows(), 0u);  // nothing is read before a row is shown
    for (uint32_t r = 0; r < static_cast<uint32_t>(n); r += 11) s.Cell(r, 0);
    EXPECT_LE(s.HeldRows(), THistoryTableSource::kMaxBlocks * THistoryTableSource::kBlockRows);
    EXPECT_EQ(s.Cell(n - 1, 1), FormatDateTime("hh':'nn", 40000.0 + (n - 1) / 288.0));
    EXPECT_EQ(s.Cell(0, 0), "06.07.2009");
}

TEST_F(HistorySource, UnitChangesAndMissingTablesAreAnsweredFromTheFile) {
    ASSERT_TRUE(historysample::WriteHistoryTable(Path("t.dbf"), 5, 40000.0));
    THistoryTableSource s;
    s.Reset(Path("t.dbf"), 0, 5, &units);
    EXPECT_EQ(s.Cell(1, 2), Dec("20.1"));
    units.UnitTemp = 1;
    EXPECT_EQ(s.Cell(1, 2), Dec("20.1"));  // formatted rows are kept ...
    s.DropRows();
    EXPECT_EQ(s.Cell(1, 2), Dec("68.2"));  // ... until they are dropped

    std::filesystem::remove(Path("t.dbf"));
    s.DropRows();
    EXPECT_EQ(s.Cell(1, 2), "");  // a table that went away gives empty rows, no crash
    s.Reset(Path("nothing.dbf"), 0, 3, &units);
    EXPECT_EQ(s.Cell(2, 0), "");
}

}  // namespace
