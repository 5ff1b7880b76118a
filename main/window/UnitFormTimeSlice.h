#pragma once
// The time-slice dialog: the period the history diagrams and the table show, either the last N
// minutes ... years up to now (relative, follows the clock) or a calendar section (year, month,
// day, time; alone or as a from-to span). While shown it recomputes the period every second and
// previews it. The caller reads Cancelled, SliceFrom and SliceTo and the relative-mode controls
// after it closes. Every way of closing other than "OK" (the cancel button, Escape, the close
// box) counts as cancelled, so abandoned edits are never applied.
#include <array>
#include <cstdint>
#include <string>

#include "ActivatedDialog.h"
#include "main/views/TimeSliceArithmetic.h"
#include "platform/DateTime.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

class TFormTimeSlice : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormTimeSlice(QWidget* parent = nullptr);
    ~TFormTimeSlice() override;

    void FormActivate() override;
    // English captions (English mode, every activation).
    void LoadLanguageTexts();

    // Handlers.
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void RadioButtonSliceNumbersClick();
    void RadioButtonSliceSectionClick();
    void ComboBoxSliceSectionChange();
    void CheckBoxSliceToClick();
    void TrackBar1Change();
    void UpDownSliceNumbersChange();
    void ButtonAcceptClick();
    void ButtonCancelClick();

    // SliceFrom and SliceTo from the controls at the current time.
    void ComputePeriod();
    void UpdateFromControls();
    void UpdateToControls();
    // The controls' values as the period arithmetic takes them.
    TSliceDialogValues Values() const;

    TDateTime SliceFrom = 0;
    TDateTime SliceTo = 0;
    bool Cancelled = true;
    uint8_t SectionFlags = 14;

    QLabel* LabelDateFromTo = nullptr;
    QLabel* Image1 = nullptr;  // the warning picture; its tool tip is the hint
    QGroupBox* GroupBoxTimeSlice = nullptr;
    QRadioButton* RadioButtonSliceNumbers = nullptr;
    QSpinBox* EditSliceNumbers = nullptr;  // the count with its up-down buttons
    QSpinBox* UpDownSliceNumbers = nullptr;  // the same control: its position is the count
    QComboBox* ComboBoxSliceUnit = nullptr;
    QSlider* TrackBar1 = nullptr;
    QRadioButton* RadioButtonSliceSection = nullptr;
    QComboBox* ComboBoxSliceSection = nullptr;
    QLabel* LabelYear = nullptr;
    QLabel* LabelMonth = nullptr;
    QLabel* LabelDay = nullptr;
    QLabel* LabelHour = nullptr;
    QLabel* LabelMinute = nullptr;
    // Year, month, day, hour, minute of the from and the to row (edits with up-down buttons).
    QSpinBox* EditFrom[5] = {};
    QSpinBox* EditTo[5] = {};
    QCheckBox* CheckBoxSliceTo = nullptr;
    QCheckBox* CheckBoxShowEmptySections = nullptr;
    QPushButton* ButtonAccept = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QTimer* Timer1 = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Enables the controls of one mode: the calendar section, or the relative count.
    void ShowSliceMode(bool section);
    // The captions over the year ... minute edits.
    std::array<QLabel*, 5> PartLabels() const;
    void SetUnitItems(const char* const* items);
    void SetSectionItems(const char* const* items);
    void SetCombo(QComboBox* box, const std::vector<std::string>& items);
};

extern TFormTimeSlice* FormTimeSlice;

// The word of slice unit index (0 minutes .. 5 years) as the dialog lists it in the run's
// language, also before the dialog was first shown (its list is German until then).
std::string SliceUnitText(int index);
// The last one of unit index in the run's language ("letzte Stunde", "letzter Tag", ...): a
// relative slice of one unit is named so, not "letzte 1 Stunden".
std::string OneSliceUnitText(int index);
// The index of a unit word of SliceUnitText in the run's language (-1: none).
int SliceUnitIndex(const std::string& text);
