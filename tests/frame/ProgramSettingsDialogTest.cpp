// The program-settings dialog with the main window: the menu actions open it on their page;
// accepting writes the settings, loads them again, re-reads the station under the link protocol
// and shows the new units in the table at once; cancelling writes nothing.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "HistoryPageFixture.h"
#include "main/chart/ChartView.h"
#include "platform/IniFile.h"

namespace {

class ProgramSettingsDialogTest : public HistoryPageTest {
  protected:
    // Triggers action; while the dialog is open, edit runs and then the named button closes it.
    QWidget* Run(QAction* action, const std::function<void(TFormSelectProgUnits*)>& edit,
                 bool accept = true) {
        QWidget* page = nullptr;
        QTimer::singleShot(0, window.get(), [&] {
            TFormSelectProgUnits* d = FormSelectProgUnits;
            page = d->PageControl1->currentWidget();
            if (edit) edit(d);
            (accept ? d->ButtonAccept : d->ButtonCancel)->click();
        });
        action->trigger();
        QApplication::processEvents();
        return page;
    }
    int IniInt(const std::string& section, const std::string& key) const {
        return TIniFile(dir.File(IniName())).ReadInteger(section, key, -99);
    }
};

TEST_F(ProgramSettingsDialogTest, EachActionOpensItsPageAndTheDialogShowsTheSettings) {
    Open(
        "[Language]\r\nLanguage=0\r\n[Units]\r\nUnitTemp=1\r\n[Chn_2]\r\nName=Keller\r\nExists="
        "0\r\n"
        "Color=4660\r\n");
    ShowSlice(10);
    TFormSelectProgUnits* d = FormSelectProgUnits;
    EXPECT_EQ(Run(window->FileSelectProgUnits, nullptr, false), d->TabSheetSetProgUnits);
    EXPECT_EQ(Run(window->FileSetChannels, nullptr, false), d->TabSheetSetChannels);
    EXPECT_EQ(Run(window->FileSetTableColumns, nullptr, false), d->TabSheetSetTableColumns);
    EXPECT_FALSE(window->FileSetTableColumns->isVisible());
    EXPECT_EQ(window->FileSelectProgUnits->text(), QString::fromUtf8("Einheiten auswählen"));
    EXPECT_EQ(d->ComboBoxUnitTemperature->currentIndex(), 1);
    EXPECT_EQ(d->ComboBoxUnitWind->currentIndex(), 1);  // the default km/h
    EXPECT_EQ(d->EditChn[2]->text(), "Keller");
    EXPECT_FALSE(d->CheckBoxChn[2]->isChecked());
    EXPECT_EQ(d->PanelColorValue(2), 4660);
    // The column list: grid columns 2 to 28 with their headers, hidden ones unticked.
    ASSERT_EQ(d->CheckListBox1->count(), 27);
    EXPECT_EQ(d->CheckListBox1->item(0)->text(), QString::fromUtf8("Innen/°F"));
    EXPECT_EQ(d->CheckListBox1->item(6)->checkState(), Qt::Unchecked);   // channel 2
    EXPECT_EQ(d->CheckListBox1->item(20)->checkState(), Qt::Unchecked);  // forecast
    EXPECT_EQ(d->CheckListBox1->item(21)->checkState(), Qt::Checked);
}

TEST_F(ProgramSettingsDialogTest, AcceptingWritesTheSettingsAndTheTableShowsTheNewUnitsAtOnce) {
    Open();
    ShowSlice(100);
    ASSERT_EQ(Cell(0, 2), Dec("20.0"));
    window->LinkIdle = true;
    Run(window->FileSelectProgUnits, [](TFormSelectProgUnits* d) {
        d->ComboBoxUnitWind->setCurrentIndex(2);         // kn (Knoten)
        d->ComboBoxUnitTemperature->setCurrentIndex(1);  // °F
        d->ComboBoxUnitRain->setEditText("Eimer");       // typed over: keeps mm
        d->CheckBoxChn[3]->setChecked(false);
        d->EditChn[1]->setText("Garten süd");
    });
    EXPECT_EQ(IniInt("Units", "UnitWind"), 2);
    EXPECT_EQ(IniInt("Units", "UnitTemp"), 1);
    EXPECT_EQ(IniInt("Units", "UnitRain"), 0);
    EXPECT_EQ(IniInt("Units", "UnitAltitude"), 0);
    EXPECT_EQ(IniInt("Chn_3", "Exists"), 0);
    EXPECT_EQ(IniInt("Chn_0", "Exists"), 1);
    EXPECT_EQ(TIniFile(dir.File(IniName())).ReadString("Chn_1", "Name", ""), "Garten süd");
    EXPECT_EQ(IniInt("Chn_5", "Color"), 0x00FFFF);
    EXPECT_EQ(ConvertUnits->UnitWind, 2);
    EXPECT_EQ(window->Channels[1].Name, "Garten süd");

    // The table in the new units, with the new headers and channel 3 hidden.
    EXPECT_EQ(Cell(0, 2), Dec("68.0"));
    EXPECT_EQ(Cell(0, 25), Dec("8.7"));  // 10 mph in knots
    EXPECT_EQ(Header(25), "Böen/kn");
    EXPECT_EQ(Header(2), QString::fromUtf8("Innen/°F"));
    for (int k : {11, 12, 13}) EXPECT_TRUE(window->StringGridDbf->isColumnHidden(k)) << k;
    EXPECT_FALSE(window->StringGridDbf->isColumnHidden(14));
    // The display page and the diagrams show the new units at once, too.
    EXPECT_EQ(window->findChild<QLabel*>("LabelIndoorTemp")->text(),
              QString::fromUtf8("Temperatur/°F"));
    EXPECT_EQ(window->ChartTemperature->Title(), "Temperatur / °F");
    EXPECT_NE(window->ChartWindGustSpeed->Title().find("kn"), std::string::npos)
        << window->ChartWindGustSpeed->Title();
    // No station: the read failed, the indicator is red, the link is free again.
    EXPECT_EQ(window->TVeltoCore::PanelLED, LedColor::Red);
    EXPECT_TRUE(window->LinkIdle);
    EXPECT_FALSE(window->ReadBusy);
    // The texts were loaded again: the slice caption's word changes with them.
    EXPECT_EQ(window->LanguageTexts.msgLatest, "die letzten");
}

TEST_F(ProgramSettingsDialogTest, CancellingWritesNothingAndTheNextShowingHasTheStoredValues) {
    Open();
    const std::string before = Ini();
    Run(
        window->FileSetChannels,
        [](TFormSelectProgUnits* d) {
            d->EditChn[2]->setText("Dachboden");
            d->SetPanelColor(2, 0x123456);
            d->ComboBoxUnitWind->setCurrentIndex(5);
        },
        false);
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(ConvertUnits->UnitWind, 1);
    EXPECT_EQ(window->Channels[2].Name, "Chn2");

    Run(window->FileSetChannels, [](TFormSelectProgUnits* d) { d->EditChn[4]->setText("Teich"); });
    const std::string accepted = Ini();
    std::string shownName;
    int shownColor = 0;
    Run(
        window->FileSetChannels,
        [&](TFormSelectProgUnits* d) {
            shownName = d->EditChn[2]->text().toStdString();
            shownColor = d->PanelColorValue(2);
            d->EditChn[4]->setText("Tümpel");
        },
        false);
    EXPECT_EQ(shownName, "Chn2");
    EXPECT_EQ(shownColor, 0x008000);
    EXPECT_EQ(Ini(), accepted);
    EXPECT_EQ(window->Channels[4].Name, "Teich");
}

TEST_F(ProgramSettingsDialogTest, ResetColoursThenAcceptWritesTheDefaults) {
    Open("[Language]\r\nLanguage=0\r\n[Chn_0]\r\nColor=1\r\n[Chn_4]\r\nColor=2\r\n");
    Run(window->FileSetChannels, [](TFormSelectProgUnits* d) { d->ButtonResetColors->click(); });
    const int defaults[6] = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0xFF00FF, 0x00FFFF};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(IniInt("Chn_" + std::to_string(n), "Color"), defaults[n]) << n;
        EXPECT_EQ(window->Channels[n].Color, defaults[n]);
    }
}

