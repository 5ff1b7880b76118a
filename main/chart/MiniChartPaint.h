#pragma once
// Painting shared by the small charts: the frame with its title, the plot area and the left
// axis with its value labels.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// Draws background and title; returns the area left for the plot and its axes.
QRectF MiniChartFrame(QPainter& p, const QWidget& w, const QString& title);
// Left axis with grid lines over plot for lo..hi (already widened); maps nothing itself.
void MiniLeftAxis(QPainter& p, const QRectF& plot, double lo, double hi, int decimals);
// y of value v in plot for lo..hi.
double MiniMapY(const QRectF& plot, double lo, double hi, double v);
double MiniMapX(const QRectF& plot, double lo, double hi, double v);
// Width reserved left of the plot for the value labels.
constexpr double kMiniAxisWidth = 42;
