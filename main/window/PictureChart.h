#pragma once
// The carrier of pictures for printing (Chart1 of the main window): no title, no axes, no
// border, no margins; it shows its background picture centred and is sized before each use.
#include <QImage>
#include <QWidget>

class TPictureChart : public QWidget {
    Q_OBJECT
  public:
    explicit TPictureChart(QWidget* parent = nullptr);
    void SetBackImage(const QImage& picture);
    const QImage& BackImage() const { return backImage_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage backImage_;
};
