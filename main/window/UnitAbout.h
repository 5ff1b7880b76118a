#pragma once
// The program-information window; its texts are fixed.
#include "ActivatedDialog.h"

class QLabel;
class QPushButton;

class TFormAbout : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;
    void ButtonCloseClick();

    QLabel* ImageZev = nullptr;
    QLabel* LabelExeName = nullptr;
    QLabel* LabelVersion = nullptr;
    QPushButton* ButtonClose = nullptr;
};

extern TFormAbout* FormAbout;
