#include "ChartDepth.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <algorithm>

#include "ChartView.h"

namespace {

const QColor kWall(236, 236, 236);
const QColor kSide(224, 224, 224);
const QColor kFloor(212, 212, 212);
const QColor kEdge(160, 160, 160);

class TDepthLayer : public QGraphicsItem {
  public:
    TDepthLayer(QChartView* view, QChart* chart, bool walls)
        : QGraphicsItem(chart), view_(view), chart_(chart), walls_(walls) {
        // Over the chart's background, under grid, axes and series.
        setZValue(2.5);
    }
    void GeometryChanged() { prepareGeometryChange(); }
    QRectF boundingRect() const override {
        const QRectF plot = chart_->plotArea();
        return plot.united(plot.translated(Offset())).adjusted(-1, -1, 1, kChartDepthPixels + 1);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (walls_) PaintBox(painter);
        if (auto* history = dynamic_cast<TChartView*>(view_)) PaintRibbons(painter, *history);
        PaintBars(painter);
        PaintPies(painter);
        painter->restore();
    }

  private:
    static QPointF Offset() { return QPointF(kChartDepthPixels, -kChartDepthPixels); }

    void PaintBox(QPainter* painter) const {
        const QRectF plot = chart_->plotArea();
        const QPointF off = Offset();
        painter->setPen(QPen(kEdge, 1));
        painter->setBrush(kWall);
        painter->drawRect(plot.translated(off));
        painter->setBrush(kSide);
        painter->drawPolygon(QPolygonF(
            {plot.topLeft(), plot.topLeft() + off, plot.bottomLeft() + off, plot.bottomLeft()}));
        painter->setBrush(kFloor);
        painter->drawPolygon(QPolygonF({plot.bottomLeft(), plot.bottomLeft() + off,
                                        plot.bottomRight() + off, plot.bottomRight()}));
    }

    // Each run of visible points as a band from the line back into the depth, from the points
    // decimated to the pixel columns whether the lines are decimated or not: the band has no
    // detail finer than a column, and so the picture is the same either way.
    void PaintRibbons(QPainter* painter, const TChartView& view) const {
        const QRectF plot = chart_->plotArea();
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        view.BottomRange(xmin, xmax);
        view.LeftRange(ymin, ymax);
        if (!(xmax > xmin) || !(ymax > ymin) || plot.width() < 1) return;
        const QPointF off = Offset();
        painter->setClipRect(plot.united(plot.translated(off)));
        const double sx = plot.width() / (xmax - xmin);
        const double sy = plot.height() / (ymax - ymin);
        const auto& series = view.Series();
        for (std::size_t i = 0; i < series.size(); ++i) {
            const TChartSeries& s = series[i];
            if (!s.Active || s.Points.empty()) continue;
            QColor face = WindowsColor(s.Color);
            if (face.alpha() == 0) continue;
            face = face.lighter(150);
            painter->setPen(QPen(face.darker(120), 1));
            painter->setBrush(face);
            bool havePrevious = false;
            QPointF previous;
            for (const TChartPoint& p : view.PointsToDraw(i, painter)) {
                if (!p.Visible) {
                    havePrevious = false;
                    continue;
                }
                const QPointF q(plot.left() + (p.X - xmin) * sx, plot.bottom() - (p.Y - ymin) * sy);
                if (havePrevious) {
                    QPointF corner = s.Stairs ? QPointF(q.x(), previous.y()) : q;
                    painter->drawPolygon(
                        QPolygonF({previous, corner, corner + off, previous + off}));
                    if (s.Stairs)
                        painter->drawPolygon(QPolygonF({corner, q, q + off, corner + off}));
                }
                previous = q;
                havePrevious = true;
            }
        }
        painter->setClipping(false);
    }

    void PaintBars(QPainter* painter) const {
        const QPointF off = Offset();
        for (QAbstractSeries* s : chart_->series()) {
            auto* bars = qobject_cast<QAbstractBarSeries*>(s);
            if (bars == nullptr || bars->count() == 0) continue;
            const int sets = bars->count();
            const double width = bars->barWidth();
            for (int i = 0; i < sets; ++i) {
                QBarSet* set = bars->barSets()[i];
                const QColor colour = set->color();
                for (int j = 0; j < set->count(); ++j) {
                    const double left = j - width / 2 + i * width / sets;
                    const QPointF topLeft = chart_->mapToPosition(QPointF(left, set->at(j)), s);
                    const QPointF bottomRight =
                        chart_->mapToPosition(QPointF(left + width / sets, 0), s);
                    const QPointF topRight(bottomRight.x(), topLeft.y());
                    painter->setPen(QPen(colour.darker(140), 1));
                    painter->setBrush(colour.lighter(130));
                    painter->drawPolygon(
                        QPolygonF({topLeft, topRight, topRight + off, topLeft + off}));
                    painter->setBrush(colour.darker(130));
                    painter->drawPolygon(
                        QPolygonF({topRight, bottomRight, bottomRight + off, topRight + off}));
                }
            }
        }
    }

