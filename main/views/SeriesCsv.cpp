#include "SeriesCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/FileReplacement.h"
#include "platform/Locale.h"

namespace {

// The text is handed on in pieces of about this size, each ending with a whole row.
constexpr size_t kPieceBytes = 64 * 1024;

void AppendQuoted(std::string& out, const std::string& cell) {
    if (cell.find_first_of(";\"\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value, char decimalSeparator) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    for (const char* c = buf; c != res.ptr; ++c) out += *c == '.' ? decimalSeparator : *c;
}

class TPieces {
  public:
    explicit TPieces(const TCsvPieceSink& sink) : sink_(sink) {}
    std::string& Text() { return text_; }
    // After a whole row: a full piece goes out.
    bool RowDone() {
        if (text_.size() < kPieceBytes) return true;
        return Flush();
    }
    bool Flush() {
        if (text_.empty()) return true;
        const bool ok = sink_(text_);
        text_.clear();
        return ok;
    }

  private:
    const TCsvPieceSink& sink_;
    std::string text_;
};

void AppendHeader(std::string& out, const char* first,
                  const std::vector<const TChartSeries*>& series) {
    out += first;
    for (const TChartSeries* s : series) {
        out += ';';
        AppendQuoted(out, s->Title.empty() ? s->Name : s->Title);
    }
    out += "\r\n";
}

// Bars and pie slices: row k holds the name of point k and each series' value k.
bool StreamLabelled(const std::vector<const TChartSeries*>& series, char decimalSeparator,
                    TPieces& pieces) {
    std::string& out = pieces.Text();
    AppendHeader(out, "LABEL", series);
    size_t rows = 0;
    for (const TChartSeries* s : series) rows = std::max(rows, s->Points.size());
    for (size_t r = 0; r < rows; ++r) {
        AppendQuoted(out, r < series[0]->Labels.size() ? series[0]->Labels[r] : std::string());
        for (const TChartSeries* s : series) {
            out += ';';
            if (r < s->Points.size()) AppendNumber(out, s->Points[r].Y, decimalSeparator);
        }
        out += "\r\n";
        if (!pieces.RowDone()) return false;
    }
    return true;
}

// One series walked in time order; points of one time keep their order. A series whose points
// already come in time order (every chart's) is walked as it is, any other through a sorted
// index.
class TTimeWalk {
  public:
    explicit TTimeWalk(const TChartSeries& s) : points_(s.Points) {
        bool ordered = points_.empty() || !std::isnan(points_[0].X);
        for (size_t i = 1; i < points_.size() && ordered; ++i)
            ordered = !(points_[i].X < points_[i - 1].X) && !std::isnan(points_[i].X);
        if (ordered) return;
        order_.resize(points_.size());
        std::iota(order_.begin(), order_.end(), 0u);
        // A time that is no number goes last, so the order stays a strict one.
        std::stable_sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
            const double x = points_[a].X;
            const double y = points_[b].X;
            if (std::isnan(y)) return !std::isnan(x);
            return x < y;
        });
    }
    bool Done() const { return next_ >= points_.size(); }
    const TChartPoint& Head() const { return points_[order_.empty() ? next_ : order_[next_]]; }
    void Step() { ++next_; }

  private:
    const std::vector<TChartPoint>& points_;
    std::vector<uint32_t> order_;
    size_t next_ = 0;
};

// Lines: one row per time of any series; a series with several points at one time gives as
// many rows there, the others' cells left empty below their first.
bool StreamTimed(const std::vector<const TChartSeries*>& series, char decimalSeparator,
                 TPieces& pieces) {
    std::string& out = pieces.Text();
    AppendHeader(out, "DATE_TIME", series);
    std::vector<TTimeWalk> walks;
    walks.reserve(series.size());
    for (const TChartSeries* s : series) walks.emplace_back(*s);
    // Per series, the points at the time of the row being written.
    std::vector<std::vector<const TChartPoint*>> cells(series.size());
    for (;;) {
        bool any = false;
        double time = 0;
        for (const TTimeWalk& w : walks) {
            if (w.Done()) continue;
            if (!any || w.Head().X < time) time = w.Head().X;
            any = true;
        }
        if (!any) return true;
        size_t height = 0;
        for (size_t c = 0; c < walks.size(); ++c) {
            cells[c].clear();
            // Times that are neither earlier nor later than the row's share it.
            while (!walks[c].Done() && !(time < walks[c].Head().X)) {
                cells[c].push_back(&walks[c].Head());
                walks[c].Step();
            }
            height = std::max(height, cells[c].size());
        }
        const std::string stamp = FormatDateTime(kCsvDateTimePattern, time);
        for (size_t r = 0; r < height; ++r) {
            out += stamp;
            for (const auto& column : cells) {
                out += ';';
                if (r < column.size() && column[r]->Visible)
                    AppendNumber(out, column[r]->Y, decimalSeparator);
            }
            out += "\r\n";
            if (!pieces.RowDone()) return false;
        }
    }
}

}  // namespace

bool StreamSeriesCsv(const std::vector<const TChartSeries*>& series, char decimalSeparator,
                     const TCsvPieceSink& sink) {
    if (decimalSeparator == 0) decimalSeparator = LocaleDecimalSeparator();
    TPieces pieces(sink);
    const bool ok = !series.empty() && !series[0]->Labels.empty()
                        ? StreamLabelled(series, decimalSeparator, pieces)
                        : StreamTimed(series, decimalSeparator, pieces);
    return ok && pieces.Flush();
}

std::string SeriesToCsv(const std::vector<const TChartSeries*>& series, char decimalSeparator) {
    std::string out;
    StreamSeriesCsv(series, decimalSeparator, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

bool WriteSeriesCsv(const std::string& path, const std::vector<const TChartSeries*>& series,
                    char decimalSeparator) {
    TFileReplacement file(path);
    if (!file.Good()) return false;
    // Every piece ends with a whole row, so no character is split between two conversions.
    const bool written = StreamSeriesCsv(series, decimalSeparator, [&file](std::string_view piece) {
        return file.Write(Utf8ToAnsi(piece));
    });
    return written && file.Commit();
}