TEST_F(ProgramSettingsDialogTest, AcceptingDuringATransferLeavesTheLinkToItsHolder) {
    Open();
    ShowSlice(20);
    // A transfer holds the link (the dialog was accepted inside its message processing).
    window->TakeLink();
    Run(window->FileSelectProgUnits,
        [](TFormSelectProgUnits* d) { d->ComboBoxUnitTemperature->setCurrentIndex(1); });
    EXPECT_EQ(IniInt("Units", "UnitTemp"), 1);
    EXPECT_FALSE(window->LinkIdle);      // still the holder's
    EXPECT_EQ(Cell(0, 2), Dec("82.4"));  // the new unit shows at once (28.0 °C)
    EXPECT_EQ(dir.Read("Data/UpdtMsgs.log").find("Performing complete read"), std::string::npos);
    // When the holder gives the link back, the settings' read runs.
    window->GiveLinkBack();
    EXPECT_NE(dir.Read("Data/UpdtMsgs.log").find("Performing complete read"), std::string::npos);
    EXPECT_TRUE(window->LinkIdle);
}

TEST_F(ProgramSettingsDialogTest, AcceptingWhileAReadRunsStartsNoSecondRead) {
    Open();
    window->ReadBusy = true;
    Run(window->FileSelectProgUnits, nullptr);
    EXPECT_EQ(dir.Read("Data/UpdtMsgs.log").find("Performing complete read"), std::string::npos);
    EXPECT_TRUE(window->ReadBusy);
    EXPECT_TRUE(window->LinkIdle);
}

