// The diagnostic log line, the status bar panels and the link indicator.
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

#include "UnitVelto_Main.h"

void TFormVeltoMain::LogMessage(const std::string& text) {
    if (CheckBoxLog != nullptr && CheckBoxLog->isChecked())
        MemoBoxLog->appendPlainText(QString::fromStdString(DateTimeToStr(Now()) + " :" + text));
    SetStatusPanel(3, text);
}

void TFormVeltoMain::ButtonClearListClick() { MemoBoxLog->clear(); }

void TFormVeltoMain::SetStatusPanel(int panel, const std::string& text) {
    if (panel < 0 || panel > 3) return;
    StatusPanels[panel] = text;
    if (StatusBarPanel[panel] != nullptr)
        StatusBarPanel[panel]->setText(QString::fromStdString(text));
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
    // Windows colour values hold red in the low byte.
    const QColor color(windowsColor & 0xFF, (windowsColor >> 8) & 0xFF,
                       (windowsColor >> 16) & 0xFF);
    QPalette palette = PanelLED->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, color.lightness() > 140 ? Qt::black : Qt::white);
    PanelLED->setPalette(palette);
}
