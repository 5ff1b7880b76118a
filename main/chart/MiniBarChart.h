#pragma once
// A small bar chart of the display page (24-hour pressure, 7-day UV, rain totals).
#include <QWidget>

#include "MiniBarSeries.h"

class TMiniBarChart : public QWidget {
    Q_OBJECT
  public:
    explicit TMiniBarChart(QWidget* parent = nullptr);
    void SetData(const TMiniBarData& data);
    const TMiniBarData& Data() const { return data_; }
    void SetTitle(const QString& title);
    QString Title() const { return title_; }
    // Decimals of the left axis labels.
    void SetAxisDecimals(int decimals);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TMiniBarData data_;
    QString title_;
    int decimals_ = 0;
};
