// The main window created offscreen in a temporary program folder: start-up without the USB
// library, the test pages, the language choice and texts, the log line, the language switch.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/LanguageFile.h"
#include "main/window/UnitDevBasicSettings.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormTimeSlice.h"
#include "main/window/UnitSelectProgUnits.h"
#include "platform/IniFile.h"
#include "support/FileOpenCount.h"
#include "support/ScreenPath.h"

namespace {

const char* const kGermanError = "Fehler beim Laden der USB.DLL";
const char* const kEnglishError = "Error while loading USB.DLL";

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override {
        window.reset();
        GermanTexts = true;
    }

    std::string IniName() const { return ProgramSettingsFileName(); }
    void WriteSettings(const std::string& text) {
        std::ofstream(IniName(), std::ios::binary) << text;
    }
    // The shipped English language file, without the given key.
    void InstallLanguageFile(const std::string& withoutKey) {
        std::ifstream in(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                         std::ios::binary);
        ASSERT_TRUE(in) << "resources/Language_E.ini";
        std::ofstream out(dir.File("Language_E.ini"), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(withoutKey + "=", 0) == 0) continue;
            out << line << "\n";
        }
    }
    void Create() { window = std::make_unique<TFormVeltoMain>(); }
    bool TabShown(QWidget* page) const {
        return window->PageControl1->isTabVisible(window->PageControl1->indexOf(page));
    }
    QString TabText(QTabWidget* tabs, QWidget* page) const {
        return tabs->tabText(tabs->indexOf(page));
    }

    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
};

TEST_F(MainWindowTest, StartsWithoutUsbLibraryAndSaysSoOnce) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    Create();
    EXPECT_EQ(dir.CountBoxes(kGermanError), 1);
    EXPECT_EQ(window->Usb.module, nullptr);
    EXPECT_EQ(window->Usb.USBOpen, nullptr);
    EXPECT_EQ(window->StatusPanelText(3), "Noch keine USB.DLL geladen!");
    EXPECT_TRUE(dir.Exists("Mirror"));
    EXPECT_TRUE(window->TimerCheckRead->isActive());
    EXPECT_FALSE(window->TimerStartProgram->isActive());
    EXPECT_FALSE(window->FirstPaintDone);
    EXPECT_EQ(window->AppInfo.AppName, "");
    EXPECT_EQ(window->RingRecordCount, 0x20000);
    EXPECT_EQ(window->AppInfo.MirrorFile, dir.Path() + "Mirror/Mirror.mem");
    EXPECT_EQ(window->AppInfo.DbfFile, dir.Path() + "Data/VeltoOrg.dbf");
    EXPECT_EQ(window->AppInfo.UpdateLogFile, "Data/UpdtMsgs.log");
    EXPECT_EQ(window->StaticTextPreviousPos->text(), "-1");
    // The station image holds "no data" behind the instant block.
    EXPECT_EQ(EEpromBuffer[kInstantBlockSize], 0xFF);
    EXPECT_EQ(EEpromBuffer[kEEpromBufferSize - 1], 0xFF);
    EXPECT_EQ(window->windowTitle(), "Wetterstation");
    EXPECT_EQ(window->size(), QSize(991, 720));

    // The program goes on: the first paint starts the connection, which finds no library,
    // says so in the link-failure box and leaves the program offline, without a second
    // load-error box.
    window->grab();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->FirstPaintDone);
    EXPECT_EQ(dir.CountBoxes("USB DLL nicht gefunden"), 1);
    EXPECT_EQ(dir.CountBoxes(kGermanError), 1);
    EXPECT_FALSE(window->OnlineLayoutActive);
    EXPECT_TRUE(window->LinkIdle);
    EXPECT_FALSE(window->ReadBusy);
    // Later ticks of the read timer start no read without a header of this run.
    window->LastReadTime = Now() - 1.0;
    window->TimerCheckReadTimer();
    EXPECT_EQ(dir.CountBoxes("USB DLL nicht gefunden"), 1);
    EXPECT_EQ(dir.CountBoxes(kGermanError), 1);
}

