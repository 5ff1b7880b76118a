#pragma once
// Small makers of the named controls the settings dialogs are built from (object name = the
// control's name, so captions can be set by name), and a bare up-down pair of buttons.
#include <QWidget>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

QLabel* MakeDialogLabel(QWidget* parent, const char* name, const char* text);
// A read-only value text with a frame.
QLabel* MakeDialogStaticText(QWidget* parent, const char* name, const char* text = "");
// A sunken value text ("--" until a value comes) of the given minimum width, right-aligned
// unless told.
QLabel* DisplayValue(QWidget* parent, const char* name, int width = 56,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// A fixed-size picture box.
QLabel* DisplayPicture(QWidget* parent, const char* name, int width, int height);
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const char* caption);
QCheckBox* MakeDialogCheckBox(QWidget* parent, const char* name, const char* caption);
QRadioButton* MakeDialogRadioButton(QWidget* parent, const char* name, const char* caption);
QGroupBox* MakeDialogGroup(QWidget* parent, const char* name, const char* caption);
QLineEdit* MakeDialogEdit(QWidget* parent, const char* name, const char* text = "");
// An edit with its up-down buttons: the value stays within minimum..maximum.
QSpinBox* MakeDialogUpDown(QWidget* parent, const char* name, int minimum, int maximum, int value);
// A text into a label that may not exist.
void SetLabelText(QLabel* label, const std::string& text);
// A page appended to tabs.
QWidget* MakeDialogPage(QTabWidget* tabs, const char* name, const char* caption);
QComboBox* MakeDialogCombo(QWidget* parent, const char* name, const std::vector<std::string>& items);

// Up-down buttons that are not attached to an edit: a position within a range, stepped by the
// two buttons; Clicked follows every step.
class TUpDownButtons : public QWidget {
    Q_OBJECT
  public:
    TUpDownButtons(QWidget* parent, const char* name, int minimum, int maximum, int position);
    int Position() const { return position_; }
    void SetPosition(int position);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void Step(int delta);  // as a click of the up (+1) or down (-1) button

  signals:
    void Clicked();

  private:
    int minimum_, maximum_, position_;
};
