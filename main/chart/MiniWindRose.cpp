/*
 * Paints three sets of wind points on a round dial. SetSeries, SetCompassLetters and SetTitle
 * store their input and request a repaint; paintEvent then scales the dial through OuterRadius,
 * which looks at the points of all three sets, and draws dial, letters and points in that order,
 * later ones on top.
 */
#include "MiniWindRose.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "MiniAxis.h"
#include "MiniChartPaint.h"
#include "WindowsColor.h"
#include "platform/NumberText.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TMiniWindRose::TMiniWindRose(QWidget* parent) : QWidget(parent) {
    history_.Color = 0x00C08000;
    instant_.Color = 0x0000A0FF;
    current_.Color = 0x000000FF;
    setMinimumSize(120, 120);
}

void TMiniWindRose::SetSeries(const TChartSeries& history, const TChartSeries& instant,
                              const TChartSeries& current) {
    // Only the points are taken over; the colours set in the constructor stay.
    history_.Points = history.Points;
    instant_.Points = instant.Points;
    current_.Points = current.Points;
    update();
}

void TMiniWindRose::SetCompassLetters(const QString& n, const QString& e, const QString& s,
                                      const QString& w) {
    letters_[0] = n;
    letters_[1] = e;
    letters_[2] = s;
    letters_[3] = w;
    update();
}

void TMiniWindRose::SetTitle(const QString& title) {
    title_ = title;
    update();
}

double TMiniWindRose::OuterRadius() const {
    double top = 0;
    for (const TChartSeries* s : {&history_, &instant_, &current_})
        for (const TChartPoint& pt : s->Points)
            if (pt.Visible) top = std::max(top, pt.Y);
    const double step = MiniAxisStep(0, top, 4, 1);
    // Rounds the largest value up to a whole step: with step 5, 12 gives 15. The 1e-9 keeps an
    // exact 15 from rising to 20 through rounding, and the lower bound of one step avoids a radius
    // of 0 when there are no points.
    return std::max(step, std::ceil(top / step - 1e-9) * step);
}

void TMiniWindRose::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = MiniChartFrame(p, *this, title_);
    const QFontMetricsF fm(font());
    // Leaves one text line plus 2 pixels around the circle for the letters.
    const double radius = std::min(area.width(), area.height()) / 2 - fm.height() - 2;
    if (radius < 10) return;
    const QPointF c = area.center();
    const double outer = OuterRadius();
    const double step = MiniAxisStep(0, outer, 4, 1);

    p.setBrush(Qt::white);
    p.setPen(QColor(150, 150, 150));
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    // Stops short of outer, whose ring is the solid circle above.
    for (double r = step; r < outer - 1e-9; r += step) {
        const double rr = r / outer * radius;
        p.drawEllipse(c, rr, rr);
    }
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // Screen y grows downward, hence -cos: angle 0 points up and 90 degrees points right.
        p.drawLine(c, c + QPointF(std::sin(a) * radius, -std::cos(a) * radius));
    }
    p.setPen(QColor(40, 40, 40));
    // Same order as letters_: north, east, south, west.
    const QPointF at[4] = {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)};
    for (int k = 0; k < 4; ++k) {
        const double w = fm.horizontalAdvance(letters_[k]) + 2;
        const QPointF q = c + at[k] * (radius + fm.height() / 2 + 1);
        p.drawText(QRectF(q.x() - w / 2, q.y() - fm.height() / 2, w, fm.height()),
                   Qt::AlignCenter, letters_[k]);
    }
    p.setPen(QColor(110, 110, 110));
    const QString outerText = QString::fromStdString(FormatFloat("#0.#", outer));
    p.drawText(QRectF(c.x() + 2, c.y() - radius, radius, fm.height()), Qt::AlignLeft, outerText);

    auto draw = [&](const TChartSeries& s, double size) {
        const QColor color = WindowsColor(s.Color);
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        for (const TChartPoint& pt : s.Points) {
            if (!pt.Visible) continue;
            // X is 360 - direction: the compass direction is 360 - X, drawn clockwise from north.
            const double a = (360 - pt.X) * kPi / 180;
            // At X = 270 the angle is 90 degrees, so the point lies right of the centre; its
            // distance grows in proportion to the speed, 0 being the centre itself.
            const double r = std::min(pt.Y, outer) / outer * radius;
            p.drawEllipse(c + QPointF(std::sin(a) * r, -std::cos(a) * r), size, size);
        }
    };
    // From small to large, so the current wind stays visible over older points.
    draw(history_, 2.5);
    draw(instant_, 3.5);
    draw(current_, 5);
}
