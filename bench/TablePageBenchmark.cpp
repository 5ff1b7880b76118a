// Speed and memory of the history table page: a one-year slice of five-minute records
// (105,120 rows) opened in the history grid until its first screen of rows is painted,
// scrolled to the last row, then scrolled through from end to end; the memory the page holds
// afterwards (the whole page, and what the rows add to the empty page). Prints "name value unit" lines. The table is made once in /tmp and deleted.
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/station/Unitconvertunits.h"
#include "main/views/RecordGridLayout.h"
#include "main/window/HistoryGrid.h"
#include "main/window/HistoryTableModel.h"
#include "tests/views/HistoryTableSample.h"

namespace {

constexpr int kRows = 105120;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void Line(const char* name, double value, const char* unit) {
    std::printf("%s %.2f %s\n", name, value, unit);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string path = "/tmp/bench_table_page_" + std::to_string(::getpid()) + ".dbf";
    if (!historysample::WriteHistoryTable(path, kRows, 40000.0)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    TConvertUnits units;
    units.HumidityText = "%r.F.";
    units.UnitWind = 1;

    const double before = ResidentMb();
    {
        THistoryTableModel model;
        THistoryGrid grid(nullptr, true);
        grid.setModel(&model);
        grid.resize(975, 600);
        TRecordGridTexts texts;
        texts.Date = "Datum";
        texts.Time = "Zeit";
        for (int c = 0; c < 6; ++c) texts.Channel[c] = c == 0 ? "Innen" : "Chn" + std::to_string(c);
        const bool shown[6] = {true, true, true, true, true, true};
        const QFontMetrics metrics(grid.horizontalHeader()->font());
        ApplyRecordGridLayout(&grid, DefineRecordGridColumns(texts, units, shown, nullptr,
                                                             [&](const std::string& s) {
                                                                 return metrics.horizontalAdvance(
                                                                            QString::fromStdString(s)) +
                                                                        8;
                                                             }));
        grid.show();
        QApplication::processEvents();
        const double empty = ResidentMb();

        auto t0 = std::chrono::steady_clock::now();
        model.ShowSlice(path, 0, kRows, &units);
        grid.repaint();  // the first screen of rows, painted
        Line("table_page_open_105120_rows", Ms(t0), "ms");
        Line("table_page_open_block_reads", static_cast<double>(model.Source().BlockReads()), "blocks");

        t0 = std::chrono::steady_clock::now();
        grid.scrollToBottom();
        grid.repaint();
        Line("table_page_scroll_to_last_row", Ms(t0), "ms");
        t0 = std::chrono::steady_clock::now();
        grid.repaint();
        Line("table_page_repaint_last_screen", Ms(t0), "ms");
        grid.scrollToTop();
        grid.repaint();
        t0 = std::chrono::steady_clock::now();
        grid.scrollToBottom();
        grid.repaint();
        Line("table_page_scroll_to_last_row_again", Ms(t0), "ms");

        // From the end back to the start one screen at a time, and across all columns: every
        // row is formatted once, the cache stays bounded.
        t0 = std::chrono::steady_clock::now();
        QScrollBar* bar = grid.verticalScrollBar();
        int screens = 0;
        for (int v = bar->maximum(); v >= 0; v -= bar->pageStep(), ++screens) {
            bar->setValue(v);
            grid.repaint();
        }
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        grid.repaint();
        Line("table_page_scroll_one_screen_mean", Ms(t0) / std::max(1, screens), "ms");
        Line("table_page_rows_held", static_cast<double>(model.Source().HeldRows()), "rows");
        Line("table_page_memory_held", ResidentMb() - before, "MB");
        Line("table_page_memory_held_by_rows", ResidentMb() - empty, "MB");
    }
    std::filesystem::remove(path);
    return 0;
}
