#pragma once
// The main window of Zev_Velto and the central object of the program: it holds the state the
// station side and the window side share (the station side in TVeltoCore) and the controls of
// the frame. Its member functions are defined across several files by concern:
//   UnitVelto_Main.cpp   construction, create event, destroy, quit, first paint, the timers
//   MainWindowLayout.cpp the controls of the window
//   MainLanguage.cpp     German and English texts, install language, weekday and interval
//                        texts, the language menu, help
//   MainSettings.cpp     the program settings file, compass names, legend texts
//   MainLogLine.cpp      the log line and the status bar panels
// The frame connects TimerCheckRead, TimerStartProgram, the first paint, "Neue Daten lesen",
// "Neu verbinden ...", the timer buttons and the device-console buttons of the test pages to
// the station road's handlers of TVeltoCore. It overrides the hooks LogMessage, LoadedText
// ShowStatusPanel and GetWeekdayName; the station road overrides the others in its block below.
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LanguageTexts.h"
#include "main/chart/ChartSeries.h"
#include "main/views/MainWindowState.h"
#include "main/station/VeltoCore.h"
#include "main/views/DeviceSettingsViews.h"
#include "main/views/HistoryAxisHome.h"
#include "main/views/LocationViews.h"
#include "platform/DateTime.h"

class QAction;
class QChartView;
class TChartView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPaintEvent;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
// --- display page types ---
class QListWidget;
class QSpinBox;
class QTabBar;
class QTableWidget;
class TMiniBarChart;
class TMiniLineChart;
class TMiniWindRose;
// --- end of display page types ---

class TFormVeltoMain : public QMainWindow, public TVeltoCore {
    Q_OBJECT
public:
    explicit TFormVeltoMain(QWidget* parent = nullptr);
    ~TFormVeltoMain() override;

    struct _ChnStructure {
        bool Exists = true;
        std::string Name;
        int Color = 0;  // Windows colour value 0x00BBGGRR
    };

    // ---- Shared members of the frame and the window pages.
    _ChnStructure Channels[6];
    TLanguageTexts LanguageTexts;
    std::vector<std::string> DstZoneList;  // 17 summer-time zone lines, always German
    TStatistics24h Statistics24h;
    TDiagramTimeSlice DiagramTimeSlice;
    TChartDragState ChartDragState;
    int TableColumnOrder[kTableColumns] = {};
    int TableColumnPosition[kTableColumns] = {};
    std::string HelpFile;           // chosen once by the constructor
    bool ChartTextsGerman = true;   // the charts' own texts (zoom hints, ...) in German
    // A language switch asked for a restart; texts and GermanTexts keep this run's language.
    bool LanguageRestartPending = false;

    // ---- Construction, events and quit.
    void FormCreate();
    void FormDestroy();
    void FormPaint();
    void FileQuitExecute();

    // ---- Texts and help.
    void SetGermanTexts();
    void LoadLanguageTexts();
    static int ReadInstallLanguage();  // needs no window: also asked before it exists
    std::string GetWeekdayName(int weekday) override;
    std::string GetRecordIntervalText(int code) const;
    void FileLanguageGermanExecute();
    void FileLanguageEnglishExecute();
    void HelpContentsExecute();
    void HelpIndexExecute();
    void HelpTopicSearchExecute();
    void HelpContentsPageExecute();
    // The caption held for a control (English captions loaded for it, else fallback).
    std::string CaptionText(const std::string& target, const std::string& fallback) const;
    // Puts the loaded captions onto the controls that exist; controls built later (pages,
    // station actions) call it again or take their text from CaptionText.
    void ApplyCaptionTexts();

    // ---- Settings file, compass names, legend texts.
    void LoadProgramSettings(const std::string& path);
    void BuildCompassPointNames();
    void LoadLegendTexts();

    // ---- Log line and status bar.
    void LogMessage(const std::string& text) override;
    void ButtonClearListClick();
    void SetStatusPanel(int panel, const std::string& text);  // panels 0 to 3
    std::string StatusPanelText(int panel) const;
    std::string LoadedText(const std::string& key) override;
    void ShowStatusPanel(int panel, const std::string& text) override;
    // Paints the link indicator in a Windows colour value (0x00BBGGRR).
    void PaintPanelLED(uint32_t windowsColor);