// A USB.DLL that is there but no library: it could not be loaded, and the loader says why; the
// texts of a missing library are not used for it.
TEST_F(MainWindowTest, UnloadableUsbLibraryIsReportedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(FrameFolder&)> make;
    };
    const std::vector<Case> cases = {
        {"text", [](FrameFolder& d) { d.WriteAnsi("USB.DLL", "not a library\r\n"); }},
        {"empty", [](FrameFolder& d) { d.WriteAnsi("USB.DLL", ""); }},
        {"folder",
         [](FrameFolder& d) { std::filesystem::create_directories(d.Path() + "USB.DLL"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        std::filesystem::remove_all(dir.Path() + "USB.DLL");
        c.make(dir);
        WriteSettings("[Language]\r\nLanguage=0\r\n");
        const int before = dir.CountBoxes(kGermanError);
        Create();
        EXPECT_EQ(window->Usb.module, nullptr);
        EXPECT_TRUE(window->Usb.present);
        EXPECT_FALSE(window->Usb.loadError.empty());
        EXPECT_EQ(dir.CountBoxes(kGermanError), before);  // not the missing library's box
        EXPECT_EQ(dir.CountBoxes("Fehler beim Laden der USB.DLL: Die Datei ist vorhanden, kann "
                                 "aber nicht geladen werden.\r\n" +
                                 window->Usb.loadError),
                  1);
        EXPECT_EQ(window->StatusPanelText(3), "USB.DLL: " + window->Usb.loadError);
        window->grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(dir.CountBoxes("USB DLL kann nicht geladen werden"), 1);
        EXPECT_EQ(dir.CountBoxes("USB DLL nicht gefunden"), 0);
        window.reset();
        dir.boxes.clear();
    }
}

TEST_F(MainWindowTest, MarkerFilesShowTheTestPages) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    Create();
    for (QWidget* page : {window->TabSheetDisplay, window->TabSheetInternal, window->TabSheetRain2,
                          window->TabSheetHistory, window->TabSheetWind, window->TabSheetUV})
        EXPECT_FALSE(TabShown(page)) << page->objectName().toStdString();
    EXPECT_TRUE(TabShown(window->TabSheetDispNeu));
    EXPECT_FALSE(window->CheckBoxLog->isChecked());
    EXPECT_FALSE(window->CheckBoxShowEEpromContents->isChecked());
    EXPECT_FALSE(window->DevconPresent);

    window.reset();
    dir.WriteAnsi("YST_Test.txt", "");
    dir.WriteAnsi("Devcon.exe", "");
    Create();
    for (QWidget* page : {window->TabSheetDisplay, window->TabSheetInternal, window->TabSheetRain2,
                          window->TabSheetHistory, window->TabSheetWind})
        EXPECT_TRUE(TabShown(page)) << page->objectName().toStdString();
    EXPECT_FALSE(TabShown(window->TabSheetUV));
    EXPECT_TRUE(window->CheckBoxLog->isChecked());
    EXPECT_TRUE(window->CheckBoxShowEEpromContents->isChecked());
    EXPECT_TRUE(window->DevconPresent);

    window.reset();
    dir.WriteAnsi("YST_Test_UV.txt", "");
    Create();
    EXPECT_TRUE(TabShown(window->TabSheetUV));
}

TEST_F(MainWindowTest, PicturesThatExistAreShown) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    std::filesystem::create_directories(dir.File("Pictures"));
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.File("Pictures/Sunrise.jpg")), "JPG"));
    Create();
    EXPECT_EQ(window->ImageSunrise->pixmap().size(), QSize(16, 12));
    EXPECT_TRUE(window->ImageSunset->pixmap().isNull());  // missing: simply not shown
}

