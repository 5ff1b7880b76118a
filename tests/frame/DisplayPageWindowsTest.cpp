// The lower half of the display page and its sun panel, offline on a table of hourly records:
// the rain of the last hour and day counted back from the newest record (not from the instant
// block an hour later), also across a reset of the counter; the sun times only once a location
// is known; and through the station
// emulator, the wind rose after a station day of periodic reads.
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/MiniWindRose.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/RainSums.h"
#include "support/EventWait.h"

namespace {

using namespace diagramwindow;
namespace fs = std::filesystem;

constexpr int kHours = 72;

// The counter in mm after hour k: it rains a different amount every hour, most in the hours
// that only one of two windows would hold.
double RainAt(int k) {
    double mm = 200.0;
    for (int j = 1; j <= k; ++j) mm += 0.8 * (j % 7);
    return mm;
}

class DisplayHourlyTest : public DiagramWindowTest {
  protected:
    // The counter the table holds after hour k: from hour resetHour on the station's counter
    // began again at 0.
    double CounterAt(int k) const {
        return resetHour > 0 && k >= resetHour ? RainAt(k) - RainAt(resetHour) : RainAt(k);
    }
    void WindowMade() override {
        const std::string path = folder->File("Data/VeltoOrg.dbf");
        fs::remove(path);
        CreateHistoryTable(path);
        dbftest::AppendRecords(path, kHours, [this](TDBF& t, int k) {
            t.SetFieldValue(fiDATE_TIME, Start() + k / 24.0);
            t.SetFieldValue(HistoryChannelDeg(0), 20.0);
            t.SetFieldValue(fiW_SPEED, 3.0);
            t.SetFieldValue(fiDIRECTION, 90.0);
            t.SetFieldValue(fiRAIN_SUM, CounterAt(k));
        });
    }
    double Newest() const { return Start() + (kHours - 1) / 24.0; }
    int resetHour = 0;
};

// The counter was reset 11 hours before the newest record.
class DisplayResetTest : public DisplayHourlyTest {
  public:
    DisplayResetTest() { resetHour = kHours - 12; }
};

TEST_F(DisplayResetTest, RainWindowsCountTheRainBeforeAndAfterAReset) {
    DynamicDataSet& now = window->InstantDataSet;
    auto counts = [this](int k) {
        return std::round(CounterAt(k) / TConvertUnits::kMmPerRainCount);
    };
    now.Rain = counts(kHours - 1) + 5;
    // The day: each hour's rise from the window's first record on, nothing for the hour of the
    // reset, and the 5 counts since the newest record.
    double day = 5;
    for (int k = kHours - 24; k < kHours; ++k)
        if (k != resetHour) day += counts(k) - counts(k - 1);
    const double mm = std::round(day * TConvertUnits::kMmPerRainCount * 10) / 10;
    ASSERT_GT(mm, 50.0);
    EXPECT_DOUBLE_EQ(window->GetRainSumLastHours(24), mm);
    const double hour = std::round((counts(kHours - 1) - counts(kHours - 2) + 5) *
                                   TConvertUnits::kMmPerRainCount * 10) /
                        10;
    EXPECT_DOUBLE_EQ(window->GetRainSumLastHours(1), hour);
    window->UpdateRainHistoryBars();
    EXPECT_EQ(window->RainLast24hText, ConvertUnits->FormatRain(mm));
    // A station reset since the newest record: the day's rain in the table still counts.
    now.Rain = 3;
    EXPECT_DOUBLE_EQ(window->GetRainSumLastHours(24),
                     std::round((day - 5) * TConvertUnits::kMmPerRainCount * 10) / 10);
    window->ShowOnlineLayout(true);
    window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
    window->UpdateRainHistoryBars();
    Shot("display_rain_windows_after_reset.png");
}

TEST_F(DisplayHourlyTest, RainWindowsCountBackFromTheNewestRecord) {
    // The instant block 40 minutes after the newest hourly record, its counter 5 counts on.
    DynamicDataSet& now = window->InstantDataSet;
    const double instant = Newest() + 40.0 / 1440;
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(instant, y, m, d);
    DecodeTime(instant, h, n, s, ms);
    now.Valid = 1;
    now.Year = y;
    now.Month = static_cast<uint16_t>(m);
    now.Day = static_cast<uint16_t>(d);
    now.Hour = static_cast<uint16_t>(h);
    now.Minute = static_cast<uint16_t>(n);
    now.Rain = std::round(RainAt(kHours - 1) / TConvertUnits::kMmPerRainCount) + 5;
    // The windows start at the first record no more than n hours and a minute before the
    // newest one: the record 24 hours (1 hour) before it.
    const double day = RainBetweenCounters(RainAt(kHours - 1 - 24), now.Rain);
    const double hour = RainBetweenCounters(RainAt(kHours - 1 - 1), now.Rain);
    // Counted back from the instant block they would start one record later.
    ASSERT_NE(day, RainBetweenCounters(RainAt(kHours - 24), now.Rain));
    ASSERT_NE(hour, RainBetweenCounters(RainAt(kHours - 1), now.Rain));
    window->UpdateRainHistoryBars();
    EXPECT_DOUBLE_EQ(window->GetRainSumLastHours(24), day);
    EXPECT_DOUBLE_EQ(window->GetRainSumLastHours(1), hour);
    EXPECT_EQ(window->RainLast24hText, ConvertUnits->FormatRain(day));
    EXPECT_EQ(window->RainLastHourText, ConvertUnits->FormatRain(hour));
    // The picture with the live layout, which shows the rain bars.
    window->ShowOnlineLayout(true);
    window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
    Shot("display_rain_windows_hourly.png");
}

// A first start: no location file, no header yet. The sun's times would be those of latitude
// and longitude 0.
TEST(DisplaySunPanel, SunTimesWaitForAKnownLocation) {
    EnsureFrameApplication();
    FrameFolder folder;
    std::ofstream(ProgramSettingsFileName(), std::ios::binary) << "[Language]\r\nLanguage=0\r\n";
    TFormVeltoMain window;
    window.resize(991, 720);
    window.UpdateSunMoonPanel();
    for (QLabel* label : {window.StaticTextAufgang, window.StaticTextHoechstStand,
                          window.StaticTextUntergang, window.StaticTextSunLength})
        EXPECT_EQ(label->text().toStdString(), "--") << label->objectName().toStdString();
    EXPECT_FALSE(window.StaticTextMoonPhase->text().isEmpty()) << "the moon is the same everywhere";
    window.grab().save(PictureFile("display_sun_unknown_place.png"));

    // Offline operation takes the built-in location: its times are shown.
    window.show();
    // Without a station library the connection start that the first paint queues goes offline.
    ASSERT_TRUE(RunEventsUntil([&] { return !window.OnlineLayoutActive; }));
    ASSERT_FALSE(window.OnlineLayoutActive);
    for (QLabel* label : {window.StaticTextAufgang, window.StaticTextUntergang})
        EXPECT_NE(label->text().toStdString(), "--") << label->objectName().toStdString();
    window.grab().save(PictureFile("display_sun_default_place.png"));
}

// The station emulator stores a record every 5 station minutes and runs an hour per real
// second; the program reads once a minute of its clock, which the test moves on.
class WindRoseReadsTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override {
        window.reset();
        SetNowForTests(0);
    }
    bool Idle() const { return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle; }
    QImage Rose() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        return window->ChartWind->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
};

