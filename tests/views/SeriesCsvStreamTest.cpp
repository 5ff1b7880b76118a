// The CSV of a chart is written as a stream: the same bytes as the whole text built at once
// (the form files written before hold), in pieces of bounded size.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <random>

#include "main/views/SeriesCsv.h"
#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/TempFolder.h"

namespace {

// The CSV as it was built before it was streamed: every row in a map by time, then one text.
// It defines the bytes the streamed writer must give.
std::string Quoted(const std::string& cell) {
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}
std::string Number(double value, char separator) {
    char buf[64];
    std::string text(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}
std::string ReferenceCsv(const std::vector<const TChartSeries*>& series, char sep) {
    if (!series.empty() && !series[0]->Labels.empty()) {
        std::string out = "LABEL";
        size_t rows = 0;
        for (const TChartSeries* s : series) {
            out += ";" + Quoted(s->Title.empty() ? s->Name : s->Title);
            rows = std::max(rows, s->Points.size());
        }
        out += "\r\n";
        for (size_t r = 0; r < rows; ++r) {
            out += Quoted(r < series[0]->Labels.size() ? series[0]->Labels[r] : std::string());
            for (const TChartSeries* s : series) {
                out += ';';
                if (r < s->Points.size()) out += Number(s->Points[r].Y, sep);
            }
            out += "\r\n";
        }
        return out;
    }
    std::string out = "DATE_TIME";
    for (const TChartSeries* s : series) out += ";" + Quoted(s->Title.empty() ? s->Name : s->Title);
    out += "\r\n";
    std::map<double, std::vector<std::vector<const TChartPoint*>>> rows;
    for (size_t c = 0; c < series.size(); ++c) {
        for (const TChartPoint& p : series[c]->Points) {
            auto& cells = rows[p.X];
            if (cells.empty()) cells.resize(series.size());
            cells[c].push_back(&p);
        }
    }
    for (const auto& [x, cells] : rows) {
        size_t height = 0;
        for (const auto& column : cells) height = std::max(height, column.size());
        for (size_t r = 0; r < height; ++r) {
            out += FormatDateTime(kCsvDateTimePattern, x);
            for (const auto& column : cells) {
                out += ';';
                if (r < column.size() && column[r]->Visible) out += Number(column[r]->Y, sep);
            }
            out += "\r\n";
        }
    }
    return out;
}

constexpr double kStart = 38777.0;  // 1.3.2006
constexpr double kFiveMinutes = 5.0 / 1440;

// Series as the diagrams give them: five-minute records with gaps (invisible points), series
// that start and end at other times, one without points; and series as other callers may give
// them: points out of time order, several points of one series at one time.
struct Case {
    const char* name;
    std::vector<TChartSeries> series;
    std::vector<const TChartSeries*> All() const {
        std::vector<const TChartSeries*> all;
        for (const auto& s : series) all.push_back(&s);
        return all;
    }
};

std::vector<Case> Cases() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-40, 1100);
    std::vector<Case> cases;
    {
        Case c{"records with gaps", {}};
        for (int s = 0; s < 6; ++s) {
            TChartSeries series;
            series.Name = "SeriesTempChn" + std::to_string(s);
            series.Title = s == 1 ? "Außen; \"Süd\"" : s == 4 ? "" : "Chn" + std::to_string(s);
            for (int i = s * 7; i < 3000 - s * 11; ++i) {
                if (i % (97 + s) == 0) continue;  // a record missing from the table
                series.Add(kStart + i * kFiveMinutes, value(random), i % (53 + s) != 0);
            }
            c.series.push_back(series);
        }
        c.series.push_back(TChartSeries{});
        c.series.back().Name = "SeriesEmpty";
        cases.push_back(std::move(c));
    }
    {
        Case c{"out of order and repeated times", {}};
        std::uniform_int_distribution<int> slot(0, 400);
        for (int s = 0; s < 3; ++s) {
            TChartSeries series;
            series.Name = "S" + std::to_string(s);
            for (int i = 0; i < 1500; ++i)
                series.Add(kStart + slot(random) * kFiveMinutes, value(random), i % 9 != 0);
            c.series.push_back(series);
        }
        cases.push_back(std::move(c));
    }
    {
        Case c{"named points", {}};
        for (int s = 0; s < 3; ++s) {
            TChartSeries series;
            series.Name = "Pie" + std::to_string(s);
            for (int i = 0; i < 10 + 3 * s; ++i)
                series.AddLabelled(i, value(random),
                                   s == 0 ? "Sektor " + std::to_string(i) + "; ö" : "");
            c.series.push_back(series);
        }
        cases.push_back(std::move(c));
    }
    cases.push_back(Case{"no series", {}});
    return cases;
}

TEST(SeriesCsvStreamTest, SameBytesAsTheWholeText) {
    TempFolder dir;
    for (const Case& c : Cases()) {
        for (char separator : {',', '.'}) {
            const std::string want = ReferenceCsv(c.All(), separator);
            EXPECT_EQ(SeriesToCsv(c.All(), separator), want) << c.name;
            const std::string path = dir.File("out.csv");
            ASSERT_TRUE(WriteSeriesCsv(path, c.All(), separator)) << c.name;
            EXPECT_EQ(dir.Read("out.csv"), Utf8ToAnsi(want)) << c.name;
        }
    }
}

// A year of five-minute records in six channels: the text goes out in pieces of bounded size,
// each a run of whole rows, never as one text of the whole file.
TEST(SeriesCsvStreamTest, LongSliceGoesOutInBoundedPieces) {
    std::vector<TChartSeries> series(6);
    for (size_t s = 0; s < series.size(); ++s) {
        series[s].Name = "SeriesTempChn" + std::to_string(s);
        for (int i = 0; i < 105120; ++i) series[s].Add(kStart + i * kFiveMinutes, 20.25 + s);
    }
    std::vector<const TChartSeries*> all;
    for (const auto& s : series) all.push_back(&s);
    size_t pieces = 0, largest = 0, total = 0;
    bool wholeRows = true;
    ASSERT_TRUE(StreamSeriesCsv(all, ',', [&](std::string_view piece) {
        ++pieces;
        largest = std::max(largest, piece.size());
        total += piece.size();
        wholeRows = wholeRows && piece.size() >= 2 && piece.substr(piece.size() - 2) == "\r\n";
        return true;
    }));
    EXPECT_GT(total, 5000000u);
    EXPECT_GT(pieces, 50u);
    EXPECT_LT(largest, 128u * 1024);
    EXPECT_TRUE(wholeRows);
    // A sink that refuses stops the writing at once.
    pieces = 0;
    EXPECT_FALSE(StreamSeriesCsv(all, ',', [&](std::string_view) { return ++pieces < 3; }));
    EXPECT_EQ(pieces, 3u);
}

}  // namespace
