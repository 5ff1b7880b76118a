#include "ChartView.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ChartAxisTicks.h"
#include "ChartDecimation.h"
#include "platform/DateTime.h"

// Draws the points of the view's series over the plot area: runs of visible points as
// polylines (as steps for stairs series), decimated to the pixel columns of the visible range.
class TSeriesLayer : public QGraphicsItem {
  public:
    TSeriesLayer(TChartView* view, QChart* chart) : QGraphicsItem(chart), view_(view), chart_(chart) {
        setZValue(5.5);  // over grid and axes, under the legend
    }
    QRectF boundingRect() const override { return chart_->plotArea(); }
    void Invalidate() {
        cache_.clear();
        prepareGeometryChange();
        update();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    // The points of series index to draw for the visible range (see TChartView::PointsToDraw).
    const std::vector<TChartPoint>& PointsToDraw(std::size_t index) {
        const auto& series = view_->Series();
        if (!view_->Decimation()) return series[index].Points;
        Refresh(cacheOffset_);
        return cache_[index];
    }
    std::size_t Drawn = 0;

  private:
    // Decimates the active series again when the range, the width or the pixel offset changed.
    void Refresh(double offset);

    TChartView* view_;
    QChart* chart_;
    // Decimated points per series and the range they were made for.
    std::vector<std::vector<TChartPoint>> cache_;
    double cacheMin_ = 0, cacheMax_ = 0;
    double cacheColumns_ = 0;
    double cacheOffset_ = 0;
};

namespace {
// Where the plot area's left edge lies inside its pixel column on the device: the aliased
// painter fills the column a point's device x falls into.
double PixelOffset(const QPainter* painter, double left) {
    const double device = painter->deviceTransform().map(QPointF(left, 0)).x();
    return device - std::floor(device);
}
}  // namespace

void TSeriesLayer::Refresh(double offset) {
    const auto& series = view_->Series();
    double xmin = 0, xmax = 0;
    view_->BottomRange(xmin, xmax);
    const double columns = chart_->plotArea().width();
    if (cache_.size() == series.size() && cacheMin_ == xmin && cacheMax_ == xmax &&
        cacheColumns_ == columns && cacheOffset_ == offset)
        return;
    cache_.assign(series.size(), {});
    for (std::size_t i = 0; i < series.size(); ++i)
        if (series[i].Active) DecimateToColumns(series[i].Points, xmin, xmax, columns, cache_[i], offset);
    cacheMin_ = xmin;
    cacheMax_ = xmax;
    cacheColumns_ = columns;
    cacheOffset_ = offset;
}

void TSeriesLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF plot = chart_->plotArea();
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    view_->BottomRange(xmin, xmax);
    view_->LeftRange(ymin, ymax);
    Drawn = 0;
    if (!(xmax > xmin) || !(ymax > ymin) || plot.width() < 1 || plot.height() < 1) return;
    const auto& series = view_->Series();
    if (view_->Decimation()) Refresh(PixelOffset(painter, plot.left()));
    const double sx = plot.width() / (xmax - xmin);
    const double sy = plot.height() / (ymax - ymin);
    painter->save();
    painter->setClipRect(plot);
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPolygonF run;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const TChartSeries& s = series[i];
        if (!s.Active || s.Points.empty()) continue;
        const std::vector<TChartPoint>& points = PointsToDraw(i);
        // A wide line is the one-pixel line stamped width x width times, one device pixel
        // apart: it looks like a wide pen, and it covers exactly the pixels of the full
        // drawing however the points were thinned (a stroked wide pen would not: its outline
        // follows the direction of every segment).
        QPen pen(WindowsColor(s.Color));
        pen.setWidth(0);
        painter->setPen(pen);
        const int width = std::max(1, s.PenWidth);
        run.clear();
        auto flush = [&] {
            for (int dx = 0; dx < width; ++dx)
                for (int dy = 0; dy < width; ++dy) {
                    const QPolygonF stamped = run.translated(dx, dy);
                    if (stamped.size() == 1)
                        painter->drawPoint(stamped.front());
                    else if (stamped.size() > 1)
                        painter->drawPolyline(stamped);
                }
            run.clear();
        };
        for (const TChartPoint& p : points) {
            if (!p.Visible) {
                flush();
                continue;
            }
            const QPointF q(plot.left() + (p.X - xmin) * sx, plot.bottom() - (p.Y - ymin) * sy);
            if (s.Stairs && !run.isEmpty()) run.append(QPointF(q.x(), run.back().y()));
            run.append(q);
            ++Drawn;
        }
        flush();
    }
    painter->restore();
}

