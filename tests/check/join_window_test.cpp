/*
 * Tests the form that joins chosen .dbf tables into Concat.db$ and then puts the joined table in
 * the place of VeltoOrg.dbf. Each test gets a program folder of its own, hands file paths to the
 * form through a replaced file chooser and calls the click methods directly, in a user's order:
 * choose, join, then check or replace. Message boxes do not open by themselves; an answerer
 * records each request and returns a preset answer. Results are judged by the files on disk, the
 * recorded boxes and the state of the form's controls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "check/UnitFormConcatenateDbf.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shared/dbf/Unitdbf3.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, with no failure reported. Binary mode
// keeps the bytes unchanged, which the byte comparisons need.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The records rise by 1/288 day, which is five minutes: with firstDay 40000.5, record 0 is at noon
// of day 40000 and record 1 at 12:05. A failed ASSERT leaves only this helper; the calling test
// goes on.
void MakeTable(const fs::path& path, int count, double firstDay) {
    ASSERT_TRUE(CreateHistoryTable(path.string()));
    TDBF table;
    table.ReadStructure(path.string());
    ASSERT_GE(table.OpenAppend(), 0);
    for (int i = 0; i < count; ++i) {
        table.BlankRecordText();
        table.SetFieldValue(fiDATE_TIME, firstDay + i / 288.0);
        table.SetFieldValue(fiERR_CODE, 0);
        table.AppendRecord(false);
    }
    // The count and the end marker are written once, behind the last record. With count 0 both are
    // skipped and the table keeps the header CreateHistoryTable gave it.
    if (count > 0) {
        table.WriteRecordCount();
        table.WriteEofMarker();
    }
    table.Close();
}

uint32_t RecordCountOf(const fs::path& path) {
    TDBF table;
    table.Open(path.string());
    table.Close();
    return table.RecordCount;
}

// Holds what a test shares with its form: the folder, the recorded boxes and the one answer given
// to every box. Tests set answer_ before a click and clear boxes_ where earlier messages would
// spoil the count.
class JoinWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        germanBefore_ = GermanTexts;
        // Set before the form is built and activated, because the form takes its language from
        // this global. Tests that switch it later call FormActivate again.
        GermanTexts = true;
        // Process id and test name keep parallel runs apart. Leftovers under the same name are
        // removed before the folder is created.
        dir_ = fs::temp_directory_path() /
               ("join_window_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        SetProgramFolder(dir_.string());
        // The lambda captures this and writes to boxes_, so TearDown must take it out before the
        // fixture is destroyed.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r);
            return answer_;
        });
        form_ = std::make_unique<TFormConcatenateDbf>();
        form_->SourceDirectory = (dir_ / "Data").string() + "/";
        form_->TargetFileName = (dir_ / "Data" / "VeltoOrg.dbf").string();
        form_->FormActivate();
    }
    void TearDown() override {
        // The form goes first, while its folder and the answerer are still in place. The globals
        // are reset afterwards so that the next test in the process does not inherit them.
        form_.reset();
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        SetNowForTests(0);
        fs::remove_all(dir_);
        GermanTexts = germanBefore_;
    }
    // An empty name gives the folder with a trailing separator, because appending an empty path
    // adds one.
    std::string D(const std::string& name) const { return (dir_ / "Data" / name).string(); }
    // Stands in for the file dialog: the chooser hands out the given paths and returns true, as if
    // the user had confirmed. The list is captured by copy because ChooseFiles stays set after
    // this method returns.
    void Choose(std::vector<std::string> files) {
        form_->ChooseFiles = [files](std::vector<std::string>& out) {
            out = files;
            return true;
        };
        form_->ButtonNewDirectoryClick();
    }

    bool germanBefore_ = true;
    fs::path dir_;
    std::unique_ptr<TFormConcatenateDbf> form_;
    std::vector<MessageBoxRequest> boxes_;
    MsgResult answer_ = MsgResult::Ok;
};

TEST_F(JoinWindow, OneChosenFileIsListedButCannotBeJoined) {
    MakeTable(D("VeltoOrg.dbf"), 3, 40000.5);
    Choose({D("VeltoOrg.dbf")});
    ASSERT_EQ(form_->CheckListBoxFileSummary->count(), 1);
    EXPECT_EQ(form_->CheckListBoxFileSummary->item(0)->checkState(), Qt::Checked);
    // The name is padded with blanks: 12 characters of name and 10 blanks make the 22 compared.
    // The rest of the row is left open.
    EXPECT_EQ(form_->CheckListBoxFileSummary->item(0)->text().toStdString().substr(0, 22),
              "VeltoOrg.dbf          ");
    EXPECT_FALSE(form_->ButtonStartConcatenate->isEnabled());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Wählen Sie wenigstens zwei Dateien zum Zusammenbinden ...");
    EXPECT_EQ(form_->StaticText1->text().toStdString(), D(""));
}

TEST_F(JoinWindow, NothingTickedSaysSo) {
    MakeTable(D("a.dbf"), 3, 40000.5);
    MakeTable(D("b.dbf"), 3, 40001.5);
    Choose({D("a.dbf"), D("b.dbf")});
    // Two listed files are enough to enable the button. The ticks are looked at on the click,
    // which here ends in a message and creates no Concat.db$.
    EXPECT_TRUE(form_->ButtonStartConcatenate->isEnabled());
    for (int i = 0; i < 2; ++i)
        form_->CheckListBoxFileSummary->item(i)->setCheckState(Qt::Unchecked);
    form_->ButtonStartConcatenateClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "No files selected");
    EXPECT_FALSE(fs::exists(D("Concat.db$")));
}

TEST_F(JoinWindow, JoinsTheTickedTablesAndEnablesCheckAndReplace) {
    MakeTable(D("a.dbf"), 100, 40000.5);
    MakeTable(D("b.dbf"), 20, 40100.5);
    MakeTable(D("c.dbf"), 50, 40200.5);
    Choose({D("a.dbf"), D("b.dbf"), D("c.dbf")});
    // The middle table is left out, so 100 + 50 records make 150, and the progress bar ends at 2
    // for the two joined files.
    form_->CheckListBoxFileSummary->item(1)->setCheckState(Qt::Unchecked);
    form_->ButtonStartConcatenateClick();

    EXPECT_EQ(form_->ConcatFileName, D("Concat.db$"));
    EXPECT_EQ(RecordCountOf(D("Concat.db$")), 150u);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "Zusammenbinden beendet - Prüfen Sie die Datei mit der Reparaturprüfung");
    EXPECT_FALSE(form_->ButtonStartConcatenate->isEnabled());
    EXPECT_TRUE(form_->ButtonCheckConcatenate->isEnabled());
    EXPECT_TRUE(form_->ButtonRename->isEnabled());
    EXPECT_EQ(form_->ProgressBarFiles->value(), 2);

    // Opened again later: the joined table of this run can still be put in place.
    form_->FormActivate();
    EXPECT_FALSE(form_->ButtonStartConcatenate->isEnabled());
    EXPECT_TRUE(form_->ButtonRename->isEnabled());
}

TEST_F(JoinWindow, ReplacesTheTableAfterMovingItToTheBackup) {
    MakeTable(D("VeltoOrg.dbf"), 10, 40000.5);
    MakeTable(D("old.dbf"), 5, 39000.5);
    const std::string original = ReadBytes(D("VeltoOrg.dbf"));
    // old.dbf is listed first because day 39000 lies before day 40000: the replace step accepts
    // only a joined table that rises in time.
    Choose({D("old.dbf"), D("VeltoOrg.dbf")});
    form_->ButtonStartConcatenateClick();
    const std::string joined = ReadBytes(D("Concat.db$"));
    boxes_.clear();

    SetNowForTests(36526.0 + 3600.0 / 86400.0);  // 01.01.2000 01:00:00
    answer_ = MsgResult::Yes;
    form_->ButtonRenameClick();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes_[0].caption, "Die Originaldatei " + D("VeltoOrg.dbf") + " wirklich ersetzen?");
    // Only the start is compared; the 11 extra characters are those of " wurde als ".
    EXPECT_EQ(boxes_[1].text.substr(0, D("Concat.db$").size() + 11),
              D("Concat.db$") + " wurde als ");
    EXPECT_EQ(ReadBytes(D("VeltoOrg.dbf")), joined);
    // The name fits the seconds since 01.01.2000 as six base-36 digits: 3600 = 2 * 1296 + 28 * 36
    // + 0, and 28 is written as S, which gives 0002S0.
    EXPECT_EQ(ReadBytes(D("Backup/OrgBk{0002S0}.dbf")), original);
    EXPECT_FALSE(fs::exists(D("Concat.db$")));
    EXPECT_FALSE(form_->ButtonRename->isEnabled());

    // Again: nothing left to put in place.
    boxes_.clear();
    // Calling the method directly runs it although the button is disabled. Without Concat.db$ it
    // reports that at once and does not ask the question.
    form_->ButtonRenameClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Keine Aktion. " + D("Concat.db$") + " wurde nicht gefunden!");
    EXPECT_EQ(ReadBytes(D("VeltoOrg.dbf")), joined);
}

TEST_F(JoinWindow, AnsweringNoOrAFailedReplaceKeepsTheTable) {
    MakeTable(D("VeltoOrg.dbf"), 10, 40000.5);
    MakeTable(D("old.dbf"), 5, 39000.5);
    const std::string original = ReadBytes(D("VeltoOrg.dbf"));
    Choose({D("old.dbf"), D("VeltoOrg.dbf")});
    form_->ButtonStartConcatenateClick();
    boxes_.clear();

    answer_ = MsgResult::No;
    form_->ButtonRenameClick();
    EXPECT_EQ(boxes_.size(), 1u);  // only the question
    EXPECT_EQ(ReadBytes(D("VeltoOrg.dbf")), original);
    EXPECT_TRUE(form_->ButtonRename->isEnabled());

    // A backup of the same second exists: the move is refused and reported.
    SetNowForTests(36526.0);
    fs::create_directories(D("Backup"));
    // Zero seconds after 01.01.2000 give the name {000000}, so this file occupies the backup name
    // the click will want. The unnamed stream is closed at the end of the statement, so the text
    // is on disk before the click.
    std::ofstream(D("Backup/OrgBk{000000}.dbf")) << "older backup";
    boxes_.clear();
    answer_ = MsgResult::Yes;
    form_->ButtonRenameClick();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "Fehlgeschlagen! " + D("Concat.db$") + " wurde nicht gefunden!");
    // After the failure the target, the older backup and the joined table are all still there, so
    // no records are lost.
    EXPECT_EQ(ReadBytes(D("VeltoOrg.dbf")), original);
    EXPECT_EQ(ReadBytes(D("Backup/OrgBk{000000}.dbf")), "older backup");
    EXPECT_TRUE(fs::exists(D("Concat.db$")));
}

// The main program goes on behind a table's last record: a joined table that does not rise in
// time (newer records listed first, or overlapping copies) would make it store records a second
// time. "Ausführen" refuses it, before the question, and sends the user to the repair.
TEST_F(JoinWindow, ExecuteRefusesAJoinedTableThatDoesNotRiseInTime) {
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini", dir_ / "ChkLang_E.ini");
    MakeTable(D("VeltoOrg.dbf"), 10, 40000.5);
    MakeTable(D("old.dbf"), 5, 39000.5);
    fs::copy_file(D("VeltoOrg.dbf"), D("copy.dbf"));
    const std::string original = ReadBytes(D("VeltoOrg.dbf"));
    // firstOutOfOrder counts from 1. Ten records of VeltoOrg.dbf followed by the older table break
    // the order at record 11. With a copy in front, record 11 repeats the time of record 1. In the
    // last case 5 + 10 records rise and old.dbf begins again at 16.
    const struct {
        std::vector<std::string> listed;
        int firstOutOfOrder;
    } cases[] = {
        {{"VeltoOrg.dbf", "old.dbf"}, 11},
        {{"copy.dbf", "VeltoOrg.dbf"}, 11},
        {{"old.dbf", "VeltoOrg.dbf", "old.dbf"}, 16},
    };
    // With Yes preset, a question that should not be asked would lead on to the replacement, and
    // the checks on boxes_ and VeltoOrg.dbf would show it.
    answer_ = MsgResult::Yes;
    for (const bool german : {true, false}) {
        GermanTexts = german;
        form_->FormActivate();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.listed.front() + (german ? " de" : " en"));
            std::vector<std::string> files;
            for (const auto& name : c.listed) files.push_back(D(name));
            Choose(files);
            // Concat.db$ of the case before still exists, and the join must start it anew: added
            // to the old content, the third case would break at 11 instead of 16.
            form_->ButtonStartConcatenateClick();
            EXPECT_EQ(FirstRecordOutOfTimeOrder(D("Concat.db$")), c.firstOutOfOrder);
            // Drops the messages of choosing and joining, so that the count of 1 covers the
            // replace click alone.
            boxes_.clear();
            form_->ButtonRenameClick();
            ASSERT_EQ(boxes_.size(), 1u) << "asked or replaced";
            const std::string n = std::to_string(c.firstOutOfOrder);
            EXPECT_EQ(
                boxes_[0].text,
                german ? D("Concat.db$") +
                             " wird nicht an die Stelle der Originaldatei gesetzt: Datensatz " + n +
                             " ist nicht später als der Datensatz vor ihm oder hat kein Datum. "
                             "Die ZEV-Software würde sonst Datensätze ein zweites Mal "
                             "speichern.\r\n\r\nPrüfen Sie die Datei mit \"Datei prüfen\" und "
                             "reparieren Sie sie dann mit \"Reparieren\": die Reparatur sortiert "
                             "die Datensätze und entfernt doppelte. Drücken Sie danach wieder "
                             "\"Ausführen\"."
                       : D("Concat.db$") +
                             " is not put in the place of the original file: record " + n +
                             " is not later than the record before it, or has no date. The ZEV "
                             "software would store records a second time.\r\n\r\nCheck the "
                             "file with \"Check file\", then repair it with \"Repair\": the "
                             "repair sorts the records and removes duplicates. Then press "
                             "\"Execute\" again.");
            EXPECT_EQ(ReadBytes(D("VeltoOrg.dbf")), original);
            EXPECT_TRUE(fs::exists(D("Concat.db$")));
            EXPECT_TRUE(form_->ButtonRename->isEnabled());
            // c is a reference into cases, so comparing addresses picks out the first case and
            // gives one picture per language. A real box is built from the recorded request, since
            // the answerer shows none.
            if (&c == &cases[0]) {
                const auto box = MakeMessageBox(boxes_[0]);
                box->show();
                QApplication::processEvents();
                EXPECT_TRUE(box->grab().save(ScreenPath(german ? "join_execute_refused_de.png"
                                                               : "join_execute_refused_en.png")));
            }
        }
    }
    // Every text came from the language file: no key was logged as missing.
    EXPECT_EQ(ReadBytes(dir_ / "Data/LngCheck.log").find("msgJoin"), std::string::npos);
}

TEST_F(JoinWindow, RefusedLayoutIsReported) {
    MakeTable(D("a.dbf"), 3, 40000.5);
    std::ofstream(D("b.dbf")) << "no table";
    Choose({D("a.dbf"), D("b.dbf")});
    EXPECT_EQ(form_->CheckListBoxFileSummary->count(), 2);  // listed, with no times
    form_->ButtonStartConcatenateClick();
    ASSERT_EQ(boxes_.size(), 1u);
    // The message must name the refused file. Joining stays enabled for another try, while
    // checking stays disabled because there is no joined table.
    EXPECT_NE(boxes_[0].text.find(D("b.dbf")), std::string::npos);
    EXPECT_FALSE(fs::exists(D("Concat.db$")));
    EXPECT_TRUE(form_->ButtonStartConcatenate->isEnabled());
    EXPECT_FALSE(form_->ButtonCheckConcatenate->isEnabled());
}

// A table whose count lags its records (a crash before the count was written): its records
// behind the count are joined too, and the summary says how many, in the window's language.
TEST_F(JoinWindow, SummaryNamesTheRecordsTakenFromBehindACount) {
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini", dir_ / "ChkLang_E.ini");
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german);
        GermanTexts = german;
        form_->FormActivate();
        // Built anew for each language, because the count in a.dbf is altered below.
        MakeTable(D("a.dbf"), 300, 40000.5);
        MakeTable(D("b.dbf"), 20, 40100.5);
        std::string a = ReadBytes(D("a.dbf"));
        // The record count starts at byte 4, low byte first: 290 is 0x0122, so 0x22 and 0x01 are
        // written. The former 300 also fits in two bytes, so the higher ones are zero already.
        // Records 291 to 300 now lie behind the count.
        a[4] = static_cast<char>(290 & 0xFF);
        a[5] = static_cast<char>(290 >> 8);
        std::ofstream(D("a.dbf"), std::ios::binary | std::ios::trunc) << a;
        Choose({D("a.dbf"), D("b.dbf")});
        boxes_.clear();
        form_->ButtonStartConcatenateClick();
        EXPECT_EQ(RecordCountOf(D("Concat.db$")), 320u);
        ASSERT_EQ(boxes_.size(), 1u);
        const std::string expected =
            german
                ? "Zusammenbinden beendet - Prüfen Sie die Datei mit der Reparaturprüfung\r\n\r\n"
                  "10 Datensätze standen hinter dem Datensatzzähler ihrer Datei (nach einem "
                  "Absturz) und wurden mit übernommen:\r\na.dbf: 10"
                : "Concatenate finished - check the result using the repair tool\r\n\r\n10 "
                  "records lay behind the record count of their file (after a crash) and were "
                  "taken over too:\r\na.dbf: 10";
        EXPECT_EQ(boxes_[0].text, expected);
        const auto box = MakeMessageBox(boxes_[0]);
        box->show();  // lays the box out as it is shown to the user
        QApplication::processEvents();
        EXPECT_TRUE(box->grab().save(ScreenPath(german ? "join_summary_behind_count_de.png"
                                                       : "join_summary_behind_count_en.png")));
    }
}

TEST_F(JoinWindow, EnglishTexts) {
    // Only two keys are supplied. The title, the text for no selection and the message for too few
    // files are not among them and must come out in English all the same.
    std::ofstream(dir_ / "ChkLang_E.ini", std::ios::binary)
        << "[FormCheckSettings]\r\nExecute=Execute\r\nButtonClose=Close\r\n";
    GermanTexts = false;
    form_->FormActivate();
    EXPECT_EQ(form_->windowTitle().toStdString(),
              "Concatenate ZEV .dbf files to only one compatible .dbf file");
    EXPECT_EQ(form_->ButtonRename->text().toStdString(), "Execute");
    EXPECT_EQ(form_->ButtonClose->text().toStdString(), "Close");
    EXPECT_EQ(form_->StaticText1->text().toStdString(), "... no files selected ...");
    EXPECT_EQ(form_->msgFewerThanTwoFiles, "Select at least two files to concatenate ...");
}

TEST_F(JoinWindow, CheckButtonRunsTheCheckOnTheJoinedTable) {
    MakeTable(D("a.dbf"), 3, 40000.5);
    MakeTable(D("b.dbf"), 3, 40001.5);
    Choose({D("a.dbf"), D("b.dbf")});
    form_->ButtonStartConcatenateClick();

    TFormCheckVeltoOrgDbf check;
    TFormCheckVeltoOrgDbf* before = FormCheckVeltoOrgDbf;
    // The click reaches the check form through this global, so it is pointed at the local form and
    // put back before that form goes out of scope.
    FormCheckVeltoOrgDbf = &check;
    form_->ButtonCheckConcatenateClick();
    FormCheckVeltoOrgDbf = before;
    EXPECT_EQ(check.DbfFileName, D("Concat.db$"));
    EXPECT_TRUE(check.isVisible());
    EXPECT_FALSE(check.MemoProcessing->toPlainText().isEmpty());  // the check ran
    check.hide();
}

TEST_F(JoinWindow, Screenshot) {
    MakeTable(D("VeltoOrg.dbf"), 100, 40000.5);
    MakeTable(D("VeltoOrg_2009_backup_copy.dbf"), 50, 39800.25);
    // With count 0 the start day is not used; the table puts an empty file into the picture beside
    // a long file name.
    MakeTable(D("empty.dbf"), 0, 0);
    form_->show();
    Choose({D("VeltoOrg.dbf"), D("VeltoOrg_2009_backup_copy.dbf"), D("empty.dbf")});
    EXPECT_TRUE(form_->grab().save(ScreenPath("join_window.png")));
}

}  // namespace
