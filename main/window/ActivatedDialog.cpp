/*
 * Refreshes a dialog whenever the program shows it, and sets captions by object name. showEvent
 * calls the virtual FormActivate, which a subclass overrides to load its texts; SetControlCaption
 * finds an object at or below a root and picks the setter that fits its class.
 */
#include "ActivatedDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTabWidget>

TActivatedDialog::TActivatedDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void TActivatedDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; FormActivate must not run again then over what the user has entered.
    if (!event->spontaneous()) FormActivate();
    QDialog::showEvent(event);
}

void TActivatedDialog::SetFixedClientSize(int width, int height) { setFixedSize(width, height); }

bool SetControlCaption(QObject* root, const std::string& name, const std::string& text) {
    if (root == nullptr) return false;
    const QString qname = QString::fromStdString(name);
    const QString qtext = QString::fromStdString(text);
    // findChild searches only below root, so root itself is compared first.
    QObject* target = root->objectName() == qname ? root : root->findChild<QObject*>(qname);
    if (target == nullptr) return false;
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(qtext);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(target)) {
        menu->setTitle(qtext);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(qtext);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(qtext);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(qtext);
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        // A tab page: its caption is the tab's text.
        for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                const int index = tabs->indexOf(widget);
                // indexOf gives -1 when the widget merely sits deeper inside a page; the search
                // then ends at this nearest tab widget.
                if (index >= 0) {
                    tabs->setTabText(index, qtext);
                    return true;
                }
                break;
            }
        }
        if (widget->isWindow()) {
            widget->setWindowTitle(qtext);
            return true;
        }
    }
    return false;
}
