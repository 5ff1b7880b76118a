#pragma once
// A chart painted onto any device (picture, vector graphics, PDF, printer) into a rectangle.
class QPainter;
class QRectF;
class QWidget;

// A chart view paints its scene straight onto the device, so vector devices get lines and
// texts rather than cached pictures; any other widget is drawn at its size and scaled.
void RenderChart(QPainter& painter, QWidget* chart, const QRectF& target);
