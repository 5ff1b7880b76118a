// A table whose fields, field lengths or record length differ from the history layout: the
// main program does not append to it, so the check names the difference as a finding and says
// what to do, in its log and in its closing box (a screenshot of that box is kept).
#include <gtest/gtest.h>

#include <QMessageBox>

#include "check/TableCheck.h"
#include "check_fixture.h"
#include "platform/MessageBox.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// A table of the given fields (indexes into the history layout, lengths as given), 3 records.
void MakeLayout(const std::string& path, const std::vector<std::pair<int, int>>& fields) {
    MakeTableOf(path, fields, 3, [](int r, int f, double& v) {
        if (f != 0) return false;
        v = RecordTime(r);
        return true;
    });
}

std::vector<std::pair<int, int>> Layout() {
    std::vector<std::pair<int, int>> fields;
    for (int i = 0; i < HistoryFieldCount; ++i) fields.push_back({i, HistoryFields[i].Length});
    return fields;
}

}  // namespace

TEST(TableCheckLayout, AnotherLayoutIsAFindingWithItsWayOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> fields;
        std::string difference;
    };
    auto withoutDew = Layout();
    withoutDew.erase(withoutDew.begin() + fiCHN5_DEW);
    auto wider = Layout();
    wider[fiCHN0_DEG].second = 6;
    auto extra = Layout();
    extra.push_back({fiCHN0_DEG, 5});
    const Case cases[] = {
        {"a column left out", withoutDew,
         "28 Felder mit Datensätzen von 153 Bytes statt 29 Feldern mit 158 Bytes, das erste "
         "abweichende Feld ist Nr. 19: PRES_LOC N 9 4 statt CHN5_DEW N 5 1"},
        {"a wider field", wider,
         "29 Felder mit Datensätzen von 159 Bytes statt 29 Feldern mit 158 Bytes, das erste "
         "abweichende Feld ist Nr. 2: CHN0_DEG N 6 1 statt CHN0_DEG N 5 1"},
        {"a field added", extra,
         "30 Felder mit Datensätzen von 163 Bytes statt 29 Feldern mit 158 Bytes, das erste "
         "abweichende Feld ist Nr. 30: CHN0_DEG N 5 1 statt keines"},
    };
    EnsureTestApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir / "KavraOrg.dbf";
        MakeLayout(path, c.fields);
        BoxRecorder boxes;
        EventLog events;
        TTableCheck check(GermanTexts_(), events);
        check.DbfFileName = path;
        check.Run();
        const std::string differs = "Die Datei hat nicht den Aufbau der Datenbank: " + c.difference;
        EXPECT_TRUE(events.Has("!!!!! " + differs + ".")) << c.difference;
        EXPECT_TRUE(events.Has("!!!!! " + GermanTexts_().msgLayoutMoveAside));
        EXPECT_TRUE(check.CheckFlags[2] & 0x80);
        EXPECT_FALSE(check.ButtonRepairEnabled);
        ASSERT_FALSE(boxes.boxes.empty());
        const MessageBoxRequest& box = boxes.boxes.back();
        EXPECT_EQ(box.text, GermanTexts_().msgAnalyzeFinishedNoRepair + "\r\n\r\n" + differs +
                                ".\r\n" + GermanTexts_().msgLayoutMoveAside);
        if (std::string(c.what) == "a column left out") {
            const auto shown = MakeMessageBox(box);
            shown->show();
            EXPECT_TRUE(shown->grab().save(ScreenPath("zev_check_layout_box.png")));
        }
    }
}

// A header that is no dBase III header and whose field definitions are not the history
// layout's either: no repair can read its records, and the closing box names the way that
// helps the main program, moving the table aside.
TEST(TableCheckLayout, AHeaderBeyondTheRepairNamesMovingTheTableAside) {
    EnsureTestApplication();
    TempFolder dir;
    const std::string path = dir / "KavraOrg.dbf";
    MakeLayout(path, Layout());
    Patch(path, 0, "\x04");
    Patch(path, 32 * 2, "CHN9");
    BoxRecorder boxes;
    EventLog events;
    TTableCheck check(GermanTexts_(), events);
    check.DbfFileName = path;
    check.Run();
    EXPECT_EQ(check.CheckFlags[1], 0x80);
    EXPECT_TRUE(events.Has("!!!!! " + GermanTexts_().msgLayoutMoveAside));
    ASSERT_FALSE(boxes.boxes.empty());
    const MessageBoxRequest& box = boxes.boxes.back();
    EXPECT_EQ(box.text, GermanTexts_().msgAnalyzeFinishedNoRepair + "\r\n\r\n" +
                            GermanTexts_().msgLayoutMoveAside);
    const auto shown = MakeMessageBox(box);
    shown->show();
    EXPECT_TRUE(shown->grab().save(ScreenPath("zev_check_header_beyond_repair_box.png")));
}
