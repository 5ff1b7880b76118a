#pragma once
// A chart written to a file: as a picture (PNG, JPEG, BMP), as vector graphics (SVG), as a
// document (PDF), or its series as CSV.
#include <QSize>
#include <string>
#include <vector>

#include "main/chart/ChartSeries.h"

class QWidget;

enum class TExportFormat { Png, Jpeg, Bmp, Svg, Pdf, Csv };
constexpr int kExportFormatCount = 6;

// "png", "jpg", "bmp", "svg", "pdf", "csv"
const char* ExportFormatExtension(TExportFormat format);

// path with the extension of format in place of the one it has (or added).
std::string WithExportExtension(const std::string& path, TExportFormat format);

// Writes chart (any widget that paints a chart) at size (empty: the chart's own) or its series.
// On failure returns false with the reason in error; an existing file is replaced only by a
// complete new one.
bool ExportChart(QWidget* chart, const std::vector<const TChartSeries*>& series,
                 TExportFormat format, const std::string& path, QSize size, std::string& error);
