// The display page through the station emulator: the live layout after a read, the offline
// layout without the USB library, the station-memory grids only while their box is checked,
// the small windows and the start of the check tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <thread>

#include "frame_fixture.h"
#include "main/chart/MiniAxis.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniLineChart.h"
#include "main/chart/MiniWindRose.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/DayStatistics.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormStationMinMax.h"
#include "platform/DateTime.h"
#include "support/EventWait.h"
#include "support/WhenShown.h"

namespace {

namespace fs = std::filesystem;

// Pictures of the tests, in the build folder.
std::string ScreenFile(const std::string& name) {
    const std::string folder = std::string(ZEV_BIN_DIR) + "/../screens";
    QDir().mkpath(QString::fromStdString(folder));
    return folder + "/" + name + ".png";
}

struct StartCall {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};

class DisplayPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureFrameApplication();
        // The first start reads the whole station memory.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            dir.boxes.push_back(r);
            return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
        });
    }
    void TearDown() override {
        window.reset();
        delete FormStationMinMax;
        delete FormLegende;
        delete FormAbout;
        SetNowForTests(0);
    }
    void Scenario(const std::string& model, int stored, bool withLibrary = true,
                  const std::string& start = "2025-06-21 12:00", double speed = 0) {
        if (withLibrary) fs::copy_file(ZEV_EMULATOR_PATH, dir.File("USB.DLL"));
        std::ofstream(dir.File("StationEmulator.ini"))
            << "[Station]\nModel=" << model << "\nSeed=7\nStoredRecords=" << stored
            << "\nIntervalCode=1\nStartTime=" << start << "\nClock=fixed\nSpeed=" << speed
            << "\n[Faults]\n[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    }
    // The whole connection start has ended (with or without new records).
    bool StartDone() {
        return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle &&
               window->TVeltoCore::PanelLED == LedColor::Green;
    }
    void Open(int language, bool testMode = false, const std::string& units = "UnitWind=1\r\n") {
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << "[Language]\r\nLanguage=" << language << "\r\n[Units]\r\n"
            << units;
        if (language == 1) {
            fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                          dir.File("Language_E.ini"), fs::copy_options::overwrite_existing);
        }
        if (testMode) std::ofstream(dir.File("YST_Test.txt")) << "test pages";
        // The station's clock is fixed; the PC clock is put right after it, so the day's
        // records lie in the charts' last 24 hours.
        SetNowForTests(45829.5 + 1.0 / 1440);  // 21.6.2025 12:01
        window = makeWindow ? makeWindow() : std::make_unique<TFormVeltoMain>();
        FormStationMinMax = new TFormStationMinMax(window.get());
        FormLegende = new TFormLegende(window.get());
        FormAbout = new TFormAbout(window.get());
        window->StartProgram = [this](const std::string& p, const std::vector<std::string>& a,
                                      const std::string& f) {
            starts.push_back({p, a, f});
            return startResult;
        };
        window->show();
    }
    bool ReadDone() {
        return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle &&
               dir.Read("Data/UpdtMsgs.log").find("Updated records") != std::string::npos;
    }
    std::string Text(QLabel* label) const { return label->text().toStdString(); }
    void Shoot(const std::string& name) {
        window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QString::fromStdString(ScreenFile(name)), "PNG"));
    }
    // Runs a modal window: the check runs while it is open, then it is closed.
    void WhileModal(QDialog* dialog, const std::function<void()>& trigger,
                    const std::function<void()>& check) {
        TWhenShown open(TWhenShown::Window(dialog), [&](QWidget*) {
            check();
            dialog->accept();
        });
        trigger();
        EXPECT_TRUE(open.shown);
    }

    FrameFolder dir;
    std::function<std::unique_ptr<TFormVeltoMain>()> makeWindow;  // empty: the plain window
    std::unique_ptr<TFormVeltoMain> window;
    std::vector<StartCall> starts;
    bool startResult = true;
};

