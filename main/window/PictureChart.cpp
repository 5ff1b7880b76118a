/*
 * Paints one picture at its own size, centred on white.
 */
#include "PictureChart.h"

#include <QPainter>

TPictureChart::TPictureChart(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureChart::SetBackImage(const QImage& picture) {
    backImage_ = picture;
    update();
}

void TPictureChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (backImage_.isNull()) return;
    // A larger picture loses both edges equally: 140 wide in 100 starts at -20.
    const QPoint topLeft((width() - backImage_.width()) / 2, (height() - backImage_.height()) / 2);
    painter.drawImage(topLeft, backImage_);
}
