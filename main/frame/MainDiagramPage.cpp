// The diagram page "Diagramme": its page control with the nine diagram pages, the builders that
// fill their charts from the history table over the time slice, and the refresh of what is
// visible. Only the diagram of the active page is rebuilt; a page that becomes active is
// rebuilt then, so every page shows the current slice when it is looked at.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "DiagramChartAccess.h"
#include "UnitVelto_Main.h"
#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartView.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/HistoryAxisHome.h"
#include "main/views/HistoryChartLayout.h"
#include "main/views/HistoryLineBuilders.h"
#include "main/views/RainTotals.h"
#include "main/views/SliceWalk.h"
#include "main/views/TimeSliceArithmetic.h"
#include "main/views/WindDistribution.h"
#include "main/window/DialogControls.h"
#include "platform/LanguageSelect.h"

void RegisterTimeSliceDemoScreens();  // MainTimeSlice.cpp

namespace {

TChartView* AddHistoryChart(QWidget* page, QBoxLayout* layout, const char* name,
                            TDiagramChart kind) {
    auto* chart = new TChartView(page);
    chart->setObjectName(name);
    chart->Series() = HistorySeriesLayout(kind);
    chart->SeriesChanged();
    chart->SetLeftStep(HistoryLeftStep(kind));
    layout->addWidget(chart, 1);
    return chart;
}

QChartView* AddAggregateChart(QWidget* page, QBoxLayout* layout, const char* name) {
    auto* chart = new QChartView(page);
    chart->setObjectName(name);
    UseAxisNumberLocale(chart->chart());
    chart->chart()->legend()->setVisible(false);
    chart->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(chart, 1);
    return chart;
}

// The chart of each diagram page whose width the page's walk takes: a chart of that page, so
// the step follows the width the page is drawn at (a chart of another page may never have been
// laid out).
QWidget* WalkChart(const TFormVeltoMain& w, int page) {
    switch (static_cast<TDiagramPage>(page)) {
        case TDiagramPage::Temperature:
            return w.ChartTemperature;
        case TDiagramPage::Humidity:
            return w.ChartHumidity;
        case TDiagramPage::Dewpoint:
            return w.ChartDewpoint;
        case TDiagramPage::WindChill:
            return w.ChartWindChill;
        case TDiagramPage::WindSpeedGust:
            return w.ChartWindGustSpeed;
        case TDiagramPage::Pressure:
            return w.ChartPressure;
        case TDiagramPage::RainFall:
            return w.ChartRainfall;
        case TDiagramPage::WindHistoSpeed:
            return w.ChartWindSpeedPie;
        case TDiagramPage::WindHistoDir:
            return w.ChartWindDirPie;
    }
    return nullptr;
}

bool FullResolution(const TFormVeltoMain& w) {
    return w.CheckBoxFullResolution && w.CheckBoxFullResolution->isChecked();
}

// What the builder of page reads: the table, the slice and the step for the width of the
// page's chart, which is remembered for the rebuild at another width.
TBuildInput BuildInput(TFormVeltoMain& w, TDiagramPage page) {
    const TDiagramTimeSlice& s = w.DiagramTimeSlice;
    const QWidget* chart = WalkChart(w, static_cast<int>(page));
    const int width = chart ? chart->width() : 0;
    w.DiagramWalkWidth[static_cast<int>(page)] = width;
    TBuildInput in;
    in.DbfFile = w.AppInfo.DbfFile;
    in.Range = {s.RecordCount, s.FirstRecord, s.LastRecord};
    in.Step = SliceStep(s.RecordCount, width, FullResolution(w));
    return in;
}

// Tells the window when a chart it watches was shown or resized, at once, so the chart is
// walked again before it is drawn at its new width.
class TChartWidthWatch : public QObject {
  public:
    TChartWidthWatch(QObject* parent, std::function<void()> changed)
        : QObject(parent), changed_(std::move(changed)) {}
    void Watch(QWidget* chart) {
        if (chart != nullptr) chart->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) changed_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> changed_;
};

// Legend titles in the run's language, from the layout's German titles.
void ApplySeriesTitles(const TFormVeltoMain& w, TChartView* chart, TDiagramChart kind) {
    const std::vector<TChartSeries> layout = HistorySeriesLayout(kind);
    auto& series = chart->Series();
    for (std::size_t i = 0; i < series.size() && i < layout.size(); ++i)
        series[i].Title = w.CaptionText(layout[i].Name, layout[i].Title);
}

void BuildChannelChart(TFormVeltoMain& w, TChartView* chart, TDiagramChart kind,
                       TChannelQuantity quantity, int page) {
    if (ConvertUnits == nullptr) return;
    TChannelInfo channels[6];
    for (int c = 0; c < 6; ++c)
        channels[c] = {w.Channels[c].Exists, static_cast<uint32_t>(w.Channels[c].Color)};
    BuildChannelSeries(BuildInput(w, static_cast<TDiagramPage>(page)), quantity, *ConvertUnits,
                       channels, chart->Series());
    ApplySeriesTitles(w, chart, kind);
    chart->SeriesChanged();
    ++w.DiagramBuildCount[page];
}

// Whether the rain chart's time axis stands where a build puts it: automatic, or fixed to the
// slice ("Zeitachse fest"). A zoom or pan holds it elsewhere; so does a range set on it.
bool RainAxisAtHome(const TFormVeltoMain& w) {
    if (w.HistoryAxisHold.HoldsBottom(TDiagramChart::Rainfall)) return false;
    if (w.ChartRainfall->BottomAutomatic()) return true;
    if (!w.ShowEmptySections) return false;
    double min = 0, max = 0;
    w.ChartRainfall->BottomRange(min, max);
    const TDiagramTimeSlice& s = w.DiagramTimeSlice;
    constexpr double kSameTime = 1e-9;
    return std::abs(min - s.SliceStart) < kSameTime && std::abs(max - s.SliceEnd) < kSameTime;
}

// After a builder that clears late: the chart follows its series when they were rebuilt.
void Finish(TFormVeltoMain& w, TChartView* chart, TDiagramChart kind) {
    ApplySeriesTitles(w, chart, kind);
    chart->SeriesChanged();
}

}  // namespace

