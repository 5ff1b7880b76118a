// The device-settings menu with the main window offscreen and the station emulator as its
// USB.DLL: each menu action opens its page, a transfer disables its buttons and enables them
// again on every way out, the result line in both languages, and the location dialog's
// transmit handing over to the home-location writer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "DeviceSettingsFixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "platform/Locale.h"
#include "support/EventWait.h"
#include "support/ScreenPath.h"

TEST_F(DeviceSettingsTest, EachMenuActionOpensItsPage) {
    Open(false);
    EXPECT_EQ(window->mnuFileDeviceSettings->title().toStdString(), "Geräteeinstellungen");
    struct Case {
        QAction* action;
        const char* caption;
        const char* page;
    };
    const Case cases[] = {
        {window->FileDeviceLocalData, "Ortseinstellungen / Städtecode", "TabSheetCitySettings"},
        {window->FileChangeAltitude, "Stationshöhe einstellen", "TabSheetStationAltitude"},
        {window->FileSetTimeAlerts, "Weckzeiten einstellen", "TabSheetTimeAlarms"},
        {window->FileRainWindAlerts, "Regen-/Wind-Alarmgrenzwerte", "TabSheetRainGustWindAlarms"},
        {window->FileSetRecordInterval, "Aufzeichnungs-Intervall", "TabSheetSetInterval"},
        {window->FileDispDevStatus, "Statusübersicht anzeigen", "TabSheetDevStatus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.action->text().toStdString(), c.caption);
        c.action->trigger();
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_TRUE(Dialog()->isVisible());
        EXPECT_EQ(Dialog()->PageControl1->currentWidget()->objectName().toStdString(), c.page);
        Dialog()->ButtonCloseClick();
        EXPECT_FALSE(Dialog()->isVisible());
    }
}

TEST_F(DeviceSettingsTest, EnglishMenuCaptions) {
    Open(false, true);
    EXPECT_EQ(window->FileChangeAltitude->text().toStdString(), "Station altitude ...");
    EXPECT_EQ(window->FileDispDevStatus->text().toStdString(), "Device status ...");
}

// Every transfer button is disabled while its writer runs and enabled again after it; the
// dialog shows what the station now holds.
TEST_F(DeviceSettingsTest, TransfersDisableAndEnableTheirButtons) {
    Open(true);
    window->FileChangeAltitudeExecute();
    TFormDevBasicSettings* d = Dialog();
    d->UpDownSetAltitude->setValue(250);
    Transfer(d->ButtonSetDevAltitude);
    EXPECT_EQ(enabledDuring, (std::vector<bool>{false, true}));
    EXPECT_TRUE(d->ButtonSetDevAltitude->isEnabled());
    EXPECT_EQ(window->StaticEEpromRange.Altitude, 250);
    EXPECT_EQ(d->StaticTextAltitude->text().toStdString(), "250");
    EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");

    d->ShowStatusText("");
    d->CheckBoxSingleAlarm->setChecked(true);
    d->UpDownSingleAlarmHours->setValue(5);
    d->UpDownSingleAlarmMinutes->setValue(15);
    Transfer(d->ButtonSetTimeAlarms);
    EXPECT_EQ(enabledDuring, (std::vector<bool>{false, true}));
    EXPECT_TRUE(d->ButtonSetTimeAlarms->isEnabled());
    EXPECT_EQ(d->StaticTextSingleAlarm->text().toStdString(), "05:15");
    EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");

    d->ShowStatusText("");
    d->CheckBoxWindSpeedAlarm->setChecked(true);
    d->EditWindSpeedAlarmValue->setText("50");  // km/h, the default unit
    Transfer(d->ButtonSetRainWindGust);
    EXPECT_TRUE(d->ButtonSetRainWindGust->isEnabled());
    EXPECT_EQ(window->StaticEEpromRange.WindAlarm, 31);
    EXPECT_EQ(d->StaticTextCurrentWindSpeedAlarm->text().toStdString(),
              std::string("49") + LocaleDecimalSeparator() + "9");
    EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");

    // The record interval waits while the link is taken, its button disabled until it has run.
    d->ShowStatusText("");
    d->ComboBoxRecordIntervals->setCurrentIndex(2);
    window->TakeLink();
    d->ButtonSetRecordInterval->click();
    EXPECT_FALSE(d->ButtonSetRecordInterval->isEnabled());
    EXPECT_EQ(d->StatusText(), "");
    window->GiveLinkBack();
    EXPECT_TRUE(d->ButtonSetRecordInterval->isEnabled());
    EXPECT_EQ(window->StaticEEpromRange.RecordIntervalCode, 3);
    EXPECT_EQ(d->StaticTextRecordInterval->text().toStdString(), "3: 20 min");
    EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");
}

// A station that stops answering: the writer reports failure and every button comes back.
TEST_F(DeviceSettingsTest, LostLinkEnablesTheButtonAndReportsFailure) {
    Open(true);
    window->FileChangeAltitudeExecute();
    TFormDevBasicSettings* d = Dialog();
    static USBGetStatusFn real = nullptr;
    real = window->Usb.USBGetStatus;
    window->Usb.USBGetStatus = [](void* h, int32_t* ready, int32_t* sent) {
        const int32_t r = real(h, ready, sent);
        *ready = 0;  // never a whole reply
        return r;
    };
    Transfer(d->ButtonSetDevAltitude);
    EXPECT_TRUE(d->ButtonSetDevAltitude->isEnabled());
    EXPECT_TRUE(d->ButtonSetTimeAlarms->isEnabled());
    EXPECT_EQ(d->StatusText(), "D_Transmision was not sucessful - try again!");
    EXPECT_EQ(window->TVeltoCore::PanelLED, LedColor::Red);
    window->Usb.USBGetStatus = real;
}

TEST_F(DeviceSettingsTest, ResultLineInEnglish) {
    Open(true, true);
    window->FileSetRecordIntervalExecute();
    TFormDevBasicSettings* d = Dialog();
    EXPECT_EQ(d->ComboBoxRecordIntervals->itemText(4).toStdString(), "5: 1 hour");
    d->ComboBoxRecordIntervals->setCurrentIndex(1);
    Transfer(d->ButtonSetRecordInterval);
    EXPECT_EQ(d->StatusText(), "Data successfully transmitted");
    EXPECT_EQ(d->StaticTextRecordInterval->text().toStdString(), "2: 10 min");
    d->grab().save(ScreenPath("device_result_own_page_en.png"));
    window->ConnectionClose();  // no device any more
    Transfer(d->ButtonSetRecordInterval);
    EXPECT_EQ(d->StatusText(), "Transmission was not successful - try again!");
    EXPECT_TRUE(d->ButtonSetRecordInterval->isEnabled());
}

// The location button: the dialog chosen in, transmitted, and the home location sent.
TEST_F(DeviceSettingsTest, LocationDialogHandsOverToTheHomeWriter) {
    Open(true);
    window->FileDeviceLocalDataExecute();
    TFormDevBasicSettings* d = Dialog();
    bool shown = false;
    QTimer::singleShot(0, window.get(), [&] {
        TFormChangeCity* c = FormChangeCity;
        shown = c->isVisible();
        c->ComboBoxCityNames->setCurrentIndex(124);  // Sydney
        c->ComboBoxCityNamesChange();
        c->ButtonTransmitClick();
    });
    d->ButtonChangeLocalCity->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->HomeLocation.CityCode, 124);
    EXPECT_EQ(window->HomeLocation.LatitudeNSIdx, 1);
    EXPECT_EQ(d->StaticTextCityCodeLocal->text().toStdString(), "124");
    EXPECT_EQ(d->StaticTextCityNameLocal->text().toStdString(), "Sydney");
    EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");
    EXPECT_NE(folder.Read("GeoData.ini").find("CityCode=124"), std::string::npos);
    EXPECT_TRUE(d->ButtonChangeLocalCity->isEnabled());

    // Cancelled: nothing is sent.
    d->ShowStatusText("");
    QTimer::singleShot(0, window.get(), [] { FormChangeCity->ButtonCancelClick(); });
    d->ButtonChange2ndCity->click();
    EXPECT_EQ(d->StatusText(), "");
}