const std::regex kClock("[0-2][0-9]:[0-5][0-9]");

// The main window that keeps what the live display page showed the first time it showed the
// current values before the station had given an instant block.
class TBeforeInstantWatch : public TFormVeltoMain {
  public:
    void ShowCurrentValues() override {
        TFormVeltoMain::ShowCurrentValues();
        if (Seen || InstantDataSet.Decoded || !GroupBoxPressure->isVisibleTo(this)) return;
        Seen = true;
        ForecastPicture = !ImageWeatherForecast->pixmap().isNull();
        Pressure = StaticTextPressure->text().toStdString();
        PageControl1->setCurrentWidget(TabSheetDispNeu);
        Picture = grab().toImage();
    }
    bool Seen = false;
    bool ForecastPicture = false;
    std::string Pressure;
    QImage Picture;
};

// A first start: the header is read and shown before the instant block. Until the station has
// given its forecast there is no forecast picture (no sun beside "--"); after the read there is.
TEST_F(DisplayPageTest, NoForecastPictureBeforeTheFirstInstantBlock) {
    Scenario("Velto", 300);
    makeWindow = [] { return std::make_unique<TBeforeInstantWatch>(); };
    // While the first-start question is open, every value is "--": no forecast picture either.
    bool asked = false, pictureWhileAsked = true;
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        if (r.buttons == MsgButtons::YesNo && !asked) {
            asked = true;
            pictureWhileAsked = !window->ImageWeatherForecast->pixmap().isNull();
            window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
            window->grab().save(
                QString::fromStdString(ScreenFile("display_de_first_start_question")));
        }
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
    Open(0);
    EXPECT_TRUE(window->ImageWeatherForecast->pixmap().isNull()) << "shown at once";
    ASSERT_TRUE(RunEventsUntil([this] { return ReadDone(); }));
    ASSERT_TRUE(asked);
    EXPECT_FALSE(pictureWhileAsked);
    const auto& w = static_cast<const TBeforeInstantWatch&>(*window);
    ASSERT_TRUE(w.Seen);
    EXPECT_EQ(w.Pressure, "--");
    EXPECT_FALSE(w.ForecastPicture);
    EXPECT_TRUE(w.Picture.save(QString::fromStdString(ScreenFile("display_de_before_instant"))));
    ASSERT_TRUE(w.InstantDataSet.Decoded);
    EXPECT_FALSE(w.ImageWeatherForecast->pixmap().isNull());
    Shoot("display_de_after_instant");
}

// A first start answered "Nein" reads the newest record alone: the status bar says so, and
// not that all data was read.
TEST_F(DisplayPageTest, AFirstStartAnsweredNoSaysItReadTheNewestRecord) {
    Scenario("Velto", 300);
    SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
        dir.boxes.push_back(r);
        return r.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    });
    Open(0);
    ASSERT_TRUE(RunEventsUntil([this] { return ReadDone(); }));
    ASSERT_EQ(dir.boxes.size(), 1u);
    EXPECT_EQ(window->StatusPanelText(3), "Newest record successfully read ...");
    Shoot("display_de_first_start_no");
}

