/*
 * Draws and measures the parts of a small chart, keeping nothing between calls. MiniChartFrame
 * comes first and returns the area left for the plot. The caller then gets the axis labels for
 * that height, measures them, moves the plot's left edge by the width and hands the same width to
 * MiniLeftAxis, which writes into the strip this freed. Measuring and drawing use the painter's
 * current font, so it must not change in between.
 */
#include "MiniChartPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "MiniAxis.h"

QRectF MiniChartFrame(QPainter& p, const QWidget& w, const QString& title) {
    // The half-pixel offset puts the one-pixel border on whole pixels, so it stays sharp with
    // antialiasing.
    const QRectF all(0.5, 0.5, w.width() - 1.0, w.height() - 1.0);
    p.fillRect(all, QColor(250, 250, 250));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(all);
    QRectF rest = all.adjusted(4, 4, -6, -4);
    if (!title.isEmpty()) {
        QFont f = w.font();
        f.setBold(true);
        // A title that does not fit in bold is drawn plain, on two lines if it must.
        if (QFontMetricsF(f).horizontalAdvance(title) > rest.width()) f.setBold(false);
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetricsF fm(f);
        const int lines = fm.horizontalAdvance(title) > rest.width() ? 2 : 1;
        const double h = fm.height() * lines;
        p.drawText(QRectF(rest.left(), rest.top(), rest.width(), h),
                   Qt::AlignHCenter | Qt::TextWordWrap, title);
        rest.setTop(rest.top() + h + 2);
        // Later axis measuring reads the painter's font, so the title font must not remain set.
        p.setFont(w.font());
    }
    return rest;
}

// Pixel y grows downwards, hence the subtraction. Needs hi > lo; values outside the range land
// outside the plot.
double MiniMapY(const QRectF& plot, double lo, double hi, double v) {
    return plot.bottom() - (v - lo) / (hi - lo) * plot.height();
}

double MiniMapX(const QRectF& plot, double lo, double hi, double v) {
    return plot.left() + (v - lo) / (hi - lo) * plot.width();
}

TMiniAxisLabels MiniLeftAxisLabels(const QPainter& p, double plotHeight, double lo, double hi,
                                   int decimals) {
    const QFontMetricsF fm(p.font());
    // Each label gets 1.4 text heights: 170 pixels with a 15-pixel font give 8 parts.
    const int parts = std::clamp(static_cast<int>(plotHeight / (fm.height() * 1.4)), 3, 10);
    return MiniAxisLabels(lo, hi, parts, decimals);
}

double MiniLeftAxisWidth(const QPainter& p, const TMiniAxisLabels& labels) {
    const QFontMetricsF fm(p.font());
    double widest = 0;
    for (const std::string& t : labels.Texts)
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(t)));
    return std::max(kMiniAxisWidth, std::ceil(widest) + kMiniAxisGap + 2);
}

void MiniLeftAxis(QPainter& p, const QRectF& plot, double lo, double hi,
                  const TMiniAxisLabels& labels, double axisWidth) {
    const QFontMetricsF fm(p.font());
    for (size_t i = 0; i < labels.Values.size(); ++i) {
        const double y = MiniMapY(plot, lo, hi, labels.Values[i]);
        p.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(plot.left() - axisWidth, y - fm.height() / 2, axisWidth - kMiniAxisGap,
                          fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(labels.Texts[i]));
    }
    // Drawn last so the axis lines cover a dotted grid line at the bottom.
    p.setPen(QColor(120, 120, 120));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}
