/*
 * Turns the CSV text into a TCsvTable in one pass: lines end at CR LF, cells at a semicolon
 * outside quotes, and the first line fixes how many series there are and what they are called.
 * ReadSeriesCsv hands each line to the splitter and the first cell of a data line to the date
 * parser. That x then goes to each series with text in its column.
 */
#pragma once
// Reads a CSV of chart series back into series, so tests compare what was written with what
// the chart held: the first column is the date-time text, an empty cell is no point.
#include <charconv>
#include <string>
#include <vector>

#include "main/chart/ChartSeries.h"
#include "platform/DateTime.h"

struct TCsvTable {
    std::vector<std::string> Header;
    std::vector<TChartSeries> Series;  // visible points only, titles from the header
    int Rows = 0;
};

inline std::vector<std::string> SplitCsvLine(const std::string& line) {
    // Starting with one cell makes an empty line yield one empty cell, so cells[0] exists for a
    // blank line too.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote is tested before the closing one: "a""b" reads as a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// "dd.mm.yyyy hh:nn:ss"
inline TDateTime ParseCsvDateTime(const std::string& t) {
    auto num = [&](size_t pos, size_t len) {
        int v = 0;
        std::from_chars(t.data() + pos, t.data() + pos + len, v);
        return v;
    };
    TDateTime date = 0;
    // The length test comes first because num reads at fixed offsets; a wrong length or an
    // impossible date gives -1.
    if (t.size() != 19 || !TryEncodeDate(num(6, 4), num(3, 2), num(0, 2), date)) return -1;
    return date + EncodeTime(num(11, 2), num(14, 2), num(17, 2), 0);
}

inline TCsvTable ReadSeriesCsv(const std::string& text, char decimalSeparator) {
    TCsvTable table;
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const auto cells = SplitCsvLine(text.substr(pos, end - pos));
        pos = end + 2;
        if (first) {
            table.Header = cells;
            for (size_t c = 1; c < cells.size(); ++c) table.Series.push_back({});
            for (size_t c = 1; c < cells.size(); ++c) table.Series[c - 1].Title = cells[c];
            first = false;
            continue;
        }
        ++table.Rows;
        const TDateTime x = ParseCsvDateTime(cells[0]);
        for (size_t c = 1; c < cells.size() && c <= table.Series.size(); ++c) {
            if (cells[c].empty()) continue;
            std::string number = cells[c];
            // from_chars takes only a point as the decimal sign, whatever the locale.
            for (char& ch : number)
                if (ch == decimalSeparator) ch = '.';
            double y = 0;
            std::from_chars(number.data(), number.data() + number.size(), y);
            table.Series[c - 1].Add(x, y);
        }
    }
    return table;
}
