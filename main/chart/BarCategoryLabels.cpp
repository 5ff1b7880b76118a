/*
 * Draws the category texts of a bar chart as one graphics item that is a child of the chart, while
 * the axis's own texts are made transparent. Attaching deletes an earlier item, found by a name
 * kept in its item data, and adds a new one. Painting and the query for the labels shown both go
 * through Layout(), which works the boxes out afresh from the chart's present geometry, so the two
 * agree and nothing has to be invalidated after a resize.
 */
#include "BarCategoryLabels.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelsKey = 0;
// FindLabels casts the child that carries this name, so no other item class may use it. The value
// marks store their name under the same key 0; only the text tells the two apart.
const char* const kLabelsName = "BarCategoryLabels";
constexpr double kGap = 6;        // between two labels side by side
constexpr double kBelowPlot = 4;  // from the plot area's bottom to the labels' top

QAbstractAxis* CategoryAxis(const QChart* chart) {
    const QList<QAbstractAxis*> axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : axes.first();
}

class TCategoryLabelsItem : public QGraphicsItem {
  public:
    TCategoryLabelsItem(QChartView* view, QAbstractBarSeries* series, std::vector<QString> texts,
                        QBrush brush)
        : QGraphicsItem(view->chart()),
          view_(view),
          series_(series),
          texts_(std::move(texts)),
          brush_(std::move(brush)) {
        setData(kLabelsKey, QString::fromLatin1(kLabelsName));
        setZValue(20);
        // The context object is the chart, since this item is no QObject. The connection therefore
        // outlives the item unless the destructor cuts it, and the lambda would then run on a
        // deleted item.
        moved_ = QObject::connect(view->chart(), &QChart::plotAreaChanged, view->chart(),
                                  [this] { prepareGeometryChange(); });
    }
    ~TCategoryLabelsItem() override { QObject::disconnect(moved_); }
    QRectF boundingRect() const override { return view_->chart()->boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QAbstractAxis* axis = CategoryAxis(view_->chart());
        if (axis == nullptr) return;
        painter->save();
        painter->setFont(axis->labelsFont());
        // The colour comes from brush_ because the axis's own brush is transparent by now.
        painter->setPen(QPen(brush_, 1));
        for (const TBarCategoryLabel& l : Layout())
            painter->drawText(l.Box, Qt::AlignHCenter | Qt::AlignTop, l.Text);
        painter->restore();
    }

    std::vector<TBarCategoryLabel> Layout() const {
        std::vector<TBarCategoryLabel> labels;
        QChart* chart = view_->chart();
        const QAbstractAxis* axis = CategoryAxis(chart);
        const int n = static_cast<int>(texts_.size());
        // A plot area without width has not been laid out yet, so positions mapped from it would
        // mean nothing.
        if (axis == nullptr || series_ == nullptr || n == 0 || chart->plotArea().width() < 1)
            return labels;
        const QFontMetricsF fm(axis->labelsFont());
        // Bar j is centred on x = j, so its slot runs from j - 0.5 to j + 0.5, and mapping -0.5
        // and 0.5 gives the slot's width in pixels.
        auto at = [&](double x) { return chart->mapToPosition(QPointF(x, 0), series_).x(); };
        const double slot = std::fabs(at(0.5) - at(-0.5));
        double widest = 0;
        std::vector<QSizeF> sizes;
        // A text is as wide as its widest line and as high as its number of lines. The width is
        // rounded up plus one pixel: 30.2 becomes 32.
        for (const QString& text : texts_) {
            double w = 0;
            const QStringList lines = text.split('\n');
            for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
            sizes.emplace_back(std::ceil(w) + 1, fm.lineSpacing() * lines.size());
            widest = std::max(widest, sizes.back().width());
        }
        // One step serves all bars, set by the widest text, so the labels stay evenly spaced. With
        // a widest text of 50 pixels and slots of 20, 56 pixels are needed; 2 slots give 40, 5
        // give 100, so bars 0, 5, 10 and so on are labelled.
        const int step = BarLabelStep(widest + kGap, slot);
        const QRectF room = chart->boundingRect();
        for (int j = 0; j < n; j += step) {
            TBarCategoryLabel l;
            l.Bar = j;
            l.Text = texts_[static_cast<std::size_t>(j)];
            const QSizeF size = sizes[static_cast<std::size_t>(j)];
            l.Box = QRectF(at(j) - size.width() / 2, chart->plotArea().bottom() + kBelowPlot,
                           size.width(), size.height());
            // The outermost labels stay inside the chart.
            l.Box.moveLeft(std::clamp(l.Box.left(), room.left(), room.right() - l.Box.width()));
            labels.push_back(l);
        }
        return labels;
    }

  private:
    QChartView* view_;
    // Turns null when the series is deleted, which can happen while this item still hangs on the
    // chart; Layout() then returns no labels.
    QPointer<QAbstractBarSeries> series_;
    std::vector<QString> texts_;
    QBrush brush_;  // the axis's own label colour
    QMetaObject::Connection moved_;
};

TCategoryLabelsItem* FindLabels(const QChartView* view) {
    if (view == nullptr || view->chart() == nullptr) return nullptr;
    for (QGraphicsItem* item : view->chart()->childItems())
        if (item->data(kLabelsKey).toString() == QLatin1String(kLabelsName))
            return static_cast<TCategoryLabelsItem*>(item);
    return nullptr;
}

}  // namespace

int BarLabelStep(double width, double slot) {
    // Written as negated comparisons so that NaN also ends here, as do zero and negative sizes.
    if (!(slot > 0) || !(width > 0)) return 1;
    for (int magnitude = 1; magnitude <= 100000000; magnitude *= 10)
        for (int f : {1, 2, 5})
            if (f * magnitude * slot >= width) return f * magnitude;
    // Reached when even 500000000 slots are too narrow. The loop's last multiplication gives
    // 1000000000, which still fits an int.
    return 1000000000;
}

void AttachBarCategoryLabels(QChartView* view, QAbstractBarSeries* series,
                             const std::vector<std::string>& labels) {
    if (view == nullptr || view->chart() == nullptr) return;
    // Comes before the check of series, so a null series just removes the labels.
    delete FindLabels(view);
    if (series == nullptr) return;
    // The axis still lays its labels out (their room below the bars) but no longer shows them.
    QBrush brush(Qt::black);
    if (QAbstractAxis* axis = CategoryAxis(view->chart())) {
        // The colour must be read before the next line overwrites it.
        brush = axis->labelsBrush();
        axis->setLabelsBrush(Qt::transparent);
    }
    std::vector<QString> texts;
    for (const std::string& label : labels) {
        QString text = QString::fromStdString(label);
        text.replace('\r', '\n');
        texts.push_back(text);
    }
    // The chart, as parent item, owns the new item; later calls find it again through FindLabels.
    new TCategoryLabelsItem(view, series, std::move(texts), brush);
}

std::vector<TBarCategoryLabel> BarCategoryLabels(const QChartView* view) {
    const TCategoryLabelsItem* labels = FindLabels(view);
    return labels ? labels->Layout() : std::vector<TBarCategoryLabel>{};
}