void UseAxisNumberLocale(QChart* chart) {
    QLocale numbers = QLocale::system();
    numbers.setNumberOptions(numbers.numberOptions() | QLocale::OmitGroupSeparator);
    chart->setLocale(numbers);
    chart->setLocalizeNumbers(true);
}

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart();
    UseAxisNumberLocale(chart);
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
    // The view made a chart of its own before this one; setChart gives it back to us.
    QChart* made = QChartView::chart();
    setChart(chart);
    delete made;
    setRenderHint(QPainter::Antialiasing, false);
    bottom_ = new QCategoryAxis(chart);
    bottom_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    left_ = new QValueAxis(chart);
    left_->setTickInterval(1);
    left_->setTickType(QValueAxis::TicksDynamic);
    QPen grid(QColor(160, 160, 160));
    grid.setStyle(Qt::DotLine);
    bottom_->setGridLinePen(grid);
    left_->setGridLinePen(grid);
    chart->addAxis(bottom_, Qt::AlignBottom);
    chart->addAxis(left_, Qt::AlignLeft);
    bottom_->setRange(0, 1);
    left_->setRange(0, 1);
    layer_ = new TSeriesLayer(this, chart);
    connect(bottom_, &QValueAxis::rangeChanged, this, &TChartView::OnBottomRangeChanged);
    connect(left_, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) {
        layer_->Invalidate();
        emit LeftRangeChanged(min, max);
    });
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF&) {
        UpdateDateLabels();
        layer_->Invalidate();
    });
}

TChartView::~TChartView() = default;

void TChartView::SeriesChanged() {
    SyncLegend();
    ApplyAutomaticRanges();
    layer_->Invalidate();
}

void TChartView::SetSeriesActive(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(series_.size())) return;
    if (series_[index].Active == active) return;
    series_[index].Active = active;
    UpdateMarker(index);
    ApplyAutomaticRanges();
    layer_->Invalidate();
    emit SeriesActiveChanged(index, active);
}

void TChartView::SyncLegend() {
    QChart* c = chart();
    while (proxies_.size() > series_.size()) {
        c->removeSeries(proxies_.back());
        delete proxies_.back();
        proxies_.pop_back();
    }
    while (proxies_.size() < series_.size()) {
        auto* proxy = new QLineSeries(c);
        c->addSeries(proxy);
        proxy->attachAxis(bottom_);
        proxy->attachAxis(left_);
        const int index = static_cast<int>(proxies_.size());
        proxies_.push_back(proxy);
        for (QLegendMarker* m : c->legend()->markers(proxy))
            connect(m, &QLegendMarker::clicked, this,
                    [this, index] { SetSeriesActive(index, !series_[index].Active); });
    }
    for (std::size_t i = 0; i < series_.size(); ++i) UpdateMarker(static_cast<int>(i));
}

void TChartView::UpdateMarker(int index) {
    const TChartSeries& s = series_[index];
    QLineSeries* proxy = proxies_[index];
    QPen pen(WindowsColor(s.Color));
    pen.setWidth(std::max(1, s.PenWidth));
    proxy->setPen(pen);
    // The legend entry is a check box: ticked while the series is switched on.
    const QString box = s.Active ? QString::fromUtf8("\u2611 ") : QString::fromUtf8("\u2610 ");
    proxy->setName(box + QString::fromStdString(s.Title));
    for (QLegendMarker* m : chart()->legend()->markers(proxy)) {
        m->setVisible(s.ShowInLegend);
        QColor fill = WindowsColor(s.Color);
        if (!s.Active) fill.setAlpha(60);
        m->setBrush(fill);
        m->setLabelBrush(s.Active ? QBrush(Qt::black) : QBrush(Qt::gray));
    }
}

void TChartView::SetTitle(const std::string& text) { chart()->setTitle(QString::fromStdString(text)); }
std::string TChartView::Title() const { return chart()->title().toStdString(); }
void TChartView::SetLegendVisible(bool visible) { chart()->legend()->setVisible(visible); }

void TChartView::BottomRange(double& min, double& max) const {
    min = bottom_->min();
    max = bottom_->max();
}

