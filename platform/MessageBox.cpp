/*
 * Turns a question for the user into one MsgResult by one of three routes, tried in this order:
 * the installed answerer, a modal Qt box, or a line on stderr with an automatic answer. Each route
 * works from the same text, caption, icon and buttons, and the Qt route maps the pressed button
 * back to a MsgResult. The answerer is the only state kept between calls, and a mutex guards each
 * access to it.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <iostream>
#include <mutex>

namespace {

// Held for each read or swap of currentAnswerer, but not while an answerer runs.
std::mutex answererMutex;
MessageBoxAnswerer currentAnswerer;

// Yes for the two sets that have it, otherwise Ok. The button a request preselects plays no part,
// so YesNo with a default of No is still answered Yes.
MsgResult DefaultButton(MsgButtons buttons) {
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                : MsgResult::Ok;
}

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return "information";
        case MsgIcon::Warning:
            return "warning";
        case MsgIcon::Error:
            return "error";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::None:
            break;
    }
    return "message";
}

const char* AnswerName(MsgResult answer) {
    switch (answer) {
        case MsgResult::Ok:
            return "OK";
        case MsgResult::Cancel:
            return "Cancel";
        case MsgResult::Yes:
            return "Yes";
        case MsgResult::No:
            return "No";
    }
    return "";
}

// A box nobody can see would block the program for good.
bool CanShowBoxes() {
    // The cast also fails for an application object that is no QApplication, because widgets need
    // that class.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& r) {
    auto box = std::make_unique<QMessageBox>();
    box->setText(QString::fromStdString(r.text));
    // A box without a caption takes the application's name; the stderr route leaves the caption
    // out instead.
    box->setWindowTitle(r.caption.empty() ? QCoreApplication::applicationName()
                                          : QString::fromStdString(r.caption));
    switch (r.icon) {
        case MsgIcon::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Error:
            box->setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box->setIcon(QMessageBox::Question);
            break;
        case MsgIcon::None:
            box->setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (r.buttons) {
        case MsgButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box->setDefaultButton(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Anything but No selects Yes, so a request left at its initial default of Ok, which
            // this box does not offer, preselects the first button.
            box->setDefaultButton(r.defaultButton == MsgResult::No ? QMessageBox::No
                                                                   : QMessageBox::Yes);
            break;
        case MsgButtons::YesNoCancel:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box->setDefaultButton(r.defaultButton == MsgResult::No       ? QMessageBox::No
                                  : r.defaultButton == MsgResult::Cancel ? QMessageBox::Cancel
                                                                         : QMessageBox::Yes);
            break;
    }
    return box;
}

namespace {

MsgResult ShowQtBox(const MessageBoxRequest& r) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(r);
    switch (box->exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        // Cancel itself ends here, together with whatever else exec returns, so an unlisted result
        // counts as a cancel.
        default:
            return MsgResult::Cancel;
    }
}

}  // namespace

MsgResult ShowMessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons, MsgResult defaultButton) {
    const MessageBoxRequest request{text, caption, icon, buttons, defaultButton};
    MessageBoxAnswerer answerer;
    {
        // Only the copy is made under the lock. An answerer may therefore call ShowMessageBox or
        // SetMessageBoxAnswerer itself without a deadlock, and a replacement made meanwhile counts
        // from the next box on.
        std::lock_guard<std::mutex> lock(answererMutex);
        answerer = currentAnswerer;
    }
    if (answerer) return answerer(request);
    if (CanShowBoxes()) return ShowQtBox(request);
    // Unattended (no display, no answerer): the first button, so a question that would ask again
    // after "No" cannot keep an unattended run waiting for ever.
    // The answer is printed too: a headless run must say what it chose in the user's place.
    const MsgResult answer = DefaultButton(buttons);
    std::cerr << "[" << IconName(icon) << "] " << (caption.empty() ? "" : caption + ": ") << text
              << "\n  -> answered \"" << AnswerName(answer) << "\" (no display)" << std::endl;
    return answer;
}

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    std::lock_guard<std::mutex> lock(answererMutex);
    // After the swap the parameter holds the previous answerer, which is empty if none was
    // installed; passing that back later restores the earlier state.
    std::swap(currentAnswerer, answerer);
    return answerer;
}