TEST_F(DisplayPageTest, LiveLayoutAfterARead) {
    Scenario("Velto", 600);
    Open(0);
    ASSERT_TRUE(RunEventsUntil([this] { return ReadDone(); }));
    TFormVeltoMain& w = *window;
    ASSERT_NE(ConvertUnits, nullptr);
    EXPECT_TRUE(w.GroupBoxIndoor->isVisibleTo(&w));
    EXPECT_TRUE(w.ChartRainHistory->isVisibleTo(&w));
    EXPECT_EQ(w.GroupBoxOffline->parentWidget(), w.TabSheetHistory);
    // Values from the instant block in the user's units.
    if (w.InstantDataSet.TempStatus[0] == 0) {
        EXPECT_EQ(Text(w.StaticTextIndoorCels), ConvertUnits->FormatTemp(w.InstantDataSet.Temp[0]));
    }
    if (w.InstantDataSet.SpeedValid) {
        EXPECT_EQ(Text(w.StaticTextWindSpeed), ConvertUnits->FormatWind(w.InstantDataSet.Speed));
    }
    EXPECT_EQ(Text(w.findChild<QLabel*>("LabelWindSpeed")), "Windgeschw./km/h");
    EXPECT_FALSE(Text(w.StaticTextToday).empty());
    EXPECT_FALSE(w.ImageWeatherForecast->pixmap().isNull());
    EXPECT_FALSE(w.ImageMoonPhase->pixmap().isNull());
    EXPECT_TRUE(std::regex_match(Text(w.StaticTextAufgang), kClock)) << Text(w.StaticTextAufgang);
    EXPECT_TRUE(std::regex_match(Text(w.StaticTextSunLength), kClock));
    // The logo of the model read.
    EXPECT_EQ(w.ImageZEVVelto->parentWidget(), w.PanelZEVLogo);
    // The 24-hour passes.
    EXPECT_TRUE(StatisticSet(w.Statistics24h.Max[0]));
    EXPECT_NE(Text(w.StaticTextIndoorCelsMax), "--");
    EXPECT_GT(w.ChartInSense24h->Series().Points.size(), 200u);
    EXPECT_GT(w.ChartOutSense24h->Series().Points.size(), 200u);
    EXPECT_GT(w.ChartWind->History().Points.size(), 100u);
    EXPECT_EQ(w.ChartRainHistory->Data().Series.Points.size(), 5u);
    EXPECT_NE(w.RainLastHourText, "--");
    EXPECT_GT(w.ChartPressure24h->Data().Series.Points.size(), 0u);
    EXPECT_EQ(w.ChartPressure24h->Title().toStdString(), "Luftdruck der letzten 24 Stunden");
    // The minima/maxima window was written on the way.
    EXPECT_EQ(FormStationMinMax->CelsMax[0]->text().toStdString(),
              ConvertUnits->FormatTemp(w.StaticEEpromRange.TempMax[0]));
    Shoot("display_de_live");
    WhileModal(
        FormStationMinMax, [&] { w.mnuStationsMinMax->trigger(); },
        [&] {
            EXPECT_EQ(FormStationMinMax->StaticTextMaxGustSpeed->text().toStdString(),
                      ConvertUnits->FormatWind(w.StaticEEpromRange.GustMax));
            FormStationMinMax->grab().save(QString::fromStdString(ScreenFile("minmax_de")), "PNG");
        });

    // Another outdoor channel: its values, its chart and its hint.
    w.TabControlOutSense->setCurrentIndex(2);
    EXPECT_EQ(w.ChartOutSense24h->toolTip().toStdString(), w.Channels[3].Name);
    // Accepted program settings keep naming the selected channel.
    w.LoadProgramSettings(w.AppInfo.IniFile);
    EXPECT_EQ(w.ChartOutSense24h->toolTip().toStdString(), w.Channels[3].Name);
    if (w.InstantDataSet.TempStatus[3] == 0) {
        EXPECT_EQ(Text(w.StaticTextOutCels), ConvertUnits->FormatTemp(w.InstantDataSet.Temp[3]));
    }
    w.TabControlChartOutSense->setCurrentIndex(1);
    EXPECT_EQ(Text(w.LabelSenseOut), "Feuchte/%r.F.");
    // The hints under the pages change with the page.
    w.PageControl1->setCurrentWidget(w.TabSheetDiagram);
    EXPECT_FALSE(w.StaticTextMinMax24h->isVisibleTo(&w));
    w.PageControl1->setCurrentWidget(w.TabSheetDispNeu);
    EXPECT_TRUE(w.StaticTextMinMax24h->isVisibleTo(&w));
}

