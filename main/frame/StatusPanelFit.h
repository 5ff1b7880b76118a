#pragma once
// Widths of the status bar panels: a panel of fixed width is made wide enough for the widest
// of its texts, so no language cuts one off.
#include <QLabel>
#include <QStringList>

// Widens the panel (never narrows it) until every text fits; digits count as the widest digit
// of the font, so a time fits whatever its digits are.
void FitStatusPanel(QLabel* panel, const QStringList& texts);
