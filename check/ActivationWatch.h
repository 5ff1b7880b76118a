#pragma once
// When a window of the tool counts as activated: when it becomes the active window, except on
// the return from a message box or a file dialog that it opened itself (Qt activates the window
// again then; the texts must not be set anew in the middle of a run, which would reset the step
// labels right after the summary box).
class QEvent;

class TActivationWatch {
  public:
    // Feed every event of the window; true for an activation that runs the window's texts.
    bool Activated(QEvent* event);

  private:
    bool leftForDialog_ = false;
};