TEST_F(DisplayPageTest, EnglishLiveLayoutAndSmallWindows) {
    Scenario("Kavra", 300);
    Open(1);
    ASSERT_TRUE(RunEventsUntil([this] { return ReadDone(); }));
    TFormVeltoMain& w = *window;
    EXPECT_EQ(w.ImageZEVKavra->parentWidget(), w.PanelZEVLogo);
    EXPECT_EQ(w.ImageZEVVelto->parentWidget(), w.GroupBoxZEVVelto);
    EXPECT_EQ(Text(w.findChild<QLabel*>("LabelWindSpeed")), "Wind speed/km/h");
    EXPECT_EQ(w.ChartRainHistory->Data().Labels[0], "last month");
    Shoot("display_en_live");

    WhileModal(
        FormStationMinMax, [&] { w.mnuStationsMinMax->trigger(); },
        [&] {
            EXPECT_EQ(FormStationMinMax->windowTitle().toStdString(),
                      "Min/Max values, hold by the station");
            EXPECT_EQ(FormStationMinMax->LabelUnitWind->text().toStdString(), "km/h");
            EXPECT_EQ(FormStationMinMax->CelsMin[3]->text().toStdString(),
                      ConvertUnits->FormatTemp(w.StaticEEpromRange.TempMin[3]));
            EXPECT_EQ(FormStationMinMax->StaticTextMaxGustSpeed->text().toStdString(),
                      ConvertUnits->FormatWind(w.StaticEEpromRange.GustMax));
            EXPECT_EQ(FormStationMinMax->ButtonClose->text().toStdString(), "&Close");
            FormStationMinMax->grab().save(QString::fromStdString(ScreenFile("minmax_en")), "PNG");
        });
    WhileModal(
        FormLegende, [&] { w.AnsichtTrendLegende->trigger(); },
        [&] {
            EXPECT_EQ(FormLegende->LabelFalling->text().toStdString(), "falling");
            EXPECT_FALSE(FormLegende->Image2->pixmap().isNull());
            FormLegende->grab().save(QString::fromStdString(ScreenFile("legend_en")), "PNG");
        });
    WhileModal(
        FormAbout, [&] { w.HelpAbout->trigger(); },
        [&] { FormAbout->grab().save(QString::fromStdString(ScreenFile("about_en")), "PNG"); });

    // The check tool gets the table path and "_E"; the main window closes.
    w.mnuDatabaseTools->trigger();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, dir.Path() + "Zev_Check");
    EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{w.AppInfo.DbfFile, "_E"}));
    EXPECT_EQ(w.AppInfo.DbfFile, dir.Path() + "Data/KavraOrg.dbf");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DisplayPageTest, OfflineLayoutWithoutTheLibrary) {
    Scenario("Velto", 100, false);
    Open(0);
    ASSERT_TRUE(RunEventsUntil([this] {
        return window->FirstPaintDone && window->LinkIdle && !window->OnlineLayoutActive;
    }));
    TFormVeltoMain& w = *window;
    EXPECT_EQ(w.GroupBoxOffline->parentWidget(), w.TabSheetDispNeu);
    EXPECT_FALSE(w.GroupBoxPressure->isVisibleTo(&w));
    EXPECT_FALSE(w.ChartRainHistory->isVisibleTo(&w));
    EXPECT_TRUE(w.GroupBoxSunMoon->isVisibleTo(&w));
    // The sun and moon panel still works from the home location.
    EXPECT_TRUE(std::regex_match(Text(w.StaticTextAufgang), kClock)) << Text(w.StaticTextAufgang);
    EXPECT_FALSE(w.ImageMoonPhase->pixmap().isNull());
    Shoot("display_de_offline");
    // No header was ever read: the station minima/maxima window shows no values yet.
    WhileModal(
        FormStationMinMax, [&] { w.mnuStationsMinMax->trigger(); },
        [&] {
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(FormStationMinMax->CelsMax[c]->text().toStdString(), "") << c;
                EXPECT_EQ(FormStationMinMax->CelsMin[c]->text().toStdString(), "") << c;
                EXPECT_EQ(FormStationMinMax->HumidityMax[c]->text().toStdString(), "") << c;
                EXPECT_EQ(FormStationMinMax->HumidityMin[c]->text().toStdString(), "") << c;
            }
            EXPECT_EQ(FormStationMinMax->StaticTextMaxWindSpeed->text().toStdString(), "");
            EXPECT_EQ(FormStationMinMax->StaticTextMaxGustSpeed->text().toStdString(), "");
            FormStationMinMax->grab().save(
                QString::fromStdString(ScreenFile("minmax_de_before_header")), "PNG");
        });

    // A check tool that does not start is reported, and the program stays.
    startResult = false;
    w.mnuDatabaseTools->trigger();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments.back(), "_D");
    ASSERT_FALSE(dir.boxes.empty());
    EXPECT_NE(dir.boxes.back().text.find("Prüfprogramm"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DisplayPageTest, EnglishOffline) {
    Scenario("Kavra", 100, false);
    Open(1);
    ASSERT_TRUE(RunEventsUntil([this] {
        return window->FirstPaintDone && window->LinkIdle && !window->OnlineLayoutActive;
    }));
    EXPECT_EQ(window->GroupBoxOffline->parentWidget(), window->TabSheetDispNeu);
    EXPECT_EQ(window->StatusPanelText(0), "waiting ...");
    Shoot("display_en_offline");
    WhileModal(
        FormStationMinMax, [&] { window->mnuStationsMinMax->trigger(); },
        [&] {
            EXPECT_EQ(FormStationMinMax->CelsMax[0]->text().toStdString(), "");
            EXPECT_EQ(FormStationMinMax->StaticTextMaxWindSpeed->text().toStdString(), "");
            FormStationMinMax->grab().save(
                QString::fromStdString(ScreenFile("minmax_en_before_header")), "PNG");
        });
}

// Without a history table the 24-hour passes change nothing but the log line; the rain of the
// last hour and day shows "--" instead of a number.
TEST_F(DisplayPageTest, WithoutATableThePassesKeepTheirTexts) {
    Scenario("Velto", 100, false);
    Open(0);
    TFormVeltoMain& w = *window;
    w.StaticTextIndoorCelsMax->setText("before");
    w.StaticTextMaxGustSpeed->setText("before");
    w.SetStatusPanel(3, "");
    w.Update24hMinMax();
    EXPECT_EQ(w.StatusPanelText(3), "No matching 24h-records found");
    w.SetStatusPanel(3, "");
    w.UpdateIndoorSensorChart(1);
    EXPECT_EQ(w.StatusPanelText(3), "No matching 24h-records found");
    EXPECT_EQ(Text(w.StaticTextIndoorCelsMax), "before");
    EXPECT_EQ(Text(w.StaticTextMaxGustSpeed), "before");
    EXPECT_FALSE(StatisticSet(w.Statistics24h.Max[0]));
    w.InstantDataSet.Rain = 100;
    w.UpdateRainHistoryBars();
    EXPECT_EQ(w.RainLastHourText, "--");
    EXPECT_EQ(w.RainLast24hText, "--");
    EXPECT_EQ(w.GetRainSumLastHours(1), 0.0);
    EXPECT_EQ(w.ChartRainHistory->Data().Values[4], "--");
    w.UpdateWindRose();  // no table: the rose keeps its points, the instant series are set
    EXPECT_EQ(w.ChartWind->Current().Points.size(), 1u);
}

// The station-memory grids are written only while "Tabellen aktualisieren" is checked.
TEST_F(DisplayPageTest, StationMemoryGridsOnlyWhenChecked) {
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test mode" : "normal");
        window.reset();
        fs::remove_all(dir.File("Data"));
        fs::remove_all(dir.File("Mirror"));
        fs::remove(dir.File("StationEmulator.mem"));
        fs::remove(dir.File("USB.DLL"));
        fs::remove(dir.File("YST_Test.txt"));
        Scenario("Kavra", 250);
        Open(0, testMode);
        ASSERT_TRUE(RunEventsUntil([this] { return ReadDone(); }));
        TFormVeltoMain& w = *window;
        EXPECT_EQ(w.CheckBoxShowEEpromContents->isChecked(), testMode);
        QTableWidget* ring = w.StringGridDynamic;
        if (testMode) {
            ASSERT_EQ(ring->rowCount(), 209);
            // The oldest record first, the newest last.
            const int next = w.StaticEEpromRange.NextRecordIndex;
            DynamicDataSet oldest, newest;
            DecodeDynamicRecord(EEpromBuffer, next, 208, w.StaticEEpromRange, true, oldest);
            DecodeDynamicRecord(EEpromBuffer, (next + 207) % 208, 208, w.StaticEEpromRange, true,
                                newest);
            auto date = [](const DynamicDataSet& r) {
                return std::to_string(r.Day) + "." + std::to_string(r.Month) + "." +
                       std::to_string(r.Year);
            };
            EXPECT_EQ(ring->item(1, 0)->text().toStdString(), date(oldest));
            EXPECT_EQ(ring->item(208, 0)->text().toStdString(), date(newest));
            ASSERT_NE(w.StringGridCurrent->item(1, 0), nullptr);
            EXPECT_EQ(w.StringGridCurrent->item(1, 0)->text().toStdString(), date(newest));
            EXPECT_EQ(Text(w.StaticTextEEpromRecord),
                      "(Nr. " + std::to_string(w.CurrentRecordIndex + 1) + ")");
            // Another record through the up-down.
            w.UpDownEEpromRecord->setValue(next);
            EXPECT_EQ(w.StringGridCurrent->item(1, 0)->text().toStdString(), date(oldest));
            EXPECT_EQ(Text(w.StaticTextEEpromRecord), "(Nr. " + std::to_string(next + 1) + ")");
            w.PageControl1->setCurrentWidget(w.TabSheetWind);
            QApplication::processEvents();
            w.grab().save(QString::fromStdString(ScreenFile("station_memory_de")), "PNG");
        } else {
            for (int r = 1; r < ring->rowCount(); ++r)
                EXPECT_TRUE(ring->item(r, 0) == nullptr || ring->item(r, 0)->text().isEmpty()) << r;
            EXPECT_TRUE(w.StringGridCurrent->item(1, 0) == nullptr);
        }
    }
}

