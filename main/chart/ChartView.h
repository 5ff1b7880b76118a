#pragma once
// The history chart of the main window: a Qt Charts view that draws plain TChartSeries itself,
// because Qt Charts lacks what the diagrams need: invisible points that break a line, stairs,
// automatic axes recomputed from the data, a time axis labelled from day numbers, and series of
// a million points drawn decimated to the pixel columns (again after every change of the visible
// range, so a zoom shows full detail).
//
// Qt Charts supplies the frame: title, legend, axes, grid and the plot area. Each TChartSeries
// has an empty proxy line series for its legend entry (a check box: clicking it switches the
// series on and off); the points themselves are drawn by a layer item over the plot area.
//
// Hooks for the chart interaction (zoom, pan, edge drag, synchronised axes, 3D depth), which is
// built on top of this class without changing it:
//   - MousePressHook, MouseMoveHook, MouseReleaseHook, MouseDoubleClickHook, WheelHook get every
//     mouse event first; returning true consumes it, false passes it on to QChartView.
//   - BottomRange/LeftRange read the visible ranges; SetBottomRange/SetLeftRange fix them (the
//     axis stays fixed until SetBottomAutomatic/SetLeftAutomatic); ScrollBy pans in pixels;
//     ZoomToRect zooms to a rectangle of the plot area; PlotRect gives the plot area in pixels;
//     ValueAt/PositionOf convert between pixels and values.
//   - BottomRangeChanged/LeftRangeChanged follow every range change; the interaction emits
//     Zoomed, UndoZoomed and Scrolled after its gestures (this class never emits them itself).
//   - BeforeDrawHook runs before each paint (the date label format follows the visible span);
//     AfterDraw is emitted after each paint (the rain bars follow the rain chart).
//   - DateLabelFormat/SetDateLabelFormat: the pattern of the time labels ("dd.mm hh:nn");
//     BottomIncrement/SetBottomIncrement: the smallest interval between two time labels.
#include <QChartView>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ChartSeries.h"
#include "WindowsColor.h"

class QCategoryAxis;
class QLineSeries;
class QPainter;
class QValueAxis;
class TSeriesLayer;

// Axis labels in the user's number format as the program's own values show them: the user's
// decimal separator and no thousands separator (so 1013 hPa reads "1013", as on the display page).
void UseAxisNumberLocale(QChart* chart);

class TChartView : public QChartView {
    Q_OBJECT
  public:
    explicit TChartView(QWidget* parent = nullptr);
    ~TChartView() override;

    // ---- The series model. Change it, then call SeriesChanged.
    std::vector<TChartSeries>& Series() { return series_; }
    const std::vector<TChartSeries>& Series() const { return series_; }
    // Legend entries, automatic axes and drawing follow the model.
    void SeriesChanged();
    void SetSeriesActive(int index, bool active);

    void SetTitle(const std::string& text);
    std::string Title() const;
    void SetLegendVisible(bool visible);

    // ---- Axes. The bottom axis holds day numbers and is labelled with dates.
    void BottomRange(double& min, double& max) const;
    void LeftRange(double& min, double& max) const;
    void SetBottomRange(double min, double max);
    void SetLeftRange(double min, double max);
    void SetBottomAutomatic();
    void SetLeftAutomatic();
    bool BottomAutomatic() const { return bottomAutomatic_; }
    bool LeftAutomatic() const { return leftAutomatic_; }
    // A fixed label step of the left axis (e.g. 22.5 degrees); 0 = chosen from the range.
    void SetLeftStep(double step);
    void SetDateLabelFormat(const std::string& pattern);
    const std::string& DateLabelFormat() const { return dateFormat_; }
    void SetBottomIncrement(double days);
    double BottomIncrement() const { return bottomIncrement_; }
    // The texts of the time labels as they are shown now.
    std::vector<std::string> BottomLabels() const;
    QValueAxis* LeftAxis() const { return left_; }
    QCategoryAxis* BottomAxis() const { return bottom_; }

    // ---- Geometry for the interaction.
    QRectF PlotRect() const;                   // plot area in view pixels
    QPointF ValueAt(const QPointF& pixel) const;  // view pixels to (day number, value)
    QPointF PositionOf(double x, double y) const;
    void ScrollBy(double dxPixels, double dyPixels);
    void ZoomToRect(const QRectF& pixels);

    // ---- Drawing. Without decimation every point is drawn (for comparisons).
    void SetDecimation(bool on);
    bool Decimation() const { return decimation_; }
    std::size_t DrawnPointCount() const;  // points drawn by the last paint, over all series
    // The points of series index decimated to the pixel columns of the visible range on
    // painter's device (the last painter's when null), made once per range and size, so other
    // layers (the 3D ribbons) draw from the same points at no cost, with decimation or without.
    const std::vector<TChartPoint>& PointsToDraw(std::size_t index,
                                                 const QPainter* painter = nullptr) const;

    std::function<bool(QMouseEvent*)> MousePressHook;
    std::function<bool(QMouseEvent*)> MouseMoveHook;
    std::function<bool(QMouseEvent*)> MouseReleaseHook;
    std::function<bool(QMouseEvent*)> MouseDoubleClickHook;
    std::function<bool(QWheelEvent*)> WheelHook;
    std::function<void()> BeforeDrawHook;

  signals:
    void BottomRangeChanged(double min, double max);
    void LeftRangeChanged(double min, double max);
    void Zoomed();
    void UndoZoomed();
    void Scrolled();
    void SeriesActiveChanged(int index, bool active);
    void AfterDraw();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void SyncLegend();
    void UpdateMarker(int index);
    void ApplyAutomaticRanges();
    void UpdateLeftTicks();
    int LeftTickCount() const;  // value labels the plot height has room for
    void SetLeftAxis(double min, double max);
    void UpdateDateLabels();
    void OnBottomRangeChanged(double min, double max);

    std::vector<TChartSeries> series_;
    std::vector<QLineSeries*> proxies_;
    QCategoryAxis* bottom_ = nullptr;
    QValueAxis* left_ = nullptr;
    TSeriesLayer* layer_ = nullptr;
    std::string dateFormat_ = "dd.mm hh:nn";
    double bottomIncrement_ = 0;
    double leftStep_ = 0;
    bool stepFollowsHeight_ = false;
    bool bottomAutomatic_ = true;
    bool leftAutomatic_ = true;
    bool decimation_ = true;
    bool inRangeChange_ = false;
    std::vector<double> labelTicks_;
    double labelMin_ = 0, labelMax_ = 0;
    std::string labelFormat_;
};
