// The six checks on tables made by the table module and damaged by a few byte edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "check/TableCheck.h"
#include "check_fixture.h"
#include "support/GermanCLocale.h"

using namespace checktest;

namespace {

using Flags = std::array<uint8_t, 6>;

// Runs the six checks once, inside the constructor, and keeps the verdict together with everything
// the run said. A test therefore finishes its damage to the table first, then builds a CheckRun
// and reads the results from it; edits made afterwards are not seen in the flags.
struct CheckRun {
    explicit CheckRun(const std::string& path) : check(GermanTexts_(), events) {
        check.DbfFileName = path;
        check.Run();
    }
    // The order of these three members matters. They are built from top to bottom, so events
    // exists when check is handed it, and boxes exists before the constructor body calls Run,
    // which lets the tests read the boxes of that run. Destruction goes the other way, so check
    // ends before the log it was given.
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check;
};

// One row of the damage table: damage edits a sound table, and flags holds the byte expected from
// each step, flags[0] being step 1. In the rows below 0x80 goes with the verdict NotRepairable and
// the lower bits tell the findings apart, so 0x82 is the finding 0x02 beyond repair. Steps behind
// one that ended the run stay 0.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    Flags flags;
    TCheckResult result;
    char separator = 0;  // the user's decimal separator for the case; 0 = the system's
};

// Overwrites text.size() bytes from the start of the field and leaves the rest of it alone: "\x01"
// spoils one character, a text of full width replaces the value. The text must not be longer than
// the field, or it runs into the next one. Records count from 0, so DATE_TIME of record 1 begins
// at 961 + 158 + 1 = 1120.
void PatchField(const std::string& path, int record, int field, const std::string& text) {
    Patch(path, RecordOffset(record) + FieldOffset(field), text);
}

// The two descriptors of fields a and b exchange their lengths.
void SwapLengths(const std::string& path, int a, int b) {
    // Descriptor n (from 0) starts at 32 * (n + 1), behind the 32 bytes of the file header, and
    // holds the field length in its byte 16. For field 1 that is byte 64 + 16 = 80.
    std::string all = ReadAll(path);
    // Exchanging the two lengths keeps their sum, so the record length in the header still agrees
    // with the fields. Only a comparison field by field can find this damage, which is why the row
    // that uses it expects 0 from step 2 and 0x80 from step 3.
    std::swap(all[static_cast<size_t>(32 * (a + 1) + 16)],
              all[static_cast<size_t>(32 * (b + 1) + 16)]);
    WriteAll(path, all);
}

}  // namespace

// The reference for all damage rows: an undamaged table must give no flag, an OK label in each
// step, no offer of a repair and one closing box with the information icon. If this fails, the
// flags expected further down mean nothing.
TEST(CheckSteps, SoundTableIsOkInEveryStep) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 5);
    CheckRun run(path);
    EXPECT_EQ(run.check.CheckFlags, (Flags{0, 0, 0, 0, 0, 0}));
    for (int s = 1; s <= 6; ++s) {
        // Steps count from 1 in StepText and from 0 in Pictures and Labels, hence s - 1.
        EXPECT_EQ(run.check.Pictures[static_cast<size_t>(s - 1)], cpOk);
        EXPECT_EQ(run.check.Labels[static_cast<size_t>(s - 1)], GermanTexts_().StepText(s) + " OK");
    }
    EXPECT_EQ(run.check.Result, TCheckResult::Sound);
    EXPECT_FALSE(run.check.ButtonRepairEnabled);
    EXPECT_TRUE(run.check.ButtonShowTableEnabled);
    // Must stay an ASSERT: back() on an empty list of boxes would be undefined.
    ASSERT_FALSE(run.boxes.boxes.empty());
    EXPECT_EQ(run.boxes.boxes.back().text, "Die Datei erscheint in gutem Zustand.");
    EXPECT_EQ(run.boxes.boxes.back().icon, MsgIcon::Information);
    // No step line in the summary.
    for (const auto& l : run.events.lines) EXPECT_EQ(l.find("!!!!! Check"), std::string::npos) << l;
}

