// Setup, then the first start: the language chosen in the setup chooser is the language of the
// main program's first start (no settings file yet), through the registry value setup writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <memory>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "platform/Registry.h"
#include "setup/SetupDlg.h"

namespace {

class SetupThenFirstStart : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureFrameApplication();
        dir.WriteAnsi("stvar.ini", "[Main]\r\nLanguageArray=7,9,2055\r\nLanguageNameArray=0\r\n");
    }
    void TearDown() override { GermanTexts = true; }

    // Runs setup with the language listed under the id, then starts the main program.
    bool FirstStartIsGerman(int languageId) {
        {
            CSetupDlg setup(dir.Path(), 0x0409);
            const int index = setup.m_ComboLanguage->findData(languageId);
            EXPECT_GE(index, 0) << languageId;
            setup.m_ComboLanguage->setCurrentIndex(index);
            setup.OnSelEndOkLanguage();
            setup.show();
            setup.m_ButtonOk->click();
            EXPECT_EQ(setup.result(), QDialog::Accepted);
        }
        EXPECT_FALSE(std::filesystem::exists(ProgramSettingsFileName()));  // a first start
        auto window = std::make_unique<TFormVeltoMain>();
        const bool german = GermanTexts;
        window.reset();
        return german;
    }

    FrameFolder dir;
};

TEST_F(SetupThenFirstStart, TheChosenLanguageIsTheLanguageOfTheFirstStart) {
    EXPECT_TRUE(FirstStartIsGerman(7));
    int value = 0;
    ASSERT_TRUE(RegistryReadInteger(kInstallLanguageKeyPath, kInstallLanguageValueName, value));
    EXPECT_EQ(value, 7);

    EXPECT_FALSE(FirstStartIsGerman(9));
    ASSERT_TRUE(RegistryReadInteger(kInstallLanguageKeyPath, kInstallLanguageValueName, value));
    EXPECT_EQ(value, 9);

    // A sublanguage (German of Switzerland) is stored as its primary language.
    EXPECT_TRUE(FirstStartIsGerman(2055));
    ASSERT_TRUE(RegistryReadInteger(kInstallLanguageKeyPath, kInstallLanguageValueName, value));
    EXPECT_EQ(value, 7);
}

}  // namespace
