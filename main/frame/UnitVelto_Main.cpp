// Construction, create event, destroy event, quit, the first paint and the two timers.
#include "UnitVelto_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "DateTexts.h"
#include "ProgramFile.h"
#include "main/station/UnitLocation.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitFormLegend.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "shared/dbf/Unitdbf3.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"

// Null before the window's constructor runs and again after its destructor.
TFormVeltoMain* FormVeltoMain = nullptr;

namespace {

// The error_code form does not throw: a path that cannot be examined counts as not existing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

TFormVeltoMain::TFormVeltoMain(QWidget* parent) : QMainWindow(parent) {
    // Code the constructor calls reaches the window through the global.
    FormVeltoMain = this;
    // The loader captures this window, so the destructor has to clear it before the window is
    // gone.
    LegendTextsLoader = [this] { LoadLegendTexts(); };
    // The control pointers are null until the layout is built, and the steps below use them
    // without checking.
    BuildLayout();
    BuildPrintExportActions();
    ConnectChartInteraction();

    // 1-3: the converter, the station image, the summer-time zones.
    delete ConvertUnits;
    // The converter is a global object. Deleting the old one first keeps a second construction
    // from leaking it, and deleting null does nothing.
    ConvertUnits = new TConvertUnits();
    // FormCreate later fills this buffer, so it has to exist before the end of the constructor.
    CreateEEpromBuffer();
    DstZoneList.clear();

    // 5: paths.
    AppInfo.AppName.clear();
    // Set before the paths built from it. File names are appended directly, so the folder text
    // must already end in a separator.
    AppInfo.AppPath = ProgramFolder();
    AppInfo.IniFile = ProgramSettingsFileName();
    AppInfo.GeoDataFile = AppInfo.AppPath + "GeoData.ini";
    AppInfo.MirrorFile = AppInfo.AppPath + NativePath("Mirror\\Mirror.mem");
    AppInfo.DbfFile = AppInfo.AppPath + NativePath("Data\\VeltoOrg.dbf");
    // This name and the two log names below are stored without the program folder, unlike their
    // neighbours.
    AppInfo.CityCodeFile = "CityCode.dat";
    AppInfo.UpdateLogFile = NativePath("Data\\UpdtMsgs.log");
    AppInfo.LanguageLogFile = NativePath("Data\\Language.log");
    AppInfo.SunriseFile = AppInfo.AppPath + NativePath("Pictures\\Sunrise.jpg");
    AppInfo.SunsetFile = AppInfo.AppPath + NativePath("Pictures\\Sunset.jpg");

    // 6
    MirrorValid = false;
    PreviousReadRecordPosition = -1;
    StaticTextPreviousPos->setText("-1");

    // 7: the test pages only with their marker files.
    if (!FileExists(AppInfo.AppPath + "YST_Test.txt")) {
        // Hiding a tab keeps its page and controls alive, so code that fills them still works and
        // the indexes of the other pages do not move.
        for (QWidget* page :
             {TabSheetDisplay, TabSheetInternal, TabSheetRain2, TabSheetHistory, TabSheetWind})
            PageControl1->setTabVisible(PageControl1->indexOf(page), false);
        // Cleared before the check further down that decides whether DefineStringGrids runs during
        // construction.
        CheckBoxShowEEpromContents->setChecked(false);
        CheckBoxLog->setChecked(false);
    }
    if (!FileExists(AppInfo.AppPath + "YST_Test_UV.txt"))
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheetUV), false);

    // 8-9: settings, then help file and chart texts by the language.
    LoadProgramSettings(AppInfo.IniFile);
    // Must follow the settings read above, which settles the language; the table module, the help
    // file and the texts below depend on it too.
    ChartTextsGerman = GermanTexts;
    // The table module reports through our message boxes, in this run's language, and reads
    // and writes the user's numbers with the user's decimal separator.
    SetDbfMessageSink([](const std::string& text, const std::string& caption) {
        // A message without a caption is shown with no icon; one with a caption appears as a
        // warning.
        ShowMessageBox(text, caption, caption.empty() ? MsgIcon::None : MsgIcon::Warning);
    });
    SetDbfDecimalSeparator(LocaleDecimalSeparator());
    SetDbfGermanTexts(GermanTexts);
    HelpFile = AppInfo.AppPath +
               NativePath(GermanTexts ? "HELP\\ZEV_VELTO_D.HLP" : "HELP\\ZEV_VELTO_E.HLP");

    // 10-12: texts.
    SetGermanTexts();
    LanguageTexts.msgReadMirrorComplete = "Mirror komplett einlesen ...";
    LanguageTexts.msgNewDataAvailable = "Neue Daten vorhanden ... ?";
    LanguageTexts.msgReadInstant = "MCU: Instant Daten lesen ...";
    LanguageTexts.msgReadHeader = "EEprom: Header lesen ...";
    LanguageTexts.msgReadCurrentRecords = "EEprom: Aktuellen Datensatz lesen ...";
    LanguageTexts.msgLatest = "letzte";
    // The English texts come last, on top of the complete German set; loaded earlier, they would
    // be overwritten by the assignments above.
    if (!GermanTexts) LoadLanguageTexts();

    // 13-16
    OnlineLayoutActive = true;
    InitChartAxes(1);
    BuildCompassPointNames();
    SetUpDisplayPage();
    ApplyUnitCaptions();
    LinkIdle = true;
    RingRecordCount = 0x20000;
    // The fields describe one starting slice in two ways: 1.0 day and a relative count of 24, the
    // hours in that day. Change them together.
    DiagramTimeSlice.SpanDays = 1.0;
    DiagramTimeSlice.IsRelative = 1;
    DiagramTimeSlice.RelativeCount = 24;

    // 17-20
    PageControl2->setCurrentWidget(TabSheetTemperature);
    ResetTableColumnOrder(kTableColumns);
    if (CheckBoxShowEEpromContents->isChecked()) DefineStringGrids();
    // Comes before the two labels below so that they show the loaded coordinates. Without the file
    // they show what HomeLocation already holds.
    if (FileExists(AppInfo.GeoDataFile)) LoadGeoData();
    StaticTextLatitudeLocal->setText(QString::fromStdString(HomeLocation.strLatitude));
    StaticTextLongitudeLocal->setText(QString::fromStdString(HomeLocation.strLongitude));

    // 21
    ReadBusy = false;
    LastReadTime = Now();

    // Passing this as the context object makes Qt drop these connections when the window is
    // destroyed, so no lambda runs on a dead window.
    connect(FileQuit, &QAction::triggered, this, [this] { FileQuitExecute(); });
    connect(FileLanguageGerman, &QAction::triggered, this, [this] { FileLanguageGermanExecute(); });
    connect(FileLanguageEnglish, &QAction::triggered, this,
            [this] { FileLanguageEnglishExecute(); });
    connect(HelpContents, &QAction::triggered, this, [this] { HelpContentsExecute(); });
    connect(HelpIndex, &QAction::triggered, this, [this] { HelpIndexExecute(); });
    connect(HelpTopicSearch, &QAction::triggered, this, [this] { HelpTopicSearchExecute(); });
    connect(HelpContentsPage, &QAction::triggered, this, [this] { HelpContentsPageExecute(); });
    connect(HelpAbout, &QAction::triggered, this, [this] { HelpAboutExecute(); });
    connect(ButtonClearList, &QPushButton::clicked, this, [this] { ButtonClearListClick(); });

    // The station road's handlers.
    connect(TimerCheckRead, &QTimer::timeout, this, [this] { TimerCheckReadTimer(); });
    connect(TimerStartProgram, &QTimer::timeout, this, [this] { TimerStartProgramTimer(); });
    connect(NeueDatenLesen, &QAction::triggered, this, [this] { NeueDatenLesenClick(); });
    connect(ButtonReConnect, &QPushButton::clicked, this, [this] { ButtonReConnectClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] {
        // The timer and ReadTimerEnabled are changed as a pair, here, in the next button and in
        // FormCreate, so the flag matches the timer's real state.
        TimerCheckRead->stop();
        ReadTimerEnabled = false;
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        TimerCheckRead->start();
        ReadTimerEnabled = true;
    });
    connect(ButtonDevconDisable, &QPushButton::clicked, this, [this] { DevconCommand("disable"); });
    connect(ButtonDevconEnable, &QPushButton::clicked, this, [this] { DevconCommand("enable"); });
    connect(ButtonDevconRestart, &QPushButton::clicked, this, [this] { DevconCommand("restart"); });

    // The class library runs the create event right after construction.
    FormCreate();
}

