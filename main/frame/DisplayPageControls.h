#pragma once
// Small builders of the display page's controls: sunken value texts, picture boxes (captions
// and groups are the dialogs' makers).
#include <QLabel>
#include <QString>
#include <string>

#include "main/window/DialogControls.h"

class QGroupBox;
class QWidget;

// A sunken value text of the given minimum width, right-aligned unless told.
QLabel* DisplayValue(QWidget* parent, const char* name, int width = 56,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// A fixed-size picture box.
QLabel* DisplayPicture(QWidget* parent, const char* name, int width, int height);
