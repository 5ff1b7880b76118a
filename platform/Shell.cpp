/*
 * Starts a program detached, so it can outlive the caller; true means only that it started, and
 * its exit code is not reported.
 */
#include "platform/Shell.h"

#include <QProcess>
#include <QStringList>

bool ShellStart(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& workingFolder) {
    if (program.empty()) return false;
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args,
                                   QString::fromStdString(workingFolder));
}
