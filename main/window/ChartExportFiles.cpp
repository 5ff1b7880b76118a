/*
 * Exports a chart as a raster picture, vector drawing, document or CSV. ExportChart checks its
 * input, settles the size and chooses the writer; CSV goes to WriteSeriesCsv, while the other
 * formats hand WriteReplacing a callback that draws through PaintChart and writes to the device of
 * a temporary file.
 */
#include "ChartExportFiles.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "ChartRender.h"
#include "main/views/SeriesCsv.h"
#include "platform/FileReplacement.h"

namespace {

void PaintChart(QPainter& painter, QWidget* chart, const QSize& target) {
    RenderChart(painter, chart, QRectF(QPointF(0, 0), QSizeF(target)));
}

// Writes the file through a temporary one beside it (platform/FileReplacement.h): write gets
// the device of the temporary file, and the target is replaced only when all of it went
// through.
bool WriteReplacing(const std::string& path, std::string& error,
                    const std::function<bool(QIODevice& device)>& write) {
    TFileReplacement file(path);
    if (file.Good()) {
        QFile device;
        // DontCloseHandle keeps QFile from closing the descriptor, which stays with
        // TFileReplacement for Commit. flush empties Qt's buffer here, so that a full disk is
        // noticed before Commit.
        if (!device.open(file.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
            !write(device) || !device.flush() || device.error() != QFileDevice::NoError)
            file.Fail();
    }
    if (file.Commit()) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace

const char* ExportFormatExtension(TExportFormat format) {
    switch (format) {
        case TExportFormat::Png: return "png";
        case TExportFormat::Jpeg: return "jpg";
        case TExportFormat::Bmp: return "bmp";
        case TExportFormat::Svg: return "svg";
        case TExportFormat::Pdf: return "pdf";
        case TExportFormat::Csv: return "csv";
    }
    return "";
}

std::string WithExportExtension(const std::string& path, TExportFormat format) {
    // "wind.txt" with Pdf becomes "wind.pdf", and so does plain "wind".
    std::filesystem::path p(path);
    p.replace_extension(ExportFormatExtension(format));
    return p.string();
}

bool ExportChart(QWidget* chart, const std::vector<const TChartSeries*>& series,
                 TExportFormat format, const std::string& path, QSize size, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // CSV needs only the series, so it comes before the chart check and works with a null chart.
    if (format == TExportFormat::Csv) {
        if (WriteSeriesCsv(path, series)) return true;
        error = "cannot write " + path;
        return false;
    }
    if (chart == nullptr || chart->width() <= 0 || chart->height() <= 0) {
        error = "no chart";
        return false;
    }
    if (size.isEmpty()) size = chart->size();
    switch (format) {
        case TExportFormat::Png:
        case TExportFormat::Jpeg:
        case TExportFormat::Bmp: {
            // RGB32 has no alpha and a new image holds undefined pixels, so the white fill is the
            // background wherever the chart paints nothing.
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                // The inner scope ends the painter before the picture is saved.
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::Antialiasing);
                PaintChart(painter, chart, size);
            }
            const char* kind = format == TExportFormat::Png    ? "PNG"
                               : format == TExportFormat::Jpeg ? "JPEG"
                                                               : "BMP";
            return WriteReplacing(path, error, [&](QIODevice& device) {
                // 95 is the JPEG quality; -1 leaves the other formats at Qt's default.
                return picture.save(&device, kind, format == TExportFormat::Jpeg ? 95 : -1);
            });
        }
        case TExportFormat::Svg:
            return WriteReplacing(path, error, [&](QIODevice& device) {
                QSvgGenerator svg;
                svg.setOutputDevice(&device);
                svg.setSize(size);
                svg.setViewBox(QRect(QPoint(0, 0), size));
                svg.setTitle(chart->objectName());
                QPainter painter;
                if (!painter.begin(&svg)) return false;
                PaintChart(painter, chart, size);
                // The generator writes its output when the painter ends, so the result of end
                // counts towards success.
                return painter.end();
            });
        case TExportFormat::Pdf:
            return WriteReplacing(path, error, [&](QIODevice& device) {
                QPdfWriter pdf(&device);
                pdf.setTitle(chart->objectName());
                pdf.setResolution(96);
                // One point, 1/72 inch, per requested pixel: at 96 dpi a size of 600 by 400 makes
                // a page of about 800 by 533 device pixels. The chart is therefore fitted to the
                // page rectangle read back below, not to size.
                pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter painter;
                if (!painter.begin(&pdf)) return false;
                const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
                PaintChart(painter, chart, page.size());
                return painter.end();
            });
        case TExportFormat::Csv:
            break;
    }
    return false;
}
