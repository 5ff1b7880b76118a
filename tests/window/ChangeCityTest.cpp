// The location dialog on its own: a table city or the user-defined location, the entry
// controls, the summer-time texts, what the transmit button hands over and when.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QGroupBox>

#include "DialogTestSupport.h"
#include "main/window/UnitChangeCity.h"

namespace {

// The location dialog runs here without its opener: the struct supplies a table city as home, a
// user-defined second location and a target for the result. Open sets the location kind and code
// before showing the dialog, and Choose acts as a user picking a city. The tests then read the
// controls, call the button handlers directly and look at what arrived in the pending structure.
// The dialog holds pointers to the three structures beside it, so they have to live as long as it
// does.
struct CityDialog {
    CityDialog() {
        home.CityCode = 37;
        home.strCityCode = "37";
        home.strCodeName = "ROM";
        home.LatitudeDegrees = 41;
        home.LatitudeMinutes = 54;
        home.LongitudeDegrees = 12;
        home.LongitudeMinutes = 30;
        home.LongitudeWEIdx = 1;
        home.strSwitchMode = "SE";
        home.TimeZoneOffset = 1;
        // The second location starts as a copy of home, so the fields not set below, such as the
        // longitude, are the same in both.
        second = home;
        second.CityCode = 123;
        second.LatitudeDegrees = 60;
        // A negative half-hour offset exercises the split into sign, hours and minutes: -3.5 has
        // to show as minus, 3 and 30.
        second.TimeZoneOffset = -3.5;
        second.strSwitchMode = "NO";
        d.HomeSource = &home;
        d.SecondSource = &second;
        d.PendingTarget = &pending;
        d.DstZoneList.assign(std::begin(kDstZoneLines), std::end(kDstZoneLines));
        d.CityTablePath = folder.Path() + "CityCode.dat";
        d.EditedTexts = {"37", "ROM", "41° 54'", "12° 30'", "SE", "wird umgeschaltet", "1"};
    }
    // Shows the dialog for one location, as the opener does (not modally).
    void Open(bool homeLocation) {
        d.LocationKind = homeLocation ? "Local" : "2nd";
        d.PresetCityCode = static_cast<uint16_t>(homeLocation ? home.CityCode : second.CityCode);
        d.show();
        // Pending events are handled first, so that the checks see the dialog as shown.
        QApplication::processEvents();
    }
    void Choose(int item) {
        d.ComboBoxCityNames->setCurrentIndex(item);
        // The handler is called by hand, so the step does not depend on which signal of the combo
        // box it is connected to.
        d.ComboBoxCityNamesChange();
    }
    std::string Text(QLabel* label) const { return label->text().toStdString(); }

    // Members are destroyed in reverse order, so the dialog goes first, before the structures it
    // points to and the folder.
    DialogFolder folder;
    CityStructure home, second, pending;
    TFormChangeCity d;
};

}  // namespace

TEST(ChangeCity, TableCityOrUserLocationAtOpening) {
    CityDialog c;
    c.Open(true);
    EXPECT_EQ(c.d.ComboBoxCityNames->count(), 133);
    EXPECT_EQ(c.d.ComboBoxCityNames->currentText().toStdString(), "Rom");
    EXPECT_FALSE(c.d.UserCityMode);
    EXPECT_FALSE(c.d.GroupBoxGeoData->isVisible());
    EXPECT_TRUE(c.d.ButtonSetUserCity->isVisible());
    EXPECT_EQ(c.Text(c.d.StaticTextSelectCityCodeName), "ROM");
    // Showing a visible widget again does nothing in Qt, so the dialog is hidden before it is
    // opened for the other location.
    c.d.hide();

    c.Open(false);  // a user-defined second location: the entry groups at once
    EXPECT_TRUE(c.d.UserCityMode);
    EXPECT_TRUE(c.d.GroupBoxGeoData->isVisible());
    EXPECT_TRUE(c.d.GroupBoxTimeZone->isVisible());
    EXPECT_FALSE(c.d.ButtonSetUserCity->isVisible());
    EXPECT_EQ(c.d.UpDownLatitudeGG->value(), 60);
    EXPECT_EQ(c.d.ComboBoxTimeZonePlusMinus->currentIndex(), 1);
    EXPECT_EQ(c.d.UpDownTimeZoneHours->value(), 3);
    EXPECT_EQ(c.d.UpDownTimeZoneMinutes->value(), 30);
    // Mode "NO" of the second location is item 0, the one whose state text says that summer time
    // is never active.
    EXPECT_EQ(c.d.ComboBoxDstMode->currentIndex(), 0);
    EXPECT_EQ(c.Text(c.d.LabelNowSummertime), "niemals aktiv");
}

