/*
 * Paints a bar chart from a stored copy of its data. The setters only store and ask for a repaint,
 * so the whole layout is worked out anew in paintEvent. The order of steps there follows from what
 * each one needs: the number of label lines sets the plot height, the height sets the axis labels,
 * their width sets the left edge of the plot, and the slot that remains sets bar width, font sizes
 * and label thinning.
 */
#include "MiniBarChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "MiniAxis.h"
#include "MiniChartPaint.h"
#include "WindowsColor.h"

TMiniBarChart::TMiniBarChart(QWidget* parent) : QWidget(parent) {
    data_.Series.Color = 0x00C08040;
    setMinimumSize(160, 100);
}

void TMiniBarChart::SetData(const TMiniBarData& data) {
    // A colour of 0 means none was given: the colour in use is saved before the assignment
    // overwrites it, then put back.
    const uint32_t color = data_.Series.Color;
    data_ = data;
    if (data_.Series.Color == 0) data_.Series.Color = color;
    update();
}

void TMiniBarChart::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void TMiniBarChart::SetAxisDecimals(int decimals) {
    decimals_ = decimals;
    update();
}

void TMiniBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF plot = MiniChartFrame(p, *this, title_);
    const QFontMetricsF fm(font());
    // Labels wider than a slot wrap onto a second line when that makes them fit.
    double slotGuess = (plot.width() - kMiniAxisWidth) /
                       std::max(1.0, data_.BottomMax - data_.BottomMin);
    // The real axis width depends on the plot height, which depends on the line count chosen here,
    // so the slot is estimated with the smallest axis width.
    bool wrap = false;
    for (const std::string& l : data_.Labels)
        wrap |= fm.horizontalAdvance(QString::fromStdString(l)) + 4 > slotGuess;
    // Without values above the bars the labels stay on one line and are thinned out further down
    // instead.
    const int labelLines = wrap && !data_.Values.empty() ? 2 : 1;
    plot.adjust(0, data_.Values.empty() ? 2 : fm.height() + 2, 0, -fm.height() * labelLines - 2);
    if (plot.width() < kMiniAxisWidth + 10 || plot.height() < 10) return;

    const auto& points = data_.Series.Points;
    double lo = data_.AxisMin, hi = data_.AxisMax;
    if (data_.AutoAxis) {
        // Starting from 0 keeps the zero line in the range: heights 20 to 50 give 0..55, heights
        // -10 to 40 give -10..45. Invisible points count too.
        lo = 0;
        hi = 0;
        for (const TChartPoint& pt : points) {
            lo = std::min(lo, pt.Y);
            hi = std::max(hi, pt.Y);
        }
        hi += (hi - lo) * 0.1;
    }
    // The mappings divide by hi - lo, so an all-zero chart becomes 0..1 here.
    MiniAxisWiden(lo, hi);
    // The axis takes the width its widest label needs.
    const TMiniAxisLabels axis = MiniLeftAxisLabels(p, plot.height(), lo, hi, decimals_);
    const double axisWidth = MiniLeftAxisWidth(p, axis);
    plot.setLeft(plot.left() + axisWidth);
    if (plot.width() < 10) return;
    MiniLeftAxis(p, plot, lo, hi, axis, axisWidth);

    double bLo = data_.BottomMin, bHi = data_.BottomMax;
    MiniAxisWiden(bLo, bHi);
    // One slot is one unit of X: 480 pixels over 0..24 give slots of 20 and bars of 14.
    const double slot = plot.width() / std::max(1.0, bHi - bLo);
    const double barWidth = std::max(2.0, slot * 0.7);
    const QColor color = WindowsColor(data_.Series.Color);
    // A word longer than its slot makes the labels' font smaller until it fits.
    QFont labelFont = font();
    if (labelLines > 1) {
        double longest = 0;
        for (const std::string& l : data_.Labels)
            for (const QString& word : QString::fromStdString(l).split(' '))
                longest = std::max(longest, QFontMetricsF(labelFont).horizontalAdvance(word) + 2);
        // The width is scaled along with the font, not measured again: 60 pixels at 10 points
        // count as 57 at 9.5. It stops at 6 points even if the word is still too wide.
        while (longest > slot && labelFont.pointSizeF() > 6) {
            const double scale = (labelFont.pointSizeF() - 0.5) / labelFont.pointSizeF();
            labelFont.setPointSizeF(labelFont.pointSizeF() - 0.5);
            longest *= scale;
        }
    }
    // The values above the bars get a smaller font when the widest is wider than a slot.
    QFont valueFont = font();
    double widestValue = 0;
    for (const std::string& v : data_.Values)
        widestValue = std::max(widestValue, fm.horizontalAdvance(QString::fromStdString(v)) + 2);
    while (widestValue > slot && valueFont.pointSizeF() > 6) {
        const double scale = (valueFont.pointSizeF() - 0.5) / valueFont.pointSizeF();
        valueFont.setPointSizeF(valueFont.pointSizeF() - 0.5);
        widestValue *= scale;
    }
    // Bars start at zero, or at the nearer edge when zero is outside the range: on an axis of
    // 980..1030 they stand on the bottom line.
    const double base = MiniMapY(plot, lo, hi, std::clamp(0.0, lo, hi));
    // Labels are thinned out when they would overlap.
    double labelWidth = 0;
    for (const std::string& l : data_.Labels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromStdString(l)) + 4);
    const size_t every =
        labelLines > 1 || slot <= 0
            ? 1
            : std::max<size_t>(1, static_cast<size_t>(std::ceil(labelWidth / slot)));
    for (size_t i = 0; i < points.size(); ++i) {
        const TChartPoint& pt = points[i];
        // Skipped, not removed, because the index also picks the label and value text.
        if (!pt.Visible) continue;
        const double x = MiniMapX(plot, bLo, bHi, pt.X);
        const double y = MiniMapY(plot, lo, hi, std::clamp(pt.Y, lo, hi));
        // A negative bar hangs below the base, so top and height are taken without regard to sign.
        const QRectF bar(x - barWidth / 2, std::min(y, base), barWidth, std::fabs(base - y));
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        p.drawRect(bar);
        p.setPen(Qt::black);
        if (i < data_.Values.size()) {
            p.setFont(valueFont);
            const double w = std::max(slot, widestValue);
            p.drawText(QRectF(x - w / 2, bar.top() - fm.height() - 1, w, fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QString::fromStdString(data_.Values[i]));
        }
        // Counting from the end makes sure the last point keeps its label: 10 points with every =
        // 3 label indexes 0, 3, 6 and 9.
        if (i < data_.Labels.size() && (points.size() - 1 - i) % every == 0) {
            p.setFont(labelFont);
            const double w = labelLines > 1 ? slot : labelWidth;
            p.drawText(QRectF(x - w / 2, plot.bottom() + 1, w, fm.height() * labelLines),
                       Qt::AlignHCenter | Qt::AlignTop | (labelLines > 1 ? Qt::TextWordWrap : 0),
                       QString::fromStdString(data_.Labels[i]));
        }
    }
}
