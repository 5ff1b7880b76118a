#pragma once
// The series of a chart as a CSV text for spreadsheets: one row per point time, the date and
// time as text in the first column, one column per series. A point that only breaks a line
// (invisible) leaves its cell empty. Series whose points are named (bars and pie slices) give
// one row per point with its name in the first column instead. Columns are separated by ';' so
// that numbers may carry the user's decimal comma.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "main/chart/ChartSeries.h"

inline constexpr const char* kCsvDateTimePattern = "dd'.'mm'.'yyyy hh':'nn':'ss";

// Takes one piece of the CSV text; false stops the writing.
using TCsvPieceSink = std::function<bool(std::string_view piece)>;

// The CSV text in pieces of bounded size (about 64 KB), each ending with a whole row, so that a
// long slice is written without holding its text: false when sink refused a piece.
// decimalSeparator 0 = the locale's. The text is UTF-8, lines end with CR LF.
bool StreamSeriesCsv(const std::vector<const TChartSeries*>& series, char decimalSeparator,
                     const TCsvPieceSink& sink);

// The whole text at once (for short series and tests).
std::string SeriesToCsv(const std::vector<const TChartSeries*>& series, char decimalSeparator = 0);

// Writes the CSV in the Windows code page, streamed; false (and the file left as it was) when
// it cannot be written.
bool WriteSeriesCsv(const std::string& path, const std::vector<const TChartSeries*>& series,
                    char decimalSeparator = 0);
