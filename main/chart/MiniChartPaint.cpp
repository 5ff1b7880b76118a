#include "MiniChartPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "MiniAxis.h"
#include "platform/NumberText.h"

QRectF MiniChartFrame(QPainter& p, const QWidget& w, const QString& title) {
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
        p.setFont(w.font());
    }
    return rest;
}

double MiniMapY(const QRectF& plot, double lo, double hi, double v) {
    return plot.bottom() - (v - lo) / (hi - lo) * plot.height();
}

double MiniMapX(const QRectF& plot, double lo, double hi, double v) {
    return plot.left() + (v - lo) / (hi - lo) * plot.width();
}

void MiniLeftAxis(QPainter& p, const QRectF& plot, double lo, double hi, int decimals) {
    const QFontMetricsF fm(p.font());
    const int parts =
        std::clamp(static_cast<int>(plot.height() / (fm.height() * 1.4)), 3, 10);
    // No step finer than the labels' decimals can tell apart.
    const double step = MiniAxisStep(lo, hi, parts, std::pow(10.0, -decimals));
    for (double v : MiniAxisTicks(lo, hi, step)) {
        const double y = MiniMapY(plot, lo, hi, v);
        p.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(QColor(60, 60, 60));
        const QString text = QString::fromStdString(
            FormatFloat(decimals > 0 ? "#0." + std::string(static_cast<size_t>(decimals), '0') : "#0", v));
        p.drawText(QRectF(plot.left() - kMiniAxisWidth, y - fm.height() / 2, kMiniAxisWidth - 4,
                          fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }
    p.setPen(QColor(120, 120, 120));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}
