/*
 * Paints one series as a line over a time axis. The setters store a value and request a repaint;
 * paintEvent derives the rest from the stored fields. Its order matters: the value range decides
 * the axis labels, their width decides the left edge of the plot, and only then can points be
 * mapped to x.
 */
#include "MiniLineChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "MiniAxis.h"
#include "MiniChartPaint.h"
#include "WindowsColor.h"
#include "platform/DateTime.h"

TMiniLineChart::TMiniLineChart(QWidget* parent) : QWidget(parent) {
    series_.Color = 0x000000FF;
    setMinimumSize(160, 100);
}

void TMiniLineChart::SetSeries(const TChartSeries& series) {
    // The line colour belongs to the widget: the colour of the incoming series is dropped, so the
    // one from SetLineColor holds across later calls.
    const uint32_t color = series_.Color;
    series_ = series;
    series_.Color = color;
    update();
}

void TMiniLineChart::SetLineColor(uint32_t c) {
    series_.Color = c;
    update();
}

void TMiniLineChart::SetBottomRange(double lo, double hi) {
    bottomMin_ = lo;
    bottomMax_ = hi;
    update();
}

void TMiniLineChart::SetBackWall(uint32_t c) {
    backWall_ = c;
    update();
}

void TMiniLineChart::SetAlternateTicks(bool alternate) {
    alternate_ = alternate;
    update();
}

void TMiniLineChart::SetAxisDecimals(int decimals) {
    decimals_ = decimals;
    update();
}

void TMiniLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF plot = MiniChartFrame(p, *this, QString());
    const QFontMetricsF fm(font());
    plot.adjust(0, 4, -4, -fm.height() - 2);
    if (plot.width() < kMiniAxisWidth + 10 || plot.height() < 10) return;

    double lo = 0, hi = 0;
    bool any = false;
    for (const TChartPoint& pt : series_.Points) {
        if (!pt.Visible) continue;
        // The first visible point sets both bounds, so the starting 0 does not stretch a range
        // such as 990 to 1010.
        lo = any ? std::min(lo, pt.Y) : pt.Y;
        hi = any ? std::max(hi, pt.Y) : pt.Y;
        any = true;
    }
    if (any) {
        // 8 % of the span is added at both ends: 10 to 20 becomes 9.2 to 20.8.
        const double pad = (hi - lo) * 0.08;
        lo -= pad;
        hi += pad;
    }
    MiniAxisWiden(lo, hi);
    // The axis takes the width its widest label needs.
    const TMiniAxisLabels axis = MiniLeftAxisLabels(p, plot.height(), lo, hi, decimals_);
    const double axisWidth = MiniLeftAxisWidth(p, axis);
    plot.setLeft(plot.left() + axisWidth);
    if (plot.width() < 10) return;
    p.fillRect(plot, WindowsColor(backWall_));
    MiniLeftAxis(p, plot, lo, hi, axis, axisWidth);
    if (alternate_) {
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        p.drawLine(plot.bottomLeft(), plot.topLeft());
    }

    double bLo = bottomMin_, bHi = bottomMax_;
    MiniAxisWiden(bLo, bHi);
    // Bottom axis: hour marks every 6 hours (every 2 for a short range).
    const double hours = (bHi - bLo) * 24;
    const double stepHours = hours > 12 ? 6 : hours > 4 ? 2 : 1;
    const double step = stepHours / 24;
    p.setPen(QColor(60, 60, 60));
    // Marks sit on whole multiples of the step, not at the start of the range: from 0.3 with step
    // 0.25, ceil(1.2) gives 2 and the first mark is 0.5, which is 12:00. The 1e-9 keeps a mark
    // that lies on either end despite rounding.
    for (double t = std::ceil(bLo / step - 1e-9) * step; t <= bHi + 1e-9; t += step) {
        const double x = MiniMapX(plot, bLo, bHi, t);
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        const QString text = QString::fromStdString(FormatDateTime("hh:nn", t));
        const double w = fm.horizontalAdvance(text) + 2;
        // The tick is already drawn; only a label that would reach too far out is skipped.
        if (x - w / 2 < plot.left() - axisWidth / 2 || x + w / 2 > width()) continue;
        p.drawText(QRectF(x - w / 2, plot.bottom() + 2, w, fm.height()), Qt::AlignHCenter, text);
    }

    p.save();
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    QPen pen(WindowsColor(series_.Color), series_.PenWidth > 0 ? series_.PenWidth : 2);
    p.setPen(pen);
    QPainterPath path;
    bool open = false;
    int visible = 0;
    QPointF last;
    for (const TChartPoint& pt : series_.Points) {
        // An invisible point ends the stroke, so the next visible one starts a new piece and the
        // gap stays open.
        if (!pt.Visible) {
            open = false;
            continue;
        }
        const QPointF q(MiniMapX(plot, bLo, bHi, pt.X), MiniMapY(plot, lo, hi, pt.Y));
        if (open)
            path.lineTo(q);
        else
            path.moveTo(q);
        open = true;
        last = q;
        ++visible;
    }
    p.drawPath(path);
    // A path with a single moveTo has no stroke, so a lone visible value is shown as a dot.
    if (visible == 1) {
        p.setBrush(WindowsColor(series_.Color));
        p.drawEllipse(last, 3, 3);
    }
    p.restore();
}
