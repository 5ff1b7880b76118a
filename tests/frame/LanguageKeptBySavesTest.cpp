// The install language (chosen in setup) stays the language of the main program until the user
// chooses another: the saves that create the settings file without a language (a column move,
// the column reset, accepting the program settings) change nothing, neither at once nor at the
// next start.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>

#include "HistoryPageFixture.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "setup/SetupDlg.h"

namespace {

enum class TSave { ColumnMove, ColumnReset, SettingsAccept };

const char* SaveName(TSave save) {
    switch (save) {
        case TSave::ColumnMove:
            return "column move";
        case TSave::ColumnReset:
            return "column reset";
        case TSave::SettingsAccept:
            return "settings accept";
    }
    return "";
}

class LanguageKeptBySavesTest : public HistoryPageTest {
  protected:
    // Runs setup with the language listed under languageId, as the installer does.
    void Install(int languageId) {
        dir.WriteAnsi("stvar.ini", "[Main]\r\nLanguageArray=7,9,2055\r\nLanguageNameArray=0\r\n");
        CSetupDlg setup(dir.Path(), 0x0409);
        const int index = setup.m_ComboLanguage->findData(languageId);
        ASSERT_GE(index, 0) << languageId;
        setup.m_ComboLanguage->setCurrentIndex(index);
        setup.OnSelEndOkLanguage();
        setup.show();
        setup.m_ButtonOk->click();
        ASSERT_EQ(setup.result(), QDialog::Accepted);
    }
    void Close() {
        delete FormSelectProgUnits;
        FormSelectProgUnits = nullptr;
        window.reset();
    }
    void Save(TSave save) {
        switch (save) {
            case TSave::ColumnMove:
                ShowSlice(10);
                window->StringGridDbf->horizontalHeader()->moveSection(6, 2);
                break;
            case TSave::ColumnReset:
                ShowSlice(10);
                window->pmnuResetTable->trigger();
                break;
            case TSave::SettingsAccept:
                QTimer::singleShot(0, window.get(), [] {
                    TFormSelectProgUnits* d = FormSelectProgUnits;
                    d->ComboBoxUnitTemperature->setCurrentIndex(1);
                    d->ButtonAccept->click();
                });
                window->FileSelectProgUnits->trigger();
                QApplication::processEvents();
                break;
        }
    }
    // What the window shows of its language, beside the flag.
    void ExpectLanguage(bool german, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(GermanTexts, german);
        EXPECT_EQ(window->FileLanguageGerman->isChecked(), german);
        EXPECT_EQ(window->FileLanguageEnglish->isChecked(), !german);
        EXPECT_EQ(window->windowTitle().startsWith("Wetterstation"), german)
            << window->windowTitle().toStdString();
        EXPECT_EQ(window->LanguageTexts.msgReadData, german ? "lesen ..." : "reading ...");
    }
};

TEST_F(LanguageKeptBySavesTest, TheInstallLanguageSurvivesEverySaveAndTheRestart) {
    std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                               dir.File("Language_E.ini"));
    struct TInstall {
        const char* name;
        int languageId;
        bool german;
    };
    const TInstall installs[] = {
        {"German", 7, true}, {"English", 9, false}, {"Swiss German", 2055, true}};
    for (const TInstall& install : installs) {
        for (TSave save : {TSave::ColumnMove, TSave::ColumnReset, TSave::SettingsAccept}) {
            SCOPED_TRACE(std::string(install.name) + ", " + SaveName(save));
            std::filesystem::remove(dir.File(IniName()));
            Install(install.languageId);
            Open("");
            ExpectLanguage(install.german, "first start");
            Save(save);
            ASSERT_TRUE(dir.Exists(IniName()));  // the save created the settings file
            EXPECT_FALSE(TIniFile(dir.File(IniName())).ValueExists("Language", "Language"));
            ExpectLanguage(install.german, "after the save");
            Close();
            Open("");
            ExpectLanguage(install.german, "after the restart");
            Close();
        }
    }
}

// The language the user chose in the menu wins over the install language at the next start.
TEST_F(LanguageKeptBySavesTest, AChosenLanguageWinsOverTheInstallLanguage) {
    std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                               dir.File("Language_E.ini"));
    Install(9);
    Open("");
    ExpectLanguage(false, "first start");
    window->FileLanguageGerman->trigger();
    Save(TSave::ColumnMove);
    EXPECT_FALSE(GermanTexts);  // this run keeps its language until the restart
    Close();
    Open("");
    ExpectLanguage(true, "after the restart");
    Close();
}

}  // namespace