TEST(ChangeCity, ChoosingCitiesAndTheUserEntry) {
    CityDialog c;
    c.Open(true);
    c.Choose(82);  // St. John's: -3.5 h
    EXPECT_EQ(c.Text(c.d.StaticTextSelectTimeOffset), "-3.5");
    EXPECT_EQ(c.d.ComboBoxTimeZonePlusMinus->currentIndex(), 1);
    EXPECT_EQ(c.d.UpDownTimeZoneHours->value(), 3);
    EXPECT_EQ(c.d.UpDownTimeZoneMinutes->value(), 30);
    EXPECT_EQ(c.d.ComboBoxLongitude->currentIndex(), 0);  // W
    // The item text begins with the two-letter mode code, so only that part is compared.
    EXPECT_EQ(c.d.ComboBoxDstMode->currentText().left(2).toStdString(), "SU");
    c.Choose(57);  // Istanbul, no summer time
    EXPECT_EQ(c.Text(c.d.StaticTextSelectDSTSwitched), "niemals aktiv");
    EXPECT_EQ(c.Text(c.d.LabelNowSummertime), "niemals aktiv");
    c.d.ComboBoxDstMode->setCurrentIndex(16);
    c.d.ComboBoxDstModeChange();
    EXPECT_EQ(c.Text(c.d.LabelNowSummertime), "immer aktiv");
    EXPECT_EQ(c.Text(c.d.StaticTextDstStartDate), "Immer Sommerzeit");

    // "USR" while the stored location is a table city: the table's own line 123.
    c.Choose(123);
    EXPECT_TRUE(c.d.GroupBoxGeoData->isVisible());
    // 50° 7' comes from the table; the home location would have given 41° 54'.
    EXPECT_EQ(c.d.UpDownLatitudeGG->value(), 50);
    EXPECT_EQ(c.d.UpDownLatitudeMM->value(), 7);
    EXPECT_EQ(c.Text(c.d.StaticTextSelectCityCodeName), "USR");
    c.Choose(124);  // Sydney
    // Leaving item 123 for a table city hides the entry group again.
    EXPECT_FALSE(c.d.GroupBoxGeoData->isVisible());
    EXPECT_EQ(c.d.ComboBoxLatitude->currentIndex(), 1);
    EXPECT_EQ(c.d.UpDownLongitudeGG->value(), 151);

    // Free entry keeps the values of the city shown before.
    c.d.ButtonSetUserCityClick();
    EXPECT_FALSE(c.d.ButtonSetUserCity->isEnabled());
    EXPECT_TRUE(c.d.GroupBoxGeoData->isVisible());
    EXPECT_EQ(c.d.ComboBoxCityNames->currentIndex(), 123);
    EXPECT_EQ(c.Text(c.d.StaticTextSelectCityCode), "123");
    // Only the code changes to 123; the longitude is still that of Sydney.
    EXPECT_EQ(c.d.UpDownLongitudeGG->value(), 151);
}

