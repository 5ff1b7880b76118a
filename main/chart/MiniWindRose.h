#pragma once
// The wind rose of the display page: the wind of the last day's records, the recent instant
// samples and the current wind as points around a compass. A point's X is 360 - the direction
// in degrees, its Y the speed in the user's unit.
#include <QWidget>

#include "ChartSeries.h"

class TMiniWindRose : public QWidget {
    Q_OBJECT
  public:
    explicit TMiniWindRose(QWidget* parent = nullptr);
    void SetSeries(const TChartSeries& history, const TChartSeries& instant,
                   const TChartSeries& current);
    const TChartSeries& History() const { return history_; }
    const TChartSeries& Instant() const { return instant_; }
    const TChartSeries& Current() const { return current_; }
    // Compass letters at north, east, south and west.
    void SetCompassLetters(const QString& n, const QString& e, const QString& s, const QString& w);
    void SetTitle(const QString& title);
    // The radius of the outer ring (at least 1, a whole step of the rings).
    double OuterRadius() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TChartSeries history_, instant_, current_;
    QString letters_[4] = {"N", "O", "S", "W"};
    QString title_;
};
