// The device-settings dialog on its own: what its fills show, which transfers its buttons
// allow, and the values its readers hand to the writers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "DialogTestSupport.h"
#include "main/window/DialogControls.h"
#include "main/window/RecordIntervalTexts.h"
#include "main/window/UnitDevBasicSettings.h"
#include "support/ScreenPath.h"

namespace {

StaticEEpromRange Header() {
    StaticEEpromRange r;
    r.RecordIntervalCode = 1;
    r.WeekdayAlarmOn = 1;
    r.WeekdayAlarmTime = "06:30";
    r.SingleAlarmTime = "07:45";
    r.PreAlarmPeriod = 2;
    r.SnoozeDuration = 5;
    r.RainAlarmOn = 1;
    r.RainAlarm = 50;
    r.WindAlarm = 31;
    r.GustAlarm = 45;
    r.Altitude = 112;
    return r;
}

// Types text into an edit as the user does (replacing what it holds).
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

}  // namespace

TEST(DevBasicSettings, IntervalChoicesAndTheirButton) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    d.RingRecordCount = 3442;
    d.FormActivate();
    StaticEEpromRange r = Header();
    struct Case {
        int code;
        const char* text;
        int item;
        bool enabled;
    };
    for (Case c : {Case{1, "1: 5 min", 0, true}, Case{11, "11: 1 Tag", 10, true},
                   Case{0, "0: unbestimmt", -1, false}, Case{12, "?", -1, false},
                   Case{15, "?", -1, false}}) {
        r.RecordIntervalCode = c.code;
        d.FillRecordInterval(r);
        EXPECT_EQ(d.StaticTextRecordInterval->text().toStdString(), c.text) << c.code;
        EXPECT_EQ(d.ComboBoxRecordIntervals->currentIndex(), c.item) << c.code;
        EXPECT_EQ(d.ButtonSetRecordInterval->isEnabled(), c.enabled) << c.code;
    }
    d.ComboBoxRecordIntervals->setCurrentIndex(4);  // 1 hour
    EXPECT_TRUE(d.ButtonSetRecordInterval->isEnabled());
    EXPECT_EQ(d.RecordIntervalCodeToSend(), 5);
    EXPECT_NE(d.MemoInterval->toPlainText().toStdString().find("(über ca. 20 Wochen)"),
              std::string::npos);
    EXPECT_EQ(d.ComboBoxRecordIntervals->count(), 11);
    d.TransferRunning = true;
    d.UpdateTransferButtons();
    EXPECT_FALSE(d.ButtonSetRecordInterval->isEnabled());
}

TEST(DevBasicSettings, AlarmTimesAndThePreAlarmPeriod) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    StaticEEpromRange r = Header();
    d.FillAlarmTimes(r);
    EXPECT_TRUE(d.CheckBoxWeekdayAlarm->isChecked());
    EXPECT_EQ(d.UpDownWeekAlarmHours->value(), 6);
    EXPECT_EQ(d.UpDownWeekAlarmMinutes->value(), 30);
    EXPECT_EQ(d.UpDownSingleAlarmHours->value(), 7);
    EXPECT_EQ(d.UpDownSingleAlarmMinutes->value(), 45);
    EXPECT_EQ(d.UpDownSnoozeDuration->value(), 5);
    EXPECT_EQ(d.GetPreAlarmPeriodCode(), 2);

    // A 5 from the station shows "90 min" and is sent back as 5 until the user picks a period.
    r.PreAlarmPeriod = 5;
    d.FillAlarmTimes(r);
    EXPECT_EQ(d.ComboBoxPreAlarmPeriod->currentText().toStdString(), "90 min");
    EXPECT_EQ(d.AlarmTimesToSend()->PreAlarmCode, 5);
    d.ComboBoxPreAlarmPeriodChange();
    EXPECT_EQ(d.AlarmTimesToSend()->PreAlarmCode, 6);

    // A code the combo has no item for: "--", marked, and sent back as the station holds it
    // until the user picks a period.
    r.PreAlarmPeriod = 7;
    d.FillAlarmTimes(r);
    EXPECT_EQ(d.ComboBoxPreAlarmPeriod->currentIndex(), -1);
    EXPECT_EQ(d.ComboBoxPreAlarmPeriod->placeholderText().toStdString(), "--");
    EXPECT_TRUE(d.FieldMarked(TSettingField::PreAlarmPeriod));
    EXPECT_TRUE(d.ButtonSetTimeAlarms->isEnabled());
    ASSERT_TRUE(d.AlarmTimesToSend().has_value());
    EXPECT_EQ(d.AlarmTimesToSend()->PreAlarmCode, 7);
    EXPECT_FALSE(IsEdited(d.EditedFields(), TSettingField::PreAlarmPeriod));

    // The up-downs keep their ranges.
    d.UpDownSnoozeDuration->setValue(30);
    d.UpDownWeekAlarmHours->setValue(24);
    d.UpDownSingleAlarmMinutes->setValue(-1);
    EXPECT_EQ(d.UpDownSnoozeDuration->value(), 15);
    EXPECT_EQ(d.UpDownWeekAlarmHours->value(), 23);
    EXPECT_EQ(d.UpDownSingleAlarmMinutes->value(), 0);
}

