#pragma once
// Every message box of the programs goes through ShowMessageBox. Tests install an answerer that
// records caption, text and icon and returns the button the test chooses; without a display
// and without an answerer the box is written to stderr and answered with its default button.
#include <functional>
#include <memory>
#include <string>

class QMessageBox;

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // The button a visible box preselects; one the box does not offer means its first button.
    MsgResult defaultButton = MsgResult::Ok;
};

MsgResult ShowMessageBox(const std::string& text, const std::string& caption = "",
                         MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                         MsgResult defaultButton = MsgResult::Ok);

// The box ShowMessageBox shows for a request, built but not shown (tests take pictures of it).
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request);

using MessageBoxAnswerer = std::function<MsgResult(const MessageBoxRequest&)>;
// Installs an answerer (an empty function removes it) and returns the one it replaces, so that
// a test fixture can put back what was there before it.
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