// Pressing "Neue Alarmwerte übernehmen" without touching the limits sends them back as the
// station holds them, in every wind unit (under Beaufort the edits show only the level); a
// limit the user typed goes to the station converted.
TEST_F(DeviceSettingsTest, UntouchedWindLimitsStayAsTheStationHoldsThemInEveryUnit) {
    Open(true);
    window->FileRainWindAlertsExecute();
    TFormDevBasicSettings* d = Dialog();
    d->EditWindSpeedAlarmValue->setText("50");  // km/h: 31 mph
    d->EditWindGustAlarmValue->setText("50");
    Transfer(d->ButtonSetRainWindGust);
    ASSERT_EQ(window->StaticEEpromRange.WindAlarm, 31);
    ASSERT_EQ(window->StaticEEpromRange.GustAlarm, 31);
    struct Case {
        int16_t unit;
        const char* typed;  // a new gust limit in that unit
        int mph;            // what the station then holds
    };
    const Case cases[] = {{0, "40", 40}, {1, "60", 37}, {2, "30", 34},
                          {3, "15", 33}, {4, "50", 34}, {5, "8", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wind unit " + std::to_string(c.unit));
        ConvertUnits->UnitWind = c.unit;
        const int gustBefore = window->StaticEEpromRange.GustAlarm;
        window->FileRainWindAlertsExecute();
        d->ShowStatusText("");
        Transfer(d->ButtonSetRainWindGust);
        EXPECT_EQ(window->StaticEEpromRange.WindAlarm, 31);
        EXPECT_EQ(window->StaticEEpromRange.GustAlarm, gustBefore);
        EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");

        d->EditWindGustAlarmValue->setText(c.typed);
        Transfer(d->ButtonSetRainWindGust);
        EXPECT_EQ(window->StaticEEpromRange.WindAlarm, 31);
        EXPECT_EQ(window->StaticEEpromRange.GustAlarm, c.mph);
        EXPECT_EQ(d->EditWindGustAlarmValue->text().toStdString(),
                  WindAlarmText(c.mph, *ConvertUnits));  // the fill shows what it holds now
    }
    ConvertUnits->UnitWind = 1;
}

// A station whose rain alarm is 0 (below the up-down's range): the dialog shows 0, and an
// untouched transfer leaves the station memory exactly as it was, in every wind unit.
TEST_F(DeviceSettingsTest, UntouchedTransferLeavesARainAlarmOfZeroAndEveryOtherByte) {
    Open(true);
    const ::StaticEEpromRange& held = window->StaticEEpromRange;
    TRainWindAlarmSetting zero{held.RainAlarmOn != 0, held.WindAlarmOn != 0,
                               held.GustAlarmOn != 0, 0,
                               held.WindAlarm,        held.GustAlarm};
    bool written = false;
    window->WriteRainWindAlarms(zero, [&](TWriteOutcome) { written = true; });
    ASSERT_TRUE(RunEventsUntil([&] { return written && window->LinkIdle; }));
    ASSERT_EQ(held.RainAlarm, 0);
    const std::string memory = folder.Read("StationEmulator.mem");
    ASSERT_GT(memory.size(), 0xA2u);
    ASSERT_EQ(memory[0xA1], 0);
    ASSERT_EQ(memory[0xA2], 0);
    TFormDevBasicSettings* d = nullptr;
    for (int16_t unit = 0; unit <= 5; ++unit) {
        SCOPED_TRACE("wind unit " + std::to_string(unit));
        ConvertUnits->UnitWind = unit;
        window->FileRainWindAlertsExecute();
        d = Dialog();
        EXPECT_EQ(d->UpDownRainAlarm24hValue->value(), 0);
        EXPECT_EQ(d->UpDownRainAlarm24hValue->text().toStdString(), "0");
        EXPECT_EQ(d->StaticTextCurrentRainAlarm24h->text().toStdString(), "0");
        Transfer(d->ButtonSetRainWindGust);
        EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");
        const std::string after = folder.Read("StationEmulator.mem");
        ASSERT_EQ(after.size(), memory.size());
        size_t first = 0;
        while (first < after.size() && after[first] == memory[first]) ++first;
        EXPECT_EQ(first, after.size()) << "station byte 0x" << std::hex << first << " changed";
    }
    ConvertUnits->UnitWind = 1;

    // What the user sets still goes to the station, and the range is the usual one again.
    d->UpDownRainAlarm24hValue->setValue(25);
    Transfer(d->ButtonSetRainWindGust);
    EXPECT_EQ(held.RainAlarm, 25);
    EXPECT_EQ(d->UpDownRainAlarm24hValue->minimum(), 1);
}

// The result line belongs to a transfer of this opening on the page shown: not after the
// dialog is opened again, not on another page, not after a location dialog that was cancelled.
TEST_F(DeviceSettingsTest, ResultLineShowsOnlyThisOpeningsTransferOfThePageShown) {
    Open(true);
    const std::string success = "Data sucessfully transmitted";
    window->FileChangeAltitudeExecute();
    TFormDevBasicSettings* d = Dialog();
    d->UpDownSetAltitude->setValue(120);
    Transfer(d->ButtonSetDevAltitude);
    ASSERT_EQ(d->StatusText(), success);

    d->grab().save(ScreenPath("device_result_own_page_de.png"));
    d->PageControl1->setCurrentWidget(d->TabSheetTimeAlarms);
    EXPECT_EQ(d->StatusText(), "") << "another page";
    d->grab().save(ScreenPath("device_result_other_page_de.png"));
    d->PageControl1->setCurrentWidget(d->TabSheetStationAltitude);
    EXPECT_EQ(d->StatusText(), success) << "its own page again";

    d->ButtonCloseClick();
    window->FileChangeAltitudeExecute();
    EXPECT_EQ(d->StatusText(), "") << "opened again";
    Transfer(d->ButtonSetDevAltitude);
    ASSERT_EQ(d->StatusText(), success);
    d->ButtonCloseClick();
    window->FileRainWindAlertsExecute();
    EXPECT_EQ(d->StatusText(), "") << "opened again on another page";

    // A location transmitted, then a second choice cancelled on the same page.
    d->ButtonCloseClick();
    window->FileDeviceLocalDataExecute();
    QTimer::singleShot(0, window.get(), [] {
        FormChangeCity->ComboBoxCityNames->setCurrentIndex(124);
        FormChangeCity->ComboBoxCityNamesChange();
        FormChangeCity->ButtonTransmitClick();
    });
    d->ButtonChangeLocalCity->click();
    ASSERT_EQ(d->StatusText(), success);
    QTimer::singleShot(0, window.get(), [] { FormChangeCity->ButtonCancelClick(); });
    d->ButtonChangeLocalCity->click();
    EXPECT_EQ(d->StatusText(), "") << "after a cancelled location dialog";
}

// In English a home location without summer time (zone "NO") reads "never active", as the
// location dialog says, not "switched".
TEST_F(DeviceSettingsTest, EnglishLocationWithoutSummerTimeReadsNever) {
    Open(true, true);
    window->FileDeviceLocalDataExecute();
    TFormDevBasicSettings* d = Dialog();
    QTimer::singleShot(0, window.get(), [] {
        FormChangeCity->ComboBoxCityNames->setCurrentIndex(57);  // Istanbul: no summer time
        FormChangeCity->ComboBoxCityNamesChange();
        FormChangeCity->ButtonTransmitClick();
    });
    d->ButtonChangeLocalCity->click();
    ASSERT_EQ(d->StatusText(), "Data successfully transmitted");
    EXPECT_EQ(window->HomeLocation.strSwitchMode, "NO");
    EXPECT_EQ(window->HomeLocation.strDstSwitched, "never active");
    EXPECT_EQ(d->StaticTextDSTSwitchedLocal->text().toStdString(), "never active");
    d->grab().save(ScreenPath("location_without_summer_time_en.png"));
}
