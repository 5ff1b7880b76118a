// The tool's main window and the check window, German and English, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "check/TextFill.h"
#include "check/UnitCheckSettings.h"
#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "check/UnitFormShowTable.h"
#include "check_fixture.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// A program folder with the shipped language file, German texts again at the end.
class ProgramFolderWithTexts {
  public:
    ProgramFolderWithTexts() {
        EnsureTestApplication();
        fs::create_directories(dir / "Data");
        fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini",
                      dir / "ChkLang_E.ini");
        SetProgramFolder(dir.Path());
    }
    ~ProgramFolderWithTexts() {
        SetProgramFolder("");
        GermanTexts = true;
    }
    std::string MissingKeys() const { return ReadAll(dir / "Data/LngCheck.log"); }
    TempFolder dir;
};

std::string S(const QString& q) { return q.toStdString(); }

}  // namespace

TEST(ShellWindow, CommandLineSetsTheLanguageOfTheTool) {
    ProgramFolderWithTexts folder;
    {
        TFormCheckLanguageSettings form({});
        EXPECT_FALSE(GermanTexts);
        EXPECT_EQ(form.DbfFileName, folder.dir / "Data/VeltoOrg.dbf");
    }
    {
        TFormCheckLanguageSettings form({"/some/where/Kavra.dbf", "_D"});
        EXPECT_TRUE(GermanTexts);
        EXPECT_EQ(form.DbfFileName, "/some/where/Kavra.dbf");
        form.FormActivate();
        EXPECT_EQ(S(form.windowTitle()), "ZEV Software - Daten prüfen und bearbeiten");
        EXPECT_EQ(S(form.ButtonCloseAndStart->text()), "Schließen und das ZEV-Programm starten");
        EXPECT_EQ(S(QApplication::applicationName()), "Dateien und Einstellungen prüfen ...");
        form.show();
        QApplication::processEvents();
        form.grab().save(ScreenPath("zev_check_main_de.png"));
    }
}

TEST(ShellWindow, EnglishTextsAreReadAtEveryActivation) {
    ProgramFolderWithTexts folder;
    TFormCheckLanguageSettings form({folder.dir / "Data/VeltoOrg.dbf", "_E"});
    form.FormActivate();
    EXPECT_EQ(S(form.windowTitle()), "ZEV Software - check and edit data");
    EXPECT_EQ(S(form.ButtonClose->text()), "Close");
    EXPECT_EQ(S(form.LabelLanguageHint->text()), "Displays the current language settings ...");
    EXPECT_EQ(S(form.GroupBoxCheckMirrorMem->title()), " Check the EEprom mirror file Mirror.mem ");
    EXPECT_EQ(folder.MissingKeys(), "");  // the shipped file has every key
    form.show();
    QApplication::processEvents();
    form.grab().save(ScreenPath("zev_check_main_en.png"));

    // A file without a key: shown as the key and logged, at each activation again.
    WriteAll(folder.dir / "ChkLang_E.ini", "[FormCheckSettings]\r\nButtonClose=Close\r\n");
    form.FormActivate();
    form.FormActivate();
    EXPECT_EQ(S(form.ButtonCloseAndStart->text()), "ButtonCloseAndStart");
    const std::string log = folder.MissingKeys();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * 13);
    EXPECT_NE(log.find("GroupBoxCheckMirrorMem\r\n"), std::string::npos);
    EXPECT_EQ(log.find("LabelLanguageHint"), std::string::npos);
    form.show();
    QApplication::processEvents();
}

