// The sun and moon window: used as the panel's calculator, its texts, its development page in
// test mode only, and the one box it shows (on the user's own button press).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "main/window/UnitFormSolar.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// A TDateTime holds the day in its whole part and the time in its fraction, so the default hour 12
// adds 0.5.
TDateTime Date(int y, int m, int d, int hh = 12) {
    TDateTime date = 0;
    TryEncodeDate(y, m, d, date);
    return date + hh / 24.0;
}

// Gives each test an empty program folder and records the text of every message box in boxes,
// answering Ok so that no test waits for a user.
class SolarFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        // The process id keeps parallel test processes apart; tests within one process share the
        // name, so leftovers are removed first.
        folder = fs::temp_directory_path() / ("solar_form_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        SetProgramFolder(folder.string());
        SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        // The answerer captures this, so it must be gone before the fixture is destroyed.
        SetMessageBoxAnswerer({});
        SetProgramFolder("");
        fs::remove_all(folder);
    }
    void UseFrankfurt(TFormSolar& form) {
        form.Latitude = 50 + 7 / 60.0;
        // East is negative here: 8°41' becomes about -8.683, which the window shows as "8°41' E".
        // Dividing by 60.0 avoids integer division, which would drop the minutes.
        form.Longitude = -(8 + 41 / 60.0);
    }
    fs::path folder;
    std::vector<std::string> boxes;
};

TEST_F(SolarFormTest, DevelopmentPageOnlyInTestMode) {
    {
        TFormSolar form;
        EXPECT_EQ(form.PageControlSolar->count(), 1);
        EXPECT_EQ(form.PageControlSolar->indexOf(form.TabSheetDevelopment), -1);
    }
    // The temporary stream closes at the end of the statement, so the empty file exists before the
    // next form is constructed. Its presence alone brings in the second page.
    std::ofstream(folder / "YST_Test.txt") << "";
    TFormSolar form;
    EXPECT_EQ(form.PageControlSolar->count(), 2);
    EXPECT_EQ(form.PageControlSolar->indexOf(form.TabSheetDevelopment), 1);
}

TEST_F(SolarFormTest, StartsOnTodayAtNoonAndClampsItsInputs) {
    // The clock is set to 08:00, yet the hour field must show 12: only the date comes from the
    // clock.
    SetNowForTests(Date(2031, 2, 3, 8));
    TFormSolar form;
    SetNowForTests(0);
    EXPECT_EQ(form.UpDownTag->value(), 3);
    EXPECT_EQ(form.UpDownMonat->value(), 2);
    EXPECT_EQ(form.UpDownJahr->value(), 2031);
    EXPECT_EQ(form.UpDownHH->value(), 12);

    form.SetInputDateTime(Date(2300, 5, 6, 7));
    EXPECT_EQ(form.UpDownJahr->value(), 2200);
    EXPECT_EQ(form.InputYear, 2200);  // the calculation takes what the up-down holds
    EXPECT_EQ(form.UpDownHH->value(), 7);
}

TEST_F(SolarFormTest, CalculatorAsThePanelUsesIt) {
    TFormSolar form;
    UseFrankfurt(form);
    form.SetInputDateTime(Date(2025, 6, 21));
    form.CalcSunAndMoon();
    // In hours: 8.19 is about 8 h 11 min, which taken from a highest stand at 11:2x gives the
    // sunrise at 03:1x, and added to it the sunset at 19:3x.
    EXPECT_NEAR(form.HalfDayLength, 8.19, 0.01);
    EXPECT_EQ(form.StaticTextLocation->text().toStdString(), "50°07' N  8°41' E");
    // Comparing four characters leaves the last minute digit open.
    EXPECT_EQ(form.StaticTextAufgang->text().left(4), "03:1");
    EXPECT_EQ(form.StaticTextHoechstStand->text().left(4), "11:2");
    EXPECT_EQ(form.StaticTextUntergang->text().left(4), "19:3");
    EXPECT_FALSE(form.StaticTextMoonphase->text().isEmpty());

    // Polar day after a normal day: no time of the day before remains anywhere.
    form.Latitude = 78;
    form.CalcSunAndMoon();
    EXPECT_EQ(form.StaticTextAufgang->text(), "--:--");
    EXPECT_EQ(form.StaticTextUntergang->text(), "--:--");
    // The sun still reaches a highest point on a polar day, so this time stays while rise and set
    // have none.
    EXPECT_NE(form.StaticTextHoechstStand->text(), "--:--");
    // NaN never equals itself, so it needs isnan() rather than a comparison.
    EXPECT_TRUE(std::isnan(form.Sunrise));

    // Still at latitude 78, now in polar night: the half day is exactly 0 and even the highest
    // stand has no time.
    form.SetInputDateTime(Date(2025, 12, 21));
    form.CalcSunAndMoon();
    EXPECT_EQ(form.HalfDayLength, 0);
    EXPECT_EQ(form.StaticTextHoechstStand->text(), "--:--");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SolarFormTest, NoSunDataIsShownInTheWindowAndBoxedOnlyOnTheButton) {
    TFormSolar form;
    form.Latitude = std::numeric_limits<double>::quiet_NaN();
    form.CalcSunAndMoon();  // the panel's call: silent
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form.StaticTextZeitdifferenz->text(), "No SunRise/SunSet data");
    EXPECT_EQ(form.StaticTextAufgang->text(), "--:--");
    EXPECT_EQ(form.StaticTextLocation->text().left(2), "--");  // no degrees of a broken place

    form.ButtonSonnenAufUnterMond->click();
    // ASSERT stops the test here, since boxes[0] must not be read from an empty vector.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No SunRise/SunSet data");
}

TEST_F(SolarFormTest, DevelopmentListAndScreenshot) {
    std::ofstream(folder / "YST_Test.txt") << "";
    TFormSolar form;
    UseFrankfurt(form);
    form.SetInputDateTime(Date(2025, 6, 21, 12));
    form.Button1->click();
    // item() returns null for a row that does not exist, so a short list has to end the test
    // before the rows are read.
    ASSERT_GE(form.ListBox1->count(), 17);
    // Read as a Julian day number, 123456 leaves 4 when divided by 7; counting from Monday as 0,
    // that is Friday.
    EXPECT_EQ(form.ListBox1->item(0)->text().toStdString(), "123456: Friday");
    EXPECT_EQ(form.ListBox1->item(1)->text().toStdString(), "Jul. Datum: 2453644");
    // The list shows numbers with the user's decimal separator.
    EXPECT_EQ(form.ListBox1->item(3)->text().toStdString(),
              std::string("Jul. Cent: 0") + LocaleDecimalSeparator() + "0574674880219028");
    EXPECT_TRUE(
        form.ListBox1->item(form.ListBox1->count() - 1)->text().startsWith("Zeitgleichung: "));

    form.ButtonSonnenAufUnterMond->click();
    form.resize(form.sizeHint());
    form.grab().save(ScreenPath("solar_form.png"));
    // Page 1 exists only because the test mode file was written before the form was constructed.
    form.PageControlSolar->setCurrentIndex(1);
    form.grab().save(ScreenPath("solar_form_development.png"));
}

}  // namespace
