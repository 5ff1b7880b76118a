// Entry of the setup chooser.
#include <QApplication>

#include "platform/LocaleInfo.h"
#include "platform/ToolkitLanguage.h"
#include "setup/SetupApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Until a language is chosen the toolkit speaks the user's own (German or English); the
    // dialog switches it with the choice.
    UseToolkitLanguage((UserDefaultLangId() & 0x3FF) == 0x07);
    CSetupApp setup;
    setup.InitInstance();
    return 0;
}