TEST(ChangeCity, TransmitHandsOverTheLocation) {
    CityDialog c;
    c.Open(true);
    c.d.ButtonSetUserCityClick();
    c.d.UpDownLatitudeGG->setValue(95);  // held within 0..90
    // 200 is cut to the limit of 180, as the handed-over longitude shows below.
    c.d.UpDownLongitudeGG->setValue(200);
    c.d.UpDownTimeZoneHours->setValue(5);
    c.d.UpDownTimeZoneMinutes->setValue(30);
    c.d.ComboBoxTimeZonePlusMinus->setCurrentIndex(1);
    c.d.ComboBoxDstMode->setCurrentIndex(4);
    c.d.ButtonTransmitClick();
    EXPECT_TRUE(c.d.TransmitRequested);
    EXPECT_FALSE(c.d.isVisible());
    // The button was disabled on entering the free entry and has to be usable again after
    // transmitting.
    EXPECT_TRUE(c.d.ButtonSetUserCity->isEnabled());
    EXPECT_EQ(c.pending.CityCode, 123);
    EXPECT_EQ(c.pending.LatitudeDegrees, 90);
    EXPECT_EQ(c.pending.LongitudeDegrees, 180);
    // Sign, hours and minutes are joined to one decimal text: minus, 5 and 30 give "-5.5".
    EXPECT_EQ(c.pending.strTimeOffset, "-5.5");
    EXPECT_EQ(c.pending.strSwitchMode, "SE");

    // The next showing closed any other way asks for nothing.
    c.Open(true);
    // The flag was still set from the transmission above, so showing the dialog has to clear it.
    EXPECT_FALSE(c.d.TransmitRequested);
    c.d.reject();
    EXPECT_FALSE(c.d.TransmitRequested);
    c.Open(true);
    c.d.UpDownTimeZoneMinutes->setValue(0);
    c.d.ButtonTransmitClick();
    // Home has an offset of 1 hour, and whole hours keep one decimal. The earlier "-5.5" and code
    // 123 are replaced.
    EXPECT_EQ(c.pending.strTimeOffset, "1.0");
    EXPECT_EQ(c.pending.CityCode, 37);
}

// Another window taking the focus (a message box, say) leaves the edits as they are.
TEST(ChangeCity, EditsSurviveAChangeOfFocus) {
    CityDialog c;
    c.Open(true);
    c.d.ButtonSetUserCityClick();
    c.d.UpDownLatitudeGG->setValue(33);
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    c.d.activateWindow();
    c.d.raise();
    QApplication::processEvents();
    // If regaining the focus filled the dialog anew, the latitude would return to the 41 of the
    // home location.
    EXPECT_EQ(c.d.UpDownLatitudeGG->value(), 33);
    EXPECT_EQ(c.d.ComboBoxCityNames->currentIndex(), 123);
}

TEST(ChangeCity, MissingCityTableIsReportedOnce) {
    CityDialog c;
    // The path has to be replaced before the first opening, because the constructor has set the
    // path of the existing table.
    c.d.CityTablePath = c.folder.Path() + "NoSuchTable.dat";
    c.Open(true);
    c.d.hide();
    c.Open(true);
    // Two openings, but one message. The list stays empty and nothing can be transmitted.
    EXPECT_EQ(c.folder.boxes.size(), 1u);
    EXPECT_EQ(c.d.ComboBoxCityNames->count(), 0);
    EXPECT_FALSE(c.d.ButtonTransmit->isEnabled());
}

TEST(ChangeCity, EnglishTexts) {
    CityDialog c;
    GermanTexts = false;
    c.d.NeverText.msgDstNever = "never active";
    // The second location has mode "NO", so its state label shows the text set above.
    c.Open(false);
    EXPECT_EQ(c.d.ButtonTransmit->text().toStdString(), "Transmit");
    EXPECT_EQ(c.d.ComboBoxLatitude->itemText(1).toStdString(), "southern latitude");
    EXPECT_EQ(c.Text(c.d.LabelNowSummertime), "never active");
    EXPECT_EQ(c.d.findChild<QLabel*>("LabelDstStartDate")->text().toStdString(),
              "Summer time begins");
    // The language is a global setting, so it is put back for the tests that run afterwards.
    GermanTexts = true;
}
