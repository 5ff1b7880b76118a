// Speed and memory of the history diagrams: rebuilding the temperature diagram through the slice
// walk for a year of 5-minute records (105,120) and, at full resolution, for a year and for ten
// years (1,000,000 records), on a chart of 1000 x 600 pixels drawn offscreen. Prints one
// "name value unit" line per figure.
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "main/chart/ChartView.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/HistoryChartLayout.h"
#include "main/views/HistoryLineBuilders.h"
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

// A table of n records every 5 minutes with all six channels' temperatures.
void MakeTable(const std::string& path, int n) {
    CreateHistoryTable(path);
    TDBF t;
    t.ReadStructure(path);
    t.OpenAppend();
    const double start = 40000.0;
    for (int k = 0; k < n; ++k) {
        t.BlankRecordText();
        const double x = start + k * 5.0 / 1440;
        t.SetFieldValue(fiDATE_TIME, x);
        for (int c = 0; c < 6; ++c)
            t.SetFieldValue(HistoryChannelDeg(c), std::round(10 * (10 + c + 8 * std::sin(x * 6.2832 + c))) / 10);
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

TRun Rebuild(TChartView& view, const std::string& path, uint32_t count, bool full) {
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path dir = fs::temp_directory_path() / ("zev_bench_diagram_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string year = (dir / "year.dbf").string();
    const std::string decade = (dir / "decade.dbf").string();
    MakeTable(year, 105120);
    MakeTable(decade, 1000000);

    TChartView view;
    view.Series() = HistorySeriesLayout(TDiagramChart::Temperature);
    view.resize(1000, 600);
    view.show();
    QApplication::processEvents();
    Rebuild(view, year, 105120, false);  // warm the file cache and the fonts

    double best = 1e9, bestPaint = 1e9;
    for (int i = 0; i < 5; ++i) {
        const TRun r = Rebuild(view, year, 105120, false);
        best = std::min(best, r.BuildMs);
        bestPaint = std::min(bestPaint, r.BuildMs + r.PaintMs);
    }
    Print("year_slice_walk_rebuild", best, "ms");
    Print("year_slice_walk_rebuild_with_paint", bestPaint, "ms");
    std::printf("year_slice_walk_points %zu points\n", view.Series()[0].Points.size());

    best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const TRun r = Rebuild(view, year, 105120, true);
        best = std::min(best, r.BuildMs + r.PaintMs);
    }
    Print("year_full_resolution_rebuild_with_first_paint", best, "ms");
    std::printf("year_full_resolution_drawn_points %zu points\n", view.DrawnPointCount());

    view.Series() = HistorySeriesLayout(TDiagramChart::Temperature);
    view.SeriesChanged();
    const double before = PeakMegabytes();
    const TRun r = Rebuild(view, decade, 1000000, true);
    Print("decade_full_resolution_rebuild_with_first_paint", r.BuildMs + r.PaintMs, "ms");
    Print("decade_full_resolution_build", r.BuildMs, "ms");
    Print("decade_full_resolution_first_paint", r.PaintMs, "ms");
    Print("decade_peak_memory", PeakMegabytes(), "MB");
    Print("memory_before_decade", before, "MB");
    // A zoom into one day of the ten years decimates again from the million points.
    const auto z = Clock::now();
    view.SetBottomRange(41000, 41001);
    const QImage zoomed = view.grab().toImage();
    Print("decade_zoom_to_one_day_repaint", Ms(z, Clock::now()), "ms");

    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
