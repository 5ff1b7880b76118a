// Every file the program writes whole (the mirror, the settings file, the CSV and picture
// exports) goes through one replacement: a disk that fills up halfway leaves the old file as
// it was, the writer says so, and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "main/station/VeltoCore.h"
#include "main/views/SeriesCsv.h"
#include "main/window/ChartExportFiles.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "support/FolderNames.h"
#include "support/TestApplication.h"
#include "support/UnwritableFolder.h"

namespace {

TEST(FileWritersTest, AFullDiskLeavesTheOldFile) {
    EnsureTestApplication();
    TempFolder dir;
    // Each writer's new file is larger than the limit; the old one is smaller.
    constexpr long kLimit = 2048;
    const std::string old(100, 'o');

    TVeltoCore core;
    core.EEpromSize = kEEpromImageSize;
    std::memset(EEpromBuffer, 0x5A, kEEpromBufferSize);

    TChartSeries series;
    series.Name = "SeriesTempChn0";
    for (int i = 0; i < 2000; ++i) series.Add(38777.0 + i / 288.0, 20.5 + i % 10);
    auto* chart = new QChart;
    auto* line = new QLineSeries;
    for (int i = 0; i < 50; ++i) line->append(i, i % 7);
    chart->addSeries(line);
    chart->createDefaultAxes();
    QChartView view(chart);
    view.resize(400, 300);

    std::string error;
    const struct {
        const char* file;
        std::function<bool(const std::string& path)> write;
    } writers[] = {
        {"Mirror.mem",
         [&](const std::string& p) { return core.WriteCompleteEEpromBufferToFile(p); }},
        {"Zev_Velto.ini",
         [&](const std::string& p) {
             return TIniFile(p).WriteString("Units", "Long", std::string(4000, 'x'));
         }},
        {"chart.csv", [&](const std::string& p) { return WriteSeriesCsv(p, {&series}, ','); }},
        {"chart.png",
         [&](const std::string& p) {
             return ExportChart(&view, {}, TExportFormat::Png, p, QSize(800, 600), error);
         }},
    };
    for (const auto& w : writers) {
        const std::string path = dir.File(w.file);
        dir.Write(w.file, old);
        {
            TFileSizeLimit full(kLimit);
            EXPECT_FALSE(w.write(path)) << w.file;
        }
        EXPECT_EQ(dir.Read(w.file), old) << w.file;
        // Without the limit the same writer replaces it.
        EXPECT_TRUE(w.write(path)) << w.file;
        EXPECT_GT(std::filesystem::file_size(path), static_cast<uintmax_t>(kLimit)) << w.file;
    }
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{"Mirror.mem", "Zev_Velto.ini", "chart.csv", "chart.png"}));
}

}  // namespace
