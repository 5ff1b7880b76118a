#pragma once
// The main window of the check tool: a launcher that shows the table path and opens the
// regional-settings report, the check window and the joining window, and can close the tool
// and start the main program again. Its constructor reads the command line and so fixes the
// language of the whole tool.
#include <QWidget>
#include <string>
#include <vector>

#include "check/ActivationWatch.h"

class QGroupBox;
class QLabel;
class QPushButton;

class TFormCheckLanguageSettings : public QWidget {
    Q_OBJECT
  public:
    // arguments: the command-line parameters after the program name.
    explicit TFormCheckLanguageSettings(const std::vector<std::string>& arguments,
                                        QWidget* parent = nullptr);

    // The table that the check and the join work on; never empty.
    std::string DbfFileName;

    void FormActivate();
    void LoadEnglishTexts();
    void ButtonCheckLanguageSettingsClick();
    void ButtonNewFilenameClick();
    void ButtonCheckVeltoOrgClick();
    void ButtonConcatenateClick();
    void ButtonCloseAndStartClick();
    void ButtonCloseClick();
    // Shows DbfFileName shortened to the width of StaticTextFilename.
    void ShowFileName();

    QGroupBox* GroupBoxLanguageSettings = nullptr;
    QLabel* LabelLanguageHint = nullptr;
    QPushButton* ButtonCheckLanguageSettings = nullptr;
    QGroupBox* GroupBoxCheckMirrorMem = nullptr;
    QLabel* LabelCheckMirrorMemFile = nullptr;
    QPushButton* ButtonCheckMirrorFile = nullptr;
    QGroupBox* GroupBoxCheckOrgDbf = nullptr;
    QLabel* LabelCheckOrgDbfFile = nullptr;
    QLabel* StaticTextFilename = nullptr;
    QPushButton* ButtonNewFilename = nullptr;
    QPushButton* ButtonCheckVeltoOrg = nullptr;
    QGroupBox* GroupBoxConcatenate = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LabelConcatenateNotice = nullptr;
    QPushButton* ButtonConcatenate = nullptr;
    QPushButton* ButtonCloseAndStart = nullptr;
    QPushButton* ButtonClose = nullptr;

  protected:
    bool event(QEvent* event) override;

  private:
    TActivationWatch activation_;
};

extern TFormCheckLanguageSettings* FormCheckLanguageSettings;