// A second start finds nothing new (the station's clock stands): the mirror matches, no record
// is appended, and still the status bar names the newest archived record and the wind rose
// shows the current wind of the instant block.
TEST_F(DisplayPageTest, SecondStartWithNothingNewShowsTheNewestRecordAndTheWind) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "German" : "English");
        window.reset();
        for (const char* name : {"Data", "Mirror", "StationEmulator.mem", "USB.DLL"})
            fs::remove_all(dir.File(name));
        Scenario("Kavra", 150);
        Open(language);
        ASSERT_TRUE(RunEventsUntil([this] { return ReadDone() && StartDone(); }));
        const std::string first = window->StatusPanelText(2);
        ASSERT_FALSE(first.empty());
        const std::string log = dir.Read("Data/UpdtMsgs.log");

        window.reset();
        Open(language);
        ASSERT_TRUE(RunEventsUntil([this] { return StartDone(); }));
        TFormVeltoMain& w = *window;
        EXPECT_EQ(dir.Read("Data/UpdtMsgs.log").find("Updated records", log.size()),
                  std::string::npos)
            << "the second start appended records";
        EXPECT_EQ(w.StatusPanelText(2), first);
        EXPECT_NE(first.find(language == 0 ? "Letzte Aufzeichnung: " : "Latest record: "),
                  std::string::npos)
            << first;
        ASSERT_TRUE(w.InstantDataSet.Valid);
        ASSERT_TRUE(w.InstantDataSet.SpeedValid);
        ASSERT_EQ(w.ChartWind->Current().Points.size(), 1u);
        const TChartPoint current = w.ChartWind->Current().Points[0];
        EXPECT_TRUE(current.Visible);  // not the empty series' placeholder
        EXPECT_DOUBLE_EQ(current.Y, ConvertUnits->ConvertWind(w.InstantDataSet.Speed));
        Shoot(language == 0 ? "display_de_second_start" : "display_en_second_start");
    }
}