TEST(ShellWindow, CheckWindowRunsAndShowsItsResults) {
    ProgramFolderWithTexts folder;
    BoxRecorder boxes;
    GermanTexts = true;
    const std::string path = folder.dir / "Data/VeltoOrg.dbf";
    MakeTable(path, 12);
    Patch(path, RecordOffset(3), "#");
    TFormShowTable table;
    TFormShowTable* previousTable = FormShowTable;
    FormShowTable = &table;
    TFormCheckVeltoOrgDbf form;
    form.DbfFileName = path;
    form.show();  // showing resets the display, as it does before every modal showing
    QApplication::processEvents();
    form.FormActivate();
    EXPECT_NE(S(form.windowTitle()).find("VeltoOrg.dbf prüfen, reparieren oder bearbeiten"),
              std::string::npos);
    // The step labels are regular before the first run, as after one; the box caption is bold.
    form.grab().save(ScreenPath("zev_check_window_before_run.png"));
    EXPECT_TRUE(form.GroupBoxCheckProcedure->font().bold());
    for (const QLabel* label : form.LabelChecks) EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(form.ButtonShowTable->font().bold());
    form.ButtonCheckDatabaseClick();
    for (const QLabel* label : form.LabelChecks) EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(S(form.LabelChecks[0]->text()), form.Texts.msgOperation1 + " OK");
    EXPECT_EQ(S(form.LabelChecks[3]->text()), form.Texts.msgOperation4 + "Err: 02");
    EXPECT_TRUE(form.ButtonRepair->isEnabled());
    EXPECT_TRUE(form.ButtonShowTable->isEnabled());
    EXPECT_FALSE(form.ButtonCheckDatabase->isEnabled());
    EXPECT_EQ(table.StringGridDbf->model()->rowCount(), 12);
    EXPECT_NE(
        S(form.MemoProcessing->toPlainText()).find("!!!!! Check 4: Datensatz-Startmarkierungen"),
        std::string::npos);
    QApplication::processEvents();
    form.grab().save(ScreenPath("zev_check_window_de.png"));

    // The repair from the window: the table is sound afterwards.
    form.ButtonRepairClick();
    EXPECT_EQ(S(form.LabelChecks[3]->text()), form.Texts.msgOperation4 + " OK");
    EXPECT_FALSE(form.ButtonRepair->isEnabled());
    EXPECT_TRUE(boxes.Shown("Reparatur erfolgreich abgeschlossen."));

    // English: the texts of the language file, the step labels bare again.
    GermanTexts = false;
    form.FormActivate();
    EXPECT_EQ(S(form.ButtonRepair->text()), "2. Repair");
    EXPECT_EQ(S(form.LabelChecks[2]->text()),
              "3) Check the fields for correct definitions and valid index ...");
    EXPECT_NE(S(form.windowTitle()).find("Check, repair or edit the database"), std::string::npos);
    EXPECT_EQ(S(form.Memo1->toPlainText()).substr(0, 20), "The checks are made ");
    EXPECT_EQ(folder.MissingKeys(), "");
    form.ButtonCheckDatabaseClick();
    QApplication::processEvents();
    form.grab().save(ScreenPath("zev_check_window_en.png"));
    FormShowTable = previousTable;
}

