// The check and the main program's appender judge a table by one rule: the appender refuses only
// a table in which the check finds something, and a table the check calls sound takes records.
#include <gtest/gtest.h>

#include "check/TableCheck.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

// Opens the table the way an append would, but writes no record. A negative result from OpenAppend
// means refusal. The count is read before Close and is set even when the table is refused.
bool AppenderTakesIt(const std::string& path, uint32_t& count) {
    TDBF t;
    t.ReadStructure(path);
    const bool taken = t.OpenAppend() >= 0;
    count = t.RecordCount;
    t.Close();
    return taken;
}

// Runs the whole check on the table and returns its combined flags, 0 when it finds nothing. The
// BoxRecorder must outlive Run, because it answers any message box in the user's place.
uint8_t CheckFindings(const std::string& path) {
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    return check.AllFlags();
}

// The DATE_TIME field of record i as text, 18 bytes.
void SetDate(const std::string& path, int record, const std::string& text) {
    // Patch overwrites as many bytes as it is given, so a longer text would run into the next
    // field. On a mismatch only this helper returns, leaving the table unpatched.
    ASSERT_EQ(text.size(), 18u);
    Patch(path, RecordOffset(record) + FieldOffset(fiDATE_TIME), text);
}

}  // namespace

TEST(TableCheckAppendRule, AppenderRefusesOnlyWhatTheCheckFinds) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        // When false, only the weaker rule applies: a refusal needs a finding, but the appender
        // may still take the table.
        bool sound;  // the check finds nothing, and the appender must take the table
    };
    const Case cases[] = {
        {"as made", [](const std::string&) {}, true},
        {"last date left-aligned",
         [](const std::string& p) { SetDate(p, 4, "40000.0027778     "); }, true},
        {"last date right-aligned, 8 decimals",
         [](const std::string& p) { SetDate(p, 4, "    40000.00277778"); }, true},
        {"last date with 4 decimals",
         [](const std::string& p) { SetDate(p, 4, "        40000.0028"); }, true},
        {"every date in another layout",
         [](const std::string& p) {
             for (int r = 0; r < 5; ++r) {
                 // Record 4 is 40000 + 4/1440, which gives "40000.0028": 10 characters, then 8
                 // blanks to fill the field. Four decimals still keep the minutes apart (.0000,
                 // .0007, .0014 and so on).
                 std::string t = DbfFormatFloat("0.0000", RecordTime(r));
                 SetDate(p, r, t + std::string(18 - t.size(), ' '));
             }
         },
         true},
        {"bytes pushed into a record",
         [](const std::string& p) { Insert(p, RecordOffset(2) + 40, "123"); }, false},
        {"one blank in front of the records",
         [](const std::string& p) { Insert(p, RecordOffset(0), " "); }, false},
        {"stray marker between records",
         [](const std::string& p) { Insert(p, RecordOffset(3), "\x1A"); }, false},
        {"last date garbled", [](const std::string& p) { SetDate(p, 4, "   40000.0x2777778"); },
         false},
        {"count lags", [](const std::string& p) { SetStoredCount(p, 3); }, false},
        {"left-aligned last date and a lagging count",
         [](const std::string& p) {
             SetDate(p, 4, "40000.0027778     ");
             // The stored count of 4 covers records 0 to 3, so the re-aligned date sits in the
             // record beyond it.
             SetStoredCount(p, 4);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, 5);
        c.change(path);
        const std::string before = ReadAll(path);
        uint32_t count = 0;
        const bool taken = AppenderTakesIt(path, count);
        const uint8_t findings = CheckFindings(path);
        if (c.sound) {
            EXPECT_EQ(findings, 0);
            EXPECT_TRUE(taken);
            EXPECT_EQ(count, 5u);
        }
        EXPECT_TRUE(taken || findings != 0) << "refused, yet the check finds nothing";
        // Neither opening for append nor checking may alter a byte, even in a damaged table.
        EXPECT_EQ(ReadAll(path), before);
    }
}