TEST_F(MainWindowTest, EnglishTextsComeFromTheLanguageFile) {
    WriteSettings("[Language]\r\nLanguage=1\r\n");
    InstallLanguageFile("LabelSunset");
    std::filesystem::create_directories(dir.File("Data"));
    Create();
    EXPECT_FALSE(GermanTexts);
    EXPECT_EQ(dir.CountBoxes(kEnglishError), 1);
    EXPECT_EQ(dir.CountBoxes(kGermanError), 0);
    EXPECT_EQ(window->windowTitle(), "Weather station");
    EXPECT_EQ(window->mnuFile->title(), "File");
    EXPECT_EQ(window->FileQuit->text(), "&Close");
    EXPECT_EQ(TabText(window->PageControl1, window->TabSheetDiagram), "Diagrams");
    EXPECT_EQ(TabText(window->PageControl2, window->TabSheetHumidity), "Humidity");
    EXPECT_EQ(window->GroupBoxSunMoon->title(), " Sun and moon ");
    EXPECT_EQ(window->findChild<QLabel*>("LabelSunrise")->text(), "Sunrise");
    // A missing key shows itself and is logged.
    EXPECT_EQ(window->findChild<QLabel*>("LabelSunset")->text(), "LabelSunset");
    EXPECT_EQ(dir.Read("Data/Language.log"), "LabelSunset\r\n");  // the shipped file has the rest
    // The keyless progress texts are replaced by the fixed English ones.
    EXPECT_EQ(window->LanguageTexts.msgReadMirrorComplete, "Read mirror file completely ...");
    EXPECT_EQ(window->LanguageTexts.msgReadInstant, "MCU: reading instant data ...");
    EXPECT_EQ(window->LanguageTexts.msgLatest, "latest");
    EXPECT_EQ(window->LoadedText("msgReadData"), "reading ...");
    EXPECT_EQ(window->GetWeekdayName(3), "Wednesday");
    EXPECT_EQ(window->DiagramTimeSlice.RelativeUnitText, "hours");
    ASSERT_NE(ConvertUnits, nullptr);
    EXPECT_EQ(ConvertUnits->DirectionNames.at(4), "East");
    EXPECT_EQ(ConvertUnits->HumidityText, "%RH");
    EXPECT_EQ(window->ComboBoxWindGustDir->itemText(1), "Gust");
    EXPECT_EQ(window->ComboBoxDiagrams->itemText(0), "last hour");
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), 2);
    // Reloading the texts (as the program-settings dialog does) keeps the model suffix that a
    // connection start put behind the caption base.
    window->setWindowTitle("Weather station - Velto");
    window->SetGermanTexts();
    window->LoadLanguageTexts();
    EXPECT_EQ(window->windowTitle(), "Weather station - Velto");
    // The legend window takes its English captions at construction.
    auto* legend = new TFormLegende(window.get());
    EXPECT_EQ(legend->windowTitle(), "Legend of symbols");
    EXPECT_EQ(legend->LabelRising->text(), "rising");
    // The dialogs' loaders find their keys in the same file.
    TFormDevBasicSettings settings(window.get());
    settings.LoadLanguageTexts();
    EXPECT_EQ(settings.windowTitle(), "Basic settings");
    EXPECT_EQ(settings.msgDays, "days");
    // The record-interval texts follow the dialog's English list.
    EXPECT_EQ(window->GetRecordIntervalText(6), "6: 1.5 hours");
    EXPECT_EQ(window->GetRecordIntervalText(11), "11: 1 day");
    EXPECT_EQ(window->GetRecordIntervalText(12), "");
    TFormTimeSlice slice(window.get());
    slice.LoadLanguageTexts();
    TFormSelectProgUnits units(window.get());
    EXPECT_EQ(units.windowTitle(), "Program settings");
    // The missing key again, once for the second loading pass of the main window.
    EXPECT_EQ(dir.Read("Data/Language.log"), "LabelSunset\r\nLabelSunset\r\n");
}

TEST_F(MainWindowTest, LegendGlobalEndsWithItsWindow) {
    WriteSettings("[Language]\r\nLanguage=1\r\n");
    InstallLanguageFile("");
    Create();
    new TFormLegende(window.get());
    ASSERT_NE(FormLegende, nullptr);
    window.reset();
    EXPECT_EQ(FormLegende, nullptr);
    // A later English window must not reach the destroyed legend through the global.
    Create();
    window->LoadLegendTexts();
}

TEST_F(MainWindowTest, MissingLanguageFileShowsKeysAndLogsEachOncePerPass) {
    WriteSettings("[Language]\r\nLanguage=1\r\n");
    std::filesystem::create_directories(dir.File("Data"));
    Create();
    EXPECT_EQ(window->windowTitle(), "FormVeltoMain");
    EXPECT_EQ(window->mnuHelp->title(), "mnuHelp");
    EXPECT_EQ(window->StatusPanelText(3), "LabelUsbDllLoaded");
    std::istringstream log(dir.Read("Data/Language.log"));
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(log, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        ++counts[line.substr(0, line.size() - 1)];
    }
    EXPECT_GT(counts.size(), 200u);
    for (const auto& [key, n] : counts) EXPECT_EQ(n, 1) << key;
    for (const char* key : {"msgReadData", "msgWindDirF", "ComboBoxSliceUnitHours",
                            "GroupBoxUsbConnection", "TabSheetOrigList", "ChartRainLegendRain"})
        EXPECT_EQ(counts[key], 1) << key;
}

