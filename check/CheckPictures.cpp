/*
 * Paints the tool's small symbols in code, so no image files are needed. Each function fills a
 * fresh pixmap with transparency first, because a new QPixmap holds undefined pixels, and then
 * draws with antialiasing in fixed pixel coordinates. A changed size therefore needs new
 * coordinates.
 */
#include "check/CheckPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "check/TableCheck.h"

QPixmap CheckResultPicture(int index) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case cpOk: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 150, 0));
            p.drawEllipse(1, 1, 14, 14);
            p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
            break;
        }
        case cpRepairable: {
            QPainterPath triangle;
            triangle.moveTo(8, 1);
            triangle.lineTo(15, 14.5);
            triangle.lineTo(1, 14.5);
            triangle.closeSubpath();
            p.setPen(QPen(QColor(150, 100, 0), 1));
            p.setBrush(QColor(255, 200, 0));
            p.drawPath(triangle);
            p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
            // With the round cap, a point becomes a dot as wide as the pen, here the foot of the
            // exclamation mark.
            p.drawPoint(QPointF(8, 12.2));
            break;
        }
        case cpNotRepairable: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 0, 0));
            p.drawEllipse(1, 1, 14, 14);
            p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
            break;
        }
        // Any other index ends here as a grey disc, so an unexpected value still gives a picture.
        default: {
            p.setPen(QPen(QColor(140, 140, 140), 1.2));
            p.setBrush(QColor(225, 225, 225));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            break;
        }
    }
    return picture;
}

QPixmap TableSymbolPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(70, 110, 180);
    const QColor top(140, 175, 230);
    p.setPen(QPen(QColor(30, 50, 100), 1));
    // Drawn from the bottom up, with y at 20, 13 and 6, so that each disc covers the top of the
    // one below.
    for (int i = 2; i >= 0; --i) {
        const qreal y = 6 + i * 7;
        p.setBrush(body);
        p.drawRect(QRectF(5, y, 22, 8));
        p.drawEllipse(QRectF(5, y + 4, 22, 8));
        p.setBrush(top);
        // The ellipse is centred on the body's upper edge: for y = 6 it spans 2 to 10 and hides
        // that edge's line.
        p.drawEllipse(QRectF(5, y - 4, 22, 8));
    }
    return picture;
}
