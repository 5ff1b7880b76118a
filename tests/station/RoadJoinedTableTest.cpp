// A table joined from two halves in the check tool's join window and put in the table's place
// with "Ausführen": whatever the order of the list, the next start through the station stores
// every waiting station record once and no record a second time. A result that does not rise in
// time is refused until the check tool has repaired it; one in time order takes the place at
// once.
#include <gtest/gtest.h>

#include <QPushButton>
#include <clocale>

#include "RoadCheckToolRepair.h"
#include "check/UnitFormConcatenateDbf.h"
#include "platform/LanguageSelect.h"
#include "platform/ProgramFolder.h"
#include "road_table_support.h"
#include "support/TestApplication.h"

using namespace roadtest;

namespace {

constexpr size_t kRecords = 150;

// The table's header with the given records behind it, its count and the end marker.
std::string TableOf(const std::string& bytes, size_t first, size_t count) {
    std::string out = bytes.substr(0, HistoryHeaderLength);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    out += bytes.substr(HistoryHeaderLength + first * HistoryRecordLength,
                        count * HistoryRecordLength);
    return out + '\x1A';
}

// The user joins the two halves in the listed order and presses "Ausführen", answering Yes.
// A refusal sends them to the check tool's repair of the joined table, then "Ausführen" again.
// Returns whether "Ausführen" refused the join.
bool JoinAndExecute(ProgramDir& dir, const std::vector<std::string>& listed) {
    // The window needs the application, which sets the C library's locale from the environment;
    // the other road tests of this program run in the locale the program started with.
    const std::string localeBefore = std::setlocale(LC_ALL, nullptr);
    EnsureTestApplication();
    std::setlocale(LC_ALL, localeBefore.c_str());
    const bool germanBefore = GermanTexts;
    GermanTexts = true;
    SetProgramFolder(dir.Path());
    BoxRecorder boxes;
    TFormConcatenateDbf form;
    form.SourceDirectory = dir.Path() + "Data/";
    form.TargetFileName = (dir / "Data/KavraOrg.dbf").string();
    form.FormActivate();
    form.ChooseFiles = [&](std::vector<std::string>& files) {
        files.clear();
        for (const std::string& name : listed) files.push_back(form.SourceDirectory + name);
        return true;
    };
    form.ButtonNewDirectoryClick();
    form.ButtonStartConcatenateClick();
    EXPECT_TRUE(boxes.Shown("Zusammenbinden beendet")) << boxes.Boxes.size() << " boxes";
    EXPECT_TRUE(form.ButtonRename->isEnabled());

    boxes.Boxes.clear();
    form.ButtonRenameClick();
    const bool refused = boxes.Shown(form.ConcatFileName + " wird nicht an die Stelle");
    if (refused) {
        EXPECT_TRUE(fs::exists(form.ConcatFileName));
        EXPECT_TRUE(form.ButtonRename->isEnabled());
        EXPECT_FALSE(boxes.Shown("Möchten Sie jetzt die Originaldatei")) << "asked before refusing";
        RepairWithCheckTool(form.ConcatFileName);
        boxes.Boxes.clear();
        form.ButtonRenameClick();
        EXPECT_FALSE(boxes.Shown(form.ConcatFileName + " wird nicht an die Stelle"))
            << "refused after the repair";
    }
    EXPECT_TRUE(boxes.Shown(form.ConcatFileName + " wurde als ")) << "not replaced";
    EXPECT_FALSE(fs::exists(form.ConcatFileName));
    SetProgramFolder("");
    GermanTexts = germanBefore;
    return refused;
}

void RunOrder(bool newerFirst) {
    BoxRecorder boxes;
    ProgramDir dir;
    const fs::path table = dir / "Data/KavraOrg.dbf";
    ASSERT_TRUE(FirstRun(dir));
    const std::string bytes = ReadAll(table);
    ASSERT_EQ(bytes.size(), HistoryHeaderLength + kRecords * HistoryRecordLength + 1);
    WriteAll(dir / "Data/Older.dbf", TableOf(bytes, 0, kRecords / 2));
    WriteAll(dir / "Data/Newer.dbf", TableOf(bytes, kRecords / 2, kRecords / 2));

    const bool refused =
        JoinAndExecute(dir, newerFirst ? std::vector<std::string>{"Newer.dbf", "Older.dbf"}
                                       : std::vector<std::string>{"Older.dbf", "Newer.dbf"});
    EXPECT_EQ(refused, newerFirst);
    EXPECT_EQ(TableRecordCount(table), kRecords);

    // Two hours later: 24 records wait in the station.
    boxes.Boxes.clear();
    {
        GridRun later(dir, "2025-03-01 14:00");
        ASSERT_TRUE(later.ok);
    }
    for (const auto& b : boxes.Boxes) ADD_FAILURE() << b.text;
    // Every station record once, in time order, with its values.
    EXPECT_EQ(TruthRows(dir / "StationEmulator.csv").size(), kRecords + 24);
    ExpectTableIsTheTruth(dir, table, 0);
}

}  // namespace

TEST(RoadJoinedTable, NewerHalfListedFirstIsRepairedBeforeItTakesThePlace) { RunOrder(true); }

TEST(RoadJoinedTable, OlderHalfListedFirstTakesThePlaceAtOnce) { RunOrder(false); }