    // ---- Fixed date and number texts.
    static std::string FormatDateTimeDMYHN(TDateTime value);
    static std::string FormatDateDMY(TDateTime value);
    static std::string FormatDateDM(TDateTime value);
    static std::string FormatDateTimeDMHN(TDateTime value);
    static std::string FormatTimeHN(TDateTime value);
    static std::string FormatTimeHNFixed(TDateTime value);
    static std::string FormatTimeNS(TDateTime value);
    static std::string FormatTimeS(TDateTime value);
    static double TextToFloatDef0(const std::string& text);
    static int TextToIntDef0(const std::string& text);

    // ---- Operations of the window pages that the constructor calls.
    void InitChartAxes(int mode);
    void ApplyUnitCaptions();
    void ResetTableColumnOrder(int columns);
    void LoadGeoData();
    bool GeoDataLoaded = false;  // the locations came from "GeoData.ini"

    // ---- Controls.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetDispNeu = nullptr;
    QWidget* TabSheetDiagram = nullptr;
    QWidget* TabSheetGrid = nullptr;
    QWidget* TabSheetDisplay = nullptr;
    QWidget* TabSheetInternal = nullptr;
    QWidget* TabSheetRain2 = nullptr;
    QWidget* TabSheetHistory = nullptr;
    QWidget* TabSheetWind = nullptr;
    QWidget* TabSheetUV = nullptr;

    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheetTemperature = nullptr;
    QWidget* TabSheetHumidity = nullptr;
    QWidget* TabSheetDewpoint = nullptr;
    QWidget* TabSheetWindChill = nullptr;
    QWidget* TabSheetWindSpeedGust = nullptr;
    QWidget* TabSheetPressure = nullptr;
    QWidget* TabSheetRainFall = nullptr;
    QWidget* TabSheetWindHistoSpeed = nullptr;
    QWidget* TabSheetWindHistoDir = nullptr;
    QComboBox* ComboBoxDiagrams = nullptr;
    QComboBox* ComboBoxWindGustSpeed = nullptr;
    QComboBox* ComboBoxWindGustDir = nullptr;

    // Display page.
    QGroupBox* GroupBoxStation = nullptr;
    QGroupBox* GroupBoxToday = nullptr;
    QGroupBox* GroupBoxIndoor = nullptr;
    QGroupBox* GroupBoxOut = nullptr;
    QGroupBox* GroupBoxPressure = nullptr;
    QGroupBox* GroupBoxWind = nullptr;
    QGroupBox* GroupBoxSunMoon = nullptr;
    QLabel* ImageSunrise = nullptr;
    QLabel* ImageSunset = nullptr;
    QLabel* StaticTextLatitudeLocal = nullptr;
    QLabel* StaticTextLongitudeLocal = nullptr;
    // Offline page (moved onto the display page while offline).
    QGroupBox* GroupBoxOffline = nullptr;
    QLabel* LabelConnection = nullptr;
    QGroupBox* GroupBoxReConnect = nullptr;
    QPushButton* ButtonReConnect = nullptr;

    // Test page "Tests 1".
    QPlainTextEdit* MemoBoxLog = nullptr;
    // The number of lines the log memo keeps.
    static constexpr int kLogMemoLines = 2000;
    QCheckBox* CheckBoxLog = nullptr;
    QCheckBox* CheckBoxShowEEpromContents = nullptr;
    QPushButton* ButtonClearList = nullptr;
    QLabel* StaticTextPreviousPos = nullptr;
    QPushButton* ButtonDevconDisable = nullptr;
    QPushButton* ButtonDevconEnable = nullptr;
    QPushButton* ButtonDevconRestart = nullptr;

    // Test page "Tests 2".
    QLabel* StaticTextUsbDLL = nullptr;
    QLabel* StaticTextUsbDriver = nullptr;
    QLabel* StaticTextUsbCable = nullptr;
    QLabel* StaticTextUsbDevice = nullptr;
    QLabel* LabelReadcycles = nullptr;
    QLabel* LabelWriteTrials = nullptr;
    QLabel* LabelReadTrials = nullptr;
    QLabel* LabelWrongCheckSum = nullptr;
    QLabel* StaticTextBytesCounter = nullptr;
    QProgressBar* ProgressBarDownload = nullptr;
    QPushButton* Button3 = nullptr;  // read timer off
    QPushButton* Button4 = nullptr;  // read timer on

