// The diagnostic log line, the status bar panels and the link indicator.
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <algorithm>

#include "StatusPanelFit.h"
#include "UnitVelto_Main.h"
#include "main/chart/WindowsColor.h"

void FitStatusPanel(QLabel* panel, const QStringList& texts) {
    const QFontMetrics metrics = panel->fontMetrics();
    QChar widestDigit('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(d);
    int needed = 0;
    for (QString text : texts) {
        for (QChar& c : text)
            if (c.isDigit()) c = widestDigit;
        needed = std::max(needed, metrics.horizontalAdvance(text));
    }
    // The frame on both sides and the label's indent of half an "x" on both sides, plus a pixel
    // of air each.
    needed += 2 * panel->frameWidth() + metrics.horizontalAdvance(QChar('x')) + 2;
    if (panel->maximumWidth() < needed) panel->setFixedWidth(needed);
}

void TFormVeltoMain::LogMessage(const std::string& text) {
    if (CheckBoxLog != nullptr && CheckBoxLog->isChecked())
        MemoBoxLog->appendPlainText(QString::fromStdString(DateTimeToStr(Now()) + " :" + text));
    SetStatusPanel(3, text);
}

void TFormVeltoMain::ButtonClearListClick() { MemoBoxLog->clear(); }

void TFormVeltoMain::SetStatusPanel(int panel, const std::string& text) {
    if (panel < 0 || panel > 3) return;
    StatusPanels[panel] = text;
    if (StatusBarPanel[panel] == nullptr) return;
    const QString shown = QString::fromStdString(text);
    StatusBarPanel[panel]->setText(shown);
    // Panels of fixed width grow for a text no sample foresaw; the last panel takes the rest.
    if (panel < 3) FitStatusPanel(StatusBarPanel[panel], {shown});
}

std::string TFormVeltoMain::StatusPanelText(int panel) const {
    if (panel < 0 || panel > 3 || StatusBarPanel[panel] == nullptr) return {};
    return StatusBarPanel[panel]->text().toStdString();
}

void TFormVeltoMain::ShowStatusPanel(int panel, const std::string& text) {
    SetStatusPanel(panel, text);
}

std::string TFormVeltoMain::LoadedText(const std::string& key) { return LanguageTexts.Find(key); }

void TFormVeltoMain::PaintPanelLED(uint32_t windowsColor) {
    if (PanelLED == nullptr) return;
    const QColor color = WindowsColor(windowsColor);
    QPalette palette = PanelLED->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, color.lightness() > 140 ? Qt::black : Qt::white);
    PanelLED->setPalette(palette);
}
