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
struct TMiniAxisLabels;
// The labels of a left axis over lo..hi (already widened) for a plot of that height in the
// painter's font, and the width they need left of the plot (at least kMiniAxisWidth).
TMiniAxisLabels MiniLeftAxisLabels(const QPainter& p, double plotHeight, double lo, double hi,
                                   int decimals);
double MiniLeftAxisWidth(const QPainter& p, const TMiniAxisLabels& labels);
// Left axis with grid lines and labels over plot for lo..hi; the labels right-aligned in the
// axisWidth left of the plot.
void MiniLeftAxis(QPainter& p, const QRectF& plot, double lo, double hi,
                  const TMiniAxisLabels& labels, double axisWidth);
// y of value v in plot for lo..hi.
double MiniMapY(const QRectF& plot, double lo, double hi, double v);
double MiniMapX(const QRectF& plot, double lo, double hi, double v);
// Least width reserved left of the plot for the value labels.
constexpr double kMiniAxisWidth = 42;
// Space between a value label and the plot.
constexpr double kMiniAxisGap = 4;
