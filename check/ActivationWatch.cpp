/*
 * One flag carries the reason for a deactivation over to the next activation.
 */
#include "check/ActivationWatch.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>

bool TActivationWatch::Activated(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // This is null when another program takes over; both casts then give null and the next
        // activation counts.
        QWidget* now = QApplication::activeWindow();
        leftForDialog_ = qobject_cast<QMessageBox*>(now) != nullptr ||
                         qobject_cast<QFileDialog*>(now) != nullptr;
        return false;
    }
    if (event->type() != QEvent::WindowActivate) return false;
    const bool fromDialog = leftForDialog_;
    leftForDialog_ = false;
    return !fromDialog;
}