void TFormVeltoMain::BuildDiagramPage() {
    auto* layout = new QVBoxLayout(TabSheetDiagram);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    ComboBoxDiagrams = new QComboBox(TabSheetDiagram);
    ComboBoxDiagrams->setObjectName("ComboBoxDiagrams");
    ButtonTimeSlice = new QPushButton(QString::fromUtf8("··· Anzeigezeitraum"), TabSheetDiagram);
    ButtonTimeSlice->setObjectName("ButtonTimeSlice");
    top->addStretch(1);
    top->addWidget(ComboBoxDiagrams);
    top->addWidget(ButtonTimeSlice);
    layout->addLayout(top);

    PageControl2 = new QTabWidget(TabSheetDiagram);
    PageControl2->setObjectName("PageControl2");
    TabSheetTemperature = MakeDialogPage(PageControl2, "TabSheetTemperature", "Temperatur");
    TabSheetHumidity = MakeDialogPage(PageControl2, "TabSheetHumidity", "Feuchte");
    TabSheetDewpoint = MakeDialogPage(PageControl2, "TabSheetDewpoint", "Taupunkt");
    TabSheetWindChill = MakeDialogPage(PageControl2, "TabSheetWindChill", "Windchill");
    TabSheetWindSpeedGust = MakeDialogPage(PageControl2, "TabSheetWindSpeedGust", "Wind");
    TabSheetPressure = MakeDialogPage(PageControl2, "TabSheetPressure", "Luftdruck");
    TabSheetRainFall = MakeDialogPage(PageControl2, "TabSheetRainFall", "Regen");
    TabSheetWindHistoSpeed = MakeDialogPage(PageControl2, "TabSheetWindHistoSpeed", "Windstärken");
    TabSheetWindHistoDir = MakeDialogPage(PageControl2, "TabSheetWindHistoDir", "Windrichtungen");
    layout->addWidget(PageControl2, 1);

    auto pageLayout = [](QWidget* page) {
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        return l;
    };
    ChartTemperature = AddHistoryChart(TabSheetTemperature, pageLayout(TabSheetTemperature),
                                       "ChartTemperature", TDiagramChart::Temperature);
    ChartHumidity = AddHistoryChart(TabSheetHumidity, pageLayout(TabSheetHumidity), "ChartHumidity",
                                    TDiagramChart::Humidity);
    ChartDewpoint = AddHistoryChart(TabSheetDewpoint, pageLayout(TabSheetDewpoint), "ChartDewpoint",
                                    TDiagramChart::Dewpoint);
    ChartWindChill = AddHistoryChart(TabSheetWindChill, pageLayout(TabSheetWindChill),
                                     "ChartWindChill", TDiagramChart::WindChill);
    QVBoxLayout* wind = pageLayout(TabSheetWindSpeedGust);
    ChartWindGustSpeed = AddHistoryChart(TabSheetWindSpeedGust, wind, "ChartWindGustSpeed",
                                         TDiagramChart::WindGustSpeed);
    ChartWindDir =
        AddHistoryChart(TabSheetWindSpeedGust, wind, "ChartWindDir", TDiagramChart::WindDir);
    ChartPressure = AddHistoryChart(TabSheetPressure, pageLayout(TabSheetPressure), "ChartPressure",
                                    TDiagramChart::Pressure);
    QVBoxLayout* rain = pageLayout(TabSheetRainFall);
    ChartRainfall =
        AddHistoryChart(TabSheetRainFall, rain, "ChartRainfall", TDiagramChart::Rainfall);
    ChartRainfall->SetLegendVisible(false);
    ChartRainfall->SetDateLabelFormat("dd.mm.yy hh:nn");
    ChartRainfallHistory = AddAggregateChart(TabSheetRainFall, rain, "ChartRainfallHistory");
    // The time axes of the wind and rain charts label one minute at the least.
    for (TChartView* c : {ChartWindChill, ChartWindGustSpeed, ChartWindDir, ChartRainfall})
        c->SetBottomIncrement(1.0 / 1440);

    QVBoxLayout* speedPie = pageLayout(TabSheetWindHistoSpeed);
    ComboBoxWindGustSpeed = new QComboBox(TabSheetWindHistoSpeed);
    ComboBoxWindGustSpeed->setObjectName("ComboBoxWindGustSpeed");
    speedPie->addWidget(ComboBoxWindGustSpeed, 0, Qt::AlignLeft);
    ChartWindSpeedPie = AddAggregateChart(TabSheetWindHistoSpeed, speedPie, "ChartWindSpeedPie");
    QVBoxLayout* dirPie = pageLayout(TabSheetWindHistoDir);
    ComboBoxWindGustDir = new QComboBox(TabSheetWindHistoDir);
    ComboBoxWindGustDir->setObjectName("ComboBoxWindGustDir");
    dirPie->addWidget(ComboBoxWindGustDir, 0, Qt::AlignLeft);
    ChartWindDirPie = AddAggregateChart(TabSheetWindHistoDir, dirPie, "ChartWindDirPie");
    // The layout's items; English texts replace them.
    FillWindCombos("Wind", "Böen");

    auto* bottom = new QHBoxLayout;
    CheckBox3D = new QCheckBox(QString::fromUtf8("3D-Darstellung"), TabSheetDiagram);
    CheckBox3D->setObjectName("CheckBox3D");
    CheckBoxFullResolution = new QCheckBox(QString::fromUtf8("hohe Auflösung"), TabSheetDiagram);
    CheckBoxFullResolution->setObjectName("CheckBoxFullResolution");
    CheckBoxFullResolution->setVisible(false);  // offered for slices of 7 days or more
    bottom->addWidget(CheckBox3D);
    bottom->addWidget(CheckBoxFullResolution);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Rebuilds that follow the page, the resolution box and the pie combos; the chart
    // interaction may take these signals over with its named handlers.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { RefreshDiagrams(); });
    connect(CheckBoxFullResolution, &QCheckBox::clicked, this, [this] { RefreshDiagrams(); });
    connect(ComboBoxWindGustSpeed, &QComboBox::activated, this, [this] { BuildBeaufortPie(); });
    connect(ComboBoxWindGustDir, &QComboBox::activated, this, [this] { BuildWindDirectionPie(); });
    connect(ChartRainfall, &TChartView::AfterDraw, this, [this] { BuildRainfallHistoryBars(); });
    connect(ButtonTimeSlice, &QPushButton::clicked, this, [this] { ButtonTimeSliceClick(); });
    connect(ComboBoxDiagrams, &QComboBox::activated, this,
            [this](int index) { ComboBoxDiagramsChange(index); });
    // A chart shown for the first time, or at another width, is walked again at its width.
    auto* watch = new TChartWidthWatch(this, [this] { RebuildAtDrawnWidth(); });
    for (int page = 0; page < kDiagramPageCount; ++page) watch->Watch(WalkChart(*this, page));
    RegisterTimeSliceDemoScreens();
}

