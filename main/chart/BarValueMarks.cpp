/*
 * Draws a text for each bar of a series' first bar set, in a box filled with the bar's colour, as
 * one graphics item that is a child of the chart. Attaching switches the series' own labels off,
 * deletes an earlier item and adds a new one. Painting and the query for the marks shown share
 * Layout(), which decides for each bar whether its text lies flat or upright, whether it is left
 * out, and whether it sits in or above the bar.
 */
#include "BarValueMarks.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ChartDepth.h"

namespace {

constexpr int kMarksKey = 0;
const char* const kMarksName = "BarValueMarks";
constexpr double kPad = 3;  // around the text in its box

class TBarMarksItem : public QGraphicsItem {
  public:
    TBarMarksItem(QChartView* view, QAbstractBarSeries* series, std::vector<std::string> texts)
        : QGraphicsItem(view->chart()), view_(view), series_(series), texts_(std::move(texts)) {
        setData(kMarksKey, QString::fromLatin1(kMarksName));
        setZValue(20);  // over bars, grid and the depth layer
        // The chart is the context of this connection, so the destructor has to cut it; otherwise
        // a later plot area change would call into a deleted item.
        moved_ = QObject::connect(view->chart(), &QChart::plotAreaChanged, view->chart(),
                                  [this] { prepareGeometryChange(); });
    }
    ~TBarMarksItem() override { QObject::disconnect(moved_); }
    QRectF boundingRect() const override { return view_->chart()->boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        QBarSet* set = Set();
        if (set == nullptr) return;
        painter->save();
        painter->setFont(set->labelFont());
        for (const TBarValueMark& m : Layout()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(set->color());
            painter->drawRect(m.Box);
            painter->setPen(set->labelColor());
            if (m.Upright) {
                painter->save();
                // The origin moves to the box's centre before the turn, so the text rotates in
                // place and reads from bottom to top. In the turned frame width and height swap: a
                // box 18 wide and 40 high is drawn as 40 by 18.
                painter->translate(m.Box.center());
                painter->rotate(-90);
                painter->drawText(QRectF(-m.Box.height() / 2, -m.Box.width() / 2, m.Box.height(),
                                         m.Box.width()),
                                  Qt::AlignCenter, m.Text);
                painter->restore();
            } else {
                painter->drawText(m.Box, Qt::AlignCenter, m.Text);
            }
        }
        painter->restore();
    }

    std::vector<TBarValueMark> Layout() const {
        std::vector<TBarValueMark> marks;
        QBarSet* set = Set();
        QChart* chart = view_->chart();
        if (set == nullptr || chart->plotArea().width() < 1) return marks;
        const QFontMetricsF fm(set->labelFont());
        const double depth = ChartDepthShown(view_) ? kChartDepthPixels : 0;
        // Bars without a text, and texts without a bar, get no mark.
        const int n = std::min<int>(set->count(), static_cast<int>(texts_.size()));
        auto at = [&](double x, double y) { return chart->mapToPosition(QPointF(x, y), series_); };
        // Upright marks need at least their text's height per slot.
        const double slot = n > 0 ? std::fabs(at(0.5, 0).x() - at(-0.5, 0).x()) : 0;
        // The thickness of a box in both positions: the height of a flat mark and the width of an
        // upright one.
        const double upright = fm.height() + 2;
        // Upright marks 18 pixels thick on slots of 5 need ceil(3.6) = 4 slots each. Counted back
        // from the last of 10 bars, bars 9, 5 and 1 keep theirs. Flat marks are not thinned out,
        // as they fit their slot.
        const int every = slot > 0 && upright > slot ? static_cast<int>(std::ceil(upright / slot)) : 1;
        for (int j = 0; j < n; ++j) {
            TBarValueMark m;
            m.Bar = j;
            m.Text = QString::fromStdString(texts_[j]);
            const double textWidth = fm.horizontalAdvance(m.Text) + 2 * kPad;
            m.Upright = textWidth > slot - 2;
            if (m.Upright && (n - 1 - j) % every != 0) continue;
            const QSizeF size = m.Upright ? QSizeF(upright, textWidth) : QSizeF(textWidth, upright);
            // Pixel y grows downwards, so base.y() - top.y() is the bar's height on screen, 0 for
            // a zero bar.
            const QPointF top = at(j, set->at(j));
            const QPointF base = at(j, 0);
            // A box wider than its bar still stays within the bar's slot.
            const bool inside = base.y() - top.y() >= size.height() + 4;
            // The 4 pixels asked for beyond the box's height are 2 above and 2 below it. In a bar
            // 30 pixels high, a box of 18 fits and runs from 2 to 20 pixels below the bar's top.
            QPointF centre(top.x(), top.y() + 2 + size.height() / 2);
            // Half the depth to the right and the full depth up clears the bar's top face in 3D;
            // with depth 0 the mark stands 2 pixels above the bar.
            if (!inside) centre = QPointF(top.x() + depth / 2, top.y() - depth - 2 - size.height() / 2);
            m.Box = QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                           size.width(), size.height());
            // Never above the plot's top (its back wall in 3D) or beside the chart.
            QRectF room = chart->boundingRect();
            room.setTop(chart->plotArea().top() - depth);
            // A mark pushed down here may come to lie over its own bar.
            m.Box.moveTop(std::max(m.Box.top(), room.top()));
            m.Box.moveLeft(std::clamp(m.Box.left(), room.left(), room.right() - m.Box.width()));
            marks.push_back(m);
        }
        return marks;
    }

  private:
    // Null once the series is deleted or when it has no bar set; paint() and Layout() both rely on
    // this check. Bar sets after the first are ignored.
    QBarSet* Set() const {
        return series_ && series_->count() > 0 ? series_->barSets()[0] : nullptr;
    }

    QChartView* view_;
    QPointer<QAbstractBarSeries> series_;
    std::vector<std::string> texts_;
    QMetaObject::Connection moved_;
};

TBarMarksItem* FindMarks(const QChartView* view) {
    if (view == nullptr || view->chart() == nullptr) return nullptr;
    for (QGraphicsItem* item : view->chart()->childItems())
        if (item->data(kMarksKey).toString() == QLatin1String(kMarksName))
            return static_cast<TBarMarksItem*>(item);
    return nullptr;
}

}  // namespace

void AttachBarValueMarks(QChartView* view, QAbstractBarSeries* series,
                         const std::vector<std::string>& texts) {
    if (view == nullptr || view->chart() == nullptr) return;
    // Done before the check of series, so passing null takes the marks away.
    delete FindMarks(view);
    if (series == nullptr) return;
    series->setLabelsVisible(false);
    // Owned by the chart through the parent link, so no pointer is kept here.
    new TBarMarksItem(view, series, texts);
}

std::vector<TBarValueMark> BarValueMarks(const QChartView* view) {
    const TBarMarksItem* marks = FindMarks(view);
    return marks ? marks->Layout() : std::vector<TBarValueMark>{};
}
