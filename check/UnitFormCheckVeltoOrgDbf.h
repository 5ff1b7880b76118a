#pragma once
// The check and repair window: runs the six checks of the table at DbfFileName, shows their
// log, pictures and labels, offers the repair and opens the table view. The logic lives in
// TTableCheck and TTableRepair; this window shows what they report.
#include <QDialog>
#include <QStringList>
#include <array>
#include <string>

#include "check/ActivationWatch.h"
#include "check/CheckEvents.h"
#include "check/CheckTexts.h"
#include "check/TableCheck.h"
#include "check/TableRepair.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TFormCheckVeltoOrgDbf : public QDialog, public TCheckEvents {
    Q_OBJECT
  public:
    explicit TFormCheckVeltoOrgDbf(QWidget* parent = nullptr);

    // The table to check; set by the caller before the window is shown.
    std::string DbfFileName;

    // The texts of the active language, one member per key.
    TCheckTexts Texts;
    TTableCheck Check;
    TTableRepair Repairer;

    void FormShow();
    void FormActivate();
    void LoadEnglishTexts();
    void ResetCheckDisplay();
    // "1. Start"; the joining window calls it directly.
    void ButtonCheckDatabaseClick();
    void ButtonShowTableClick();
    void ButtonRepairClick();
    void ButtonCloseClick();

    // The window's caption and step labels for the active language.
    void ShowCaptionAndStepLabels();

    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* MemoProcessing = nullptr;
    QLabel* LabelCheckNotice = nullptr;
    QGroupBox* GroupBoxCheckProcedure = nullptr;
    std::array<QLabel*, 6> Images{};
    std::array<QLabel*, 6> LabelChecks{};
    QPushButton* ButtonShowTable = nullptr;
    QLabel* LabelStartCheckProcedure = nullptr;
    QPushButton* ButtonCheckDatabase = nullptr;
    QPushButton* ButtonRepair = nullptr;
    QPushButton* ButtonClose = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // TCheckEvents: what the check and the repair report.
    void DisplayReset() override;
    void Log(const std::string& line) override;
    void Status(const std::string& text) override;
    void StepStarted(int step) override;
    void StepFinished(int step) override;
    void ProgressVisible(bool visible) override;
    void ProgressRange(int64_t maximum) override;
    void ProgressPosition(int64_t position) override;
    void Busy(bool busy) override;
    bool ChooseFileName(std::string& path) override;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TActivationWatch activation_;
    void ShowStep(int step);
    // Log lines go to the memo in blocks: one append per line is slow for big findings.
    void FlushLog();
    // The log's last line in view: after every block of lines and at the end of a check or a
    // repair, whether or not the user scrolled away or the window's layout moved it.
    void ShowLastLogLine();
    QStringList pendingLog_;
    void ApplyTexts();
    int64_t progressScale_ = 1;
};

extern TFormCheckVeltoOrgDbf* FormCheckVeltoOrgDbf;