std::vector<TChartView*> TFormVeltoMain::HistoryCharts() const {
    std::vector<TChartView*> charts;
    for (int i = 0; i < kInteractiveChartCount; ++i)
        if (TChartView* view = HistoryChartView(*this, static_cast<TDiagramChart>(i)))
            charts.push_back(view);
    return charts;
}

void TFormVeltoMain::BuildTemperatureChart() {
    BuildChannelChart(*this, ChartTemperature, TDiagramChart::Temperature,
                      TChannelQuantity::Temperature, 0);
}

void TFormVeltoMain::BuildHumidityChart() {
    BuildChannelChart(*this, ChartHumidity, TDiagramChart::Humidity, TChannelQuantity::Humidity, 1);
}

void TFormVeltoMain::BuildDewpointChart() {
    // Thin lines in 3D, as the 3D switch sets them on every chart.
    const int pen = CheckBox3D && CheckBox3D->isChecked() ? 1 : 2;
    for (TChartSeries& s : ChartDewpoint->Series()) s.PenWidth = pen;
    BuildChannelChart(*this, ChartDewpoint, TDiagramChart::Dewpoint, TChannelQuantity::DewPoint, 2);
}

void TFormVeltoMain::BuildWindChillChart() {
    if (ConvertUnits == nullptr) return;
    if (BuildWindChillSeries(BuildInput(*this, TDiagramPage::WindChill), *ConvertUnits,
                             ChartWindChill->Series()))
        ChartWindChill->SetLeftAutomatic();
    Finish(*this, ChartWindChill, TDiagramChart::WindChill);
    ++DiagramBuildCount[3];
}