// The return from a message box is no activation of the window: the step results stay. The
// return from another window of the tool is one, and sets the bare step texts again.
TEST(ShellWindow, StepResultsSurviveTheReturnFromAMessageBox) {
    ProgramFolderWithTexts folder;
    BoxRecorder boxes;
    GermanTexts = true;
    const std::string path = folder.dir / "Data/VeltoOrg.dbf";
    MakeTable(path, 3);
    TFormCheckVeltoOrgDbf form;
    form.DbfFileName = path;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.ButtonCheckDatabaseClick();
    const std::string ok = form.Texts.msgOperation2 + " OK";
    ASSERT_EQ(S(form.LabelChecks[1]->text()), ok);

    auto activate = [](QWidget& w) {
        w.activateWindow();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    QMessageBox box;
    box.show();
    activate(box);
    if (QApplication::activeWindow() != &box)
        GTEST_SKIP() << "this platform does not activate windows";
    box.close();
    activate(form);
    EXPECT_EQ(S(form.LabelChecks[1]->text()), ok);

    QDialog other;
    other.show();
    activate(other);
    other.close();
    activate(form);
    EXPECT_EQ(S(form.LabelChecks[1]->text()), form.Texts.msgOperation2);
}

// The steps pause with pending messages running, so the buttons that would start a second
// operation on the table are off while one runs: no repair during a check, no check during a
// repair.
TEST(ShellWindow, NoSecondOperationWhileOneRuns) {
    ProgramFolderWithTexts folder;
    GermanTexts = true;
    const std::string path = folder.dir / "Data/VeltoOrg.dbf";
    MakeTable(path, 4);
    Patch(path, RecordOffset(2), "#");
    TFormCheckVeltoOrgDbf form;
    form.DbfFileName = path;
    form.show();
    QApplication::processEvents();
    std::vector<std::pair<bool, bool>> during;  // (repair, check) at each box
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        during.push_back({form.ButtonRepair->isEnabled(), form.ButtonCheckDatabase->isEnabled()});
        return r.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
    });
    form.ButtonCheckDatabaseClick();
    ASSERT_TRUE(form.ButtonRepair->isEnabled());

    // A second check with the repair button still on from the first.
    form.ButtonCheckDatabase->setEnabled(true);
    during.clear();
    form.ButtonCheckDatabaseClick();
    ASSERT_FALSE(during.empty());
    for (const auto& d : during) EXPECT_FALSE(d.first);
    EXPECT_TRUE(form.ButtonRepair->isEnabled());

    // A repair with the start button on (as after an incomplete repair).
    form.ButtonCheckDatabase->setEnabled(true);
    during.clear();
    form.ButtonRepairClick();
    ASSERT_FALSE(during.empty());
    for (const auto& d : during) EXPECT_FALSE(d.second);
    EXPECT_EQ(form.Check.AllFlags(), 0);
    EXPECT_FALSE(form.ButtonRepair->isEnabled());
    EXPECT_FALSE(form.ButtonCheckDatabase->isEnabled());  // as after any successful repair
    SetMessageBoxAnswerer({});
}

// A damaged version byte and a record dated after the present, in both languages: the step
// labels and the summary name them, and the repair from the window mends both.
TEST(ShellWindow, CheckWindowNamesHeaderBytesAndRecordsAfterThePresent) {
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german);
        ProgramFolderWithTexts folder;
        BoxRecorder boxes;
        GermanTexts = german;
        const std::string path = folder.dir / "Data/VeltoOrg.dbf";
        MakeTable(path, 12);
        Patch(path, 0, "\x8B");
        Patch(path, RecordOffset(11) + FieldOffset(fiDATE_TIME), "   73051.500000000");
        TFormCheckVeltoOrgDbf form;
        form.DbfFileName = path;
        form.show();
        QApplication::processEvents();
        form.FormActivate();
        form.ButtonCheckDatabaseClick();
        EXPECT_EQ(S(form.LabelChecks[1]->text()), form.Texts.msgOperation2 + "Err: 04");
        EXPECT_EQ(S(form.LabelChecks[5]->text()), form.Texts.msgOperation6 + "Err: 02");
        const std::string log = S(form.MemoProcessing->toPlainText());
        EXPECT_NE(log.find(FillText(form.Texts.msgHeaderVersionDamaged, {"8B"})),
                  std::string::npos);
        EXPECT_NE(log.find(form.Texts.msgCheck2HeaderBytesNeedsRepair), std::string::npos);
        EXPECT_NE(log.find(form.Texts.msgCheck6AfterPresentNeedsRepair), std::string::npos);
        EXPECT_TRUE(form.ButtonRepair->isEnabled());
        QApplication::processEvents();
        form.grab().save(ScreenPath(german ? "zev_check_header_bytes_after_present_de.png"
                                           : "zev_check_header_bytes_after_present_en.png"));
        form.ButtonRepairClick();
        EXPECT_EQ(S(form.LabelChecks[1]->text()), form.Texts.msgOperation2 + " OK");
        EXPECT_EQ(S(form.LabelChecks[5]->text()), form.Texts.msgOperation6 + " OK");
        EXPECT_TRUE(fs::exists(folder.dir / "Data/Backup/VeltoOrg-ahead.dbf"));
        EXPECT_EQ(folder.MissingKeys(), "");
    }
    GermanTexts = true;
}