void TChartView::LeftRange(double& min, double& max) const {
    min = left_->min();
    max = left_->max();
}

void TChartView::SetBottomRange(double min, double max) {
    if (max < min) std::swap(min, max);
    if (max - min < 1e-9) max = min + 1.0 / 1440;
    bottomAutomatic_ = false;
    bottom_->setRange(min, max);
}

void TChartView::SetLeftRange(double min, double max) {
    if (max < min) std::swap(min, max);
    if (max - min < 1e-12) max = min + 1;
    leftAutomatic_ = false;
    SetLeftAxis(min, max);
}

void TChartView::SetLeftAxis(double min, double max) {
    // The axis makes one item per tick: a wide range must never meet the small step of a
    // narrow one, so the step is widened first and set for the new range after.
    const double widest = std::max(max - min, left_->max() - left_->min());
    left_->setTickInterval(std::max(widest, left_->tickInterval()));
    left_->setRange(min, max);
    UpdateLeftTicks();
}

void TChartView::SetBottomAutomatic() {
    bottomAutomatic_ = true;
    ApplyAutomaticRanges();
}

void TChartView::SetLeftAutomatic() {
    leftAutomatic_ = true;
    ApplyAutomaticRanges();
}

void TChartView::SetLeftStep(double step) {
    leftStep_ = step > 0 ? step : 0;
    UpdateLeftTicks();
}

void TChartView::ApplyAutomaticRanges() {
    if (bottomAutomatic_) {
        TAxisRange x = SeriesXRange(series_);
        if (x.Valid) {
            if (x.Max - x.Min < 1.0 / 1440) {
                x.Min -= 1.0 / 48;
                x.Max += 1.0 / 48;
            }
            bottom_->setRange(x.Min, x.Max);
        }
    }
    if (leftAutomatic_) {
        const TAxisRange y = SeriesYRange(series_);
        if (y.Valid) {
            const TValueTicks t = NiceValueTicks(y.Min, y.Max, LeftTickCount());
            SetLeftAxis(t.Min, t.Max);
            return;
        }
    }
    UpdateLeftTicks();
}

int TChartView::LeftTickCount() const {
    return std::max(2, static_cast<int>(chart()->plotArea().height() / 40));
}

void TChartView::UpdateLeftTicks() {
    const int ticks = LeftTickCount();
    TValueTicks t = NiceValueTicks(left_->min(), left_->max(), ticks);
    // A fixed step holds while it gives a readable number of labels.
    if (leftStep_ > 0 && (left_->max() - left_->min()) / leftStep_ <= 4.0 * ticks) {
        t.Step = leftStep_;
        t.Decimals = std::floor(leftStep_) == leftStep_ ? 0 : 1;
    }
    left_->setTickAnchor(std::ceil(left_->min() / t.Step - 1e-9) * t.Step);
    left_->setTickInterval(t.Step);
    left_->setLabelFormat(t.Step == leftStep_ ? QStringLiteral("%g")
                                        : QStringLiteral("%.%1f").arg(t.Decimals));
}

void TChartView::SetDateLabelFormat(const std::string& pattern) {
    if (pattern == dateFormat_) return;
    dateFormat_ = pattern;
    UpdateDateLabels();
}

void TChartView::SetBottomIncrement(double days) {
    if (days == bottomIncrement_) return;
    bottomIncrement_ = days;
    UpdateDateLabels();
}

void TChartView::OnBottomRangeChanged(double min, double max) {
    if (inRangeChange_) return;
    inRangeChange_ = true;
    UpdateDateLabels();
    layer_->Invalidate();
    inRangeChange_ = false;
    emit BottomRangeChanged(min, max);
}