    QStatusBar* StatusBarVelto = nullptr;
    QLabel* StatusBarPanel[4] = {};
    // The link indicator "USB". Its colour state is TVeltoCore::PanelLED, which this control
    // hides inside the window's members.
    QLabel* PanelLED = nullptr;

    QTimer* TimerStartProgram = nullptr;
    QTimer* TimerCheckRead = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuLanguage = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* NeueDatenLesen = nullptr;
    QAction* FileQuit = nullptr;
    QAction* FileLanguageGerman = nullptr;
    QAction* FileLanguageEnglish = nullptr;
    QAction* HelpContentsPage = nullptr;
    QAction* HelpContents = nullptr;
    QAction* HelpIndex = nullptr;
    QAction* HelpTopicSearch = nullptr;
    QAction* HelpAbout = nullptr;

    // --- display page, 24-hour statistics, minima/maxima, legend, about ---
    // The display page (MainDisplayLayout.cpp builds it, MainDisplayPage.cpp fills it), the
    // 24-hour statistics and mini charts (MainStatistics24h.cpp), the station-memory grids of
    // the test page (MainStationMemoryPage.cpp), the UV page (MainUVPage.cpp) and the small
    // windows and menu actions (MainSmallWindows.cpp).
    void SetUpDisplayPage();  // menus, events and English texts of these pages (constructor)
    void ShowCurrentValues() override;
    void ShowIndoorValues();
    void ShowOutdoorValues(int c);
    void ShowForecastSymbol(int i);
    void ShowTrendSymbol(QLabel* image, int i);
    void ShowCurrentRecord() override;
    void ShowDynamicRecords() override;
    void WriteRecordToGridRow(QTableWidget* grid, int row, DynamicDataSet record);
    void UpDownEEpromRecordClick();
    void SetDynamicGridRowCount(int rows) override;
    void WriteInstantToGrid() override;
    // The station-memory grids' columns until the record grid layout takes them over.
    void LayoutStationMemoryGrid(QTableWidget* grid);
    std::string GetMoonPhaseText(double illumination, double age);
    void UpdateSunMoonPanel() override;
    void SetSolarFormToNow();
    void UpdatePressure24hChart() override;
    void UpdateUV7DayChart() override;
    void FillStationMinMaxForm() override;
    void ClearUVList() override;
    void AppendUvHistoryLine(const std::string& line) override;
    void SetTodayText(const std::string& text) override;
    void SetPressureRecordedText(const std::string& text) override;
    void SetRecordUpDownMaximum(int highestIndex) override;
    void ShowVeltoLogo();
    void ShowKavraLogo();
    void ShowModelLogo();  // the logo of the model the ring's size names
    void TabSheetDispNeuShow();
    void TabSheetDispNeuHide();
    // 24-hour statistics and mini charts.
    void UpdateRainHistoryBars() override;
    double GetRainSumLastHours(int hours);
    void UpdateWindRose() override;
    void Update24hMinMax() override;
    void UpdateOutdoorSensorChart() override;  // the channel and value of the tabs
    void UpdateIndoorSensorChart() override;
    void UpdateOutdoorSensorChart(int c, int field);
    void UpdateIndoorSensorChart(int field);
    void TabControlChartInSenseChange();
    void TabControlChartOutSenseChange();
    void TabControlOutSenseChange();
    // Small windows and menu actions.
    void mnuStationsMinMaxClick();
    void AnsichtTrendLegendeExecute();
    void HelpAboutExecute();
    void mnuDatabaseToolsClick();
    void PageControl1Change();
    std::string GetTemperatureUnitText() const;
    std::string GetHumidityUnitText() const;
    std::string GetWindSpeedUnitText() const;
    void ConnectStationMinMaxUnits();
    // Starts a program (the check tool); tests record the call instead.
    std::function<bool(const std::string&, const std::vector<std::string>&, const std::string&)>
        StartProgram;
    int SelectedRecordIndex = 0;
    // The rain of the last hour and day as shown ("--" without a record in the window).
    std::string RainLastHourText, RainLast24hText;

