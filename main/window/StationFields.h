#pragma once
// The fields of the device-settings dialog that show a station setting. Each field remembers
// what its fill showed; a field whose control still shows that is not edited, and its transfer
// sends it back as the station holds it. A value the control cannot offer is shown as it is (or
// "--" when the getter marks it invalid) just outside the control's range, and marked.
#include <QSpinBox>
#include <QString>
#include <QVariant>
#include <array>

#include "main/station/SettingFields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// An up-down whose range is what the user may enter, and which can show one station value
// outside it: at one step above or below the range it shows that value's text.
class TStationUpDown : public QSpinBox {
    Q_OBJECT
  public:
    TStationUpDown(QWidget* parent, const char* name, int minimum, int maximum, int value);
    int EntryMinimum() const { return entryMin_; }
    int EntryMaximum() const { return entryMax_; }
    // The station's value: inside the range it is the position; otherwise the text at one
    // step outside the range.
    void ShowStationValue(bool valid, int value);
    bool ShowsOutside() const { return outside_; }

  protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

  private:
    int entryMin_, entryMax_;
    bool outside_ = false;
    int outsidePosition_ = 0;
    QString outsideText_;
};

class TStationFields {
  public:
    // The fills: the station's value into the field's control, remembered as not edited.
    void ShowNumber(TSettingField field, TStationUpDown* upDown, bool valid, int value);
    void ShowCheck(TSettingField field, QCheckBox* box, bool on);
    // item -1: none of the combo's items stands for the station's code: "--", marked.
    void ShowChoice(TSettingField field, QComboBox* combo, int item);
    // Not valid: "--", marked.
    void ShowText(TSettingField field, QLineEdit* edit, bool valid, const QString& text);
    // A handler that knows the user chose (also the item the field showed).
    void SetChosen(TSettingField field);

    bool Edited(TSettingField field) const;
    TEditedFields EditedFields() const;
    bool Marked(TSettingField field) const;

  private:
    struct TShown {
        QWidget* Control = nullptr;
        QVariant State;
        bool Chosen = false;
        bool Marked = false;
    };
    static QVariant StateOf(QWidget* control);
    TShown& Remember(TSettingField field, QWidget* control, bool marked);
    std::array<TShown, kSettingFieldCount> shown_{};
};