void TChartView::UpdateDateLabels() {
    const double min = bottom_->min(), max = bottom_->max();
    const QFontMetrics metrics(bottom_->labelsFont());
    const int width = metrics.horizontalAdvance(QString::fromStdString(FormatDateTime(dateFormat_, min))) + 16;
    const int maxTicks = std::max(2, static_cast<int>(chart()->plotArea().width()) / std::max(width, 1));
    std::vector<double> ticks = DateTicks(min, max, maxTicks, bottomIncrement_);
    // A label gets the room between its neighbours: one right at an end of the axis would have
    // none and be cut, so ticks closer to an end than half an interval are left out.
    if (ticks.size() >= 2) {
        const double half = (ticks[1] - ticks[0]) / 2;
        std::vector<double> kept;
        for (double t : ticks)
            if (t - min >= half && max - t >= half) kept.push_back(t);
        ticks.swap(kept);
    }
    if (ticks == labelTicks_ && dateFormat_ == labelFormat_ && min == labelMin_ && max == labelMax_) return;
    labelTicks_ = ticks;
    labelFormat_ = dateFormat_;
    labelMin_ = min;
    labelMax_ = max;
    for (const QString& label : bottom_->categoriesLabels()) bottom_->remove(label);
    bottom_->setStartValue(min);
    std::vector<std::string> texts;
    for (double t : ticks) texts.push_back(FormatDateTime(dateFormat_, t));
    texts = UniqueLabels(texts);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        bottom_->append(QString::fromStdString(texts[i]), ticks[i]);
}

std::vector<std::string> TChartView::BottomLabels() const {
    std::vector<std::string> out;
    for (const QString& label : bottom_->categoriesLabels()) {
        QString plain = label;
        plain.remove(QChar(0x200B));
        out.push_back(plain.toStdString());
    }
    return out;
}

QRectF TChartView::PlotRect() const {
    const QRectF plot = chart()->plotArea();
    return QRectF(mapFromScene(chart()->mapToScene(plot.topLeft())),
                  mapFromScene(chart()->mapToScene(plot.bottomRight())));
}

QPointF TChartView::ValueAt(const QPointF& pixel) const {
    const QRectF plot = PlotRect();
    const double x = bottom_->min() + (pixel.x() - plot.left()) / plot.width() * (bottom_->max() - bottom_->min());
    const double y = left_->min() + (plot.bottom() - pixel.y()) / plot.height() * (left_->max() - left_->min());
    return QPointF(x, y);
}

QPointF TChartView::PositionOf(double x, double y) const {
    const QRectF plot = PlotRect();
    return QPointF(plot.left() + (x - bottom_->min()) / (bottom_->max() - bottom_->min()) * plot.width(),
                   plot.bottom() - (y - left_->min()) / (left_->max() - left_->min()) * plot.height());
}

void TChartView::ScrollBy(double dxPixels, double dyPixels) {
    const QRectF plot = PlotRect();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const double dx = dxPixels / plot.width() * (bottom_->max() - bottom_->min());
    const double dy = dyPixels / plot.height() * (left_->max() - left_->min());
    SetBottomRange(bottom_->min() + dx, bottom_->max() + dx);
    SetLeftRange(left_->min() + dy, left_->max() + dy);
}

void TChartView::ZoomToRect(const QRectF& pixels) {
    const QRectF r = pixels.normalized();
    const QPointF a = ValueAt(r.bottomLeft()), b = ValueAt(r.topRight());
    SetBottomRange(a.x(), b.x());
    SetLeftRange(a.y(), b.y());
}

void TChartView::SetDecimation(bool on) {
    decimation_ = on;
    layer_->Invalidate();
}

std::size_t TChartView::DrawnPointCount() const { return layer_->Drawn; }

const std::vector<TChartPoint>& TChartView::PointsToDraw(std::size_t index) const {
    return layer_->PointsToDraw(index);
}

void TChartView::mousePressEvent(QMouseEvent* event) {
    if (MousePressHook && MousePressHook(event)) return;
    QChartView::mousePressEvent(event);
}
void TChartView::mouseMoveEvent(QMouseEvent* event) {
    if (MouseMoveHook && MouseMoveHook(event)) return;
    QChartView::mouseMoveEvent(event);
}
void TChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (MouseReleaseHook && MouseReleaseHook(event)) return;
    QChartView::mouseReleaseEvent(event);
}
void TChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (MouseDoubleClickHook && MouseDoubleClickHook(event)) return;
    QChartView::mouseDoubleClickEvent(event);
}
void TChartView::wheelEvent(QWheelEvent* event) {
    if (WheelHook && WheelHook(event)) return;
    QChartView::wheelEvent(event);
}

void TChartView::paintEvent(QPaintEvent* event) {
    if (BeforeDrawHook) BeforeDrawHook();
    QChartView::paintEvent(event);
    emit AfterDraw();
}

void TChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (leftAutomatic_) ApplyAutomaticRanges();
}