    // Display page.
    QWidget* PanelZEVLogo = nullptr;
    QLabel* ImageZEVVelto = nullptr;
    QLabel* ImageZEVKavra = nullptr;
    QGroupBox* GroupBoxZEVVelto = nullptr;
    QGroupBox* GroupBoxZEVKavra = nullptr;
    QLabel* StaticTextToday = nullptr;
    QLabel* StaticTextArchivRecorded = nullptr;
    QLabel* StaticTextRecalculatedValues = nullptr;
    QLabel* StaticTextMinMax24h = nullptr;
    QLabel* StaticTextTimeSlice = nullptr;
    QLabel* StaticTextIndoorCels = nullptr;
    QLabel* StaticTextIndoorHumidity = nullptr;
    QLabel* StaticTextIndoorDewpoint = nullptr;
    QLabel* StaticTextComfort = nullptr;
    QLabel* ImageIndoorCelsTrend = nullptr;
    QLabel* ImageIndoorHumidityTrend = nullptr;
    QLabel* StaticTextIndoorCelsMax = nullptr;
    QLabel* StaticTextIndoorCelsMin = nullptr;
    QLabel* StaticTextIndoorHumidityMax = nullptr;
    QLabel* StaticTextIndoorHumidityMin = nullptr;
    QLabel* StaticTextIndoorDPMax = nullptr;
    QLabel* StaticTextIndoorDPMin = nullptr;
    QTabBar* TabControlChartInSense = nullptr;
    QLabel* LabelSenseIn = nullptr;
    TMiniLineChart* ChartInSense24h = nullptr;
    QTabBar* TabControlOutSense = nullptr;
    QLabel* StaticTextOutCels = nullptr;
    QLabel* StaticTextOutHumidity = nullptr;
    QLabel* StaticTextOutDewpoint = nullptr;
    QLabel* ImageOutCelsTrend = nullptr;
    QLabel* ImageOutHumidityTrend = nullptr;
    QLabel* StaticTextOutCelsMax = nullptr;
    QLabel* StaticTextOutCelsMin = nullptr;
    QLabel* StaticTextOutHumidityMax = nullptr;
    QLabel* StaticTextOutHumidityMin = nullptr;
    QLabel* StaticTextOutDPMax = nullptr;
    QLabel* StaticTextOutDPMin = nullptr;
    QTabBar* TabControlChartOutSense = nullptr;
    QLabel* LabelSenseOut = nullptr;
    TMiniLineChart* ChartOutSense24h = nullptr;
    QLabel* ImageWeatherForecast = nullptr;
    QLabel* ImagePressureTrend = nullptr;
    QLabel* StaticTextPressure = nullptr;
    QLabel* StaticTextLocalPressure = nullptr;
    QLabel* StaticTextPressureRecorded = nullptr;
    TMiniBarChart* ChartPressure24h = nullptr;
    QLabel* StaticTextUVIndex = nullptr;
    QLabel* StaticTextRainSum = nullptr;
    QLabel* StaticTextWindDirection = nullptr;
    QLabel* StaticTextWindGrad = nullptr;
    QLabel* StaticTextWindSpeed = nullptr;
    QLabel* StaticTextWindGust = nullptr;
    QLabel* StaticTextWindChill = nullptr;
    QLabel* StaticTextWindSensorTemp = nullptr;
    QLabel* StaticTextMaxWindSpeed = nullptr;
    QLabel* StaticTextMaxGustSpeed = nullptr;
    TMiniWindRose* ChartWind = nullptr;
    TMiniBarChart* ChartRainHistory = nullptr;
    QLabel* StaticTextAufgang = nullptr;
    QLabel* StaticTextHoechstStand = nullptr;
    QLabel* StaticTextUntergang = nullptr;
    QLabel* StaticTextSunLength = nullptr;
    QLabel* StaticTextMoonPhase = nullptr;
    QLabel* StaticTextMoonState = nullptr;
    QLabel* ImageMoonPhase = nullptr;
    // The history page's rain text (shown where the rain totals are listed).
    QLabel* StaticTextRainSumHistory = nullptr;
    // Station-memory page "EEprom".
    QTableWidget* StringGridDynamic = nullptr;
    QTableWidget* StringGridCurrent = nullptr;
    QTableWidget* StringGridInstant = nullptr;
    QSpinBox* UpDownEEpromRecord = nullptr;
    QLabel* StaticTextEEpromRecord = nullptr;
    QPushButton* Button1 = nullptr;  // "ButtonLoadForm": the sun and moon calculator
    void Button1Click();
    // UV page.
    TMiniBarChart* ChartUV7Days = nullptr;
    QListWidget* ListBoxUVHist = nullptr;
    // Menu items.
    QAction* mnuStationsMinMax = nullptr;
    QAction* AnsichtTrendLegende = nullptr;
    QAction* mnuDatabaseTools = nullptr;
    // --- end of display page ---