void TFormVeltoMain::BuildWindCharts() {
    if (ConvertUnits == nullptr) return;
    BuildWindSeries(BuildInput(*this, TDiagramPage::WindSpeedGust), *ConvertUnits,
                    ChartWindGustSpeed->Series(), ChartWindDir->Series());
    Finish(*this, ChartWindGustSpeed, TDiagramChart::WindGustSpeed);
    Finish(*this, ChartWindDir, TDiagramChart::WindDir);
    ++DiagramBuildCount[4];
}

void TFormVeltoMain::BuildPressureChart() {
    if (ConvertUnits == nullptr) return;
    BuildPressureSeries(BuildInput(*this, TDiagramPage::Pressure), *ConvertUnits,
                        ChartPressure->Series());
    Finish(*this, ChartPressure, TDiagramChart::Pressure);
    // Its fixed value axis widens to hold the new values (a station at altitude).
    HomeChartAxes(TDiagramChart::Pressure, false, true);
    ++DiagramBuildCount[5];
}

void TFormVeltoMain::BuildRainfallChart() {
    if (ConvertUnits == nullptr) return;
    BuildRainSeries(BuildInput(*this, TDiagramPage::RainFall), *ConvertUnits,
                    ChartRainfall->Series());
    Finish(*this, ChartRainfall, TDiagramChart::Rainfall);
    ++DiagramBuildCount[6];
}

void TFormVeltoMain::BuildRainfallHistoryBars() {
    if (ChartRainfall->Series().empty() || ConvertUnits == nullptr) return;
    const TDiagramTimeSlice& slice = DiagramTimeSlice;
    // Without records in the slice (no table) the bars stay as they are.
    if (slice.RecordCount == 0) return;
    // As a build leaves the diagram, the bars hold the slice's own records, whatever part of
    // them the line shows: blank counters leave no point, the walk's step may end the line
    // early, and the automatic axis fits the line, so the axis says nothing of the records. A
    // zoom or pan shows the records between the axis' ends, found by the time queries.
    int first = static_cast<int>(slice.FirstRecord), last = static_cast<int>(slice.LastRecord);
    if (!RainAxisAtHome(*this)) {
        double min = 0, max = 0;
        ChartRainfall->BottomRange(min, max);
        int from = -1, to = -1;
        if (FindArchiveRangeByTime(from, to, min, max) > 0) {
            first = std::max(first, from);
            last = std::min(last, to);
        } else {
            last = first - 1;
        }
    }
    // Every drawing of the rain chart comes here; the bars change only with the records shown,
    // a new build of the rain line (new records, other units) or a new slice.
    const std::vector<double> source = {static_cast<double>(DiagramBuildCount[6]),
                                        static_cast<double>(first), static_cast<double>(last)};
    if (RainBarsBuildCount > 0 && source == RainBarsSource) return;
    RainBarsSource = source;
    TRainBars bars;
    // A view between two records (inside a gap) has no bars; without a table the bars stay.
    if (last >= first && !RainBarsOfRecords(AppInfo.DbfFile, first, last, *ConvertUnits, bars))
        return;
    bars.Bars.Title = "BarSeriesRainfall";
    bars.Bars.Color = kRainBarColor;
    BarSeriesRainfall = bars.Bars;
    // Margins first: the bars lay the chart out (its 3D plot area too) for them.
    ChartRainfallHistory->chart()->setMargins(QMargins(4, 4, 8, bars.BottomMargin));
    ShowBarSeries(ChartRainfallHistory, BarSeriesRainfall, "#0.0");
    ++RainBarsBuildCount;
}

