/*
 * Creates labels as children of the given parent, which then deletes them; the object name lets
 * them be found again later.
 */
#include "DisplayPageControls.h"

#include <QGroupBox>

QLabel* DisplayValue(QWidget* parent, const char* name, int width, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(width);
    label->setAlignment(align);
    // Placeholder shown until a value is set.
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
