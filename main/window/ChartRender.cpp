#include "ChartRender.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QWidget>

void RenderChart(QPainter& painter, QWidget* chart, const QRectF& target) {
    if (chart == nullptr || chart->width() <= 0 || chart->height() <= 0) return;
    if (auto* view = qobject_cast<QGraphicsView*>(chart)) {
        // A view that is not shown has not laid its scene out at its size; the widget's own
        // drawing does that first.
        if (!view->isVisible()) {
            QImage scratch(1, 1, QImage::Format_RGB32);
            QPainter layout(&scratch);
            static_cast<QWidget*>(view)->render(&layout);
        }
        view->render(&painter, target, view->viewport()->rect(), Qt::IgnoreAspectRatio);
        return;
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / chart->width(), target.height() / chart->height());
    chart->render(&painter);
    painter.restore();
}