void TFormVeltoMain::BuildBeaufortPie() {
    if (ConvertUnits == nullptr) return;
    ::BuildBeaufortPie(BuildInput(*this, TDiagramPage::WindHistoSpeed),
                       ComboBoxWindGustSpeed->currentIndex() != 0, *ConvertUnits,
                       SeriesWindSpeedhist);
    ShowPieSeries(ChartWindSpeedPie, SeriesWindSpeedhist);
    ++DiagramBuildCount[7];
}

void TFormVeltoMain::BuildWindDirectionPie() {
    if (ConvertUnits == nullptr) return;
    ::BuildWindDirectionPie(BuildInput(*this, TDiagramPage::WindHistoDir),
                            ComboBoxWindGustDir->currentIndex() != 0, *ConvertUnits, PieSeriesDir);
    ShowPieSeries(ChartWindDirPie, PieSeriesDir);
    ++DiagramBuildCount[8];
}

namespace {

void BuildActiveDiagram(TFormVeltoMain& w) {
    QWidget* page = w.PageControl2->currentWidget();
    if (page == w.TabSheetTemperature)
        w.BuildTemperatureChart();
    else if (page == w.TabSheetHumidity)
        w.BuildHumidityChart();
    else if (page == w.TabSheetDewpoint)
        w.BuildDewpointChart();
    else if (page == w.TabSheetWindChill)
        w.BuildWindChillChart();
    else if (page == w.TabSheetWindSpeedGust)
        w.BuildWindCharts();
    else if (page == w.TabSheetPressure)
        w.BuildPressureChart();
    else if (page == w.TabSheetRainFall)
        w.BuildRainfallChart();
    else if (page == w.TabSheetWindHistoSpeed)
        w.BuildBeaufortPie();
    else if (page == w.TabSheetWindHistoDir)
        w.BuildWindDirectionPie();
}

}  // namespace

void TFormVeltoMain::RefreshDiagrams() {
    if (DiagramTimeSlice.SpanDays < kShortestSliceDays) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (PageControl1->currentWidget() == TabSheetGrid) {
        ++HistoryTableRefreshCount;
        RefreshHistoryTable();
    }
    BuildActiveDiagram(*this);
    QApplication::restoreOverrideCursor();
}

void TFormVeltoMain::RebuildAtDrawnWidth() {
    // A diagram built while its page was hidden was walked at the width the page had then; once
    // it is shown, or the window changes its width, it is walked again where that changes the
    // step.
    if (PageControl2 == nullptr || DiagramTimeSlice.SpanDays < kShortestSliceDays) return;
    const int page = PageControl2->currentIndex();
    const QWidget* chart = WalkChart(*this, page);
    if (page < 0 || page >= kDiagramPageCount || chart == nullptr || !chart->isVisible()) return;
    const int built = DiagramWalkWidth[page];
    const uint32_t count = DiagramTimeSlice.RecordCount;
    if (SliceStep(count, chart->width(), FullResolution(*this)) ==
        SliceStep(count, built, FullResolution(*this)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BuildActiveDiagram(*this);
    QApplication::restoreOverrideCursor();
}

void TFormVeltoMain::RefreshAllViews() {
    UpdatePressure24hChart();
    UpdateUV7DayChart();
    UpdateRainHistoryBars();
    ApplyTimeSlice(DiagramTimeSlice.SpanDays);
    UpdateWindRose();
    Update24hMinMax();
    UpdateOutdoorSensorChart();
    UpdateIndoorSensorChart();
    UpdateSunMoonPanel();
}
