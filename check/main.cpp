// Zev_Check: the check-and-repair tool for history tables.
#include <QApplication>
#include <csignal>
#include <exception>
#include <string>
#include <vector>

#include "check/UnitCheckSettings.h"
#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "check/UnitFormConcatenateDbf.h"
#include "check/UnitFormGetUserDefaultLCID.h"
#include "check/UnitFormShowTable.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/ToolkitLanguage.h"
#include "shared/dbf/Unitdbf3.h"

int main(int argc, char** argv) {
    // A file size limit must not kill the tool halfway through a repair: the write then fails
    // with an error, and the repair reports it and leaves the table as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));

    // The table module reports through the tool's message boxes and reads the user's numbers.
    SetDbfMessageSink([](const std::string& text, const std::string& caption) {
        ShowMessageBox(text, caption, caption.empty() ? MsgIcon::None : MsgIcon::Warning);
    });
    SetDbfDecimalSeparator(LocaleDecimalSeparator());

    std::vector<std::string> arguments;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());

    int result = 0;
    try {
        // The five windows in their order; the first reads the command line and so fixes the
        // language before the others are built.
        FormCheckLanguageSettings = new TFormCheckLanguageSettings(arguments);
        // The toolkit's buttons and dialogs speak the language the command line chose.
        UseToolkitLanguage(GermanTexts);
        FormGetUserDefaultLCID = new TFormGetUserDefaultLCID(FormCheckLanguageSettings);
        FormCheckVeltoOrgDbf = new TFormCheckVeltoOrgDbf(FormCheckLanguageSettings);
        FormShowTable = new TFormShowTable(FormCheckLanguageSettings);
        FormConcatenateDbf = new TFormConcatenateDbf(FormCheckLanguageSettings);
        FormCheckLanguageSettings->show();
        result = app.exec();
    } catch (const std::exception& e) {
        ShowMessageBox(e.what(), "", MsgIcon::Error);
    } catch (...) {
        ShowMessageBox("", "", MsgIcon::Error);
    }
    delete FormCheckLanguageSettings;
    return result;
}