// One table of damage per row: the flag bytes of all six steps and the verdict.
TEST(CheckSteps, FlagsOfEachKindOfDamage) {
    // The offsets are those of a dBase III header: byte 0 version, 1 to 3 date, 4 to 7 record
    // count, 8 and 9 header length, 10 and 11 record length, low byte first. The field descriptors
    // follow from byte 32 on, with the name at their byte 0, type at 11, length at 16 and decimals
    // at 17. So 32 * 2 is the name of field 1, CHN0_DEG.
    const std::vector<DamageCase> cases = {
        {"read-only",
         [](const std::string& p) {
             // Has to be the last edit of the row, since the file can no longer be opened for
             // writing by its owner. The later steps still expect 0: reading is enough for them.
             fs::permissions(p, fs::perms::owner_write, fs::perm_options::remove);
         },
         {0x01, 0, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"one byte too long",
         [](const std::string& p) { WriteAll(p, ReadAll(p) + "x"); },
         {0, 0x02, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"count lags behind the records",
         [](const std::string& p) { SetStoredCount(p, 3); },
         {0, 0x02, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"header counts 0x0D and 0x00",
         [](const std::string& p) {
             // The header length says 962 and the records begin one byte later.
             Patch(p, 8, std::string("\xC2\x03", 2));
             // The inserted 0x00 makes the file 1753 bytes instead of 961 + 5 * 158 + 1 = 1752,
             // and the header says 962 instead of 961. Both differences are found, 0x01 for the
             // header length and 0x02 for the size, together 0x03. The later steps stay 0, so the
             // records were read from byte 962 on.
             Insert(p, kHeader, std::string(1, '\0'));
         },
         {0, 0x03, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"header length differs, size right",
         [](const std::string& p) {
             // 0x03C2, low byte first, is 962, one more than the 961 that 29 descriptors give: 32
             // * (29 + 1) + 1.
             Patch(p, 8, std::string("\xC2\x03", 2));
             Insert(p, kHeader, std::string(1, '\0'));
             std::string b = ReadAll(p);
             b.pop_back();  // no end marker: the file has the computed size again
             WriteAll(p, b);
         },
         {0, 0x01, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"count ahead of the records",
         [](const std::string& p) { SetStoredCount(p, 9); },
         {0, 0x02, 0, 0, 0, 0},
         TCheckResult::Repairable},
        // Header bytes the history layout's field definitions give: a new header mends them.
        {"version byte damaged",
         [](const std::string& p) { Patch(p, 0, "\x04"); },
         {0, 0x04, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"creation date zero",
         [](const std::string& p) { Patch(p, 1, std::string(3, '\0')); },
         {0, 0x04, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"record length 157, the fields' 158",
         [](const std::string& p) { Patch(p, 10, "\x9D"); },
         {0, 0x04, 0, 0, 0, 0},
         TCheckResult::Repairable},
        {"not a dBase III header, nor the layout's fields",
         [](const std::string& p) {
             // Each of these two edits alone is repairable: the version gives 0x04 in step 2, the
             // name 0x02 in step 3. Together neither the header nor the field definitions identify
             // the table, so step 2 answers 0x80 and the run goes no further.
             Patch(p, 0, "\x04");
             Patch(p, 32 * 2, "CHN9");
         },
         {0, 0x80, 0, 0, 0, 0},
         TCheckResult::NotRepairable},
        {"record length 157, the file no whole records of 158",
         [](const std::string& p) {
             // 0x9D is 157. With the file otherwise whole, the row before this group shows that
             // such a record length is mended from the fields' sum of 158. Here the extra byte
             // leaves 791 bytes of records, which is no multiple of 158, so the fields are not
             // confirmed by the file and step 3 refuses.
             Patch(p, 10, "\x9D");
             Insert(p, RecordOffset(2), "7");
         },
         {0, 0x02, 0x80, 0, 0, 0},
         TCheckResult::NotRepairable},
        {"field name differs",
         [](const std::string& p) { Patch(p, 32 * 2, "CHN9"); },
         {0, 0, 0x02, 0, 0, 0},
         TCheckResult::Repairable},
        {"field type differs",
         [](const std::string& p) { Patch(p, 32 * 3 + 11, "C"); },
         {0, 0, 0x01, 0, 0, 0},
         TCheckResult::Repairable},
        {"only decimals differ",
         [](const std::string& p) { Patch(p, 32 * 2 + 17, "\x02"); },
         {0, 0, 0x01, 0, 0, 0},
         TCheckResult::Repairable},
        {"two field lengths swapped",
         [](const std::string& p) { SwapLengths(p, fiCHN0_DEG, fiCHN0_RF); },
         {0, 0, 0x80, 0, 0, 0},
         TCheckResult::NotRepairable},
        {"total length wrong",
         [](const std::string& p) { Patch(p, 32 * 2 + 16, "\x06"); },
         {0, 0, 0x80, 0, 0, 0},
         TCheckResult::NotRepairable},
        {"disallowed byte inside a record",
         [](const std::string& p) { PatchField(p, 1, fiDATE_TIME, "\x01"); },
         {0, 0, 0, 0x01, 0, 0},
         TCheckResult::Repairable},
        {"comma as decimal point, the user's separator",
         [](const std::string& p) { Patch(p, RecordOffset(2) + FieldOffset(fiPRES_ABS) + 4, ","); },
         {0, 0, 0, 0x01, 0, 0},
         TCheckResult::Repairable,
         ','},
        {"comma as decimal point, not the user's separator",
         [](const std::string& p) { Patch(p, RecordOffset(2) + FieldOffset(fiPRES_ABS) + 4, ","); },
         {0, 0, 0, 0x01, 0x82, 0},
         TCheckResult::NotRepairable,
         '.'},
        {"time written with an exponent",
         [](const std::string& p) { PatchField(p, 1, fiDATE_TIME, " 4.0000000694444e4"); },
         {0, 0, 0, 0x01, 0, 0},
         TCheckResult::Repairable},
        {"record start not blank",
         [](const std::string& p) { Patch(p, RecordOffset(1), "#"); },
         {0, 0, 0, 0x02, 0, 0},
         TCheckResult::Repairable},
        {"digit at a record start",
         [](const std::string& p) { Patch(p, RecordOffset(3), "7"); },
         {0, 0, 0, 0x02, 0, 0},
         TCheckResult::Repairable},
        {"0x1A inside a record",
         [](const std::string& p) { PatchField(p, 2, fiCHN0_DEG, "\x1A"); },
         {0, 0, 0, 0x04, 0, 0},
         TCheckResult::Repairable},
        {"0x1A over a record start",
         [](const std::string& p) { Patch(p, RecordOffset(2), "\x1A"); },
         {0, 0, 0, 0x08, 0, 0},
         TCheckResult::Repairable},
        {"0x1A inserted between records",
         [](const std::string& p) { Insert(p, RecordOffset(2), "\x1A"); },
         // the marker is named; the records behind it are read where they lie
         {0, 0x02, 0, 0x08, 0, 0},
         TCheckResult::Repairable},
        {"empty DATE_TIME",
         [](const std::string& p) { PatchField(p, 3, fiDATE_TIME, std::string(18, ' ')); },
         {0, 0, 0, 0, 0x81, 0},
         TCheckResult::NotRepairable},
        {"field that is not a number",
         [](const std::string& p) { PatchField(p, 1, fiCHN1_DEG, "1-2.5"); },
         {0, 0, 0, 0, 0x82, 0},
         TCheckResult::NotRepairable},
        {"two records with the same time",
         [](const std::string& p) {
             // The + 1 skips the byte at the record start and 18 is the width of DATE_TIME, so
             // record 3 gets the exact time text of record 2. Equal times count as a finding even
             // though nothing runs backwards.
             PatchField(p, 3, fiDATE_TIME, ReadAll(p).substr(RecordOffset(2) + 1, 18));
         },
         {0, 0, 0, 0, 0, 0x01},
         TCheckResult::Repairable},
        {"record out of order",
         [](const std::string& p) {
             // Record 4 gets the time of record 0 and so lies before record 3. Step 6 reports this
             // with the same bit 0x01 as a repeated time.
             PatchField(p, 4, fiDATE_TIME, ReadAll(p).substr(RecordOffset(0) + 1, 18));
         },
         {0, 0, 0, 0, 0, 0x01},
         TCheckResult::Repairable},
        {"initialisation date",
         [](const std::string& p) { PatchField(p, 2, fiDATE_TIME, "   38353.541667000"); },
         {0, 0, 0, 0, 0, 0x01},
         TCheckResult::Repairable},
        // 01.01.2100: after any present the check runs at.
        {"record dated after the present",
         [](const std::string& p) { PatchField(p, 2, fiDATE_TIME, "   73051.500000000"); },
         {0, 0, 0, 0, 0, 0x02},
         TCheckResult::Repairable},
        {"a stray byte before a record",
         [](const std::string& p) { Insert(p, RecordOffset(2), "X"); },
         {0, 0x02, 0, 0x02, 0, 0},
         TCheckResult::Repairable},
    };
    // Each row gets its own folder and a new table, because the damage stays in the file and one
    // row even takes away the write permission.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 5);
        c.damage(path);
        // Set before the check runs and kept until the end of the row. It matters to the two rows
        // with a comma in PRES_ABS: the same bytes are repairable under ',' and not repairable
        // under '.'.
        DecimalSeparator separator(c.separator);
        CheckRun run(path);
        EXPECT_EQ(run.check.CheckFlags, c.flags);
        EXPECT_EQ(run.check.Result, c.result);
        // The repair is offered for the verdict Repairable alone, so neither a sound table nor one
        // beyond repair may enable the button.
        EXPECT_EQ(run.check.ButtonRepairEnabled, c.result == TCheckResult::Repairable);
    }
}

// Number texts under both decimal separators of the user, each also under the C library's C
// and German locales: the user's separator decides whether a ',' is a decimal point, the C
// library's locale decides nothing.
TEST(CheckSteps, NumberTextsUnderBothDecimalSeparators) {
    // Step 4 judges the bytes and step 5 the value. A ',' is reported as 0x01 by step 4 under both
    // separators, but step 5 accepts it when it is the user's. " 12,5" is thus 0x01 and 0x82 under
    // '.', and 0x01 and 0 under ','. "12.5." consists of allowed bytes, so only step 5 objects.
    const struct {
        int field;
        const char* text;
        uint8_t bytesPoint, valuesPoint;  // steps 4 and 5 with '.' as the user's separator
        uint8_t bytesComma, valuesComma;  // ... with ','
    } cases[] = {
        {fiCHN1_DEG, " 12.5", 0, 0, 0, 0},
        {fiCHN1_DEG, " 12,5", 0x01, 0x82, 0x01, 0},
        {fiCHN1_DEG, "-12,5", 0x01, 0x82, 0x01, 0},
        {fiCHN1_DEG, "  ,25", 0x01, 0x82, 0x01, 0},
        {fiCHN1_DEG, "1,2.5", 0x01, 0x82, 0x01, 0x82},  // two decimal points
        {fiCHN1_DEG, "12.5.", 0, 0x82, 0, 0x82},
        {fiCHN1_DEG, "  1-2", 0, 0x82, 0, 0x82},
        {fiPRES_LOC, "1013,2500", 0x01, 0x82, 0x01, 0},
        {fiDATE_TIME, "   40000,000694444", 0x01, 0x82, 0x01, 0},
    };
    const char* cLocales[] = {"C", "de_DE.UTF-8"};
    for (const auto& c : cases) {
        for (const char separator : {'.', ','}) {
            for (const char* cLocale : cLocales) {
                SCOPED_TRACE(std::string(c.text) + " with '" + separator + "' under " + cLocale);
                ScopedCLocale library(cLocale);
                // A machine may lack the German locale. That combination is then left out instead
                // of failing, while "C" still covers the row.
                if (!library.Active()) continue;
                DecimalSeparator user(separator);
                TempFolder dir;
                const std::string path = dir / "VeltoOrg.dbf";
                // Three records, with the edit in the middle one. The replaced time
                // 40000,000694444 is 40000 plus one minute (1 / 1440), so once the comma is
                // accepted the order of the records holds and step 6 stays 0.
                MakeTable(path, 3);
                PatchField(path, 1, c.field, c.text);
                CheckRun run(path);
                const bool point = separator == '.';
                EXPECT_EQ(run.check.CheckFlags, (Flags{0, 0, 0, point ? c.bytesPoint : c.bytesComma,
                                                       point ? c.valuesPoint : c.valuesComma, 0}));
                const uint8_t values = point ? c.valuesPoint : c.valuesComma;
                // The label shows the flag byte in hex. It must follow the user's separator in the
                // same way as the flags do, whatever the C library's locale is.
                EXPECT_EQ(run.check.Labels[4],
                          GermanTexts_().msgOperation5 + (values == 0 ? " OK" : "Err: 82"));
                if (values != 0) {
                    // The log quotes the text without its leading blanks, so "  ,25" appears as
                    // ",25", followed by the mask of the field. The masks are as wide as the
                    // fields: 18 characters for DATE_TIME, 9 for PRES_LOC and 5 for CHN1_DEG.
                    EXPECT_TRUE(run.events.Has(
                        std::string(c.text).substr(std::string(c.text).find_first_not_of(' ')) +
                        " unmöglich, formatiert zu werden mit " +
                        (c.field == fiDATE_TIME  ? "#######0.000000000"
                         : c.field == fiPRES_LOC ? "###0.0000"
                                                 : "##0.0")));
                }
            }
        }
    }
}

// Without a file there is nothing for the later steps to look at. The run must stop after step 1
// with 0x80, leave the pictures of the other steps at cpNotRun and still write the closing summary
// and show the error box.
TEST(CheckSteps, MissingFileEndsTheRunAfterStepOne) {
    TempFolder dir;
    const std::string path = dir / "none.dbf";
    CheckRun run(path);
    EXPECT_EQ(run.check.CheckFlags, (Flags{0x80, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.check.Pictures[0], cpNotRepairable);
    EXPECT_EQ(run.check.Labels[0], GermanTexts_().msgOperation1);  // unchanged
    EXPECT_EQ(run.check.Pictures[1], cpNotRun);
    EXPECT_TRUE(run.boxes.Shown(path + " existiert nicht!"));
    EXPECT_TRUE(run.events.Has("!!!!! " + path + " wurde nicht gefunden!"));
    EXPECT_TRUE(run.events.Has("!!!!! Datei nicht gefunden!"));
    EXPECT_TRUE(run.events.Has("!!!!! Weitere Prüfungen sind unmöglich!"));
    // The heading of step 2 must be absent from the log. Zero flags alone would not prove that the
    // step was skipped, as a passed step has them too.
    EXPECT_FALSE(run.events.Has(GermanTexts_().msgOperation2));
    EXPECT_EQ(run.boxes.boxes.back().icon, MsgIcon::Error);
    EXPECT_TRUE(run.events.Has("!!!!! Check 1: Keine Reparatur möglich!"));
}

// Puts several findings into one table to see that they add up and do not hide each other, in the
// labels, the log lines and the summary.
TEST(CheckSteps, LabelsLinesAndSummaryOfFindings) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 5);
    // The order of the edits does not shift anything: the extra byte goes behind the end marker,
    // and the patches overwrite without moving the records.
    WriteAll(path, ReadAll(path) + "x");      // one byte longer than computed
    Patch(path, RecordOffset(0), "\x1A");     // a marker over a record start ...
    PatchField(path, 3, fiCHN2_DEG, "\x1A");  // ... and one inside another record
    PatchField(path, 4, fiCHN0_DEG, "\x01");  // three disallowed bytes in one record
    PatchField(path, 4, fiCHN1_DEG, "\x02");
    PatchField(path, 4, fiCHN2_DEG, "\x03");
    CheckRun run(path);
    const auto& e = run.events;
    EXPECT_EQ(run.check.Labels[1], GermanTexts_().msgOperation2 + "Err: 02");
    EXPECT_TRUE(e.Has("! - Die Dateigröße muss repariert werden"));
    EXPECT_FALSE(e.Has("! - Headerlänge: Differenz:\t0"));
    // 0x0D is 0x08 for the marker over the start of record 0, 0x04 for the one inside record 3 and
    // 0x01 for the disallowed bytes in record 4.
    EXPECT_EQ(run.check.Labels[3], GermanTexts_().msgOperation4 + "Err: 0D");
    // Counted per byte: two markers and three disallowed bytes give 5 lines. The next expectation
    // counts records, and 0, 3 and 4 are 3 of them. The "x" behind the end of the table belongs to
    // neither figure.
    EXPECT_EQ(e.Count("!!!!! ... enthält ungültige Zeichen"), 5);
    EXPECT_TRUE(e.Has("!!!!! ... enthält 3 ungültige Datensätze"));
    EXPECT_TRUE(e.Has("!!!!! ... enthält ungültige EOF-Markierung"));
    // Two lines of the same text, one each for the bits 0x04 and 0x08, which share their wording
    // in the summary.
    EXPECT_EQ(e.Count("!!!!! Check 4: Ungültige EOF Markierungen innerhalb der Datei müssen "
                      "repariert werden ..."),
              2);
    EXPECT_TRUE(e.Has("!!!!! Check 4: Ungültige Zeichen müssen entfernt werden ..."));
    EXPECT_TRUE(e.Has("!!!!! Check 2: Die Dateigröße muss repariert werden ..."));
    EXPECT_EQ(run.boxes.boxes.back().icon, MsgIcon::Warning);
    EXPECT_EQ(run.boxes.boxes.back().caption, "Analyse beendet ...");
}

TEST(CheckSteps, FieldDefinitionFindings) {
    {
        SCOPED_TRACE("28 fields");
        TempFolder dir;
        const std::string path = dir / "Short.dbf";
        // The short form differs only by the missing last field, so the definitions that are
        // present pass as sound and the missing ERR_CODE is a separate finding, 0x04. Both lines
        // are expected in the log.
        MakeTable(path, 3, DefaultValue, HistoryShortFieldCount);
        CheckRun run(path);
        EXPECT_TRUE(run.events.Has("!!!!! Feld ERR_CODE fehlt? Unerwartete Feldanzahl!"));
        EXPECT_TRUE(run.events.Has("OK - Alle Felddefinitionen sind einwandfrei"));
        // The main program does not append to it: a finding, which the repair mends.
        EXPECT_TRUE(run.events.Has("!!!!! " + GermanTexts_().msgLayoutErrCodeRepair));
        EXPECT_EQ(run.check.Labels[2], GermanTexts_().msgOperation3 + "Err: 04");
        EXPECT_EQ(run.check.CheckFlags, (Flags{0, 0, 0x04, 0, 0, 0}));
        EXPECT_TRUE(run.events.Has("!!!!! Check 3: Das Feld ERR_CODE fehlt ..."));
        EXPECT_TRUE(run.check.ButtonRepairEnabled);
    }
    {
        SCOPED_TRACE("decimals only");
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 3);
        // Byte 17 of descriptor 1 holds the decimals. Type and length stay right, so the finding
        // rests on the decimals alone.
        Patch(path, 32 * 2 + 17, "\x02");
        CheckRun run(path);
        EXPECT_TRUE(run.events.Has("!!!!! Ungültig: CHN0_DEG N 5 2"));
        EXPECT_TRUE(run.events.Has("!!!!! Wenigstens eine Felddefinition ist verkehrt"));
        // Has takes whole lines: the line with length and decimals is present, so the shorter form
        // without them must not match as its beginning.
        EXPECT_FALSE(run.events.Has("!!!!! Ungültig: CHN0_DEG N"));
        // Other decimals give another mask: values would be written blank. Repairable.
        EXPECT_TRUE(run.events.Has("!!!!! Ungültiges Feldattribut muss repariert werden ..."));
        EXPECT_EQ(run.check.Labels[2], GermanTexts_().msgOperation3 + "Err: 01");
    }
    {
        SCOPED_TRACE("27 fields");
        TempFolder dir;
        const std::string path = dir / "Odd.dbf";
        // With 27 fields the table is neither the full nor the short layout. A count that fits no
        // known layout is 0x80, unlike 28 fields, where the missing field can be added.
        MakeTable(path, 3, DefaultValue, 27);
        CheckRun run(path);
        EXPECT_TRUE(run.events.Has("!!!!! Unerwartete Anzahl von Felddefinitionen"));
        EXPECT_EQ(run.check.CheckFlags, (Flags{0, 0, 0x80, 0, 0, 0}));
        EXPECT_EQ(run.check.Labels[2], GermanTexts_().msgOperation3 + "Err: 80");
        // The run ends after the field step.
        EXPECT_EQ(run.check.Pictures[3], cpNotRun);
        EXPECT_FALSE(run.events.Has(GermanTexts_().msgOperation4));
        EXPECT_TRUE(run.events.Has("!!!!! Check 3: Keine Reparatur möglich!"));
    }
    {
        SCOPED_TRACE("name");
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 3);
        Patch(path, 32 * 2, "CHN9");
        CheckRun run(path);
        EXPECT_TRUE(run.events.Has("!!!!! Ungültiger Feldname: CHN9_DEG"));
        EXPECT_TRUE(run.events.Has("!!!!! Check 3: Feldnamen müssen repariert werden ..."));
    }
}

// Separates three kinds of odd times: the initialisation date, a time that runs backwards and a
// repeated time. Records count from 0 in the two lists and from 1 in the grid rows of the log.
TEST(CheckSteps, ValueAndOrderFindings) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 6);
    // 13 / 24 of a day is 0.541666667. The damage table above uses 38353.541667000, about 0.03
    // seconds later, and expects it to be recognised as well, so the comparison has to allow for
    // rounding.
    PatchField(path, 1, fiDATE_TIME, "   38353.541666667");  // 01.01.2005 13:00:00
    // 0.541678600 - 0.541666667 is 0.000011933 days, about 1.03 seconds. The tolerance has to stay
    // below that, or a real record would be taken for an initialisation date.
    PatchField(path, 2, fiDATE_TIME, "   38353.541678600");  // one second later: a real time
    PatchField(path, 4, fiDATE_TIME, ReadAll(path).substr(RecordOffset(3) + 1, 18));
    CheckRun run(path);
    // Record 1 also lies before record 0, but it is listed here and not among the disordered ones:
    // each record is named under one reason.
    EXPECT_EQ(run.check.InitDateRecords, (std::vector<int32_t>{1}));
    // Record 2 lies before record 0, record 4 repeats record 3.
    EXPECT_EQ(run.check.DisorderedRecords, (std::vector<int32_t>{2, 4}));
    EXPECT_TRUE(run.events.Has("!!!!! ... enthält mindestens 2 mehrfach vorhandene Datensätze"));
    EXPECT_TRUE(
        run.events.Has("!!!!! ... enthält mindestens 1 Datensätze mit ungültigem "
                       "Initialisierungs-Datum (01.01.2005)"));
    // First and last occurrence with their grid rows.
    EXPECT_TRUE(run.events.Has("3: " + run.check.GetTableRowText(3)));
    // Records 2 and 4 are the first and last in the list of disordered ones, and the log names
    // them as grid rows 3 and 5.
    EXPECT_TRUE(run.events.Has("5: " + run.check.GetTableRowText(5)));
    EXPECT_EQ(run.check.CheckFlags[5], 0x01);
}

// The time is the key the repair sorts by, and an empty one cannot be worked out from the record.
// Hence 0x81, the finding 0x01 with 0x80, no repair and no view of the table.
TEST(CheckSteps, EmptyDateTimeIsNotRepairable) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 3);
    PatchField(path, 1, fiDATE_TIME, std::string(18, ' '));
    CheckRun run(path);
    EXPECT_EQ(run.check.Labels[4], GermanTexts_().msgOperation5 + "Err: 81");
    EXPECT_TRUE(run.events.Has("!!!!! Das erste Feld (Datumsfeld) ist leer!"));
    EXPECT_TRUE(run.events.Has("!!!!! Check 5: Keine Reparatur möglich!"));
    EXPECT_FALSE(run.check.ButtonShowTableEnabled);
    EXPECT_EQ(run.boxes.boxes.back().text,
              "Eine automatische Reparatur kann das Problem nicht beheben!");
}

