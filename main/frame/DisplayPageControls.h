#pragma once
// Small builders of the display page's controls: captions, sunken value texts, picture boxes.
#include <QLabel>
#include <QString>
#include <string>

class QGroupBox;
class QWidget;

// A caption; text in UTF-8.
QLabel* DisplayCaption(QWidget* parent, const char* name, const char* text);
// A sunken value text of the given minimum width, right-aligned unless told.
QLabel* DisplayValue(QWidget* parent, const char* name, int width = 56,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// A fixed-size picture box.
QLabel* DisplayPicture(QWidget* parent, const char* name, int width, int height);
QGroupBox* DisplayGroup(QWidget* parent, const char* name, const char* title);
// A value text into a label that may not exist.
void SetLabelText(QLabel* label, const std::string& text);