TEST_F(MainWindowTest, GermanTextsAndLists) {
    WriteSettings("[Language]\r\nLanguage=0\r\n[Units]\r\nUnitWind=7\r\nUnitTemp=1\r\n");
    Create();
    EXPECT_TRUE(GermanTexts);
    EXPECT_TRUE(window->FileLanguageGerman->isChecked());
    EXPECT_FALSE(window->FileLanguageEnglish->isChecked());
    EXPECT_EQ(window->LanguageTexts.msgReadData, "lesen ...");
    EXPECT_EQ(window->LanguageTexts.msgLatest, "letzte");  // set after the German texts
    EXPECT_EQ(window->LanguageTexts.msgReadInstant, "MCU: Instant Daten lesen ...");
    EXPECT_EQ(window->DstZoneList.size(), 17u);
    EXPECT_EQ(window->DstZoneList.front(), "NO <Keine Sommerzeit>");
    EXPECT_EQ(window->DstZoneList.back(), "ON <Immer Sommerzeit>");
    EXPECT_EQ(window->ComboBoxDiagrams->count(), 8);
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), 2);
    EXPECT_EQ(window->ComboBoxDiagrams->itemData(7).toInt(), 876000);
    for (QComboBox* combo : {window->ComboBoxWindGustSpeed, window->ComboBoxWindGustDir}) {
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "Wind");
        EXPECT_EQ(combo->itemText(1), "Böen");
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    EXPECT_EQ(window->GetWeekdayName(1), "Montag");
    EXPECT_EQ(window->GetWeekdayName(7), "Sonntag");
    EXPECT_EQ(window->GetWeekdayName(0), "");
    EXPECT_EQ(window->GetWeekdayName(8), "");
    EXPECT_EQ(window->GetRecordIntervalText(5), "5: 1 Stunde");
    EXPECT_EQ(window->GetRecordIntervalText(12), "");
    ASSERT_NE(ConvertUnits, nullptr);
    EXPECT_EQ(ConvertUnits->UnitWind, 1);  // 7 is no wind unit
    EXPECT_EQ(ConvertUnits->UnitTemp, 1);
    EXPECT_EQ(ConvertUnits->DirectionNames.at(0), "Nord");
    EXPECT_EQ(ConvertUnits->KnotsText, "kn");
    for (int i = 0; i < kTableColumns; ++i) EXPECT_EQ(window->TableColumnOrder[i], i);
}

TEST_F(MainWindowTest, WithoutSettingsFileTheRegistryDecidesAndNothingIsWritten) {
    const std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZEV Brannvik\\ZEV_Velto]\r\n";
    dir.WriteAnsi("Registry.ini", key + "Application_LanguageID=7\r\n");
    Create();
    EXPECT_TRUE(GermanTexts);
    window.reset();

    dir.WriteAnsi("Registry.ini", key + "Application_LanguageID=9\r\n");
    const auto before = dir.Listing();
    Create();
    EXPECT_FALSE(GermanTexts);
    window->close();
    window.reset();
    EXPECT_EQ(dir.Listing(), before);  // no settings file, nothing at exit
    EXPECT_FALSE(dir.Exists(std::filesystem::path(IniName()).filename().string()));

    // Neither file: the program still starts, in the user's own language.
    std::filesystem::remove(dir.File("Registry.ini"));
    Create();
    EXPECT_EQ(GermanTexts, QLocale::system().language() == QLocale::German);
    EXPECT_EQ(window->FileLanguageGerman->isChecked(), GermanTexts);
}

TEST_F(MainWindowTest, ClosingWritesNothing) {
    // A settings file, English texts, the log folder and the test pages: everything that
    // could tempt a save at exit.
    WriteSettings(
        "[Units]\r\nUnitWind=3\r\n[Language]\r\nLanguage=1\r\n[TableIndex]\r\n"
        "Pos_00=0\r\n");
    InstallLanguageFile("");
    dir.WriteAnsi("YST_Test.txt", "");
    std::filesystem::create_directories(dir.File("Data"));
    Create();
    const std::string settings = dir.Read(std::filesystem::path(IniName()).filename().string());
    const auto listing = dir.Listing();
    window->close();
    QCoreApplication::processEvents();
    window.reset();
    EXPECT_EQ(dir.Listing(), listing);
    EXPECT_EQ(dir.Read(std::filesystem::path(IniName()).filename().string()), settings);
    EXPECT_FALSE(dir.Exists("Data/Language.log"));  // the shipped file holds every key
}

