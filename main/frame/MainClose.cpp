// Closing the main window. A transfer with the station runs inside the message loop, so a close
// cannot end it: the close waits until the transfer has ended, and the window stays visible and
// says why, rather than vanishing while the process reads on unseen.
#include <QCloseEvent>
#include <QStatusBar>
#include <QTimer>

#include "UnitVelto_Main.h"
#include "platform/LanguageSelect.h"

std::string TFormVeltoMain::ClosingNoteText() const {
    return SelectLanguageText(LanguageTexts.msgClosingAfterRead,
                              "Das Programm wird geschlossen, sobald das Lesen der Station "
                              "beendet ist ...");
}

void TFormVeltoMain::closeEvent(QCloseEvent* event) {
    if (!StationTransferRunning()) {
        CloseWaitsForTransfer = false;
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (CloseWaitsForTransfer) return;  // already waiting
    CloseWaitsForTransfer = true;
    // No further read may begin while the close waits.
    TimerCheckRead->stop();
    TimerStartProgram->stop();
    const QString note = QString::fromStdString(ClosingNoteText());
    StatusBarVelto->showMessage(note);
    // The transfer gives no signal when it ends; its flags are looked at between its steps.
    auto* wait = new QTimer(this);
    wait->setInterval(100);
    connect(wait, &QTimer::timeout, this, [this, wait, note] {
        if (StationTransferRunning()) {
            // A menu's status tip may have replaced the note meanwhile.
            if (StatusBarVelto->currentMessage() != note) StatusBarVelto->showMessage(note);
            return;
        }
        wait->stop();
        wait->deleteLater();
        StatusBarVelto->clearMessage();
        close();
    });
    wait->start();
}