// The wind and gust limits are shown and edited in the user's unit and go to the writer in mph.
TEST(DevBasicSettings, WindLimitsInTheUsersUnit) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    d.FillRainWindAlarms(Header());
    EXPECT_EQ(d.EditWindSpeedAlarmValue->text().toStdString(), "49.9");
    EXPECT_EQ(d.StaticTextCurrentWindSpeedAlarm->text().toStdString(), "49.9");
    EXPECT_EQ(d.LabelWindSpeedAlarmUnit->text().toStdString(), "km/h");
    EXPECT_EQ(d.StaticTextCurrentRainAlarm24h->text().toStdString(), "50");
    auto s = d.RainWindAlarmsToSend();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->WindMph, 31);
    EXPECT_EQ(s->GustMph, 45);
    EXPECT_EQ(s->Rain, 50);
    EXPECT_TRUE(s->RainOn);

    d.UpDownWindSpeedAlarmValue->Step(+1);  // 32 mph
    EXPECT_EQ(d.EditWindSpeedAlarmValue->text().toStdString(), "51.5");
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 32);

    ConvertUnits->UnitWind = 2;  // knots
    ConvertUnits->KnotsText = "kn";
    d.FillRainWindAlarms(Header());
    EXPECT_EQ(d.LabelWindGustAlarmUnit->text().toStdString(), "kn");
    EXPECT_EQ(d.RainWindAlarmsToSend()->GustMph, 45);

    for (const char* bad : {"abc", "200", "-3"}) {
        d.EditWindGustAlarmValue->setText(bad);
        folder.boxes.clear();
        EXPECT_FALSE(d.RainWindAlarmsToSend().has_value()) << bad;
        ASSERT_EQ(folder.boxes.size(), 1u) << bad;
        EXPECT_NE(folder.boxes[0].find("0 bis"), std::string::npos) << folder.boxes[0];
    }
    ConvertUnits->UnitWind = 1;
}

// The wind up-downs step from the limit the edit shows, also a typed one: no jump back to the
// limit of the last fill. Under Beaufort a click goes to the next level.
TEST(DevBasicSettings, TheWindUpDownStepsFromTheTextShown) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    d.FillRainWindAlarms(Header());  // 31 and 45 mph
    QLineEdit* wind = d.EditWindSpeedAlarmValue;
    Type(wind, "60");  // km/h: 37 mph
    EXPECT_EQ(wind->text().toStdString(), "60");
    d.UpDownWindSpeedAlarmValue->Step(+1);
    EXPECT_EQ(wind->text().toStdString(), "61.2");  // 38 mph
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 38);
    d.UpDownWindSpeedAlarmValue->Step(-1);
    d.UpDownWindSpeedAlarmValue->Step(-1);
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 36);
    Type(wind, "10");  // 6 mph
    d.UpDownWindSpeedAlarmValue->Step(-1);
    EXPECT_EQ(wind->text().toStdString(), "8.0");  // 5 mph
    // 199 mph, the top: a click up changes nothing.
    Type(wind, "321");
    d.UpDownWindSpeedAlarmValue->Step(+1);
    EXPECT_EQ(wind->text().toStdString(), "321");
    d.UpDownWindSpeedAlarmValue->Step(-1);
    EXPECT_EQ(wind->text().toStdString(), "318.7");  // 198 mph

    Type(d.EditWindGustAlarmValue, "20");  // 12 mph
    d.UpDownWindGustAlarmValue->Step(+1);
    EXPECT_EQ(d.EditWindGustAlarmValue->text().toStdString(), "20.9");  // 13 mph
    EXPECT_EQ(d.RainWindAlarmsToSend()->GustMph, 13);

    ConvertUnits->UnitWind = 5;  // Beaufort
    d.FillRainWindAlarms(Header());
    EXPECT_EQ(wind->text().toStdString(), "6");
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 31);  // untouched: as the station holds it
    Type(wind, "8");
    d.UpDownWindSpeedAlarmValue->Step(-1);
    EXPECT_EQ(wind->text().toStdString(), "7");
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 33);  // the lowest whole mph of level 7
    d.UpDownWindSpeedAlarmValue->Step(-1);
    EXPECT_EQ(wind->text().toStdString(), "6");
    EXPECT_EQ(d.RainWindAlarmsToSend()->WindMph, 31);  // the station's level again: its limit
    d.UpDownWindSpeedAlarmValue->Step(+1);
    EXPECT_EQ(wind->text().toStdString(), "7");
    ConvertUnits->UnitWind = 1;
}

