#pragma once
// The value marks of a bar chart, drawn by us rather than by the bar series: every bar shows
// its value as given (a zero bar too), white on the bar's colour, whole. A mark sits inside
// the top of its bar when it fits there, else above the bar (above its top face in 3D); a mark
// wider than its bar's slot turns upright, and upright marks wider than a slot are thinned out
// from the last bar on, so no two overlap.
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class QChartView;
class QAbstractBarSeries;

struct TBarValueMark {
    int Bar = 0;
    QString Text;
    QRectF Box;  // in the chart's coordinates
    bool Upright = false;
};

// Replaces the marks of the chart in view by the texts of the bars of series (one per bar).
void AttachBarValueMarks(QChartView* view, QAbstractBarSeries* series,
                         const std::vector<std::string>& texts);
// The marks as they are drawn now (the ones thinned out are left out).
std::vector<TBarValueMark> BarValueMarks(const QChartView* view);
