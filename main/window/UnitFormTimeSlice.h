#pragma once
// The time-slice dialog: the period the history diagrams and the table show. The caller reads
// Cancelled, SliceFrom and SliceTo after it closes.
#include "ActivatedDialog.h"
#include "platform/DateTime.h"

class TFormTimeSlice : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormTimeSlice(QWidget* parent = nullptr);
    ~TFormTimeSlice() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();

    TDateTime SliceFrom = 0;
    TDateTime SliceTo = 0;
    bool Cancelled = true;
};

extern TFormTimeSlice* FormTimeSlice;