TEST(DevBasicSettings, AltitudeEntryAndCalculation) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    d.FillAltitude(Header());
    d.FillPressures(1013.25);
    EXPECT_EQ(d.StaticTextAltitude->text().toStdString(), "112");
    EXPECT_EQ(d.EditDisplayedPressure->text().toStdString(), "1013.3");
    EXPECT_EQ(d.AltitudeToSend(), 112);
    EXPECT_FALSE(d.EditDisplayedPressure->isEnabled());
    d.UpDownSetAltitude->setValue(-500);
    EXPECT_EQ(d.AltitudeToSend(), -200);
    d.UpDownSetAltitude->setValue(5000);
    EXPECT_EQ(d.AltitudeToSend(), 5000);

    d.RadioButtonSetBySeaPressure->setChecked(true);
    d.RadioButtonSetBySeaPressureClick();
    EXPECT_TRUE(d.EditDisplayedPressure->isEnabled());
    EXPECT_FALSE(d.UpDownSetAltitude->isEnabled());
    d.UpDownSetAltitude->setValue(0);
    d.EditDisplayedPressure->setText("1001.29");
    d.EditReferencePressure->setText("1013.25");
    d.ButtonCalculateHeightClick();
    EXPECT_EQ(d.StaticTextNewAltitude->text().toStdString(), "100");
    EXPECT_EQ(d.AltitudeToSend(), 100);

    folder.boxes.clear();
    d.EditReferencePressure->setText("x");
    d.ButtonCalculateHeightClick();
    EXPECT_EQ(folder.boxes, std::vector<std::string>{"Wrong number format!"});
    EXPECT_EQ(d.StaticTextNewAltitude->text().toStdString(), "100");

    // A computed altitude the station cannot hold is refused.
    d.EditReferencePressure->setText("1013.25");
    d.EditDisplayedPressure->setText("300");
    d.ButtonCalculateHeightClick();
    folder.boxes.clear();
    EXPECT_FALSE(d.AltitudeToSend().has_value());
    ASSERT_EQ(folder.boxes.size(), 1u);
    EXPECT_NE(folder.boxes[0].find("-200 m und 5000 m"), std::string::npos);
    // Far outside what an int32_t holds: refused by the range, not converted first.
    d.StaticTextNewAltitude->setText("1e20");
    folder.boxes.clear();
    EXPECT_FALSE(d.AltitudeToSend().has_value());
    ASSERT_EQ(folder.boxes.size(), 1u);
    EXPECT_NE(folder.boxes[0].find("-200 m und 5000 m"), std::string::npos);
}

TEST(DevBasicSettings, EnglishCaptionsAndIntervalTexts) {
    DialogFolder folder;
    GermanTexts = false;
    TFormDevBasicSettings d;
    d.FormActivate();
    EXPECT_EQ(d.windowTitle().toStdString(), "Basic settings");
    EXPECT_EQ(d.ButtonSetDevAltitude->text().toStdString(), "Transmit");
    EXPECT_EQ(d.findChild<QLabel*>("LabelCityCode2nd")->text().toStdString(), "City code");
    EXPECT_EQ(d.ComboBoxRecordIntervals->itemText(0).toStdString(), "1: 5 min");
    EXPECT_EQ(d.ComboBoxRecordIntervals->itemText(4).toStdString(), "5: 1 hour");
    EXPECT_EQ(RecordIntervalText(6), "6: 1.5 hours");
    EXPECT_EQ(d.msgYears, "years");
    GermanTexts = true;
}

// A station may hold a rain alarm of 0, below what the up-down offers: the up-down shows it and
// hands it back as it is; a later fill with a usual value gives the usual range again.
TEST(DevBasicSettings, RainAlarmShownAndSentAsTheStationHoldsIt) {
    DialogFolder folder;
    TFormDevBasicSettings d;
    StaticEEpromRange r = Header();
    r.RainAlarm = 0;
    d.FillRainWindAlarms(r);
    EXPECT_EQ(d.UpDownRainAlarm24hValue->value(), 0);
    EXPECT_EQ(d.StaticTextCurrentRainAlarm24h->text().toStdString(), "0");
    ASSERT_TRUE(d.RainWindAlarmsToSend().has_value());
    EXPECT_EQ(d.RainWindAlarmsToSend()->Rain, 0);
    d.UpDownRainAlarm24hValue->setValue(7);
    EXPECT_EQ(d.RainWindAlarmsToSend()->Rain, 7);

    r.RainAlarm = 1999;
    d.FillRainWindAlarms(r);
    EXPECT_EQ(d.RainWindAlarmsToSend()->Rain, 1999);
    EXPECT_EQ(d.UpDownRainAlarm24hValue->minimum(), 1);
    EXPECT_EQ(d.UpDownRainAlarm24hValue->maximum(), 1999);

    // As the user sees a station alarm of 0, in both languages.
    for (const bool german : {true, false}) {
        GermanTexts = german;
        d.FormActivate();
        r.RainAlarm = 0;
        d.FillRainWindAlarms(r);
        d.PageControl1->setCurrentWidget(d.TabSheetRainGustWindAlarms);
        d.show();
        QApplication::processEvents();
        d.grab().save(ScreenPath(german ? "rain_alarm_zero_de.png" : "rain_alarm_zero_en.png"));
    }
    GermanTexts = true;
}