    // --- history diagrams and the time slice ---
    // The diagram page and its builders (MainDiagramPage.cpp), the time slice and its dialog
    // (MainTimeSlice.cpp).
    TChartView* ChartTemperature = nullptr;
    TChartView* ChartHumidity = nullptr;
    TChartView* ChartDewpoint = nullptr;
    TChartView* ChartWindChill = nullptr;
    TChartView* ChartWindGustSpeed = nullptr;
    TChartView* ChartWindDir = nullptr;
    TChartView* ChartPressure = nullptr;
    TChartView* ChartRainfall = nullptr;
    QChartView* ChartRainfallHistory = nullptr;
    QChartView* ChartWindSpeedPie = nullptr;
    QChartView* ChartWindDirPie = nullptr;
    TChartSeries BarSeriesRainfall;
    TChartSeries SeriesWindSpeedhist;
    TChartSeries PieSeriesDir;
    QCheckBox* CheckBox3D = nullptr;
    QCheckBox* CheckBoxFullResolution = nullptr;
    QPushButton* ButtonTimeSlice = nullptr;
    bool ShowEmptySections = false;  // the dialog's "Zeitachse fest": bottom axes = the slice
    // Builds of each page of PageControl2 since start (index = page), and of the rain bars.
    int DiagramBuildCount[9] = {};
    int RainBarsBuildCount = 0;
    // What the rain bars shown were built from (slice, bounds and sampled heights): a drawing
    // of the rain chart that changes none of it reads no table.
    std::vector<double> RainBarsSource;
    int HistoryTableRefreshCount = 0;
    void ApplyTimeSlice(double spanDays) override;
    void RefreshAllViews() override;
    void RefreshDiagrams();
    void BuildTemperatureChart();
    void BuildHumidityChart();
    void BuildDewpointChart();
    void BuildPressureChart();
    void BuildRainfallChart();
    void BuildWindChillChart();
    void BuildWindCharts();
    void BuildRainfallHistoryBars();
    void BuildBeaufortPie();
    void BuildWindDirectionPie();
    void ButtonTimeSliceClick();
    // The period list: its item's hours as a relative slice ending at the newest record.
    void ComboBoxDiagramsChange(int index);
    // The list shows the item of the slice in force, none when none matches.
    void ShowSliceInPeriodList();
    // The eight history line charts, in the order of TDiagramChart.
    std::vector<TChartView*> HistoryCharts() const;
    // Which axes the user's zoom and pan hold, and the designed fixed value axes in force.
    THistoryAxisHold HistoryAxisHold;
    // Puts the axes of chart that no gesture holds where the slice and the fixed ranges put
    // them; all = also the held ones (a new slice, a unit change).
    void HomeChartAxes(TDiagramChart chart, bool bottom, bool left);
    void HomeAllChartAxes(bool all);
    // Each page's chart width at its last build; a page shown at another width is walked again.
    int DiagramWalkWidth[9] = {};
    void RebuildAtDrawnWidth();
    // --- end of history diagrams ---

