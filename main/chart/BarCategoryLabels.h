#pragma once
// The category labels under the bars of a bar chart, drawn by us rather than by the category
// axis, which cuts a label wider than its bar's slot down to an ellipsis. Every label shown is
// whole: where the labels are wider than a slot, only every 2nd, 5th, 10th, 20th, 50th, ...
// bar is labelled, the smallest step whose labels have room beside each other. A carriage
// return in a label breaks it into two lines. The axis keeps its (invisible) labels, so the
// chart still leaves their room below the bars.
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class QChartView;
class QAbstractBarSeries;

struct TBarCategoryLabel {
    int Bar = 0;
    QString Text;  // lines joined by '\n'
    QRectF Box;    // in the chart's coordinates
};

// Replaces the category labels of the chart in view by labels (one per bar of series).
void AttachBarCategoryLabels(QChartView* view, QAbstractBarSeries* series,
                             const std::vector<std::string>& labels);
// The labels as they are drawn now (the ones left out between the shown ones are not listed).
std::vector<TBarCategoryLabel> BarCategoryLabels(const QChartView* view);
// Every how many bars a label of width (pixels) fits into slots of slot pixels: 1, 2, 5, 10,
// 20, 50, ...
int BarLabelStep(double width, double slot);