// The page in the units whose labels are the longest or the finest: °F, inches of mercury,
// Beaufort and inches of rain, in both languages. Pressure texts take two decimals, the
// 24-hour pressure bars keep labels on their axis.
TEST_F(DisplayPageTest, LongAndFineUnitsInBothLanguages) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "German" : "English");
        window.reset();
        for (const char* name : {"Data", "Mirror", "StationEmulator.mem", "USB.DLL"})
            fs::remove_all(dir.File(name));
        Scenario("Kavra", 150);
        Open(language, false, "UnitTemp=1\r\nUnitWind=5\r\nUnitRain=1\r\nUnitPressure=2\r\n");
        ASSERT_TRUE(RunEventsUntil([this] { return ReadDone() && StartDone(); }));
        TFormVeltoMain& w = *window;
        ASSERT_EQ(ConvertUnits->UnitPressure, 2);
        const std::regex inches("[0-9]{2}[.,][0-9]{2}");
        EXPECT_TRUE(std::regex_match(Text(w.StaticTextPressure), inches))
            << Text(w.StaticTextPressure);
        EXPECT_TRUE(std::regex_match(Text(w.StaticTextLocalPressure), inches));
        const TMiniBarData& pressure = w.ChartPressure24h->Data();
        ASSERT_FALSE(pressure.Series.Points.empty());
        double lo = pressure.AxisMin, hi = pressure.AxisMax;
        MiniAxisWiden(lo, hi);
        EXPECT_GE(MiniAxisLabels(lo, hi, 3, 0).Texts.size(), 2u);
        Shoot(language == 0 ? "display_de_units" : "display_en_units");
    }
}

