#pragma once
// A small line chart of one sensor value over the last 24 hours (indoor and outdoor).
#include <QWidget>

#include "ChartSeries.h"

class TMiniLineChart : public QWidget {
    Q_OBJECT
  public:
    explicit TMiniLineChart(QWidget* parent = nullptr);
    void SetSeries(const TChartSeries& series);
    const TChartSeries& Series() const { return series_; }
    void SetLineColor(uint32_t windowsColor);
    // Bottom axis (dates, days since 30.12.1899).
    void SetBottomRange(double lo, double hi);
    double BottomMin() const { return bottomMin_; }
    double BottomMax() const { return bottomMax_; }
    // Colour of the plot's back wall (Windows colour value).
    void SetBackWall(uint32_t windowsColor);
    uint32_t BackWall() const { return backWall_; }
    // The left axis ticks drawn in alternating dots.
    void SetAlternateTicks(bool alternate);
    // The axis' text decimals.
    void SetAxisDecimals(int decimals);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TChartSeries series_;
    double bottomMin_ = 0, bottomMax_ = 1;
    uint32_t backWall_ = 0x00FFFFFF;
    bool alternate_ = false;
    int decimals_ = 1;
};
