// The lower half of the display page: the rain bars, the wind rose, the 24-hour minima and
// maxima and the two 24-hour sensor charts with their tab events. Each pass finds its records
// through the binary-search time queries and reads only them.
#include <QLabel>
#include <QTabBar>
#include <array>

#include "UnitVelto_Main.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniLineChart.h"
#include "main/chart/MiniWindRose.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/DayStatistics.h"
#include "main/views/MiniBarData.h"
#include "main/views/RainSums.h"
#include "main/views/SensorChartPoints.h"
#include "main/views/WindRosePoints.h"
#include "main/window/DialogControls.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"

namespace {

// The rain of the last hours counts back from the newest stored record, as every 24-hour
// statistic does: with hourly records the instant block lies up to an hour past that record,
// and a window ending at the instant would leave out the window's first hour of records. Only
// the counter is the instant block's (its year is taken nearest the newest record, so the
// window holds records across New Year too).
TRainSum RainSumLastHours(TFormVeltoMain& w, int hours) {
    const double end = w.GetLastArchiveRecordTime();
    if (end <= 0) return {};
    int first = 0, last = -1;
    if (w.FindArchiveRangeByTime(first, last, RainWindowStart(end, hours), end) <= 0) return {};
    return RainSumInWindow(w.AppInfo.DbfFile, first, last, w.InstantDataSet.Rain);
}

// The 24-hour chart of field for channel c (0 indoor) in the channel's colour, and the
// channel's minima and maxima into its six labels (temperature, humidity, dew point; max first).
void ShowSensorChart(TFormVeltoMain& w, TMiniLineChart* view, int c, int field,
                     const std::array<QLabel*, 6>& minMax) {
    int first = 0, last = -1;
    if (w.FindArchiveRangeLastDays(first, last, 1) <= 0) {
        w.LogMessage("No matching 24h-records found");
        return;
    }
    TSensorChart chart;
    if (!BuildSensorChart(w.AppInfo.DbfFile, first, last, field, *ConvertUnits, Now(), chart))
        return;
    view->SetLineColor(static_cast<uint32_t>(w.Channels[c].Color));
    if (c > 0) view->SetAlternateTicks(true);  // the outdoor chart's hour ticks alternate
    view->SetAxisDecimals(SensorFieldKind(field) == 1 ? 0 : 1);
    view->SetSeries(chart.Series);
    if (chart.SetBottomRange) view->SetBottomRange(chart.BottomMin, chart.BottomMax);
    const TSensorMinMaxTexts t = SensorMinMaxTexts(w.Statistics24h, c, *ConvertUnits);
    const std::string* texts[6] = {&t.CelsMax,     &t.CelsMin, &t.HumidityMax,
                                   &t.HumidityMin, &t.DewMax,  &t.DewMin};
    for (int i = 0; i < 6; ++i) SetLabelText(minMax[i], *texts[i]);
}

constexpr const char* kHistoryCharts[3] = {"ChartTemperature", "ChartHumidity", "ChartDewpoint"};
// Soft yellow, blue and green walls while the history charts give none.
constexpr uint32_t kDefaultBackWalls[3] = {0x00E8FFFF, 0x00FFF4E8, 0x00E8FFE8};

// A chart's back wall takes the colour of the history chart of that value (its property
// "BackWallColor", a Windows colour value) when it has one.
uint32_t BackWallOf(QWidget* root, int tab) {
    if (QWidget* chart = root->findChild<QWidget*>(kHistoryCharts[tab])) {
        const QVariant v = chart->property("BackWallColor");
        if (v.isValid()) return v.toUInt();
    }
    return kDefaultBackWalls[tab];
}

}  // namespace

double TFormVeltoMain::GetRainSumLastHours(int hours) {
    const TRainSum sum = RainSumLastHours(*this, hours);
    return sum.HasValue ? sum.Mm : 0.0;
}

void TFormVeltoMain::UpdateRainHistoryBars() {
    if (ConvertUnits == nullptr || ChartRainHistory == nullptr) return;
    const TLanguageTexts& l = LanguageTexts;
    const TRainSum hour = RainSumLastHours(*this, 1);
    const TRainSum day = RainSumLastHours(*this, 24);
    const std::string none = kNoValueText;
    RainLastHourText = hour.HasValue ? ConvertUnits->FormatRain(hour.Mm) : none;
    RainLast24hText = day.HasValue ? ConvertUnits->FormatRain(day.Mm) : none;
    auto counter = [&](double counts) {
        return counts >= 0 ? ConvertUnits->FormatRainCount(static_cast<uint32_t>(counts)) : none;
    };
    ChartRainHistory->SetData(RainHistoryBars({
        {SelectLanguageText(l.msgLastMonth, "Letzten Monat"),
         counter(StaticEEpromRange.RainLastMonth)},
        {SelectLanguageText(l.msgLastWeek, "Letzte Woche"),
         counter(StaticEEpromRange.RainLastWeek)},
        {SelectLanguageText(l.msgYesterday, "Gestern"), counter(StaticEEpromRange.RainYesterday)},
        {SelectLanguageText(l.msgLast24Hours, "Letzte 24h"), RainLast24hText},
        {SelectLanguageText(l.msgLastHour, "Letzte Std."), RainLastHourText},
    }));
}

