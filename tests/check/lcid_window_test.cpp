/*
 * Drives the locale report window without user input: its list of locale values, its texts in two
 * languages and the file it saves. Each test sets the global language switch, builds a form and
 * calls its handlers directly, with FormShow filling the list before the save handler writes it
 * out. The fixture gives the tests an empty temporary folder, which serves as both current and
 * program folder, and collects message boxes instead of showing them. Results are read back from
 * the widgets, the bytes on disk and the recorded boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/UnitFormGetUserDefaultLCID.h"
#include "platform/AnsiText.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

class ReportWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is constructed.
        EnsureTestApplication();
        germanBefore_ = GermanTexts;
        cwdBefore_ = fs::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("lcid_window_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Data");
        fs::current_path(folder_);
        SetProgramFolder(folder_.string());
        // Answering Ok at once keeps a message box from blocking the test; the request is kept for
        // checking.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        // The answerer captures this fixture, which is destroyed after the test, so it must not
        // stay installed.
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        // Leave the folder before deleting it: without a valid current folder, the next SetUp
        // would fail when it asks for the path.
        fs::current_path(cwdBefore_);
        fs::remove_all(folder_);
        GermanTexts = germanBefore_;
    }

    bool germanBefore_ = true;
    fs::path cwdBefore_;
    fs::path folder_;
    std::vector<MessageBoxRequest> boxes_;
};

TEST_F(ReportWindow, ShowsTheReportAndSavesItToTheCurrentFolder) {
    GermanTexts = true;
    TFormGetUserDefaultLCID form;
    form.FormActivate();
    EXPECT_EQ(form.windowTitle().toStdString(), "Benutzerdefinierte Ländereinstellungen");
    form.FormShow();
    // Must stop here on a wrong count, because item() returns null for a row that does not exist.
    ASSERT_EQ(form.ListBoxUserItems->count(), 94);
    EXPECT_EQ(form.ListBoxUserItems->item(20)->text().toStdString(), "");
    EXPECT_EQ(form.ListBoxUserItems->item(93)->text().toStdString(), "LOCALE_NOUSEROVERRIDE: ''");

    form.ButtonSaveLogFileClick();
    ASSERT_TRUE(fs::exists(folder_ / "Lang_Set.txt"));
    // Binary mode, so that the line ends are counted as they lie on disk.
    std::ifstream in(folder_ / "Lang_Set.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    size_t crlf = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++crlf;
    // One line end per row: the empty row 20 and the last row have theirs too.
    EXPECT_EQ(crlf, 94u);
    EXPECT_EQ(text.substr(0, 18), "LOCALE_ILANGUAGE: ");
    const std::string last = "LOCALE_NOUSEROVERRIDE: ''\r\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "Die Datei 'Lang_Set.txt' wurde gespeichert. Sie kann bei einer Fehlersuche "
              "hilfreich sein.");
}

TEST_F(ReportWindow, SavedFileOfAGermanLocaleIsWindows1252WithCrLf) {
    GermanTexts = true;
    TFormGetUserDefaultLCID form;
    // Set before FormShow builds the list. With German (Germany) fixed, the expected values do not
    // depend on the machine's own locale.
    form.LocaleId = 0x0407;
    form.FormShow();
    ASSERT_EQ(form.ListBoxUserItems->count(), 94);
    EXPECT_EQ(form.ListBoxUserItems->item(15)->text().toStdString(), "LOCALE_SDECIMAL: ','");

    form.ButtonSaveLogFileClick();
    std::ifstream in(folder_ / "Lang_Set.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // Line by line as the list holds it, each ended by CR LF, no bare line feed.
    std::string expected;
    for (int i = 0; i < form.ListBoxUserItems->count(); ++i)
        expected += Utf8ToAnsi(form.ListBoxUserItems->item(i)->text().toStdString()) + "\r\n";
    EXPECT_EQ(text, expected);
    // 0x80 is the euro sign in Windows-1252, and 0xE4 below is 'ä'.
    EXPECT_NE(text.find("LOCALE_SCURRENCY: '\x80'\r\n"), std::string::npos);
    EXPECT_NE(text.find("LOCALE_SDECIMAL: ','\r\nLOCALE_STHOUSAND: '.'\r\n"), std::string::npos);
    EXPECT_NE(text.find("LOCALE_SMONTHNAME3: 'M\xE4rz'\r\n"), std::string::npos);
    EXPECT_NE(text.find("LOCALE_ILZERO: '1'\r\n\r\nLOCALE_SNATIVEDIGITS"), std::string::npos);
    // In UTF-8 'ä' would be the bytes C3 A4, so an unconverted März would show up here.
    EXPECT_EQ(text.find("\xC3"), std::string::npos);  // no UTF-8 left in the file
    // 29 bytes: CR LF of the row before (2), the last row (25) and its own CR LF (2).
    EXPECT_EQ(text.substr(text.size() - 29), "\r\nLOCALE_NOUSEROVERRIDE: ''\r\n");
}

TEST_F(ReportWindow, EnglishTextsComeFromTheLanguageFile) {
    {
        // The inner block closes the stream, so the whole text is on disk before the form looks
        // for it.
        std::ofstream ini(folder_ / "ChkLang_E.ini", std::ios::binary);
        // The message holds a backslash and an 'n' in the file; the form must turn the two into a
        // real line feed.
        ini << "[FormCheckSettings]\r\n"
               "FormLanguageSettings=Regional settings\r\n"
               "ButtonSaveLogFile=Write to \"Lang_Set.txt\"\r\n"
               "LabelLanguageNotice=The list below\r\n"
               "msgCheckLanguage=Saved.\\nIt may help.\r\n";
    }
    GermanTexts = false;
    TFormGetUserDefaultLCID form;
    form.FormActivate();
    EXPECT_EQ(form.windowTitle().toStdString(), "Regional settings");
    EXPECT_EQ(form.ButtonSaveLogFile->text().toStdString(), "Write to \"Lang_Set.txt\"");
    EXPECT_EQ(form.LabelLanguageNotice->text().toStdString(), "The list below");
    EXPECT_EQ(form.SavedMessage, "Saved.\nIt may help.");
}

TEST_F(ReportWindow, UnwritableReportIsReportedAndTheSavedMessageIsNotShown) {
    GermanTexts = true;
    // Opening a folder for writing fails even for an administrator, whom a write-protected file
    // might not stop.
    fs::create_directory(folder_ / "Lang_Set.txt");  // a folder in the way of the file
    TFormGetUserDefaultLCID form;
    form.FormActivate();
    form.FormShow();
    form.ButtonSaveLogFileClick();
    // Exactly one box, the error: a saved message shown as well would make it two.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, MsgIcon::Error);
    EXPECT_NE(boxes_[0].text.find("nicht geschrieben"), std::string::npos);
}

TEST_F(ReportWindow, Screenshot) {
    GermanTexts = true;
    TFormGetUserDefaultLCID form;
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.ListBoxUserItems->count(), 94);  // showing builds the list
    EXPECT_TRUE(form.grab().save(ScreenPath("lcid_report_window.png")));
}

}  // namespace
