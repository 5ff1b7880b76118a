// Field masks, number formatting and conversion, and writing values into their fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "DbfTestSupport.h"

using namespace dbftest;

// Checks how numbers pass between doubles and the fixed-width text of dBase fields. The first
// tests call the free functions for formatting, writing and parsing directly, mostly with tables
// of cases. The FieldValueTest cases then go through a TDBF whose structure was read from a file:
// SetFieldValue writes into RecordText, while GetFieldValue and GetFieldNumber read from
// ReadBuffer, so the reading tests place their bytes there by hand. Expected positions are byte
// offsets in a 158-byte record whose first byte precedes the fields.
TEST(FieldFormat, MasksByTypeLengthAndDecimals) {
    struct Case {
        char type;
        int length, decimals;
        const char* mask;
    };
    // A mask is as long as its field: length 18 with 9 decimals gives seven '#', a '0', the point
    // and nine zeros. The digit before the point is kept even when there is no room for it, so
    // length 3 with 2 decimals gives the four characters "0.00". Types other than 'N' here have an
    // empty mask.
    const Case cases[] = {
        {'N', 18, 9, "#######0.000000000"},
        {'N', 5, 1, "##0.0"},
        {'N', 9, 4, "###0.0000"},
        {'N', 7, 1, "####0.0"},
        {'N', 10, 8, "0.00000000"},
        {'N', 3, 0, "##0"},
        {'N', 1, 0, "0"},
        {'N', 3, 2, "0.00"},
        {'C', 10, 0, ""},
        {'D', 8, 0, ""},
    };
    for (const Case& c : cases) {
        TDBF t;
        dbfIIIFieldDefs f;
        f.Type = c.type;
        f.Length = c.length;
        f.Decimals = c.decimals;
        t.Fields.push_back(f);
        EXPECT_EQ(t.MakeFieldFormat(0), c.mask) << c.type << c.length << "," << c.decimals;
    }
}

