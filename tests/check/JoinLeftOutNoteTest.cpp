// The join's note on records a source holds behind its count and that were not taken over
// sends the user to the repair, and promises what the repair keeps of them: every one that has
// a date, one record for each time. The repair of each such source keeps exactly that.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "check/TableJoin.h"
#include "check/UnitFormConcatenateDbf.h"
#include "check_fixture.h"
#include "station/RoadCheckToolRepair.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// The DATE_TIME of every record of the table, as the table module reads them.
std::set<double> TimesOf(const std::string& path) {
    std::set<double> times;
    TDBF t;
    t.Open(path);
    for (uint32_t i = 0; i < t.RecordCount; ++i) {
        double v = 0;
        if (t.ReadRecord(static_cast<int32_t>(i)) && t.GetFieldNumber(fiDATE_TIME, v))
            times.insert(std::round(v * 1440) / 1440);
    }
    t.Close();
    return times;
}

std::set<double> Minutes(std::initializer_list<int> records) {
    std::set<double> times;
    for (int r : records) times.insert(std::round(RecordTime(r) * 1440) / 1440);
    return times;
}

}  // namespace

TEST(JoinLeftOutNote, TheRepairKeepsWhatTheNotePromises) {
    TempFolder dir;
    // Counted 7 of 10; record 8 (the first behind the count) has a blank date.
    const std::string blank = dir / "blank.dbf";
    MakeTable(blank, 10);
    SetStoredCount(blank, 7);
    Patch(blank, RecordOffset(7) + FieldOffset(fiDATE_TIME), std::string(18, ' '));
    // Counted 15 of 20; record 18 repeats record 17.
    const std::string repeat = dir / "repeat.dbf";
    MakeTable(repeat, 20);
    SetStoredCount(repeat, 15);
    {
        std::string bytes = ReadAll(repeat);
        bytes.replace(static_cast<size_t>(RecordOffset(17)), kRecord, RecordBytes(bytes, 16));
        WriteAll(repeat, bytes);
    }

    const JoinResult r = Concatenate({blank, repeat}, dir / "Concat.db$");
    ASSERT_EQ(r.Status, JoinStatus::Joined);
    ASSERT_EQ(r.LeftOut.size(), 2u);
    EXPECT_EQ(r.LeftOut[0].Records, 3u);
    EXPECT_EQ(r.LeftOut[0].Reason, LeftOutReason::BlankDate);
    EXPECT_EQ(r.LeftOut[1].Records, 3u);
    EXPECT_EQ(r.LeftOut[1].Reason, LeftOutReason::NotNewer);

    // What the repair keeps: the records with a date, one for each time.
    roadtest::RepairWithCheckTool(blank);
    EXPECT_EQ(TimesOf(blank), Minutes({0, 1, 2, 3, 4, 5, 6, 8, 9}));
    roadtest::RepairWithCheckTool(repeat);
    std::set<double> all;
    for (int i = 0; i < 20; ++i)
        if (i != 17) all.merge(Minutes({i}));
    EXPECT_EQ(TimesOf(repeat), all);

    // The note says just that, in both languages.
    EXPECT_NE(LeftOutSummary({blank, repeat}, r)
                  .find("the repair keeps every one of their records that has a date, one for "
                        "each time"),
              std::string::npos);
    EnsureTestApplication();
    const bool germanBefore = GermanTexts;
    GermanTexts = true;
    TFormConcatenateDbf form;
    form.FormActivate();
    EXPECT_NE(LeftOutSummary({blank, repeat}, r, form.msgLeftOut)
                  .find("die Reparatur behält von ihren Datensätzen jeden mit einem Datum, einen "
                        "je Zeitpunkt"),
              std::string::npos);
    SetProgramFolder(dir.Path());
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini", dir / "ChkLang_E.ini");
    GermanTexts = false;
    form.FormActivate();
    EXPECT_EQ(form.msgLeftOut.Repair, JoinLeftOutTexts{}.Repair);
    SetProgramFolder("");
    GermanTexts = germanBefore;
}