TEST_F(WindRoseReadsTest, EveryReadThatStoresRecordsRedrawsTheRose) {
    fs::copy_file(ZEV_EMULATOR_PATH, dir.File("USB.DLL"));
    std::ofstream(dir.File("StationEmulator.ini"))
        << "[Station]\nModel=Velto\nSeed=3\nStoredRecords=12\nIntervalCode=1\n"
        << "StartTime=2025-06-21 12:00\nClock=fixed\nSpeed=3600\n[Faults]\n"
        << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    std::ofstream(ProgramSettingsFileName(), std::ios::binary) << "[Language]\r\nLanguage=0\r\n";
    SetMessageBoxAnswerer([](const MessageBoxRequest& r) {
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
    SetNowForTests(45829.5 + 1.0 / 1440);
    window = std::make_unique<TFormVeltoMain>();
    window->resize(991, 720);
    window->show();
    ASSERT_TRUE(RunEventsUntil([this] {
        return Idle() && window->TVeltoCore::PanelLED == LedColor::Green &&
               window->GetLastArchiveRecordTime() > 0;
    }));
    const TDateTime first = window->GetLastArchiveRecordTime();
    const std::size_t firstPoints = window->ChartWind->History().Points.size();
    // Periodic reads until the table holds a station day more.
    int reads = 0;
    while (window->GetLastArchiveRecordTime() < first + 1.0 && reads < 2000) {
        const TDateTime before = window->LastReadTime;
        SetNowForTests(Now() + 1.01 / 1440);
        ASSERT_TRUE(RunEventsUntil([&] { return window->LastReadTime > before && Idle(); }));
        ++reads;
    }
    ASSERT_GE(window->GetLastArchiveRecordTime(), first + 1.0) << reads << " reads";
    RecordProperty("PeriodicReads", reads);
    // How many reads a station day takes depends on how fast this machine reads; more than one
    // shows that the rose follows the periodic reads, not the start.
    EXPECT_GE(reads, 2) << "a day in periodic reads, not in one";
    EXPECT_GT(window->ChartWind->History().Points.size(), firstPoints + 200)
        << "the rose holds the day's records";
    window->PageControl1->setCurrentWidget(window->TabSheetDispNeu);
    const QImage shown = Rose();
    window->grab().save(PictureFile("display_wind_rose_after_a_day_of_reads.png"));
    // The rose as it is drawn now from the table: the same picture.
    window->UpdateWindRose();
    EXPECT_EQ(Rose(), shown);
}

}  // namespace