TEST_F(MainWindowTest, LogLineAndClearList) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    Create();
    window->CheckBoxLog->setChecked(false);
    window->LogMessage("erste Zeile");
    EXPECT_EQ(window->StatusPanelText(3), "erste Zeile");
    EXPECT_EQ(window->StatusPanels[3], "erste Zeile");
    EXPECT_TRUE(window->MemoBoxLog->toPlainText().isEmpty());

    window->CheckBoxLog->setChecked(true);
    TDateTime at = 0;
    ASSERT_TRUE(TryEncodeDate(2026, 3, 4, at));
    at += EncodeTime(5, 6, 7, 0);
    SetNowForTests(at);
    window->LogMessage("zweite Zeile");
    window->LogMessage("dritte");
    SetNowForTests(0);
    // Date and time as the locale shows them, " :" and the text without a blank.
    EXPECT_EQ(window->MemoBoxLog->toPlainText().toStdString(),
              DateTimeToStr(at) + " :zweite Zeile\n" + DateTimeToStr(at) + " :dritte");
    EXPECT_EQ(window->StatusPanelText(3), "dritte");
    window->ButtonClearListClick();
    EXPECT_TRUE(window->MemoBoxLog->toPlainText().isEmpty());
    EXPECT_EQ(window->StatusPanelText(3), "dritte");
    // A long run keeps only the newest lines: the oldest go first.
    const int kept = TFormVeltoMain::kLogMemoLines;
    for (int i = 0; i < kept + 50; ++i) window->LogMessage("Zeile " + std::to_string(i));
    EXPECT_EQ(window->MemoBoxLog->document()->blockCount(), kept);
    const QString memo = window->MemoBoxLog->toPlainText();
    EXPECT_TRUE(memo.section('\n', 0, 0).endsWith(" :Zeile 50")) << memo.left(40).toStdString();
    EXPECT_TRUE(memo.endsWith(QString(" :Zeile %1").arg(kept + 49)));
    window->ButtonClearListClick();

    window->SetStatusPanel(1, "0:42");
    EXPECT_EQ(window->StatusPanelText(1), "0:42");
    window->SetStatusPanel(4, "x");  // no such panel: nothing happens
    EXPECT_EQ(window->StatusPanelText(4), "");
}

TEST_F(MainWindowTest, LanguageSwitchAsksForARestartAndKeepsThisRunsTexts) {
    WriteSettings("[Units]\r\nUnitTemp=1\r\n[Language]\r\nLanguage=0\r\n");
    Create();
    window->FileLanguageEnglishExecute();
    EXPECT_EQ(TIniFile(IniName()).ReadInteger("Language", "Language", -1), 1);
    EXPECT_EQ(TIniFile(IniName()).ReadInteger("Units", "UnitTemp", -1), 1);  // the rest kept
    EXPECT_EQ(dir.CountBoxes("To get english messages, please close software and restart again"),
              1);
    EXPECT_TRUE(window->FileLanguageEnglish->isChecked());
    EXPECT_FALSE(window->FileLanguageGerman->isChecked());
    // This run stays German: no blank texts until the restart.
    EXPECT_TRUE(GermanTexts);
    EXPECT_EQ(window->LanguageTexts.msgReadData, "lesen ...");
    window->LoadProgramSettings(IniName());
    EXPECT_TRUE(GermanTexts);

    window->FileLanguageGermanExecute();
    EXPECT_EQ(TIniFile(IniName()).ReadInteger("Language", "Language", -1), 0);
    EXPECT_EQ(dir.CountBoxes(
                  "Für deutsche Meldungen bitte Programm jetzt schließen und danach neu starten"),
              1);
}

TEST_F(MainWindowTest, LanguageSwitchThatCannotBeStoredSaysSo) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    Create();
    window->AppInfo.IniFile = dir.Path() + "missing/folder/x.ini";
    window->FileLanguageEnglishExecute();
    EXPECT_EQ(dir.CountBoxes("To get english messages, please close software and restart again"),
              0);
    ASSERT_FALSE(dir.boxes.empty());
    EXPECT_NE(dir.boxes.back().text.find("Spracheinstellung konnte nicht gespeichert"),
              std::string::npos);
    EXPECT_TRUE(window->FileLanguageGerman->isChecked());
    EXPECT_FALSE(window->LanguageRestartPending);
}