    // --- chart interaction, printing and export ---
    // Chart interaction (MainChartInteraction.cpp): the mouse handlers of the eight history
    // charts (only the right button acts on a press: the edge drag; a release restores the
    // cursor), the edge rule and the groups after each pan step, the zoom pair, undo zoom, the
    // date label format before each drawing, and the 3D switch.
    void ConnectChartInteraction();
    void ChartMouseDown(TChartView* chart, Qt::MouseButton button, int X, int Y);
    void ChartMouseUp(TChartView* chart);
    void ChartScroll(TChartView* chart);
    void ChartZoom(TChartView* chart);
    void ChartUndoZoom(TChartView* chart);
    void BeginChartEdgeDrag(TChartView* chart, int X, int Y);
    void SetChartDragCursor(QWidget* control);
    void ChartScrollKeepEdge(TChartView* chart);
    void GetBottomAxisRange(TChartView* chart, double& min, double& max);
    void SyncClimateChartAxes(double min, double max);
    void SyncWindChartAxes(double min, double max);
    void ResetWindChartAxes();
    void SetDateAxisFormat(TChartView* chart);
    void CheckBox3DClick();
    // Printing and export (MainPrintExport.cpp): "&Drucken", the hidden "Exportieren", the
    // window picture, and "Print Hardcopy" (Ctrl+P) of a screen copy on the clipboard.
    void BuildPrintExportActions();
    void FilePrintExecute();
    void FileExportExecute();
    void PrintFormImage();
    void mnuHardcopyClick();
    // The active page of PageControl2 as an index of the diagram pages' order; -1 for none.
    int ActiveDiagramPage() const;
    QAction* FilePrint = nullptr;
    QAction* FileExport = nullptr;
    QAction* mnuDrucken = nullptr;
    QAction* Exportieren1 = nullptr;
    QAction* mnuHardcopy = nullptr;
    class TPictureChart* Chart1 = nullptr;  // the carrier of pictures for printing
    // --- end of chart interaction ---

    // --- history table page, record grids, program settings ---
    // The history table page and its column order (MainHistoryTable.cpp). The grid shows the
    // time slice through a lazy model: rows are read from the table only when they are shown.
    // (An elaborated "class X*" here names a class of the global namespace.)
    class THistoryGrid* StringGridDbf = nullptr;
    class THistoryTableModel* HistoryTableModel = nullptr;
    QLabel* LabelTableDbf = nullptr;
    QLabel* LabelWidthTest = nullptr;  // hidden probe that measures header texts
    QMenu* PopupMenuTableDefault = nullptr;
    QAction* pmnuResetTable = nullptr;
    QAction* pmnuCancel = nullptr;
    bool HistoryGridDefined = false;  // DefineStringGrids has laid out StringGridDbf
    void BuildHistoryTablePage();
    void BuildTableColumnIndex(int columns);
    void MoveTableColumn(int from, int to);
    void SaveTableColumnOrder(int columns);
    void LoadTableColumnOrder(int columns) override;
    void FillArchiveTable();
    // Refills the table page from the current slice (the diagram side calls it after
    // ApplyTimeSlice when the table page is shown).
    void RefreshHistoryTable();
    void StringGridDbfColumnMoved(int fromIndex, int toIndex);
    void StringGridDbfMouseUp(Qt::MouseButton button, int x, int y);
    void pmnuResetTableClick();
    void TabSheetGridShow();
    void TabSheetDiagramShow();
    // Row click of the record grids: the row number (header row 0) into status panel 3.
    void StringGridDynamicClick(int gridRow);
    // The record grids' layout (MainRecordGrids.cpp): headers with units in the active
    // language, widths, hidden channels and the column order. The no-argument form lays out
    // StringGridDbf; any other record grid keeps the logical order its writer fills.
    void DefineStringGrids() override;
    void DefineStringGrids(class QTableView* grid);
    // The program-settings dialog and its three menu actions (MainProgramSettings.cpp).
    QMenu* mnuFileProgramSettings = nullptr;
    QAction* FileSelectProgUnits = nullptr;
    QAction* FileSetChannels = nullptr;
    QAction* FileSetTableColumns = nullptr;
    void BuildProgramSettingsActions();
    void FileSelectProgUnitsExecute();
    void FileSetChannelsExecute();
    void FileSetTableColumnsExecute();
    void FillProgUnitsDialog();
    void ApplyProgUnitsDialog();
    // --- end of history table page ---

