#pragma once
// The station-held minima and maxima since the station's last reset.
#include "ActivatedDialog.h"

class TFormStationMinMax : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormStationMinMax(QWidget* parent = nullptr);
    ~TFormStationMinMax() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();
};

extern TFormStationMinMax* FormStationMinMax;
