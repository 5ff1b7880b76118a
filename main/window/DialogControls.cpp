/*
 * Builds named dialog controls in code. The makers create a child of the given parent, which Qt
 * deletes along with it, and leave the placing to the caller; only MakeDialogPage also adds its
 * result to the tabs. TUpDownButtons is a widget of its own: its two buttons feed Step, which
 * moves the position through SetPosition and then emits Clicked.
 */
#include "DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/QtText.h"

QLabel* MakeDialogLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(Q(text), parent);
    label->setObjectName(name);
    return label;
}

QLabel* MakeDialogStaticText(QWidget* parent, const char* name, const char* text) {
    QLabel* label = MakeDialogLabel(parent, name, text);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* DisplayValue(QWidget* parent, const char* name, int width, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A minimum rather than a fixed width, so a longer value can still widen the label.
    label->setMinimumWidth(width);
    label->setAlignment(align);
    label->setText("--");
    return label;
}

QLabel* DisplayPicture(QWidget* parent, const char* name, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(width, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(Q(caption), parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default; without this, Enter in an edit could press one
    // of them.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeDialogCheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(Q(caption), parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* MakeDialogRadioButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QRadioButton(Q(caption), parent);
    button->setObjectName(name);
    return button;
}

QGroupBox* MakeDialogGroup(QWidget* parent, const char* name, const char* caption) {
    auto* group = new QGroupBox(Q(caption), parent);
    group->setObjectName(name);
    return group;
}

QLineEdit* MakeDialogEdit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    return edit;
}

QSpinBox* MakeDialogUpDown(QWidget* parent, const char* name, int minimum, int maximum,
                           int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range goes first: QSpinBox starts with 0 to 99 and would cut a value such as 1013 down
    // to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setGroupSeparatorShown(false);
    box->setWrapping(false);
    return box;
}

void SetLabelText(QLabel* label, const std::string& text) {
    if (label) label->setText(Q(text));
}

QWidget* MakeDialogPage(QTabWidget* tabs, const char* name, const char* caption) {
    auto* page = new QWidget(tabs);
    page->setObjectName(name);
    tabs->addTab(page, Q(caption));
    return page;
}

QComboBox* MakeDialogCombo(QWidget* parent, const char* name,
                           const std::vector<std::string>& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The first item added becomes the current one; an empty list leaves the combo without a
    // selection.
    for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
    return combo;
}

TUpDownButtons::TUpDownButtons(QWidget* parent, const char* name, int minimum, int maximum,
                               int position)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
    setObjectName(name);
    SetPosition(position);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // +1 comes first, so the up button is on top.
    for (int delta : {+1, -1}) {
        auto* button = new QToolButton(this);
        // The names are the same in every pair, so a search for them has to start at the pair
        // itself.
        button->setObjectName(delta > 0 ? "Up" : "Down");
        button->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(18, 12);
        // Holding a button down repeats clicked, and with it Step.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        layout->addWidget(button);
    }
}

void TUpDownButtons::SetPosition(int position) {
    // std::clamp requires minimum_ to be no greater than maximum_. Nothing is emitted here, so
    // code can set the position without setting off its own Clicked handler.
    position_ = std::clamp(position, minimum_, maximum_);
}

void TUpDownButtons::Step(int delta) {
    // With a range of 0 to 10, +1 at 10 leaves 10, yet Clicked still follows; a listener must not
    // take the signal as proof of a change.
    SetPosition(position_ + delta);
    emit Clicked();
}
