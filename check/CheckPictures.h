#pragma once
// The pictures of the check tool, drawn rather than loaded: the four 16 x 16 step results
// (not run, OK, repairable, not repairable) and the 32 x 32 table symbol of the join group.
#include <QPixmap>

QPixmap CheckResultPicture(int index);
QPixmap TableSymbolPicture();
