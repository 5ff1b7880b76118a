// The lower half of the display page: the rain bars, the wind rose, the 24-hour minima and
// maxima and the two 24-hour sensor charts with their tab events. Each pass finds its records
// through the binary-search time queries and reads only them.
#include <QLabel>
#include <QTabBar>

#include "DisplayPageControls.h"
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
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"

namespace {

// The time of the instant values; without one, the newest record's.
double InstantTime(TFormVeltoMain& w) {
    const DynamicDataSet& v = w.InstantDataSet;
    TDateTime day = 0;
    if (v.Valid && TryEncodeDate(v.Year, v.Month, v.Day, day) && v.Hour < 24 && v.Minute < 60)
        return day + EncodeTime(v.Hour, v.Minute, 0, 0);
    return w.GetLastArchiveRecordTime();
}

TRainSum RainSumLastHours(TFormVeltoMain& w, int hours) {
    const double end = InstantTime(w);
    if (end <= 0) return {};
    int first = 0, last = -1;
    if (w.FindArchiveRangeByTime(first, last, RainWindowStart(end, hours), end) <= 0) return {};
    return RainSumInWindow(w.AppInfo.DbfFile, first, last, w.InstantDataSet.Rain);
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
        {SelectLanguageText(l.msgLastMonth, "Letzten Monat"), counter(StaticEEpromRange.RainLastMonth)},
        {SelectLanguageText(l.msgLastWeek, "Letzte Woche"), counter(StaticEEpromRange.RainLastWeek)},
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
    if (!Compute24hStatistics(AppInfo.DbfFile, first, last, Statistics24h) || ConvertUnits == nullptr)
        return;
    const std::string none = kNoValueText;
    SetLabelText(StaticTextMaxGustSpeed,
            StatisticSet(Statistics24h.Max[18]) ? ConvertUnits->FormatWind(Statistics24h.Max[18]) : none);
    SetLabelText(StaticTextMaxWindSpeed,
            StatisticSet(Statistics24h.Max[19]) ? ConvertUnits->FormatWind(Statistics24h.Max[19]) : none);
}

void TFormVeltoMain::UpdateOutdoorSensorChart() {
    const int c = TabControlOutSense ? TabControlOutSense->currentIndex() + 1 : 1;
    const int tab = TabControlChartOutSense ? TabControlChartOutSense->currentIndex() : 0;
    UpdateOutdoorSensorChart(c, 3 * c + tab + 1);
}

void TFormVeltoMain::UpdateIndoorSensorChart() {
    UpdateIndoorSensorChart((TabControlChartInSense ? TabControlChartInSense->currentIndex() : 0) + 1);
}

void TFormVeltoMain::UpdateOutdoorSensorChart(int c, int field) {
    if (ConvertUnits == nullptr || ChartOutSense24h == nullptr || c < 1 || c > 5) return;
    int first = 0, last = -1;
    if (FindArchiveRangeLastDays(first, last, 1) <= 0) {
        LogMessage("No matching 24h-records found");
        return;
    }
    TSensorChart chart;
    if (!BuildSensorChart(AppInfo.DbfFile, first, last, field, *ConvertUnits, Now(), chart)) return;
    ChartOutSense24h->SetLineColor(static_cast<uint32_t>(Channels[c].Color));
    ChartOutSense24h->SetAlternateTicks(true);
    ChartOutSense24h->SetAxisDecimals(SensorFieldKind(field) == 1 ? 0 : 1);
    ChartOutSense24h->SetSeries(chart.Series);
    if (chart.SetBottomRange) ChartOutSense24h->SetBottomRange(chart.BottomMin, chart.BottomMax);
    const TSensorMinMaxTexts t = SensorMinMaxTexts(Statistics24h, c, *ConvertUnits);
    SetLabelText(StaticTextOutCelsMax, t.CelsMax);
    SetLabelText(StaticTextOutCelsMin, t.CelsMin);
    SetLabelText(StaticTextOutHumidityMax, t.HumidityMax);
    SetLabelText(StaticTextOutHumidityMin, t.HumidityMin);
    SetLabelText(StaticTextOutDPMax, t.DewMax);
    SetLabelText(StaticTextOutDPMin, t.DewMin);
}

void TFormVeltoMain::UpdateIndoorSensorChart(int field) {
    if (ConvertUnits == nullptr || ChartInSense24h == nullptr || field < 1 || field > 3) return;
    int first = 0, last = -1;
    if (FindArchiveRangeLastDays(first, last, 1) <= 0) {
        LogMessage("No matching 24h-records found");
        return;
    }
    TSensorChart chart;
    if (!BuildSensorChart(AppInfo.DbfFile, first, last, field, *ConvertUnits, Now(), chart)) return;
    ChartInSense24h->SetLineColor(static_cast<uint32_t>(Channels[0].Color));
    ChartInSense24h->SetAxisDecimals(SensorFieldKind(field) == 1 ? 0 : 1);
    ChartInSense24h->SetSeries(chart.Series);
    if (chart.SetBottomRange) ChartInSense24h->SetBottomRange(chart.BottomMin, chart.BottomMax);
    const TSensorMinMaxTexts t = SensorMinMaxTexts(Statistics24h, 0, *ConvertUnits);
    SetLabelText(StaticTextIndoorCelsMax, t.CelsMax);
    SetLabelText(StaticTextIndoorCelsMin, t.CelsMin);
    SetLabelText(StaticTextIndoorHumidityMax, t.HumidityMax);
    SetLabelText(StaticTextIndoorHumidityMin, t.HumidityMin);
    SetLabelText(StaticTextIndoorDPMax, t.DewMax);
    SetLabelText(StaticTextIndoorDPMin, t.DewMin);
}

void TFormVeltoMain::TabControlChartInSenseChange() {
    const int tab = TabControlChartInSense->currentIndex();
    UpdateIndoorSensorChart(tab + 1);
    if (tab < 0 || tab > 2) return;
    ChartInSense24h->SetBackWall(BackWallOf(this, tab));
    static const char* const labels[3] = {"LabelIndoorTemp", "LabelIndoorHumidity", "LabelIndoorDewpoint"};
    if (auto* source = findChild<QLabel*>(labels[tab])) LabelSenseIn->setText(source->text());
}

void TFormVeltoMain::TabControlChartOutSenseChange() {
    const int c = TabControlOutSense->currentIndex() + 1;
    const int tab = TabControlChartOutSense->currentIndex();
    UpdateOutdoorSensorChart(c, 3 * c + tab + 1);
    if (tab < 0 || tab > 2) return;
    ChartOutSense24h->SetBackWall(BackWallOf(this, tab));
    static const char* const labels[3] = {"LabelOutTemp", "LabelOutHumidity", "LabelOutDewpoint"};
    if (auto* source = findChild<QLabel*>(labels[tab])) LabelSenseOut->setText(source->text());
}

void TFormVeltoMain::TabControlOutSenseChange() {
    const int t = TabControlOutSense->currentIndex();
    if (t < 0 || t > 4) return;
    ChartOutSense24h->setToolTip(QString::fromStdString(Channels[t + 1].Name));
    ShowOutdoorValues(t + 1);
    UpdateOutdoorSensorChart(t + 1, 3 * (t + 1) + TabControlChartOutSense->currentIndex() + 1);
}