// A language file with a 1 MB text and 7 MB of short lines: the window reads the file once per
// loading pass and shows the long text cut to what a window can show, without blocking.
TEST_F(MainWindowTest, HugeLanguageFileLoadsQuicklyAndLongTextsAreCut) {
    WriteSettings("[Language]\r\nLanguage=1\r\n");
    InstallLanguageFile("LabelSunrise");
    std::string extra = "LabelSunrise=" + std::string(1 << 20, 'S') + "\r\n";
    for (int k = 0; extra.size() < 7u * 1024 * 1024; ++k)
        extra += "Filler" + std::to_string(k) + "=short text\r\n";
    {
        std::ofstream out(dir.File("Language_E.ini"), std::ios::binary | std::ios::app);
        out << extra;
    }
    std::filesystem::create_directories(dir.File("Data"));
    TFileOpenCount opened(dir.File("Language_E.ini"));
    ASSERT_TRUE(opened.Watching());
    Create();
    window->grab();
    const QString sunrise = window->findChild<QLabel*>("LabelSunrise")->text();
    EXPECT_EQ(sunrise.size(), static_cast<int>(kLongestLanguageText));
    EXPECT_EQ(sunrise, QString(static_cast<int>(kLongestLanguageText), 'S'));
    // The cut counts characters: an umlaut (two bytes in UTF-8) stays whole.
    EXPECT_EQ(CutLanguageText(std::string(4095, 'x') + "\u00e4tail"),
              std::string(4095, 'x') + "\u00e4");
    EXPECT_EQ(CutLanguageText("short"), "short");
    EXPECT_EQ(window->mnuFile->title(), "File");  // the keys before the long ones still load
    // Reading the file once per text took tens of seconds: it is opened once per loading pass.
    EXPECT_EQ(opened.Opens(), 1);
}

TEST_F(MainWindowTest, ScreenshotOfTheWindow) {
    WriteSettings("[Language]\r\nLanguage=0\r\n");
    dir.WriteAnsi("YST_Test.txt", "");
    Create();
    window->PageControl1->setCurrentWidget(window->TabSheetRain2);
    window->grab();
    EXPECT_TRUE(window->FirstPaintDone);  // the grab painted the window once
    // The first paint's connection start runs from the event loop and adds its controls;
    // the picture is taken once they are laid out.
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    EXPECT_EQ(shot.size(), QSize(991, 720));
    EXPECT_TRUE(shot.save(ScreenPath("frame_window_tests2.png")));
    window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
    EXPECT_TRUE(window->grab().save(ScreenPath("frame_window_offline.png")));
}

}  // namespace

namespace {

// The offline page tells the user which menu item reconnects: it names the item as the menu
// shows it, in both languages.
TEST_F(MainWindowTest, OfflinePageNamesTheMenuItemAsTheMenuShowsIt) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        WriteSettings(english ? "[Language]\r\nLanguage=1\r\n" : "[Language]\r\nLanguage=0\r\n");
        InstallLanguageFile("");
        Create();
        const auto shown = [](QString caption) { return caption.remove('&').toStdString(); };
        const std::string item =
            shown(window->mnuFile->title()) + "->" + shown(window->NeueDatenLesen->text());
        EXPECT_EQ(item, english ? "File->Read new data" : "Datei->Neue Daten lesen");
        const std::string text = window->LabelConnection->text().toStdString();
        const size_t at = text.find(" " + item);
        ASSERT_NE(at, std::string::npos) << text;
        const size_t after = at + 1 + item.size();
        EXPECT_TRUE(after < text.size() && (text[after] == ' ' || text[after] == '.')) << text;
        // Without a station the program goes offline and shows the text on its display page.
        window->show();
        for (int i = 0;
             i < 5000 && window->GroupBoxOffline->parentWidget() != window->TabSheetDispNeu; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(window->GroupBoxOffline->parentWidget(), window->TabSheetDispNeu);
        window->grab().save(ScreenPath(english ? "offline_text_en.png" : "offline_text_de.png"));
        window.reset();
        GermanTexts = true;
    }
}

}  // namespace