    // --- device settings and location ---
    // The submenu "Geräteeinstellungen" and the device-settings and location dialogs
    // (MainDeviceSettings.cpp, MainChangeCity.cpp).
    void BuildDeviceSettingsMenu();
    QMenu* mnuFileDeviceSettings = nullptr;
    QAction* FileDeviceLocalData = nullptr;
    QAction* FileChangeAltitude = nullptr;
    QAction* FileSetTimeAlerts = nullptr;
    QAction* FileRainWindAlerts = nullptr;
    QAction* FileSetRecordInterval = nullptr;
    QAction* FileDispDevStatus = nullptr;
    void FileDeviceLocalDataExecute();
    void FileChangeAltitudeExecute();
    void FileSetTimeAlertsExecute();
    void FileRainWindAlertsExecute();
    void FileSetRecordIntervalExecute();
    void FileDispDevStatusExecute();
    void FillDeviceSettingsDialog();
    // Fills the dialog, selects the page and shows it modally (tests may show it modeless).
    void OpenDeviceSettingsDialog(QWidget* page);
    bool DeviceSettingsModal = true;
    // The two dialogs exist and their buttons lead to the handlers below.
    void ConnectDeviceSettingsDialogs();
    // The transfer buttons: the values of the dialog to the writers, the result back.
    void ButtonSetRecordIntervalClick();
    void ButtonSetDevAltitudeClick();
    void ButtonSetTimeAlarmsClick();
    void ButtonSetRainWindGustClick();
    void ButtonChangeLocalCityClick();
    void ButtonChange2ndCityClick();
    // Fills the location dialog for a location and shows it; true when it asked for a transfer.
    bool ShowChangeCityDialog(bool home);
    bool ChangeCityModal = true;
    void RegisterDeviceSettingsDemoScreens();
    // English texts of these dialogs that the main window's text set does not hold.
    void LoadDeviceSettingsTexts();
    TWriteResultTexts WriteResultTexts;
    TDeviceStatusTexts DeviceStatusTexts;
    TDstNeverText DstNeverText;
    bool DeviceSettingsTextsLoaded = false;
    bool DeviceSettingsConnected = false;
    // --- end of device settings ---

    // --- station road ---
    // What the station road shows in this window and the timers it arms (VeltoMainStation.cpp).
    void ShowStationText(StationText which, const std::string& text) override;
    void ShowLed(LedColor color) override;
    void ShowProgress(int position, bool visible) override;
    void ShowActionEnabled(StationAction action, bool enabled) override;
    void ShowBusyCursor(bool busy) override;
    void ShowApplicationTitle(const std::string& title) override;
    void ShowModel(int ringRecordCount, const std::string& captionSuffix) override;
    void ShowOnlineLayout(bool online) override;
    void ArmStartTimer(int ms) override;
    void StopStartTimer() override;
    void EnableReadTimer(bool enabled) override;
    void RequestClose() override;
    void QueueConnectionStart() override;
    void SetTimeSliceSpan(double days) override;
    double TimeSliceSpanDays() override;
    // The hidden menu "Geräte-&Verbindung" with the station actions (built at the first paint).
    void BuildStationActions();
    QMenu* mnuConnection = nullptr;
    QAction* FileUsbReadAll = nullptr;
    QAction* FileUsbReadCurrent = nullptr;
    QAction* FileUsbReadInstant = nullptr;
    QAction* ActionConnectionClearBuffer = nullptr;
    QAction* ActionConnectionClose = nullptr;
    QPushButton* ButtonChange_dBase = nullptr;  // "Ausführen": backup of the history table
    // Memory geometry and read progress on the test page "Tests 2".
    QLabel* StaticTextAddressMode = nullptr;
    QLabel* StaticTextEEpromSize = nullptr;
    QLabel* StaticTextInstantAddress = nullptr;
    QLabel* StaticTextNewPos = nullptr;
    QLabel* StaticTextRecordsToRead = nullptr;
    QLabel* StaticTextReadedRecords = nullptr;
    QLabel* StaticTextTimeForLastRead = nullptr;
    QLabel* LabelMaximum = nullptr;
    std::string ApplicationTitle;  // model name and countdown
    bool BusyCursorShown = false;
    // --- end of station road ---

    // A close while the station is being read (or written) waits for the transfer to end, and
    // the window says so in its status bar until it closes.
    bool StationTransferRunning() const { return ReadBusy || !LinkIdle; }
    bool CloseWaitsForTransfer = false;
    std::string ClosingNoteText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void BuildDisplayPage();
    // --- display page builders ---
    void BuildStationMemoryPage();
    void BuildUVPage();
    // --- end of display page builders ---
    void BuildDiagramPage();
    void BuildTestPages();
    void BuildMenus();
    void BuildStatusBar();
    void FillDiagramPeriods(const std::vector<std::string>& names);
    void FillWindCombos(const std::string& wind, const std::string& gust);
};

// The one main window; set by its constructor before anything else runs.
extern TFormVeltoMain* FormVeltoMain;