// The station's clock runs over New Year (or over a leap day) between two instant reads, with
// the header read before midnight: the instant block belongs to the new day, and the rain bars
// of the last hour and day sum the records before it.
class DisplayPageClockTest : public DisplayPageTest {
  protected:
    void AcrossMidnight(const char* start, int year, int month, int day, int dayBefore) {
        // A station minute every 12 s: the start, which must end before midnight, takes half a
        // second here, and a few seconds on a slow sanitizer run on a busy machine.
        Scenario("Kavra", 100, true, start, 5);
        Open(0);
        ASSERT_TRUE(RunEventsUntil([this] { return ReadDone() && StartDone(); }));
        TFormVeltoMain& w = *window;
        ASSERT_EQ(w.InstantDataSet.Day, dayBefore) << "the start outlasted the day's last minute";
        ASSERT_TRUE(RunEventsUntil([&] {
            w.FileUsbReadInstantExecute();
            return w.InstantDataSet.Day == day;
        }));
        EXPECT_EQ(w.InstantDataSet.Year, year);
        EXPECT_EQ(w.InstantDataSet.Month, month);
        w.UpdateRainHistoryBars();
        EXPECT_NE(w.RainLast24hText, "--");
        EXPECT_NE(w.RainLastHourText, "--");
    }
};

TEST_F(DisplayPageClockTest, InstantReadAfterNewYear) {
    AcrossMidnight("2026-12-31 23:59", 2027, 1, 1, 31);
}

TEST_F(DisplayPageClockTest, InstantReadOnALeapDay) {
    AcrossMidnight("2028-02-28 23:59", 2028, 2, 29, 28);
}

}  // namespace