// The rows come from the start, the middle and the end: for 5 records 1, 5 / 2 = 2 and 5. With 1
// record the middle is 0, which is no row and is left out, while start and end both give row 1. An
// empty table logs the heading and no rows.
TEST(CheckSteps, ExampleRowsOnlyForRecordsThatExist) {
    const struct {
        int records;
        std::vector<int> rows;
    } cases[] = {{0, {}}, {1, {1, 1}}, {5, {1, 2, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, c.records);
        CheckRun run(path);
        EXPECT_EQ(run.check.AllFlags(), 0);
        const auto& lines = run.events.lines;
        auto at = std::find(lines.begin(), lines.end(),
                            "Beispiele für Datensätze von Anfang, Mitte und Ende");
        // Everything below steps forward from this position, so the test has to stop here when the
        // heading is missing.
        ASSERT_NE(at, lines.end());
        std::vector<std::string> expected;
        for (const int r : c.rows) expected.push_back(run.check.GetTableRowText(r));
        std::vector<std::string> logged(at + 1, at + 1 + static_cast<long>(expected.size()));
        EXPECT_EQ(logged, expected);
        // The rule of 42 '=' must follow directly, which shows that no further example row was
        // logged. Comparing only the expected rows would miss an extra one.
        EXPECT_EQ(*(at + 1 + static_cast<long>(expected.size())), std::string(42, '='));
    }
}

// The check only reads; changes are left to the repair. The table holds a stray marker and a value
// that is no number, so that the paths that report findings are covered too, and the bytes are
// compared as they were after the damage.
TEST(CheckSteps, RunsNeverChangeTheTable) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 4);
    Patch(path, RecordOffset(1), "\x1A");
    PatchField(path, 2, fiCHN1_DEG, "A");
    const std::string before = ReadAll(path);
    CheckRun run(path);
    EXPECT_EQ(ReadAll(path), before);
}