TEST(FieldFormat, FormatFloatRoundsHalfAwayOnTheDecimalForm) {
    struct Case {
        const char* mask;
        double value;
        const char* text;
    };
    // Rounding works on the decimal digits, not on the binary value: 0.15 is stored slightly below
    // 0.15 and still gives "0.2". A result that rounds to zero loses its sign, as -0.04 does.
    const Case cases[] = {
        {"##0.0", 21.25, "21.3"},
        {"##0.0", 0.15, "0.2"},
        {"##0.0", -0.15, "-0.2"},
        {"##0.0", -0.04, "0.0"},
        {"##0.0", 2.45, "2.5"},
        {"##0.0", -7, "-7.0"},
        {"##0", 99.5, "100"},
        {"##0", 0.49, "0"},
        {"0", 3, "3"},
        {"###0.0000", 1013.25, "1013.2500"},
        {"#######0.000000000", 45000.541666667, "45000.541666667"},
        {"#######0.000000000", 38353.541678, "38353.541678000"},
        {"0.00000000", 1.02000008, "1.02000008"},
        {"##0.0", 12345.67, "12345.7"},  // longer than the mask: all integer digits stay
        {"##0.0", 1e20, "100000000000000000000.0"},
        {"##0.0", 0.96, "1.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbfFormatFloat(c.mask, c.value), c.text) << c.mask << " " << c.value;
    // The mask is written with a point in any case; the third argument only chooses the character
    // put out in its place.
    EXPECT_EQ(DbfFormatFloat("##0.0", 3.5, ','), "3,5");
    // Values without a decimal form give an empty text rather than "nan" or "inf".
    EXPECT_EQ(DbfFormatFloat("##0.0", std::nan("")), "");
    EXPECT_EQ(DbfFormatFloat("##0.0", std::numeric_limits<double>::infinity()), "");
}

// The field writer takes a shortcut for the table's own masks; it must give the text of the
// general formatter for every value, near half-way points and beyond 15 digits too.
TEST(FieldFormat, FieldWriterAgreesWithTheFormatter) {
    const double values[] = {0,
                             -0.0,
                             0.05,
                             -0.05,
                             0.15,
                             -0.15,
                             2.5,
                             -2.5,
                             0.125,
                             1013.25,
                             1e-7,
                             -1e-7,
                             9.95,
                             99.95,
                             -99.95,
                             123456.5,
                             45000.25,
                             1e14,
                             123456789012345.6,
                             1e20,
                             -1e20,
                             0.3,
                             1.1,
                             40000.0 + 1.0 / 288,
                             1e300,
                             5e-324,
                             0.999999999,
                             9999.99995};
    for (int decimals : {0, 1, 2, 4, 8, 9, 15, 16}) {
        // With 2 decimals the mask is "#0.00"; without decimals it has no point at all.
        const std::string mask =
            decimals > 0 ? "#0." + std::string(static_cast<size_t>(decimals), '0') : "##0";
        for (const double v : values) {
            // The factors turn the tidy values into ones with long binary fractions, so each
            // listed value gives three different roundings to compare, unless it is zero or close
            // to it.
            for (const double x : {v, v * 3.7, v / 7}) {
                SCOPED_TRACE(std::to_string(decimals) + " " + std::to_string(x));
                const std::string text = DbfFormatFloat(mask, x);
                // 40 bytes hold even -1e20 with 16 decimals (1 + 21 + 1 + 16 = 39). Only the
                // values made from 1e300 are too long, and they exercise the refusal below.
                char field[40];
                // The buffer is left uninitialised, so the blanks expected after a refusal can
                // only come from DbfPutFixed itself.
                const bool fits = DbfPutFixed(field, sizeof field, decimals, x);
                EXPECT_EQ(fits, text.size() <= sizeof field);
                // The writer pads the text to the width of the field, hence the trim before the
                // comparison.
                if (fits)
                    EXPECT_EQ(std::string(DbfTrim(std::string_view(field, sizeof field))), text);
                else
                    EXPECT_EQ(std::string(field, sizeof field), std::string(sizeof field, ' '));
            }
        }
    }
}

TEST(FieldFormat, TextToNumberAcceptsFieldTextsOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // With ',' as the separator both "12,5" and "12.5" are read. Exponents are accepted here,
    // unlike in DbfFieldNumber.
    const Case cases[] = {
        {"   12.5", true, 12.5},
        {"12,5", true, 12.5},
        {"  -0.3 ", true, -0.3},
        {"+4", true, 4},
        {"1013.2500", true, 1013.25},
        {"45000.541666667", true, 45000.541666667},
        {"12345678901234567", true, 12345678901234567.0},
        {"1e3", true, 1000},
        {"", false, 0},
        {"     ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value: a failed conversion must leave the variable as it was, so -999 has to be
        // there afterwards.
        double v = -999;
        EXPECT_EQ(DbfTextToNumber(c.text, v, ','), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -999) << c.text;
    }
    // The short form of a fixed-point text is read exactly as the general conversion reads it.
    double a = 0;
    ASSERT_TRUE(DbfTextToNumber("0.123456789", a));
    // EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ would let a difference in the last bits pass.
    EXPECT_EQ(a, 0.123456789);
}

// A field's value is a number only in the form dBase writes it; everything the general
// conversion would also take (exponents, "nan", "inf") is no value.
TEST(FieldFormat, FieldNumberTakesTheDbaseFormOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A digit on one side of the point is enough (".5", "7."), but a sign must stand directly
    // before the number and only one separator may occur, so "1,2.3" fails although either
    // character alone is accepted.
    const Case cases[] = {
        {"   12.5", true, 12.5},
        {"12,5", true, 12.5},  // the user's separator (',' here)
        {"  -0.3 ", true, -0.3},
        {"+4", true, 4},
        {"-0.0", true, 0},
        {".5", true, 0.5},
        {"7.", true, 7},
        {"45000.541666667", true, 45000.541666667},
        {"12345678901234567", true, 12345678901234567.0},
        {"-12345678901234567.5", true, -12345678901234567.5},
        {"", false, 0},
        {"     ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1.2.3", false, 0},
        {"1,2.3", false, 0},
        {"12a", false, 0},
        {" nan", false, 0},
        {"-nan", false, 0},
        {" inf", false, 0},
        {"-inf", false, 0},
        {"infinity", false, 0},
        {"1e3", false, 0},
        {"1E3", false, 0},
        {"1.5e-2", false, 0},
        {"0x1A", false, 0},
        {"1 2", false, 0},
        {"- 5", false, 0},
        {"+-5", false, 0},
        {"5-", false, 0},
        {"12\xB0", false, 0},
    };
    for (const Case& c : cases) {
        double v = -999;
        EXPECT_EQ(DbfFieldNumber(c.text, v, ','), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -999) << c.text;
    }
    // Under a '.' separator a ',' is no decimal point.
    double v = -999;
    // The same text was accepted above with ',' as the separator, so the result depends on the
    // argument alone.
    EXPECT_FALSE(DbfFieldNumber("12,5", v, '.'));
}

// Gives each test a table object that knows the structure of a freshly created file and holds a
// blank record. The tests change the record in memory only.
class FieldValueTest : public TableTest {
  protected:
    // The order matters: the file must exist before its structure is read, and BlankRecordText
    // needs the record length from that structure.
    void SetUp() override {
        TableTest::SetUp();
        CreateHistoryTable(Path("h.dbf"));
        table.ReadStructure(Path("h.dbf"));
        table.BlankRecordText();
    }
    // Returns the raw bytes of the field, blanks included, so that alignment and padding can be
    // checked; GetFieldValue would trim them.
    std::string Field(int i) const {
        const auto& f = table.Fields[static_cast<size_t>(i)];
        return table.RecordText.substr(static_cast<size_t>(f.Offset),
                                       static_cast<size_t>(f.Length));
    }
    TDBF table;
};

TEST_F(FieldValueTest, SetFieldValueRightAlignsWithAPoint) {
    // The comma is the user's separator for display; the record must still be written with a
    // point, as the next checks show.
    SetDbfDecimalSeparator(',');
    TDBF t;
    t.ReadStructure(Path("h.dbf"));
    t.BlankRecordText();
    EXPECT_TRUE(t.SetFieldValue(fiPRES_LOC, 1013.25));
    // The field takes bytes 97 to 105, so 96 and 106 are the first bytes outside it.
    EXPECT_EQ(t.RecordText.substr(97, 9), "1013.2500");  // last digit on the field's last byte
    EXPECT_EQ(t.RecordText[96], ' ');                    // neighbours untouched
    EXPECT_EQ(t.RecordText[106], ' ');
    EXPECT_TRUE(t.SetFieldValue(fiCHN0_DEG, -5));
    // Offset 19 is the leading byte of the record plus the 18 bytes of the date field.
    EXPECT_EQ(t.RecordText.substr(19, 5), " -5.0");
    EXPECT_TRUE(t.SetFieldValue(fiFORECAST, 3));
    EXPECT_EQ(t.RecordText[115], '3');
    EXPECT_EQ(t.RecordText.size(), 158u);
}

// Values that do not fit their field leave it blank and never touch a neighbour.
TEST_F(FieldValueTest, ValueThatDoesNotFitLeavesTheFieldBlank) {
    // These two fields enclose CHN0_RF: DEG takes bytes 19 to 23, RF 24 to 26 and DEW 27 to 31. A
    // text too long for RF would show up in one of them.
    table.SetFieldValue(fiCHN0_DEG, 21.5);
    table.SetFieldValue(fiCHN0_DEW, 9.5);
    const std::string before = table.RecordText;
    // RF has three bytes and no decimals: 12345.6 would need five digits and -1000 five
    // characters. The last three are not finite or have far too many digits.
    const double bad[] = {12345.6, -1000, std::nan(""), std::numeric_limits<double>::infinity(),
                          1e300};
    for (double v : bad) {
        EXPECT_FALSE(table.SetFieldValue(fiCHN0_RF, v)) << v;
        EXPECT_EQ(Field(fiCHN0_RF), "   ") << v;
        // RF was still blank when the copy was taken, so the whole record has to be unchanged.
        EXPECT_EQ(table.RecordText, before) << v;
    }
    // A field that held a value is blanked, not left with the old digits.
    table.SetFieldValue(fiCHN0_RF, 55);
    // 1000 is the smallest whole number that needs a fourth digit.
    EXPECT_FALSE(table.SetFieldValue(fiCHN0_RF, 1000));
    EXPECT_EQ(Field(fiCHN0_RF), "   ");
    EXPECT_EQ(Field(fiCHN0_DEG), " 21.5");
    EXPECT_EQ(Field(fiCHN0_DEW), "  9.5");
    // The fields are numbered 0 to 28, so 29 and -1 are the nearest indexes outside; both are
    // refused and the record keeps its length.
    EXPECT_FALSE(table.SetFieldValue(29, 1));
    EXPECT_FALSE(table.SetFieldValue(-1, 1));
    EXPECT_EQ(table.RecordText.size(), 158u);
}

// Setting a field again replaces its whole value: no digit of a longer one stays in front.
TEST_F(FieldValueTest, SecondValueReplacesTheFirstWhole) {
    // "-21.5" fills all five bytes, "1.0" only three; the two in front must be overwritten with
    // blanks or the field would read "-21.0".
    ASSERT_TRUE(table.SetFieldValue(fiCHN0_DEG, -21.5));
    ASSERT_TRUE(table.SetFieldValue(fiCHN0_DEG, 1));
    EXPECT_EQ(Field(fiCHN0_DEG), "  1.0");
    ASSERT_TRUE(table.SetFieldValue(fiDATE_TIME, 45000.541666667));
    ASSERT_TRUE(table.SetFieldValue(fiDATE_TIME, 2.5));
    // The new text has 11 characters, so 7 blanks replace the front of the 15-character value
    // before it.
    EXPECT_EQ(Field(fiDATE_TIME), "       2.500000000");
    // Byte 24 is the first one behind CHN0_DEG (19 + 5); nothing was set from there on.
    EXPECT_EQ(table.RecordText.substr(24), std::string(158 - 24, ' '));
}

TEST_F(FieldValueTest, GetFieldValueTrimsAndUsesTheUsersSeparator) {
    // The 158 bytes of the record and a closing zero byte.
    table.ReadBuffer.assign(159, ' ');
    table.ReadBuffer[158] = 0;
    std::memcpy(table.ReadBuffer.data() + 19, " 12.5", 5);  // CHN0_DEG: a blank and 12.5
    std::memcpy(table.ReadBuffer.data() + 24, "\t7\r", 3);  // CHN0_RF: control characters trimmed
    table.DecimalSeparator = ',';
    // The point in the record comes back as the table's separator, here a comma.
    EXPECT_EQ(table.GetFieldValue(fiCHN0_DEG), "12,5");
    EXPECT_EQ(table.GetFieldValue(fiCHN0_RF), "7");
    EXPECT_EQ(table.GetFieldValue(fiCHN0_DEW), "");
    EXPECT_EQ(table.GetFieldValue(99), "");
    double v = 0;
    // The number is read correctly although the separator is a comma and the record holds a point.
    EXPECT_TRUE(table.GetFieldNumber(fiCHN0_DEG, v));
    EXPECT_DOUBLE_EQ(v, 12.5);
}

// A field of asterisks is the dBase mark of a number that was not written (ogr2ogr writes one
// for every empty number): blank to every reader, as a field of blanks is.
TEST_F(FieldValueTest, AsterisksAreANumberNotWritten) {
    table.ReadBuffer.assign(159, ' ');
    table.ReadBuffer[158] = 0;
    std::memcpy(table.ReadBuffer.data() + 19, "*****", 5);  // CHN0_DEG
    std::memcpy(table.ReadBuffer.data() + 24, " **", 3);    // CHN0_RF
    // A digit among the asterisks makes the field damaged text, which must be told apart from a
    // number that was not written.
    std::memcpy(table.ReadBuffer.data() + 27, "*1.5*", 5);  // CHN0_DEW: no such mark
    // 7 serves as a marker: none of the reads below yields a number, so it must still be there at
    // the end.
    double v = 7;
    EXPECT_EQ(table.GetFieldValue(fiCHN0_DEG), "");
    EXPECT_FALSE(table.GetFieldNumber(fiCHN0_DEG, v));
    EXPECT_EQ(table.GetFieldValue(fiCHN0_RF), "");
    EXPECT_EQ(DbfReadField(table.FieldBytes(fiCHN0_DEG), v), DbfFieldContent::Blank);
    EXPECT_EQ(DbfReadField(table.FieldBytes(fiCHN0_RF), v), DbfFieldContent::Blank);
    EXPECT_EQ(DbfReadField(table.FieldBytes(fiCHN0_DEW), v), DbfFieldContent::NotANumber);
    EXPECT_DOUBLE_EQ(v, 7);
    EXPECT_TRUE(DbfUnwrittenNumber("********"));
    // Blanks alone are not the mark: at least one asterisk is needed. DbfReadField reports both
    // cases as Blank.
    EXPECT_FALSE(DbfUnwrittenNumber("   "));
    EXPECT_FALSE(DbfUnwrittenNumber("*1*"));
}