TFormVeltoMain::~TFormVeltoMain() {
    // Runs while the child controls still exist; the QWidget base deletes them only after this
    // body, so the timers can still be stopped.
    FormDestroy();
    if (LegendTextsLoader) LegendTextsLoader = nullptr;
    // Cleared only if it still points here, so a window constructed later keeps its entry.
    if (FormVeltoMain == this) FormVeltoMain = nullptr;
}

void TFormVeltoMain::FormCreate() {
    std::error_code ec;
    // An existing folder is no error, and a failure is ignored, so the start goes on in a folder
    // that cannot be written.
    std::filesystem::create_directories(AppInfo.AppPath + "Mirror", ec);
    PageControl1->setCurrentIndex(0);
    // No station data yet; the instant block keeps what it holds.
    std::memset(EEpromBuffer + kInstantBlockSize, 0xFF, kEEpromImageSize);

    // Three outcomes: loaded shows in status panel 3, a missing file gives a short message, and a
    // file that fails to load also gives its reason. None of them stops the start.
    if (LoadUsbLibrary(AppInfo.AppPath + "USB.DLL", Usb)) {
        SetStatusPanel(3, SelectLanguageText(LanguageTexts.msgUsbDllLoaded,
                                             "USB.DLL geladen - betriebsbereit"));
        StatusBarVelto->repaint();
    } else if (!Usb.present) {
        static const std::string english = "Error while loading USB.DLL";
        ShowMessageBox(SelectLanguageText(english, "Fehler beim Laden der USB.DLL"));
    } else {
        // There is a USB.DLL, but it is no library this system can load: say so, and why.
        LogMessage("USB.DLL: " + Usb.loadError);
        ShowMessageBox(SelectLanguageText(
            "Error while loading USB.DLL: the file exists but could not be loaded.\r\n" +
                Usb.loadError,
            "Fehler beim Laden der USB.DLL: Die Datei ist vorhanden, kann aber nicht geladen "
            "werden.\r\n" +
                Usb.loadError));
    }

    QPixmap picture;
    // A missing or unreadable picture leaves the label as it is; the load is tried only when the
    // file exists.
    if (FileExists(AppInfo.SunriseFile) &&
        picture.load(QString::fromStdString(AppInfo.SunriseFile)))
        ImageSunrise->setPixmap(picture);
    if (FileExists(AppInfo.SunsetFile) && picture.load(QString::fromStdString(AppInfo.SunsetFile)))
        ImageSunset->setPixmap(picture);

    DeviceIdentityOk = true;
    DevconPresent = FileExists(AppInfo.AppPath + "Devcon.exe");
    InstantWindSamples = InstantWindSampleRing{};
    // Minutes of a day run from 0 to 1439 (23:59), so 24 * 60 = 1440 matches no real time.
    InstantDataSet.MinuteOfDay = 1440;

    // Started after the setup above, so the first timeout finds the library state, the buffer and
    // the flags in place.
    TimerCheckRead->start();
    ReadTimerEnabled = true;
    TimerStartProgram->stop();
    StartTimerArmed = false;
    FirstPaintDone = false;
}

