#pragma once
// The program-settings dialog: display units and the six sensor channels. Its texts are set at
// construction; Accepted tells the caller how one showing ended.
#include "ActivatedDialog.h"

class TFormSelectProgUnits : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormSelectProgUnits(QWidget* parent = nullptr);
    ~TFormSelectProgUnits() override;

    // English captions (English mode only).
    void LoadLanguageTexts();

    bool Accepted = false;
};

extern TFormSelectProgUnits* FormSelectProgUnits;