    // The rim: each slice drawn again, darker, below itself, row by row down to the depth.
    void PaintPies(QPainter* painter) const {
        const QRectF plot = chart_->plotArea();
        for (QAbstractSeries* s : chart_->series()) {
            auto* pie = qobject_cast<QPieSeries*>(s);
            if (pie == nullptr) continue;
            const double radius = pie->pieSize() * std::min(plot.width(), plot.height()) / 2;
            const QPointF centre(plot.left() + pie->horizontalPosition() * plot.width(),
                                 plot.top() + pie->verticalPosition() * plot.height());
            const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
            painter->setPen(Qt::NoPen);
            for (int k = kChartDepthPixels; k >= 1; --k) {
                for (QPieSlice* slice : pie->slices()) {
                    painter->setBrush(slice->brush().color().darker(150));
                    // Qt Charts counts from twelve o'clock clockwise, the painter from three
                    // o'clock anticlockwise, in 1/16 degree.
                    const double start = 90.0 - slice->startAngle() - slice->angleSpan();
                    painter->drawPie(disc.translated(0, k), static_cast<int>(start * 16),
                                     static_cast<int>(slice->angleSpan() * 16));
                }
            }
        }
    }

    QChartView* view_;
    QChart* chart_;
    bool walls_;
};

// Keeps the depth layer while the view shows 3D: the plot area lies the depth lower and
// narrower than the chart's own layout puts it, so wall and ribbons fit between the title and
// the legend; after each resize the layout runs again and the plot area is placed anew.
class TDepthKeeper : public QObject {
  public:
    TDepthKeeper(QChartView* view, bool walls)
        : QObject(view),
          view_(view),
          chart_(view->chart()),
          layer_(new TDepthLayer(view, chart_, walls)),
          walls_(walls) {
        setObjectName("ChartDepth");
        updateMode_ = view->viewportUpdateMode();
        // The depth reaches beyond the parts the series layer repaints, so every change
        // repaints the whole view.
        view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
        connection_ = connect(chart_, &QChart::plotAreaChanged, this,
                              [this](const QRectF& area) { PlotAreaChanged(area); });
        view->installEventFilter(this);
        PlotAreaChanged(chart_->plotArea());
    }
    // Back to the flat chart; the keeper is deleted right after. (A keeper deleted with its view
    // leaves everything to the view, which deletes the chart and its items itself.)
    void Detach() {
        disconnect(connection_);
        view_->removeEventFilter(this);
        delete layer_;
        Automatic();
        view_->setViewportUpdateMode(updateMode_);
        view_->update();
    }

    // The layout that placed the plot area knew other axes: lay the chart out again with its
    // own layout and place the plot area from that.
    // Now, for what is drawn next, and once more after the events in the queue: the axes size
    // their new labels only when they handle their range change.
    void Relayout() {
        RelayoutNow();
        if (!walls_ || queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                RelayoutNow();
            },
            Qt::QueuedConnection);
    }

  protected:
    void RelayoutNow() {
        if (!walls_ || relayingOut_) return;
        relayingOut_ = true;
        placed_ = QRectF();
        Automatic();
        if (chart_->layout() != nullptr) chart_->layout()->activate();
        relayingOut_ = false;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Back to the automatic layout before the view passes its new size to the chart.
        if (watched == view_ && event->type() == QEvent::Resize) {
            placed_ = QRectF();
            Automatic();
        }
        // A view shown for the first time has just taken its style's fonts: labels placed
        // with the fonts it had before would not fit.
        if (watched == view_ && event->type() == QEvent::Show) Relayout();
        return false;
    }

  private:
    // The chart's own layout again; it runs at the next layout pass.
    void Automatic() {
        chart_->setPlotArea(QRectF());
        if (chart_->layout() != nullptr) chart_->layout()->invalidate();
    }
    void PlotAreaChanged(const QRectF& area) {
        layer_->GeometryChanged();
        const int d = kChartDepthPixels;
        // A chart not laid out yet (on a page never shown) is left to its own layout until it
        // has room for the walls.
        if (!walls_ || area == placed_ || area.width() <= 2 * d || area.height() <= 2 * d) return;
        placed_ = area.adjusted(0, d, -d, 0);
        chart_->setPlotArea(placed_);
    }

    QChartView* view_;
    QChart* chart_;
    TDepthLayer* layer_;
    bool walls_;
    QRectF placed_;
    bool relayingOut_ = false;
    bool queued_ = false;
    QMetaObject::Connection connection_;
    QGraphicsView::ViewportUpdateMode updateMode_ = QGraphicsView::MinimalViewportUpdate;
};

TDepthKeeper* FindKeeper(const QChartView* view) {
    if (view == nullptr) return nullptr;
    return dynamic_cast<TDepthKeeper*>(
        view->findChild<QObject*>("ChartDepth", Qt::FindDirectChildrenOnly));
}

}  // namespace

void SetChartDepth(QChartView* view, bool on, bool walls) {
    if (view == nullptr || view->chart() == nullptr) return;
    TDepthKeeper* keeper = FindKeeper(view);
    if (on && keeper == nullptr)
        new TDepthKeeper(view, walls);
    else if (!on && keeper != nullptr) {
        keeper->Detach();
        delete keeper;
    }
    view->update();
}

bool ChartDepthShown(const QChartView* view) { return FindKeeper(view) != nullptr; }

void RelayoutChartDepth(QChartView* view) {
    if (TDepthKeeper* keeper = FindKeeper(view)) keeper->Relayout();
}