TEST_F(ProgramSettingsDialogTest, EnglishDialogAndHeaders) {
    Open("[Language]\r\nLanguage=1\r\n", true);
    ShowSlice(30);
    // The texts are loaded again on accept; the period and wind choices stay, unannounced.
    // (The period list shows the slice in force, so the item is chosen as the user does.)
    window->ComboBoxDiagrams->setCurrentIndex(4);
    window->ComboBoxDiagramsChange(4);
    window->ComboBoxWindGustSpeed->setCurrentIndex(1);
    int changes = 0;
    for (QComboBox* c : {window->ComboBoxDiagrams, window->ComboBoxWindGustSpeed})
        QObject::connect(c, &QComboBox::currentIndexChanged, [&] { ++changes; });
    Run(window->FileSelectProgUnits, [](TFormSelectProgUnits* d) {
        d->ComboBoxUnitPressure->setCurrentIndex(2);
        d->ComboBoxUnitWind->setCurrentIndex(2);
    });
    EXPECT_EQ(Header(20), "Local/inHg");
    EXPECT_EQ(Header(25), "Gust/kn");  // the loaded knots text
    EXPECT_EQ(window->FileSelectProgUnits->text(), "Units ...");
    EXPECT_EQ(window->mnuFileProgramSettings->title(), "Program settings");
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), 4);
    EXPECT_EQ(window->ComboBoxDiagrams->currentText(), "last 30 days");
    EXPECT_EQ(window->ComboBoxWindGustSpeed->currentIndex(), 1);
    EXPECT_EQ(changes, 0);
}

// "letzte 7 Tage" chosen in the period list, then the settings accepted: the caption still says
// days, as the list and the chart do, in both languages.
class SliceCaptionAfterSettingsTest : public ProgramSettingsDialogTest {
  protected:
    void Expect(bool english, const char* list, const char* before, const char* after,
                const char* picture) {
        Open(english ? "[Language]\r\nLanguage=1\r\n" : "[Language]\r\nLanguage=0\r\n", english);
        window->LinkIdle = true;
        window->ComboBoxDiagrams->setCurrentIndex(3);
        emit window->ComboBoxDiagrams->activated(3);
        ASSERT_EQ(window->ComboBoxDiagrams->currentText().toStdString(), list);
        EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), before);
        Run(window->FileSelectProgUnits, nullptr);
        EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), after);
        EXPECT_EQ(window->ComboBoxDiagrams->currentText().toStdString(), list);
        EXPECT_DOUBLE_EQ(window->DiagramTimeSlice.SpanDays, 7.0);
        window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
        Picture(picture);
    }
};

TEST_F(SliceCaptionAfterSettingsTest, German) {
    Expect(false, "letzte 7 Tage", "(letzte 7 Tage)", "(die letzten 7 Tage)",
           "caption_after_settings_de");
}

TEST_F(SliceCaptionAfterSettingsTest, English) {
    Expect(true, "last 7 days", "(latest 7 days)", "(latest 7 days)", "caption_after_settings_en");
}

}  // namespace