// The lines of the file and header steps, with their TABs, for a read-only table whose header
// length counts the 0x00 behind the terminator.
TEST(CheckSteps, FileAndHeaderLinesAsLogged) {
    TempFolder dir;
    const std::string path = dir / "VeltoOrg.dbf";
    MakeTable(path, 5);
    Patch(path, 8, std::string("\xC2\x03", 2));
    Insert(path, kHeader, std::string(1, '\0'));
    std::string b = ReadAll(path);
    b.pop_back();
    WriteAll(path, b);
    // Comes last because the edits above still write to the file. The attribute is then logged as
    // &H21, which is 0x20 + 0x01.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    CheckRun run(path);
    const auto& lines = run.events.lines;
    // Returns up to count lines in a row, starting with the first line equal to first. If that
    // line is missing the result is empty, and near the end of the log it is shorter, so a
    // mismatch fails the comparison instead of reading past the lines.
    auto from = [&](const std::string& first, size_t count) {
        auto at = std::find(lines.begin(), lines.end(), first);
        if (at == lines.end()) return std::vector<std::string>{};
        const size_t n = std::min<size_t>(count, static_cast<size_t>(lines.end() - at));
        return std::vector<std::string>(at, at + static_cast<long>(n));
    };
    EXPECT_EQ(from("\tDateiname: VeltoOrg.dbf", 1).size(), 1u);
    EXPECT_EQ(from("\tDateigröße: 1752 Bytes", 6),
              (std::vector<std::string>{
                  "\tDateigröße: 1752 Bytes",
                  "\tDas Dateiattribut ist &H21 was bedeutet:",
                  "\t\t&H01: Nur lesen - schreibgeschützt",
                  "\t\t&H20: Archiv",
                  "!!!!! " + path +
                      " ist schreibgeschützt! Die reparatur beseitigt den "
                      "Schreibschutz ...",
                  std::string(42, '='),
              }));
    EXPECT_TRUE(run.boxes.Shown("!!!!! " + path +
                                " ist schreibgeschützt! Die reparatur beseitigt den "
                                "Schreibschutz ..."));
    // The header says 962 where 961 is computed, a difference of 1. The inserted 0x00 and the
    // removed end marker cancel out, so the size is still 961 + 5 * 158 + 1 = 1752 and its
    // difference is 0. Only the header length is then named for repair, which fits "Err: 01".
    EXPECT_EQ(from("Ermittelte Headerlänge:\t962", 12),
              (std::vector<std::string>{
                  "Ermittelte Headerlänge:\t962",
                  "Ermittelte Datensatzlänge:\t158",
                  "Ermittelte Feldanzahl:\t29",
                  "Ermittelte Datensatzanzahl:\t5",
                  "",
                  "Berechnete Headerlänge:\t961",
                  "Berechnete Dateigröße:\t\t1752",
                  "",
                  "! - Headerlänge: Differenz:\t1",
                  "! - Dateigröße: Differenz:\t\t0",
                  "!!!!! Einige Werte unterscheiden sich von den berechneten - Reparatur notwendig",
                  "! - Die Headerlänge muss repariert werden",
              }));
    EXPECT_EQ(run.check.Labels[0], GermanTexts_().msgOperation1 + "Err: 01");
    EXPECT_EQ(run.check.Labels[1], GermanTexts_().msgOperation2 + "Err: 01");
    EXPECT_TRUE(run.events.Has("!!!!! Check 1: Die Datei ist schreibgeschützt ..."));
    EXPECT_TRUE(run.events.Has("!!!!! Check 2: Die Headerlänge muss repariert werden ..."));
    EXPECT_EQ(run.check.Pictures[0], cpRepairable);
}