void TFormVeltoMain::UpdateWindRose() {
    if (ConvertUnits == nullptr || ChartWind == nullptr) return;
    TWindRoseSeries rose;
    rose.History = ChartWind->History();
    int first = 0, last = -1;
    if (FindArchiveRangeLastDays(first, last, 1 + 1.0 / 1440) > 0)
        WindRoseHistory(AppInfo.DbfFile, first, last, *ConvertUnits, rose.History);
    WindRoseInstant(InstantWindSamples, InstantDataSet, *ConvertUnits, rose);
    ChartWind->SetSeries(rose.History, rose.Instant, rose.Current);
}

void TFormVeltoMain::Update24hMinMax() {
    ClearStatistics24h(Statistics24h);
    int first = 0, last = -1;
    if (FindArchiveRangeLastDays(first, last, 1) <= 0) {
        LogMessage("No matching 24h-records found");
        return;
    }
    if (!Compute24hStatistics(AppInfo.DbfFile, first, last, Statistics24h) ||
        ConvertUnits == nullptr)
        return;
    const std::string none = kNoValueText;
    SetLabelText(StaticTextMaxGustSpeed, StatisticSet(Statistics24h.Max[18])
                                             ? ConvertUnits->FormatWind(Statistics24h.Max[18])
                                             : none);
    SetLabelText(StaticTextMaxWindSpeed, StatisticSet(Statistics24h.Max[19])
                                             ? ConvertUnits->FormatWind(Statistics24h.Max[19])
                                             : none);
}

void TFormVeltoMain::UpdateOutdoorSensorChart() {
    const int c = TabControlOutSense ? TabControlOutSense->currentIndex() + 1 : 1;
    const int tab = TabControlChartOutSense ? TabControlChartOutSense->currentIndex() : 0;
    UpdateOutdoorSensorChart(c, 3 * c + tab + 1);
}

void TFormVeltoMain::UpdateIndoorSensorChart() {
    UpdateIndoorSensorChart((TabControlChartInSense ? TabControlChartInSense->currentIndex() : 0) +
                            1);
}

void TFormVeltoMain::UpdateOutdoorSensorChart(int c, int field) {
    if (ConvertUnits == nullptr || ChartOutSense24h == nullptr || c < 1 || c > 5) return;
    ShowSensorChart(*this, ChartOutSense24h, c, field,
                    {StaticTextOutCelsMax, StaticTextOutCelsMin, StaticTextOutHumidityMax,
                     StaticTextOutHumidityMin, StaticTextOutDPMax, StaticTextOutDPMin});
}

void TFormVeltoMain::UpdateIndoorSensorChart(int field) {
    if (ConvertUnits == nullptr || ChartInSense24h == nullptr || field < 1 || field > 3) return;
    ShowSensorChart(*this, ChartInSense24h, 0, field,
                    {StaticTextIndoorCelsMax, StaticTextIndoorCelsMin, StaticTextIndoorHumidityMax,
                     StaticTextIndoorHumidityMin, StaticTextIndoorDPMax, StaticTextIndoorDPMin});
}

namespace {
// A 24-hour chart's back wall and caption follow its value tab (temperature, humidity, dew
// point); the caption is that of the value's row.
void ShowValueTab(TFormVeltoMain& w, TMiniLineChart* chart, QLabel* caption, int tab,
                  const char* const rowLabels[3]) {
    if (tab < 0 || tab > 2) return;
    chart->SetBackWall(BackWallOf(&w, tab));
    if (auto* source = w.findChild<QLabel*>(rowLabels[tab])) caption->setText(source->text());
}
}  // namespace

void TFormVeltoMain::TabControlChartInSenseChange() {
    UpdateIndoorSensorChart();
    static const char* const labels[3] = {"LabelIndoorTemp", "LabelIndoorHumidity",
                                          "LabelIndoorDewpoint"};
    ShowValueTab(*this, ChartInSense24h, LabelSenseIn, TabControlChartInSense->currentIndex(),
                 labels);
}

void TFormVeltoMain::TabControlChartOutSenseChange() {
    UpdateOutdoorSensorChart();
    static const char* const labels[3] = {"LabelOutTemp", "LabelOutHumidity", "LabelOutDewpoint"};
    ShowValueTab(*this, ChartOutSense24h, LabelSenseOut, TabControlChartOutSense->currentIndex(),
                 labels);
}

void TFormVeltoMain::TabControlOutSenseChange() {
    const int t = TabControlOutSense->currentIndex();
    if (t < 0 || t > 4) return;
    ChartOutSense24h->setToolTip(QString::fromStdString(Channels[t + 1].Name));
    ShowOutdoorValues(t + 1);
    UpdateOutdoorSensorChart();
}
