#pragma once
// The trend-symbol legend: four pictures with their words. Its English captions come from the
// main window's legend-text loader, which the constructor calls.
#include <functional>

#include "ActivatedDialog.h"

class QGroupBox;
class QLabel;

class TFormLegende : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormLegende(QWidget* parent = nullptr);
    ~TFormLegende() override;
    // The four pictures: 0 no value (Image1), 1 falling (Image2), 2 rising, 3 steady.
    void FormCreate();

    QGroupBox* GroupBoxLegendArchiv = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* LabelFalling = nullptr;
    QLabel* LabelRising = nullptr;
    QLabel* LabelSteady = nullptr;
    QLabel* LabelNoResult = nullptr;
};

extern TFormLegende* FormLegende;
// Set by the main window: loads the legend's English captions (nothing in German).
extern std::function<void()> LegendTextsLoader;
