#include "SeriesCsv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"

namespace {

std::string Quoted(const std::string& cell) {
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The shortest text that reads back as the same double.
std::string NumberCell(double value, char decimalSeparator) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

// Bars and pie slices: row k holds the name of point k and each series' value k.
std::string LabelledSeriesToCsv(const std::vector<const TChartSeries*>& series,
                                char decimalSeparator) {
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
            if (r < s->Points.size()) out += NumberCell(s->Points[r].Y, decimalSeparator);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string SeriesToCsv(const std::vector<const TChartSeries*>& series, char decimalSeparator) {
    if (decimalSeparator == 0) decimalSeparator = LocaleDecimalSeparator();
    if (!series.empty() && !series[0]->Labels.empty())
        return LabelledSeriesToCsv(series, decimalSeparator);
    std::string out = "DATE_TIME";
    for (const TChartSeries* s : series) out += ";" + Quoted(s->Title.empty() ? s->Name : s->Title);
    out += "\r\n";

    // Per time, the points of each series at that time in their order; a series with two
    // points at one time gives two rows.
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
                if (r < column.size() && column[r]->Visible)
                    out += NumberCell(column[r]->Y, decimalSeparator);
            }
            out += "\r\n";
        }
    }
    return out;
}

bool WriteSeriesCsv(const std::string& path, const std::vector<const TChartSeries*>& series,
                    char decimalSeparator) {
    const std::string text = Utf8ToAnsi(SeriesToCsv(series, decimalSeparator));
    // Written beside the target first, so a failed write leaves an existing file whole.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
