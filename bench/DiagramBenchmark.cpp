// Speed and memory of the history diagrams: the temperature diagram built through the slice walk
// for a year of 5-minute records (105,120) and, at full resolution, for a year and for ten years
// (1,051,200 records), each on a fresh chart view of 1000 x 600 pixels drawn offscreen, so that
// its "first paint" is the first paint of that view; and the rain page of the ten years: the rain
// line and the bars under it, drawn, for the ten years of 5-minute records and for ten years of
// hourly records. Every figure is the median of the runs.
// Usage: bench_diagram [runs=5]. Prints one "name value unit" line per figure.
#include <sys/resource.h>

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "main/chart/ChartAggregates.h"
#include "main/chart/ChartView.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/HistoryChartLayout.h"
#include "main/views/HistoryLineBuilders.h"
#include "main/views/RainTotals.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Print(const char* name, double value, const char* unit) {
    std::printf("%s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

// A table of n records every minutes minutes with all six channels' temperatures and the rain
// counter: a shower of an hour a day, and the counter reset to 0 every 200 days.
void MakeTable(const std::string& path, int n, int minutes = 5) {
    CreateHistoryTable(path);
    TDBF t;
    t.ReadStructure(path);
    t.OpenAppend();
    const double start = 40000.0;
    double rain = 0;
    int resets = 0;
    for (int k = 0; k < n; ++k) {
        t.BlankRecordText();
        const double x = start + k * minutes / 1440.0;
        t.SetFieldValue(fiDATE_TIME, x);
        for (int c = 0; c < 6; ++c)
            t.SetFieldValue(HistoryChannelDeg(c),
                            std::round(10 * (10 + c + 8 * std::sin(x * 6.2832 + c))) / 10);
        const int slot = k * minutes / 5;  // 5-minute slots
        if (slot / (288 * 200) != resets) {
            resets = slot / (288 * 200);
            rain = 0;
        }
        if ((slot + slot / 288 * 7) % 288 < 12) rain += 0.7 * minutes / 5;
        t.SetFieldValue(fiRAIN_SUM, std::round(rain * 10) / 10);
        t.AppendRecord(k == n - 1);
    }
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct TRun {
    double BuildMs = 0;
    double PaintMs = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A new chart view of the diagram's size, shown and laid out, with nothing built yet.
std::unique_ptr<TChartView> FreshView() {
    auto view = std::make_unique<TChartView>();
    view->Series() = HistorySeriesLayout(TDiagramChart::Temperature);
    view->resize(1000, 600);
    view->show();
    QApplication::processEvents();
    return view;
}

// Builds the slice into view and takes its paint.
TRun Build(TChartView& view, const std::string& path, uint32_t count, bool full) {
    TConvertUnits units;
    TChannelInfo channels[6];
    for (auto& c : channels) c = {true, 0x0000FF};
    TBuildInput in{path, {count, 0, count - 1}, SliceStep(count, view.width(), full)};
    const auto a = Clock::now();
    BuildChannelSeries(in, TChannelQuantity::Temperature, units, channels, view.Series());
    view.SeriesChanged();
    const auto b = Clock::now();
    const QImage picture = view.grab().toImage();
    const auto c = Clock::now();
    return {Ms(a, b), Ms(b, c)};
}

struct TFigures {
    std::vector<double> Build, Paint, Total;
    void Add(const TRun& r) {
        Build.push_back(r.BuildMs);
        Paint.push_back(r.PaintMs);
        Total.push_back(r.BuildMs + r.PaintMs);
    }
};

// runs fresh views, each built once and painted for the first time.
TFigures FreshRuns(int runs, const std::string& path, uint32_t count, bool full,
                   std::unique_ptr<TChartView>* keepLast = nullptr) {
    TFigures f;
    for (int i = 0; i < runs; ++i) {
        auto view = FreshView();
        f.Add(Build(*view, path, count, full));
        if (keepLast && i == runs - 1) *keepLast = std::move(view);
    }
    return f;
}

// The rain page of a slice of count records: the rain line walked at its chart's width, the
// bars under it from the table (as the window builds them), both drawn.
double RainPage(const std::string& path, uint32_t count) {
    TConvertUnits units;
    TChartView line;
    line.Series() = HistorySeriesLayout(TDiagramChart::Rainfall);
    line.resize(1000, 300);
    QChartView bars;
    bars.resize(1000, 300);
    line.show();
    bars.show();
    QApplication::processEvents();
    const auto a = Clock::now();
    TBuildInput in{path, {count, 0, count - 1}, SliceStep(count, line.width(), false)};
    BuildRainSeries(in, units, line.Series());
    line.SeriesChanged();
    const QImage linePicture = line.grab().toImage();
    // Not zoomed: the bars hold the slice's records.
    TRainBars totals;
    RainBarsOfRecords(path, 0, static_cast<int>(count) - 1, units, totals);
    ShowBarSeries(&bars, totals.Bars, "#0.0");
    const QImage barPicture = bars.grab().toImage();
    return Ms(a, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5;
    QApplication app(argc, argv);
    const fs::path dir =
        fs::temp_directory_path() / ("zev_bench_diagram_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    constexpr uint32_t kYear = 105120, kDecade = 10 * kYear;  // 5-minute records
    const std::string year = (dir / "year.dbf").string();
    const std::string decade = (dir / "decade.dbf").string();
    MakeTable(year, kYear);
    MakeTable(decade, kDecade);
    FreshRuns(1, year, kYear, false);  // warm the file cache and the fonts

    TFigures f = FreshRuns(runs, year, kYear, false);
    Print("year_slice_walk_build", Median(f.Build), "ms");
    Print("year_slice_walk_build_with_first_paint", Median(f.Total), "ms");
    {
        // The same view rebuilt, as a change of the slice does it.
        auto view = FreshView();
        TFigures again;
        for (int i = 0; i < runs; ++i) again.Add(Build(*view, year, kYear, false));
        Print("year_slice_walk_rebuild_with_paint", Median(again.Total), "ms");
        std::printf("year_slice_walk_points %zu points\n", view->Series()[0].Points.size());
    }

    std::unique_ptr<TChartView> last;
    f = FreshRuns(runs, year, kYear, true, &last);
    Print("year_full_resolution_build_with_first_paint", Median(f.Total), "ms");
    std::printf("year_full_resolution_drawn_points %zu points\n", last->DrawnPointCount());
    last.reset();

    const double before = PeakMegabytes();
    f = FreshRuns(runs, decade, kDecade, true, &last);
    Print("decade_full_resolution_build_with_first_paint", Median(f.Total), "ms");
    Print("decade_full_resolution_build", Median(f.Build), "ms");
    Print("decade_full_resolution_first_paint", Median(f.Paint), "ms");
    Print("decade_peak_memory", PeakMegabytes(), "MB");
    Print("memory_before_decade", before, "MB");
    // A zoom into one day of the ten years decimates again from the million points.
    std::vector<double> zooms;
    for (int i = 0; i < runs; ++i) {
        const auto z = Clock::now();
        last->SetBottomRange(41000 + 30 * i, 41001 + 30 * i);
        const QImage zoomed = last->grab().toImage();
        zooms.push_back(Ms(z, Clock::now()));
    }
    Print("decade_zoom_to_one_day_repaint", Median(zooms), "ms");
    last.reset();

    std::vector<double> rain;
    RainPage(decade, kDecade);  // warm
    for (int i = 0; i < runs; ++i) rain.push_back(RainPage(decade, kDecade));
    Print("decade_rain_page_line_and_bars_drawn", Median(rain), "ms");
    // Ten years of hourly records.
    constexpr uint32_t kHourlyDecade = 87660;
    const std::string hourly = (dir / "decade_hourly.dbf").string();
    MakeTable(hourly, kHourlyDecade, 60);
    rain.clear();
    RainPage(hourly, kHourlyDecade);
    for (int i = 0; i < runs; ++i) rain.push_back(RainPage(hourly, kHourlyDecade));
    Print("decade_hourly_rain_page_line_and_bars_drawn", Median(rain), "ms");

    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
