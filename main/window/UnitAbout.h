#pragma once
// The program-information window; its texts are fixed, in the language of the run.
#include "ActivatedDialog.h"

class QLabel;
class QPushButton;

class TFormAbout : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;
    void ButtonCloseClick();
    // The maker's lines and the button in the run's language (at every showing, so a language
    // switch in the menu reaches them).
    void FormActivate() override;

    QLabel* ImageZev = nullptr;
    QLabel* LabelExeName = nullptr;
    QLabel* LabelVersion = nullptr;
    QPushButton* ButtonClose = nullptr;
    QLabel* MakerLines[6] = {};
};

extern TFormAbout* FormAbout;
