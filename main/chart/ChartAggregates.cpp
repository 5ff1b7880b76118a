#include "ChartAggregates.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "BarCategoryLabels.h"
#include "BarValueMarks.h"
#include "ChartAxisTicks.h"
#include "ChartDepth.h"
#include "ChartView.h"
#include "platform/NumberText.h"

namespace {

void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

void ShowBarSeries(QChartView* view, const TChartSeries& series, const std::string& valueMask) {
    QChart* chart = view->chart();
    ClearChart(chart);
    auto* set = new QBarSet(QString::fromStdString(series.Title));
    set->setColor(WindowsColor(series.Color));
    set->setLabelColor(Qt::white);
    std::vector<std::string> labels, marks;
    double top = 0;
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        // The bar shows its value as the mask rounds it.
        marks.push_back(FormatFloat(valueMask, series.Points[i].Y));
        set->append(TextToFloatDef0(marks.back()));
        top = std::max(top, series.Points[i].Y);
        // Axis labels are rich text: the carriage return becomes a line break.
        std::string label = i < series.Labels.size() ? series.Labels[i] : std::string();
        for (std::size_t at = label.find('\r'); at != std::string::npos; at = label.find('\r', at))
            label.replace(at, 1, "<br>");
        labels.push_back(label);
    }
    auto* bars = new QBarSeries(chart);
    bars->append(set);
    bars->setBarWidth(0.55);
    chart->addSeries(bars);
    AttachBarValueMarks(view, bars, marks);
    auto* categories = new QBarCategoryAxis(chart);
    // The axis only makes the room below the bars: the labels shown are drawn over it
    // (AttachBarCategoryLabels). That room is the one of its tallest label, so the first label
    // of the most lines keeps its text and every other category a short plain name: laying out
    // a hundred two-line labels as rich text took longer than all else the bar chart does.
    std::size_t tallest = 0;
    auto lines = [](const std::string& l) { return std::count(l.begin(), l.end(), '\r'); };
    for (std::size_t i = 0; i < series.Labels.size(); ++i)
        if (lines(series.Labels[i]) > lines(series.Labels[tallest])) tallest = i;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (i != tallest) labels[i] = std::to_string(i);
    QStringList names;
    for (const std::string& l : UniqueLabels(labels)) names << QString::fromStdString(l);
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    AttachBarCategoryLabels(view, bars, series.Labels);
    auto* values = new QValueAxis(chart);
    const TValueTicks t = NiceValueTicks(0, top > 0 ? top : 1, 5);
    values->setTickInterval(t.Step);
    values->setTickAnchor(0);
    values->setRange(0, t.Max);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setLabelFormat(QStringLiteral("%.%1f").arg(t.Decimals));
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    chart->legend()->setVisible(false);
    // The rain bars are rebuilt while the rain chart above them paints: lay the new axes and
    // bars out now, so the paint that follows (or a picture of the window) shows them whole.
    if (chart->layout() != nullptr) chart->layout()->activate();
    RelayoutChartDepth(view);
}

namespace {

// Where Qt Charts puts the text of a slice outside the pie: an arm from the rim at the slice's
// middle angle, out by a share of the radius, then along the text, which stands on it, to the
// right on the right half and to the left on the left half.
QRectF PieLabelBox(const QRectF& plot, const QPieSeries* pie, const QPieSlice* slice) {
    const double radius = pie->pieSize() * std::min(plot.width(), plot.height()) / 2;
    const QPointF centre(plot.left() + pie->horizontalPosition() * plot.width(),
                         plot.top() + pie->verticalPosition() * plot.height());
    const double middle = (slice->startAngle() + slice->angleSpan() / 2) * M_PI / 180;
    const double out = radius * (1 + slice->labelArmLengthFactor());
    const QPointF elbow(centre.x() + out * std::sin(middle), centre.y() - out * std::cos(middle));
    const QFontMetricsF fm(slice->labelFont());
    const double width = fm.horizontalAdvance(slice->label()), height = fm.height();
    const bool right = std::sin(middle) >= 0;
    return QRectF(right ? elbow.x() : elbow.x() - width, elbow.y() - height, width, height);
}

// Shows the texts of the slices, larger slices first, each where it overlaps none shown.
void PlacePieLabels(const QChart* chart, QPieSeries* pie) {
    const QRectF plot = chart->plotArea();
    if (plot.width() < 1 || plot.height() < 1) return;
    QList<QPieSlice*> slices = pie->slices();
    std::stable_sort(slices.begin(), slices.end(), [](const QPieSlice* a, const QPieSlice* b) {
        return a->value() > b->value();
    });
    std::vector<QRectF> shown;
    for (QPieSlice* slice : slices) {
        const QRectF box = PieLabelBox(plot, pie, slice).adjusted(-2, -1, 2, 1);
        const bool free = std::none_of(shown.begin(), shown.end(),
                                       [&](const QRectF& other) { return other.intersects(box); });
        slice->setLabelVisible(free);
        if (free) shown.push_back(box);
    }
}

}  // namespace

std::string PieSliceText(const std::string& label, double share) {
    return label + " (" + FormatFloat("#0.0", share * 100.0) + " %)";
}

void ShowPieSeries(QChartView* view, const TChartSeries& series) {
    // Distinct colours, one per slice, in the order of the slices.
    static const QColor palette[] = {
        QColor(220, 50, 47),   QColor(38, 139, 210), QColor(133, 153, 0),  QColor(203, 75, 22),
        QColor(108, 113, 196), QColor(42, 161, 152), QColor(181, 137, 0),  QColor(211, 54, 130),
        QColor(88, 110, 117),  QColor(0, 90, 160),   QColor(150, 200, 80), QColor(240, 150, 60),
        QColor(160, 100, 200), QColor(90, 190, 230), QColor(190, 60, 60),  QColor(120, 120, 40)};
    QChart* chart = view->chart();
    ClearChart(chart);
    auto* pie = new QPieSeries(chart);
    double total = 0;
    for (const TChartPoint& p : series.Points) total += p.Y > 0 ? p.Y : 0;
    int colour = 0;
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        const double y = series.Points[i].Y;
        if (!(y > 0)) continue;
        const std::string label = i < series.Labels.size() ? series.Labels[i] : std::string();
        QPieSlice* slice = pie->append(QString::fromStdString(PieSliceText(label, y / total)), y);
        slice->setColor(palette[colour++ % 16]);
        slice->setBorderColor(Qt::white);
    }
    pie->setPieSize(0.42);
    chart->addSeries(pie);
    PlacePieLabels(chart, pie);
    QObject::connect(chart, &QChart::plotAreaChanged, pie,
                     [chart, pie] { PlacePieLabels(chart, pie); });
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
}
