/*
 * Shows the language dialog and drops its result, as OK itself saves the choice.
 */
#include "setup/SetupApp.h"

#include "setup/SetupDlg.h"

bool CSetupApp::InitInstance() {
    CSetupDlg dialog;
    dialog.exec();
    return false;
}
