#include "StationFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "main/views/DeviceSettingsViews.h"
#include "platform/QtText.h"

namespace {

// A marked field: a tinted background and the hint as its tooltip.
void Mark(QWidget* control, bool marked) {
    QPalette palette = QApplication::palette(control);
    if (marked) {
        const QColor tint(255, 214, 170);
        palette.setColor(QPalette::Base, tint);
        palette.setColor(QPalette::Button, tint);
    }
    // An up-down paints its text through its own edit.
    QList<QWidget*> parts{control};
    for (QLineEdit* edit : control->findChildren<QLineEdit*>()) parts.push_back(edit);
    for (QWidget* part : parts) {
        part->setPalette(marked ? palette : QPalette());
        part->setAutoFillBackground(marked && part != control);
    }
    control->setToolTip(marked ? Q(StationValueOutsideText()) : QString());
}

}  // namespace

TStationUpDown::TStationUpDown(QWidget* parent, const char* name, int minimum, int maximum,
                               int value)
    : QSpinBox(parent), entryMin_(minimum), entryMax_(maximum) {
    setObjectName(name);
    setRange(minimum, maximum);
    setValue(value);
    setGroupSeparatorShown(false);
    setWrapping(false);
}

void TStationUpDown::ShowStationValue(bool valid, int value) {
    const TStationNumberShown shown = StationNumberShown(valid, value, entryMin_, entryMax_);
    outside_ = shown.Outside;
    outsidePosition_ = shown.Position;
    outsideText_ = Q(shown.Text);
    setRange(outside_ ? std::min(entryMin_, shown.Position) : entryMin_,
             outside_ ? std::max(entryMax_, shown.Position) : entryMax_);
    setValue(shown.Position);
    // A position that stayed keeps its old text unless it is made again.
    lineEdit()->setText(textFromValue(this->value()));
}

QString TStationUpDown::textFromValue(int value) const {
    if (outside_ && value == outsidePosition_) return outsideText_;
    return QSpinBox::textFromValue(value);
}

int TStationUpDown::valueFromText(const QString& text) const {
    if (outside_ && text == outsideText_) return outsidePosition_;
    return QSpinBox::valueFromText(text);
}

QValidator::State TStationUpDown::validate(QString& input, int& pos) const {
    if (outside_ && input == outsideText_) return QValidator::Acceptable;
    QValidator::State entered = QSpinBox::validate(input, pos);
    if (!outside_) return entered;
    // What the user types is judged by the entry range, not by the range widened to show the
    // station's value: the number of that one position outside it ("24" for an hour that
    // shows 39, "0" for a rain limit that shows "--") is an entry beyond the range like any
    // other, and so is a lone sign where no entry is negative.
    const QString typed = input.trimmed();
    if (typed == "-" || typed == "+")
        return entryMin_ < 0 ? QValidator::Intermediate : QValidator::Invalid;
    if (entered == QValidator::Acceptable) {
        const int value = QSpinBox::valueFromText(input);
        if (value < entryMin_ || value > entryMax_) entered = QValidator::Invalid;
    }
    // What remains of the station's value while the user deletes it may stand for a moment.
    if (entered == QValidator::Invalid && outsideText_.startsWith(input))
        return QValidator::Intermediate;
    return entered;
}

TStationFields::TShown& TStationFields::Remember(TSettingField field, QWidget* control,
                                                 bool marked) {
    TShown& shown = shown_[static_cast<size_t>(field)];
    shown.Control = control;
    shown.State = StateOf(control);
    shown.Chosen = false;
    shown.Marked = marked;
    Mark(control, marked);
    return shown;
}

QVariant TStationFields::StateOf(QWidget* control) {
    if (auto* upDown = qobject_cast<QSpinBox*>(control)) return upDown->value();
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return {};
}

void TStationFields::ShowNumber(TSettingField field, TStationUpDown* upDown, bool valid,
                                int value) {
    upDown->ShowStationValue(valid, value);
    Remember(field, upDown, upDown->ShowsOutside());
}

void TStationFields::ShowCheck(TSettingField field, QCheckBox* box, bool on) {
    box->setChecked(on);
    Remember(field, box, false);
}

void TStationFields::ShowChoice(TSettingField field, QComboBox* combo, int item) {
    const bool none = item < 0 || item >= combo->count();
    combo->setPlaceholderText("--");
    combo->setCurrentIndex(none ? -1 : item);
    Remember(field, combo, none);
}

void TStationFields::ShowText(TSettingField field, QLineEdit* edit, bool valid,
                              const QString& text) {
    edit->setText(valid ? text : QString("--"));
    Remember(field, edit, !valid);
}

void TStationFields::SetChosen(TSettingField field) {
    shown_[static_cast<size_t>(field)].Chosen = true;
}

bool TStationFields::Edited(TSettingField field) const {
    const TShown& shown = shown_[static_cast<size_t>(field)];
    // A field no fill has shown holds nothing of the station: what it shows is the user's.
    if (shown.Control == nullptr) return true;
    return shown.Chosen || StateOf(shown.Control) != shown.State;
}

TEditedFields TStationFields::EditedFields() const {
    TEditedFields edited;
    for (int f = 0; f < kSettingFieldCount; ++f)
        SetEdited(edited, static_cast<TSettingField>(f), Edited(static_cast<TSettingField>(f)));
    return edited;
}

bool TStationFields::Marked(TSettingField field) const {
    return shown_[static_cast<size_t>(field)].Marked;
}
