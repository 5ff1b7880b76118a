/*
 * Drives the setup language dialog against a real stvar.ini. A test writes the ini bytes, builds
 * CSetupDlg with the folder and the user's language identifier, and acts through widgets, key
 * events or direct calls of the handlers. It then checks the list, caption and prompt, or the
 * bytes left in the file. The fixture answers message boxes with Ok and keeps their texts, so a
 * test can count them and never waits for a user.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/MessageBox.h"
#include "platform/ToolkitLanguage.h"
#include "setup/SetupDlg.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

class SetupDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first: Qt widgets cannot be built without an application object.
        EnsureTestApplication();
        // Process id and test name keep parallel runs and neighbouring tests away from each
        // other's stvar.ini.
        folder_ = fs::temp_directory_path() /
                  ("zev_setup_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r.text);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        // The answerer holds this fixture's pointer and must go before the fixture is destroyed.
        SetMessageBoxAnswerer({});
        fs::remove_all(folder_);
    }

    // Writes stvar.ini as the installer does: Windows-1252 bytes, CR LF.
    void WriteIni(const std::string& mainLines) {
        std::ofstream out(folder_ / "stvar.ini", std::ios::binary);
        out << "[Main]\r\n" << mainLines;
    }
    // Gives an empty string when stvar.ini does not exist.
    std::string IniBytes() const {
        std::ifstream in(folder_ / "stvar.ini", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Folder() const { return folder_.string() + "/"; }

    static std::vector<std::string> Items(const CSetupDlg& d) {
        std::vector<std::string> items;
        for (int i = 0; i < d.m_ComboLanguage->count(); ++i)
            items.push_back(d.m_ComboLanguage->itemText(i).toStdString());
        return items;
    }

    fs::path folder_;
    std::vector<std::string> boxes_;
};

// A text holds one piece for each language, enclosed by the same ID mark on both sides: for 9,
// Text1 yields "Choose a language". Text2 has a piece for 7 only. \xE4 is the single Windows-1252
// byte for ä, which the dialog has to convert for display.
const char* const kTexts =
    "Text1=ID7@@@Sprachauswahl@@@ID7@@@ID9@@@Choose a language@@@ID9\r\n"
    "Text2=ID7@@@Bitte w\xE4hlen Sie die Sprache@@@ID7\r\n";

TEST_F(SetupDialog, ListsSortedSystemNamesPreselectsTheUsersLanguageAndWritesIt) {
    WriteIni(std::string("LanguageArray=7,9\r\n") + kTexts);
    // The low ten bits of a Windows language identifier are the primary language: 0x0407 & 0x3FF =
    // 7, so the entry 7 is preselected.
    CSetupDlg dialog(Folder(), 0x0407);

    // The order is that of the names, not of LanguageArray, where 7 comes first. The trailing
    // blank belongs to the name shown.
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"English ", "German "}));
    EXPECT_EQ(dialog.m_ComboLanguage->currentText().toStdString(), "German ");
    EXPECT_TRUE(dialog.m_ButtonOk->isEnabled());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Sprachauswahl");
    EXPECT_EQ(dialog.m_Prompt->text().toStdString(), "Bitte wählen Sie die Sprache");

    // Shown first, so that the later check for an invisible dialog proves that OK closed it.
    dialog.show();
    dialog.m_ButtonOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_NE(IniBytes().find("LanguageID=7\r\n"), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SetupDialog, ChoosingAnotherLanguageChangesCaptionAndPromptAndTheWrittenId) {
    WriteIni(std::string("LanguageArray=7,9\r\n") + kTexts);
    CSetupDlg dialog(Folder(), 0x0407);
    dialog.show();

    // The user steps from "German " up to "English ": the list's selection end follows.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the results can be checked at once.
    QApplication::sendEvent(dialog.m_ComboLanguage, &up);
    ASSERT_EQ(dialog.m_ComboLanguage->currentText().toStdString(), "English ");
    EXPECT_EQ(dialog.m_LanguageId, 9);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Choose a language");
    EXPECT_EQ(dialog.m_Prompt->text().toStdString(), "");  // Text2 has no piece for 9

    dialog.OnOK();
    EXPECT_NE(IniBytes().find("LanguageID=9\r\n"), std::string::npos);
}

TEST_F(SetupDialog, IdentifierIsNamedAndComparedAsAPrimaryLanguage) {
    WriteIni("LanguageArray=2055\r\n");  // 0x0807, taken as 0x0C07
    CSetupDlg dialog(Folder(), 0x0807);

    EXPECT_EQ(Items(dialog), std::vector<std::string>{"German "});
    // Setting the bit 0x0400 in 2055 (0x0807) gives 0x0C07. Its low ten bits are still 7, hence
    // the name "German ", but it does not equal the user's 0x0807, so no entry matches.
    EXPECT_EQ(dialog.m_PreselectId, -1);
    EXPECT_EQ(dialog.m_ComboLanguage->currentIndex(), 0);  // item 0 instead
    dialog.OnOK();
    // The file gets the identifier as it stood in the list, not the 0x0C07 used for name and
    // comparison.
    EXPECT_NE(IniBytes().find("LanguageID=2055\r\n"), std::string::npos);
}

TEST_F(SetupDialog, EmptyPiecesAndNonNumbersAreSkipped) {
    WriteIni("LanguageArray=7,,abc,9\r\nText1=Setup-Titel\r\n");
    CSetupDlg dialog(Folder(), 0x0409);
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"English ", "German "}));
    EXPECT_EQ(dialog.m_ComboLanguage->currentText().toStdString(), "English ");
    // A Text1 without pieces is the caption, unchanged, whatever language is chosen.
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Setup-Titel");
    // Qt sends the combo box's activated signal only for a choice by the user, not for
    // setCurrentIndex, so the test calls the handler itself.
    dialog.m_ComboLanguage->setCurrentIndex(1);
    dialog.OnSelEndOkLanguage();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Setup-Titel");
    // Text2 is missing: its default "0" has no pieces and is shown as it stands.
    EXPECT_EQ(dialog.m_Prompt->text().toStdString(), "0");
}

TEST_F(SetupDialog, NeutralLanguagesTakeTheirNameFromTheNameList) {
    // In the name list the byte 1 encloses the ID marks instead of @@@. The escapes end where they
    // should because I, K and n are no hex digits.
    WriteIni("LanguageArray=63,112\r\nLanguageNameArray=\x01ID63\x01Kl\xEDngon\x01ID63\x01\r\n");
    CSetupDlg dialog(Folder(), 0x0407);
    // 112 has no piece of its own: the system's name stays.
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Klíngon", "Language Neutral"}));
}

TEST_F(SetupDialog, NameListWithoutPiecesLeavesTheSystemName) {
    // The installer writes "0" when it has no names; a missing key reads as "0" too.
    for (const char* names : {"LanguageNameArray=0\r\n", ""}) {
        // Opening the stream truncates the file, so the second round really has no
        // LanguageNameArray line.
        WriteIni(std::string("LanguageArray=63\r\n") + names);
        CSetupDlg dialog(Folder(), 0x0407);
        EXPECT_EQ(Items(dialog), std::vector<std::string>{"Language Neutral"}) << names;
    }
}

TEST_F(SetupDialog, EscapeAndTheCloseBoxEndTheDialogWithoutWriting) {
    WriteIni(std::string("LanguageArray=7,9\r\n") + kTexts);
    // Comparing all bytes shows that leaving the dialog neither adds a LanguageID nor rewrites the
    // rest.
    const std::string before = IniBytes();

    CSetupDlg escape(Folder(), 0x0407);
    escape.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&escape, &key);
    EXPECT_FALSE(escape.isVisible());
    EXPECT_EQ(escape.result(), QDialog::Rejected);

    CSetupDlg closeBox(Folder(), 0x0407);
    closeBox.show();
    EXPECT_TRUE(closeBox.close());
    EXPECT_EQ(closeBox.result(), QDialog::Rejected);

    EXPECT_EQ(IniBytes(), before);
}

TEST_F(SetupDialog, EmptyListLeavesOkDisabledAndCanStillBeClosed) {
    // No stvar.ini at all: every read gives "0", so nothing is listed.
    CSetupDlg dialog(Folder(), 0x0407);
    EXPECT_EQ(dialog.m_ComboLanguage->count(), 0);
    EXPECT_FALSE(dialog.m_ButtonOk->isEnabled());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Setup");
    EXPECT_EQ(dialog.m_Prompt->text().toStdString(), "");

    dialog.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);  // Enter on the disabled default button
    // Called directly to show that the dialog refuses to close as accepted even when the disabled
    // button is bypassed.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    CSetupDlg closeBox(Folder(), 0x0407);
    closeBox.show();
    EXPECT_TRUE(closeBox.close());
    // Closing must not create the file either.
    EXPECT_FALSE(fs::exists(folder_ / "stvar.ini"));
}

TEST_F(SetupDialog, FailedWriteIsReportedAndTheDialogStaysOpen) {
    WriteIni(std::string("LanguageArray=7\r\n") + kTexts);
    CSetupDlg dialog(Folder(), 0x0407);
    dialog.show();
    // Changed only after construction: the list was read from the good folder, so OK has a
    // language to save and just the write fails.
    dialog.m_Folder = Folder() + "missing/";  // a folder that does not exist
    dialog.OnOK();
    // Exactly one box is expected; the ASSERT also guards the access to boxes_[0] below.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("could not be saved"), std::string::npos);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(SetupDialog, Screenshot) {
    WriteIni(std::string("LanguageArray=7,9,12\r\n") + kTexts);
    CSetupDlg dialog(Folder(), 0x0407);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(ScreenPath("setup_dialog.png")));
}

// The toolkit's own buttons follow the language chosen in the list: German of any country
// gives German buttons, every other language English ones.
TEST_F(SetupDialog, TheToolkitSpeaksTheChosenLanguage) {
    WriteIni(std::string("LanguageArray=7,9,2055\r\n") + kTexts);
    CSetupDlg dialog(Folder(), 0x0409);
    // Builds a new box at each call, so its button text shows the toolkit language in force at
    // that moment.
    const auto yes = [] {
        const auto box = MakeMessageBox({"?", "", MsgIcon::Question, MsgButtons::YesNo});
        return box->button(QMessageBox::Yes)->text().toStdString();
    };
    // Each step changes the button language from the one before, so a switch that did not happen
    // would show. 2055 has the primary language 7 and must count as German.
    for (const auto& [id, text] : {std::pair{7, "&Ja"}, std::pair{9, "&Yes"},
                                   std::pair{2055, "&Ja"}, std::pair{9, "&Yes"}}) {
        // Items are found by the identifier kept as their data, since sorting by name makes their
        // positions differ from LanguageArray.
        dialog.m_ComboLanguage->setCurrentIndex(dialog.m_ComboLanguage->findData(id));
        dialog.OnSelEndOkLanguage();
        EXPECT_EQ(yes(), text) << id;
    }
    // The toolkit language outlives the dialog, so English is set for whatever runs next, even if
    // a step above failed.
    UseToolkitLanguage(false);
}

}  // namespace