void TFormVeltoMain::FormDestroy() {
    // The timers stop first, since their handlers must not run once the converter and the station
    // buffer are freed.
    TimerCheckRead->stop();
    TimerStartProgram->stop();
    delete ConvertUnits;
    ConvertUnits = nullptr;
    FreeEEpromBuffer();
}

// close() raises a close event, so the menu takes the same path through closeEvent as the window's
// own close button.
void TFormVeltoMain::FileQuitExecute() { close(); }

void TFormVeltoMain::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    FormPaint();
}

void TFormVeltoMain::FormPaint() {
    // The flag is not set here; until it is set elsewhere, each paint event calls OnFirstPaint
    // again.
    if (!FirstPaintDone) OnFirstPaint();
}

// Puts both arrays back to the identity, where order and position are each other's inverse. A
// count above kTableColumns is cut to it; with 3, only entries 0 to 2 are reset and the rest keep
// their values.
void TFormVeltoMain::ResetTableColumnOrder(int columns) {
    const int n = std::min(columns, kTableColumns);
    for (int i = 0; i < n; ++i) {
        TableColumnOrder[i] = i;
        TableColumnPosition[i] = i;
    }
}

void TFormVeltoMain::LoadGeoData() {
    ::LoadGeoData(AppInfo.GeoDataFile, HomeLocation, SecondLocation);
    // Raised once the call has returned; the constructor gets here only when the file exists.
    GeoDataLoaded = true;
}

// The leading :: in these forwarders selects the free function. Without it the name would find the
// static member itself and recurse without end.
std::string TFormVeltoMain::FormatDateTimeDMYHN(TDateTime v) { return ::FormatDateTimeDMYHN(v); }
std::string TFormVeltoMain::FormatDateDMY(TDateTime v) { return ::FormatDateDMY(v); }
std::string TFormVeltoMain::FormatDateDM(TDateTime v) { return ::FormatDateDM(v); }
std::string TFormVeltoMain::FormatDateTimeDMHN(TDateTime v) { return ::FormatDateTimeDMHN(v); }
std::string TFormVeltoMain::FormatTimeHN(TDateTime v) { return ::FormatTimeHN(v); }
std::string TFormVeltoMain::FormatTimeHNFixed(TDateTime v) { return ::FormatTimeHNFixed(v); }
std::string TFormVeltoMain::FormatTimeNS(TDateTime v) { return ::FormatTimeNS(v); }
std::string TFormVeltoMain::FormatTimeS(TDateTime v) { return ::FormatTimeS(v); }
double TFormVeltoMain::TextToFloatDef0(const std::string& text) { return ::TextToFloatDef0(text); }
int TFormVeltoMain::TextToIntDef0(const std::string& text) { return ::TextToIntDef0(text); }
