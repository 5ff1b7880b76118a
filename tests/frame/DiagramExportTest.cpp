// A diagram of the main window exported as the export dialog writes it: PNG, SVG and PDF
// pictures to look at, and the series as CSV read back and compared with the chart's series.
#include <QFile>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "frame/DiagramWindowFixture.h"
#include "main/frame/DiagramChartAccess.h"
#include "main/window/ChartExportFiles.h"
#include "platform/AnsiText.h"
#include "platform/Locale.h"
#include "views/CsvReadBack.h"

namespace {

using namespace diagramwindow;
using DiagramExportTest = DiagramWindowTest;

// Binary mode keeps the bytes as written, so the "\r\n" the pie test searches for is still there.
// A file that can't be opened gives an empty string, which fails the text checks of the callers.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DiagramExportTest, PicturesAndSeriesOfTheTemperatureChart) {
    Show(window->TabSheetTemperature);
    QWidget* chart = DiagramChartView(*window, TDiagramChart::Temperature);
    const auto series = DiagramChartSeries(*window, TDiagramChart::Temperature);
    // Fatal, because the loops below index six series.
    ASSERT_EQ(series.size(), 6u);
    for (const char* ext : {"png", "svg", "pdf"}) {
        const auto format = std::string(ext) == "png"   ? TExportFormat::Png
                            : std::string(ext) == "svg" ? TExportFormat::Svg
                                                        : TExportFormat::Pdf;
        const std::string path = folder->File(std::string("ChartTemperature.") + ext);
        std::string error;
        // The empty QSize asks for no particular size; the PNG check below expects the chart's own
        // size then.
        ASSERT_TRUE(ExportChart(chart, series, format, path, QSize(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << ext;
        const QString copy = PictureFile((std::string("diagram_export.") + ext).c_str());
        // QFile::copy never overwrites, so without this the picture of an earlier run would stay.
        QFile::remove(copy);
        QFile::copy(QString::fromStdString(path), copy);
    }
    // An unreadable PNG gives a null image of size 0 x 0, so this also checks that the file
    // decodes.
    EXPECT_EQ(QImage(QString::fromStdString(folder->File("ChartTemperature.png"))).size(),
              chart->size());
    EXPECT_NE(ReadAll(folder->File("ChartTemperature.svg")).find("Temperatur"), std::string::npos);

    // The CSV: a column per series, read back equal to the visible points of each.
    SetLocaleDecimalSeparator(',');
    std::string error;
    ASSERT_TRUE(ExportChart(chart, series, TExportFormat::Csv, folder->File("t.csv"), QSize(),
                            error));
    // The separator is global state and is needed only while the file is written; the reader below
    // is given its comma explicitly.
    SetLocaleDecimalSeparator(0);
    const TCsvTable table = ReadSeriesCsv(AnsiToUtf8(ReadAll(folder->File("t.csv"))), ',');
    ASSERT_EQ(table.Series.size(), 6u);
    EXPECT_EQ(table.Series[0].Title, "IN");
    // Both ends of the 24 hours count: 24 * 12 five-minute steps make 289 records.
    EXPECT_EQ(table.Rows, 289);
    for (size_t s = 0; s < 6; ++s) {
        std::vector<TChartPoint> want;
        for (const TChartPoint& p : series[s]->Points)
            if (p.Visible) want.push_back(p);
        // Fatal, so that the loop below can't index past the shorter list.
        ASSERT_EQ(table.Series[s].Points.size(), want.size()) << s;
        for (size_t i = 0; i < want.size(); ++i) {
            // Times may differ by up to one second (1/86400 day), while values must come back
            // exactly.
            EXPECT_NEAR(table.Series[s].Points[i].X, want[i].X, 1.0 / 86400);
            EXPECT_EQ(table.Series[s].Points[i].Y, want[i].Y);
        }
    }
    EXPECT_EQ(table.Series[0].Points.size(), 289u);
    // Append fills channels 0 and 1 only, yet channel 2 still has its column.
    EXPECT_TRUE(table.Series[2].Points.empty()) << "channel 2 holds no values";
}

TEST_F(DiagramExportTest, PieSlicesAsRows) {
    Show(window->TabSheetWindHistoDir);
    const auto series = DiagramChartSeries(*window, TDiagramChart::WindDirPie);
    ASSERT_EQ(series.size(), 1u);
    ASSERT_FALSE(series[0]->Points.empty());
    std::string error;
    ASSERT_TRUE(ExportChart(DiagramChartView(*window, TDiagramChart::WindDirPie), series,
                            TExportFormat::Csv, folder->File("dir.csv"), QSize(), error));
    const std::string csv = AnsiToUtf8(ReadAll(folder->File("dir.csv")));
    // rfind from position 0 can only match at the very start, so this means "begins with".
    EXPECT_EQ(csv.rfind("LABEL;", 0), 0u);
    // The leading line break ties the label to the start of a row.
    EXPECT_NE(csv.find("\r\n0: Nord;"), std::string::npos) << csv.substr(0, 200);
}

}  // namespace
