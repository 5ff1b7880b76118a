/*
 * Turns a help file path into a local URL for the desktop's viewer; only a missing file brings up
 * a message, other failures just return false.
 */
#include "platform/Help.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <filesystem>

#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

bool OpenHelp(const std::string& helpFile, HelpCommand command) {
    // One help file serves every command; the desktop viewer offers contents, index and search.
    (void)command;
    // With ec the check does not throw: a path that cannot be examined counts as not found.
    std::error_code ec;
    if (helpFile.empty() || !std::filesystem::is_regular_file(helpFile, ec)) {
        static const std::string english = "The help file was not found: ";
        ShowMessageBox(
            SelectLanguageText(english, "Die Hilfedatei wurde nicht gefunden: ") + helpFile, "",
            MsgIcon::Information);
        return false;
    }
    // The cast also gives null when no application object exists or it is a console one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile)));
}
