// Entry of the setup chooser.
#include <QApplication>

#include "setup/SetupApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CSetupApp setup;
    setup.InitInstance();
    return 0;
}
