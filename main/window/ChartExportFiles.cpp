#include "ChartExportFiles.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>
#include <filesystem>

#include "ChartRender.h"
#include "main/views/SeriesCsv.h"

namespace {

void PaintChart(QPainter& painter, QWidget* chart, const QSize& target) {
    RenderChart(painter, chart, QRectF(QPointF(0, 0), QSizeF(target)));
}

// A temporary file that could not be written is dropped; the old file stays.
bool CannotWrite(const QString& temp, const std::string& path, std::string& error) {
    QFile::remove(temp);
    error = "cannot write " + path;
    return false;
}

bool ReplaceWith(const QString& temp, const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(temp.toStdString(), path, ec);
    if (!ec) return true;
    QFile::remove(temp);
    error = ec.message();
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
    const QString temp = QString::fromStdString(path + ".tmp");
    switch (format) {
        case TExportFormat::Png:
        case TExportFormat::Jpeg:
        case TExportFormat::Bmp: {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::Antialiasing);
                PaintChart(painter, chart, size);
            }
            const char* kind = format == TExportFormat::Png    ? "PNG"
                               : format == TExportFormat::Jpeg ? "JPEG"
                                                               : "BMP";
            if (!picture.save(temp, kind, format == TExportFormat::Jpeg ? 95 : -1))
                return CannotWrite(temp, path, error);
            return ReplaceWith(temp, path, error);
        }
        case TExportFormat::Svg: {
            QSvgGenerator svg;
            svg.setFileName(temp);
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setTitle(chart->objectName());
            {
                QPainter painter;
                if (!painter.begin(&svg)) return CannotWrite(temp, path, error);
                PaintChart(painter, chart, size);
            }
            return ReplaceWith(temp, path, error);
        }
        case TExportFormat::Pdf: {
            {
                QPdfWriter pdf(temp);
                pdf.setTitle(chart->objectName());
                pdf.setResolution(96);
                pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter painter;
                if (!painter.begin(&pdf)) return CannotWrite(temp, path, error);
                const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
                PaintChart(painter, chart, page.size());
            }
            return ReplaceWith(temp, path, error);
        }
        case TExportFormat::Csv:
            break;
    }
    return false;
}
