#pragma once
// The setup chooser's application object: it runs the one dialog, and the program ends with it.

class CSetupApp {
  public:
    // Runs the dialog modally; always false, so that the program ends when the dialog closes.
    bool InitInstance();
};
