// The series of a chart as CSV: one column per series, the time as text, line breaks as empty
// cells, read back and compared with the series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/TempFolder.h"
#include "platform/AnsiText.h"
#include "platform/Locale.h"
#include "views/CsvReadBack.h"
#include "main/views/SeriesCsv.h"

namespace {

TDateTime At(int day, int hour, int minute) {
    TDateTime d = 0;
    TryEncodeDate(2006, 3, day, d);
    return d + EncodeTime(hour, minute, 0, 0);
}

std::vector<TChartPoint> VisiblePoints(const TChartSeries& s) {
    std::vector<TChartPoint> points;
    for (const TChartPoint& p : s.Points)
        if (p.Visible) points.push_back(p);
    return points;
}

void ExpectSameVisiblePoints(const TChartSeries& written, const TChartSeries& read) {
    const auto want = VisiblePoints(written);
    ASSERT_EQ(read.Points.size(), want.size()) << written.Title;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(read.Points[i].X, want[i].X, 0.5 / 86400) << written.Title << " " << i;
        EXPECT_EQ(read.Points[i].Y, want[i].Y) << written.Title << " " << i;
    }
}

// Two series at partly different times: a gap in one (an invisible point), a time only the
// other has, values that need every digit, a title with the separator in it.
struct Fixture {
    TChartSeries a, b, empty;
    Fixture() {
        a.Name = "SeriesTempChn0";
        a.Title = "IN";
        a.Add(At(1, 10, 0), 12.0);
        a.Add(At(1, 10, 5), 12.0, false);
        a.Add(At(1, 10, 10), -3.25);
        a.Add(At(1, 10, 20), 0.1 + 0.2);
        b.Name = "LineSeriesSpeedGust";
        b.Title = "Böen; km/h";
        b.Add(At(1, 10, 0), 1013.25);
        b.Add(At(1, 10, 15), 7.5);
        b.Add(At(1, 10, 20), 1e-7);
        empty.Name = "SeriesTempChn5";
        empty.Title = "";
    }
    std::vector<const TChartSeries*> All() const { return {&a, &b, &empty}; }
};

TEST(SeriesCsvTest, RowsAndCells) {
    Fixture f;
    const std::string csv = SeriesToCsv(f.All(), ',');
    std::istringstream lines(csv);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line)) got.push_back(line);
    const std::vector<std::string> want = {
        "DATE_TIME;IN;\"Böen; km/h\";SeriesTempChn5\r",
        "01.03.2006 10:00:00;12;1013,25;\r",
        "01.03.2006 10:05:00;;;\r",  // the line break of IN
        "01.03.2006 10:10:00;-3,25;;\r",
        "01.03.2006 10:15:00;;7,5;\r",
        "01.03.2006 10:20:00;0,30000000000000004;1e-07;\r",
    };
    EXPECT_EQ(got, want);
}

TEST(SeriesCsvTest, ReadBackEqualsSeries) {
    Fixture f;
    // Two points at one time in one series give two rows.
    f.b.Points.insert(f.b.Points.begin() + 2, TChartPoint{At(1, 10, 15), 8.0, true});
    for (char separator : {',', '.'}) {
        SetLocaleDecimalSeparator(separator);
        const TCsvTable t = ReadSeriesCsv(SeriesToCsv(f.All()), separator);
        SetLocaleDecimalSeparator(0);
        ASSERT_EQ(t.Series.size(), 3u);
        EXPECT_EQ(t.Series[1].Title, "Böen; km/h");
        EXPECT_EQ(t.Rows, 6);
        ExpectSameVisiblePoints(f.a, t.Series[0]);
        ExpectSameVisiblePoints(f.b, t.Series[1]);
        EXPECT_TRUE(t.Series[2].Points.empty());
    }
    // No series: the header alone.
    EXPECT_EQ(SeriesToCsv({}, ','), "DATE_TIME\r\n");
}

TEST(SeriesCsvTest, NamedPointsGiveOneRowEach) {
    TChartSeries pie;
    pie.Title = "SeriesWindSpeedhist";
    pie.AddLabelled(0, 1, "0 bft: 0,0 ... 1,9 km/h");
    pie.AddLabelled(1, 2, "1 bft: 1,9 ... 7,4 km/h");
    pie.AddLabelled(3, 1.5, "3 bft; \"Böen\"");
    EXPECT_EQ(SeriesToCsv({&pie}, ','),
              "LABEL;SeriesWindSpeedhist\r\n"
              "0 bft: 0,0 ... 1,9 km/h;1\r\n"
              "1 bft: 1,9 ... 7,4 km/h;2\r\n"
              "\"3 bft; \"\"Böen\"\"\";1,5\r\n");
    const auto cells = SplitCsvLine("\"3 bft; \"\"Böen\"\"\";1,5");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], "3 bft; \"Böen\"");
}

TEST(SeriesCsvTest, FileInWindowsCodePage) {
    Fixture f;
    TempFolder dir;
    const std::string path = dir.File("wind.csv");
    ASSERT_TRUE(WriteSeriesCsv(path, f.All(), ','));
    const std::string bytes = dir.Read("wind.csv");
    EXPECT_NE(bytes.find("B\xF6" "en"), std::string::npos) << "ö as one Windows-1252 byte";
    EXPECT_EQ(bytes, Utf8ToAnsi(SeriesToCsv(f.All(), ',')));

    // A folder that does not exist: false, nothing written.
    EXPECT_FALSE(WriteSeriesCsv(dir.File("missing/wind.csv"), f.All(), ','));
    // A target that cannot be replaced (a folder of that name) stays, and no temp file is left.
    std::filesystem::create_directories(dir.File("taken.csv/inner"));
    EXPECT_FALSE(WriteSeriesCsv(dir.File("taken.csv"), f.All(), ','));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.csv")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"taken.csv", "wind.csv"}))
        << "no temporary file is left";
}

}  // namespace
