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
#include "ChartDepth.h"
#include "platform/DateTime.h"

// Draws the points of the view's series over the plot area: runs of visible points as lines
// (as steps for stairs series) through the device pixels of their points, decimated to the
// pixel columns of the visible range, with the same pixels as the full drawing.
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
    // The decimated points of series index for the visible range as painter draws them (the
    // last painter's when there is none).
    const std::vector<TChartPoint>& ColumnPoints(std::size_t index, const QPainter* painter) {
        if (painter != nullptr) device_ = painter->deviceTransform();
        Refresh();
        static const std::vector<TChartPoint> kNone;
        return index < cache_.size() ? cache_[index] : kNone;
    }
    std::size_t Drawn = 0;

  private:
    // Where the visible range lands on the device of the last painter; false for an empty range.
    bool Mapping(TPixelMapping& m) const;
    // Decimates the active series again when the mapping changed.
    void Refresh();

    TChartView* view_;
    QChart* chart_;
    QTransform device_;
    // Decimated points per series and the mapping they were made for.
    std::vector<std::vector<TChartPoint>> cache_;
    TPixelMapping cacheMapping_;
};

bool TSeriesLayer::Mapping(TPixelMapping& m) const {
    const QRectF plot = chart_->plotArea();
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    view_->BottomRange(xmin, xmax);
    view_->LeftRange(ymin, ymax);
    if (!(xmax > xmin) || !(ymax > ymin) || plot.width() < 1 || plot.height() < 1) return false;
    // The chart's items are only moved and scaled on the device, never turned.
    const QPointF origin = device_.map(QPointF(plot.left(), plot.bottom()));
    m.XMin = xmin;
    m.XScale = device_.m11() * plot.width() / (xmax - xmin);
    m.XOrigin = origin.x();
    m.YMin = ymin;
    m.YScale = device_.m22() * plot.height() / (ymax - ymin);
    m.YOrigin = origin.y();
    m.XMax = xmax;
    m.YMax = ymax;
    return true;
}

void TSeriesLayer::Refresh() {
    const auto& series = view_->Series();
    TPixelMapping m;
    if (!Mapping(m)) {
        cache_.assign(series.size(), {});
        return;
    }
    if (cache_.size() == series.size() && cacheMapping_ == m) return;
    cache_.assign(series.size(), {});
    double xmin = 0, xmax = 0;
    view_->BottomRange(xmin, xmax);
    for (std::size_t i = 0; i < series.size(); ++i)
        if (series[i].Active) DecimateToPixels(series[i].Points, xmin, xmax, m, cache_[i]);
    cacheMapping_ = m;
}

namespace {

// The pixels of one run of visible points on the device: per pixel column the vertical span
// from its highest to its lowest point, and the line from the last point of a column to the
// first of the next (for stairs the level line, whose step lies in the next column's span).
// They depend only on each column's first, last, highest and lowest point, which decimation
// keeps, so the decimated and the full drawing fill the same pixels; each primitive is drawn
// for itself, so no polyline join or end rule of the painter can tell them apart.
class TRunPixels {
  public:
    explicit TRunPixels(bool stairs) : stairs_(stairs) {}
    void Add(long column, long row) {
        if (open_ && column != column_) {
            const QPointF from(column_ + 0.5, last_ + 0.5);
            const long level = stairs_ ? last_ : row;
            Lines.push_back(QLineF(from, QPointF(column + 0.5, level + 0.5)));
            Close();
            top_ = bottom_ = level;
        } else if (!open_) {
            top_ = bottom_ = row;
        }
        open_ = true;
        column_ = column;
        top_ = std::min(top_, row);
        bottom_ = std::max(bottom_, row);
        last_ = row;
    }
    void Close() {
        if (open_) Spans.push_back(QRectF(column_, top_, 1, bottom_ - top_ + 1));
        open_ = false;
    }
    bool Empty() const { return Spans.empty() && Lines.empty() && !open_; }
    void Clear() {
        Spans.clear();
        Lines.clear();
        open_ = false;
    }
    std::vector<QRectF> Spans;
    std::vector<QLineF> Lines;

  private:
    bool stairs_;
    bool open_ = false;
    long column_ = 0, top_ = 0, bottom_ = 0, last_ = 0;
};

}  // namespace

void TSeriesLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    Drawn = 0;
    device_ = painter->deviceTransform();
    TPixelMapping m;
    if (!Mapping(m)) return;
    const QTransform back = device_.inverted();
    const auto& series = view_->Series();
    painter->save();
    painter->setClipRect(chart_->plotArea());
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const TChartSeries& s = series[i];
        if (!s.Active || s.Points.empty()) continue;
        const std::vector<TChartPoint>& points =
            view_->Decimation() ? ColumnPoints(i, painter) : s.Points;
        const QColor colour = WindowsColor(s.Color);
        QPen pen(colour);
        pen.setWidth(0);
        painter->setPen(pen);
        // A wide line is the one-pixel line stamped width x width times, one device pixel
        // apart: it looks like a wide pen and keeps the pixels exact.
        const int width = std::max(1, s.PenWidth);
        TRunPixels run(s.Stairs);
        auto flush = [&] {
            run.Close();
            for (int dx = 0; dx < width; ++dx)
                for (int dy = 0; dy < width; ++dy) {
                    const QTransform shift = QTransform::fromTranslate(dx, dy) * back;
                    for (const QRectF& span : run.Spans) painter->fillRect(shift.mapRect(span), colour);
                    for (const QLineF& line : run.Lines) painter->drawLine(shift.map(line));
                }
            run.Clear();
        };
        for (const TChartPoint& p : points) {
            if (!p.Visible) {
                flush();
                continue;
            }
            run.Add(m.Column(p.X), m.Row(p.Y));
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
    const bool moved = min != left_->min() || max != left_->max();
    left_->setTickInterval(std::max(widest, left_->tickInterval()));
    left_->setRange(min, max);
    UpdateLeftTicks();
    // Other values may need wider labels than the 3D plot area was placed for.
    if (moved) RelayoutChartDepth(this);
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
    // How many of the step's labels fit depends on the plot area's height.
    if (leftStep_ > 0 && !stepFollowsHeight_) {
        stepFollowsHeight_ = true;
        connect(chart(), &QChart::plotAreaChanged, this, [this](const QRectF&) { UpdateLeftTicks(); });
    }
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
    // A fixed step labels every step where the labels have room above each other, else
    // every second, fourth, ... step, so the labels stay on the step's multiples.
    bool fixedStep = false;
    if (leftStep_ > 0) {
        const double range = left_->max() - left_->min();
        const double room = chart()->plotArea().height() /
                            (QFontMetrics(left_->labelsFont()).height() + 4);
        double step = leftStep_;
        while (range / step > std::max(room, 1.0) && step < range) step *= 2;
        if (range / step <= 4.0 * ticks) {
            t.Step = step;
            fixedStep = true;
        }
    }
    left_->setTickAnchor(std::ceil(left_->min() / t.Step - 1e-9) * t.Step);
    left_->setTickInterval(t.Step);
    // "#,##0.#": no decimals where the value is whole, one where it is not. (Localized axis
    // labels need a precision in the format, or they stay empty.)
    left_->setLabelFormat(fixedStep ? QStringLiteral("%.6g")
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

const std::vector<TChartPoint>& TChartView::PointsToDraw(std::size_t index,
                                                        const QPainter* painter) const {
    return layer_->ColumnPoints(index, painter);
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
