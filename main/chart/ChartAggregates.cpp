#include "ChartAggregates.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ChartAxisTicks.h"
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
    std::vector<std::string> labels;
    double top = 0;
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        // The bar shows its value as the mask rounds it.
        const double shown = TextToFloatDef0(FormatFloat(valueMask, series.Points[i].Y));
        set->append(shown);
        top = std::max(top, series.Points[i].Y);
        std::string label = i < series.Labels.size() ? series.Labels[i] : std::string();
        std::replace(label.begin(), label.end(), '\r', '\n');
        labels.push_back(label);
    }
    auto* bars = new QBarSeries(chart);
    bars->append(set);
    bars->setBarWidth(0.55);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis(chart);
    QStringList names;
    for (const std::string& l : UniqueLabels(labels)) names << QString::fromStdString(l);
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis(chart);
    const TValueTicks t = NiceValueTicks(0, top > 0 ? top : 1, 5);
    values->setRange(0, t.Max);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(t.Step);
    values->setLabelFormat(QStringLiteral("%.%1f").arg(t.Decimals));
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    chart->legend()->setVisible(false);
}

std::string PieSliceText(const std::string& label, double share) {
    return label + " (" + FormatFloat("#0.0", share * 100.0) + " %)";
}

void ShowPieSeries(QChartView* view, const TChartSeries& series) {
    QChart* chart = view->chart();
    ClearChart(chart);
    auto* pie = new QPieSeries(chart);
    double total = 0;
    for (const TChartPoint& p : series.Points) total += p.Y > 0 ? p.Y : 0;
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        const double y = series.Points[i].Y;
        if (!(y > 0)) continue;
        const std::string label = i < series.Labels.size() ? series.Labels[i] : std::string();
        QPieSlice* slice = pie->append(QString::fromStdString(PieSliceText(label, y / total)), y);
        slice->setLabelVisible(true);
    }
    pie->setPieSize(0.62);
    chart->addSeries(pie);
    chart->legend()->setVisible(false);
}
