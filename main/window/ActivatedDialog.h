#pragma once
// A dialog that sets its texts at every activation, as the program's dialogs do: each showing
// runs FormActivate before the dialog appears.
#include <QDialog>
#include <string>

class QWidget;

class TActivatedDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TActivatedDialog(QWidget* parent = nullptr);

    // Texts and values of one activation; the English captions are loaded here.
    virtual void FormActivate() {}

  protected:
    void showEvent(QShowEvent* event) override;
    // Fixed client size with a single border, as the layouts give them.
    void SetFixedClientSize(int width, int height);
};

// Sets the caption of the control with that object name (a label, button, check box, group box,
// tab page or action among the children of root); false when there is none.
bool SetControlCaption(QObject* root, const std::string& name, const std::string& text);
