#pragma once
// What the check and the repair tell the window while they run, and the one question the
// repair asks through a dialog. Every member has a do-nothing default, so tests override only
// what they look at.
#include <cstdint>
#include <string>

class TCheckEvents {
  public:
    virtual ~TCheckEvents() = default;

    // A run begins: the log is emptied, pictures and labels go back to "not run".
    virtual void DisplayReset() {}
    // One line for the log memo.
    virtual void Log(const std::string& /*line*/) {}
    // The status bar's text.
    virtual void Status(const std::string& /*text*/) {}
    // A step begins (its label bold) and ends (label, picture and flags are then final).
    virtual void StepStarted(int /*step*/) {}
    virtual void StepFinished(int /*step*/) {}
    // The progress bar.
    virtual void ProgressVisible(bool /*visible*/) {}
    virtual void ProgressRange(int64_t /*maximum*/) {}
    virtual void ProgressPosition(int64_t /*position*/) {}
    // The hourglass cursor.
    virtual void Busy(bool /*busy*/) {}
    // The save dialog of the repair, opened on path: true and the chosen path, or false when
    // the user cancelled it.
    virtual bool ChooseFileName(std::string& /*path*/) { return false; }
};
