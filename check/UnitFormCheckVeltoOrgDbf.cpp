/*
 * Shows a check or repair of one table while it runs. The buttons hand the texts and the path to
 * Check and, for a repair, call Repairer; both report back through the TCheckEvents methods, which
 * fill the log, step labels, pictures and progress bar. Log lines collect in pendingLog_ and are
 * flushed when a step, a status text or a progress position is reported, so log and display stay
 * in step. The work runs inside the button's click with pending messages processed in between, so
 * the buttons that start work are switched off for that time.
 */
#include "check/UnitFormCheckVeltoOrgDbf.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "check/CheckLanguage.h"
#include "check/CheckPictures.h"
#include "check/PathShortening.h"
#include "check/TextFill.h"
#include "check/UnitFormShowTable.h"
#include "platform/QtText.h"

TFormCheckVeltoOrgDbf* FormCheckVeltoOrgDbf = nullptr;

// Check is given Texts, and Repairer is given Check, so the three must stay declared in this
// order. Both also get this window, whose widgets do not exist until the body has run, so neither
// may report anything from its constructor.
TFormCheckVeltoOrgDbf::TFormCheckVeltoOrgDbf(QWidget* parent)
    : QDialog(parent), Check(Texts, *this), Repairer(Check, *this) {
    SetGermanCheckTexts(Texts);
    setFixedSize(708, 576);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const auto& line : GermanCheckMemoLines()) Memo1->appendPlainText(Q(line));
    Memo1->moveCursor(QTextCursor::Start);

    MemoProcessing = new QPlainTextEdit(this);
    MemoProcessing->setReadOnly(true);
    MemoProcessing->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(13);
    MemoProcessing->setFont(courier);
    MemoProcessing->setTabStopDistance(QFontMetricsF(courier).horizontalAdvance(' ') * 8);

    LabelCheckNotice = new QLabel(this);
    GroupBoxCheckProcedure = new QGroupBox(this);
    QFont bold = font();
    bold.setBold(true);
    GroupBoxCheckProcedure->setFont(bold);
    auto* steps = new QGridLayout(GroupBoxCheckProcedure);
    steps->setVerticalSpacing(2);
    // The step labels are regular, not bold like the box caption they sit in: a font whose
    // weight is set explicitly, since an unchanged copy of the window's font would inherit it.
    QFont regular = font();
    regular.setBold(false);
    for (int i = 0; i < 6; ++i) {
        Images[static_cast<size_t>(i)] = new QLabel(GroupBoxCheckProcedure);
        Images[static_cast<size_t>(i)]->setFixedSize(16, 16);
        LabelChecks[static_cast<size_t>(i)] = new QLabel(GroupBoxCheckProcedure);
        LabelChecks[static_cast<size_t>(i)]->setFont(regular);
        steps->addWidget(Images[static_cast<size_t>(i)], i, 0);
        steps->addWidget(LabelChecks[static_cast<size_t>(i)], i, 1);
    }
    ButtonShowTable = new QPushButton(GroupBoxCheckProcedure);
    ButtonShowTable->setFont(regular);
    ButtonShowTable->setEnabled(false);
    steps->addWidget(ButtonShowTable, 0, 2, 6, 1, Qt::AlignRight | Qt::AlignBottom);
    steps->setColumnStretch(1, 1);

    LabelStartCheckProcedure = new QLabel(this);
    ButtonCheckDatabase = new QPushButton(this);
    ButtonRepair = new QPushButton(this);
    ButtonRepair->setEnabled(false);
    ButtonClose = new QPushButton(this);
    ButtonClose->setDefault(true);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(14);
    ProgressBar1->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelStartCheckProcedure, 1);
    buttons->addWidget(ButtonCheckDatabase);
    buttons->addWidget(ButtonRepair);
    buttons->addSpacing(16);
    buttons->addWidget(ButtonClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->setSpacing(6);
    layout->addWidget(Memo1, 3);
    layout->addWidget(MemoProcessing, 4);
    layout->addWidget(ProgressBar1);
    layout->addWidget(LabelCheckNotice);
    layout->addWidget(GroupBoxCheckProcedure);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(ButtonCheckDatabase, &QPushButton::clicked, this,
            &TFormCheckVeltoOrgDbf::ButtonCheckDatabaseClick);
    connect(ButtonShowTable, &QPushButton::clicked, this,
            &TFormCheckVeltoOrgDbf::ButtonShowTableClick);
    connect(ButtonRepair, &QPushButton::clicked, this, &TFormCheckVeltoOrgDbf::ButtonRepairClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormCheckVeltoOrgDbf::ButtonCloseClick);

    ApplyTexts();
    ResetCheckDisplay();
}

void TFormCheckVeltoOrgDbf::FormActivate() {
    if (GermanTexts) {
        SetGermanCheckTexts(Texts);
    } else {
        LoadEnglishTexts();
    }
    ApplyTexts();
}

void TFormCheckVeltoOrgDbf::ApplyTexts() {
    GroupBoxCheckProcedure->setTitle(Q(Texts.GroupBoxCheckProcedure));
    LabelCheckNotice->setText(Q(Texts.LabelCheckNotice));
    LabelStartCheckProcedure->setText(Q(Texts.LabelStartCheckProcedure));
    ButtonClose->setText(Q(Texts.ButtonClose));
    ButtonShowTable->setText(Q(Texts.ButtonShowTable));
    ButtonCheckDatabase->setText(Q(Texts.ButtonCheckDatabase));
    ButtonRepair->setText(Q(Texts.ButtonRepair));
    ShowCaptionAndStepLabels();
}

// Runs again at later activations, so Memo1 is cleared first or its lines would pile up. It is
// hidden while it is filled, which saves repainting it line by line.
void TFormCheckVeltoOrgDbf::LoadEnglishTexts() {
    LoadEnglishCheckTexts(Texts);
    Memo1->hide();
    Memo1->clear();
    for (const auto& line : Texts.MemoLines) Memo1->appendPlainText(Q(line));
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->show();
}

// The path is cut to 250 pixels in the window's font and put into the "%s" of the caption. The
// labels get the plain step texts here, not the results in Check.Labels.
void TFormCheckVeltoOrgDbf::ShowCaptionAndStepLabels() {
    const QFontMetrics metrics(font());
    const std::string path = ShortenPath(
        DbfFileName, 250, [&](const std::string& s) { return metrics.horizontalAdvance(Q(s)); });
    setWindowTitle(Q(FillText(Texts.msgFormCheckVeltoOrgDbf, {path})));
    for (int s = 1; s <= 6; ++s)
        LabelChecks[static_cast<size_t>(s - 1)]->setText(Q(Texts.StepText(s)));
}

void TFormCheckVeltoOrgDbf::FormShow() { ResetCheckDisplay(); }

void TFormCheckVeltoOrgDbf::ResetCheckDisplay() {
    ButtonShowTable->setEnabled(false);
    MemoProcessing->clear();
    // Before the loop, because ShowStep reads the pictures and labels that this call resets.
    Check.ResetCheckDisplay();
    for (int s = 1; s <= 6; ++s) ShowStep(s);
}

// Steps count from 1 to 6 and the arrays from 0: step 6 is at index 5. Any other step would read
// outside the arrays.
void TFormCheckVeltoOrgDbf::ShowStep(int step) {
    const size_t i = static_cast<size_t>(step - 1);
    Images[i]->setPixmap(CheckResultPicture(Check.Pictures[i]));
    LabelChecks[i]->setText(Q(Check.Labels[i]));
}

// Starts a check with the current texts and path. When Check.Run() returns, the table and repair
// buttons follow the flags it left. ButtonCheckDatabase stays off afterwards; whoever opens the
// window enables it again.
void TFormCheckVeltoOrgDbf::ButtonCheckDatabaseClick() {
    Check.SetTexts(Texts);
    Check.DbfFileName = DbfFileName;
    if (FormShowTable != nullptr) {
        FormShowTable->DbfFileName = DbfFileName;
        Check.SetGrid(&FormShowTable->Grid);
    }
    ButtonShowTable->setEnabled(false);
    ButtonCheckDatabase->setEnabled(false);
    // The steps pause with pending messages running: a repair started from a button left
    // enabled by an earlier run would work on the flags of a check that is half done.
    ButtonRepair->setEnabled(false);
    Check.Run();
    FlushLog();
    ShowLastLogLine();
    if (FormShowTable != nullptr) FormShowTable->GridFilled();
    ButtonShowTable->setEnabled(Check.ButtonShowTableEnabled);
    ButtonRepair->setEnabled(Check.ButtonRepairEnabled);
}

void TFormCheckVeltoOrgDbf::ButtonShowTableClick() {
    if (FormShowTable == nullptr) return;
    FormShowTable->DbfFileName = DbfFileName;
    FormShowTable->exec();
}

void TFormCheckVeltoOrgDbf::ButtonRepairClick() {
    Check.SetTexts(Texts);
    Check.DbfFileName = DbfFileName;
    ButtonRepair->setEnabled(false);
    // No new check while the repair works on the table (its pauses run pending messages).
    const bool checkEnabled = ButtonCheckDatabase->isEnabled();
    ButtonCheckDatabase->setEnabled(false);
    Repairer.ButtonRepairClick();
    FlushLog();
    ShowLastLogLine();
    // The repair ends on the table it checked last.
    DbfFileName = Check.DbfFileName;
    if (FormShowTable != nullptr) {
        FormShowTable->DbfFileName = DbfFileName;
        FormShowTable->GridFilled();
    }
    // Keep this order: the first call writes the plain step texts into the labels, the loop then
    // puts the results back.
    ShowCaptionAndStepLabels();
    for (int s = 1; s <= 6; ++s) ShowStep(s);
    ButtonShowTable->setEnabled(Check.ButtonShowTableEnabled);
    ButtonRepair->setEnabled(Check.ButtonRepairEnabled);
    // A repair that ended before its new check leaves the start button as it was.
    ButtonCheckDatabase->setEnabled(Repairer.Rechecked ? Repairer.ButtonCheckDatabaseEnabled
                                                       : checkEnabled);
}

void TFormCheckVeltoOrgDbf::ButtonCloseClick() { reject(); }

// Only redraws what Check holds, unlike ResetCheckDisplay, which resets Check as well. Waiting log
// lines are dropped; otherwise they would turn up later in the emptied log.
void TFormCheckVeltoOrgDbf::DisplayReset() {
    ButtonShowTable->setEnabled(false);
    pendingLog_.clear();
    MemoProcessing->clear();
    for (int s = 1; s <= 6; ++s) ShowStep(s);
}

// Only collects the line. It becomes visible with the next flush: at 4096 waiting lines, or
// earlier at the next status, step, progress position or busy report.
void TFormCheckVeltoOrgDbf::Log(const std::string& line) {
    pendingLog_.append(Q(line));
    if (pendingLog_.size() >= 4096) FlushLog();
}

// Each line break in the joined string starts a new block, so three waiting lines become three log
// lines with one append. The check for an empty list matters: appending an empty string would add
// a blank line.
void TFormCheckVeltoOrgDbf::FlushLog() {
    if (pendingLog_.isEmpty()) return;
    MemoProcessing->appendPlainText(pendingLog_.join(QLatin1Char('\n')));
    pendingLog_.clear();
    ShowLastLogLine();
}

void TFormCheckVeltoOrgDbf::ShowLastLogLine() {
    // A progress bar shown or a scroll bar that appeared may still change the log's height.
    if (layout() != nullptr) layout()->activate();
    QTextCursor last(MemoProcessing->document()->lastBlock());
    MemoProcessing->setTextCursor(last);  // at the line's start: no sideways scroll
    MemoProcessing->ensureCursorVisible();
}

void TFormCheckVeltoOrgDbf::Status(const std::string& text) {
    FlushLog();
    StatusBar1->showMessage(Q(text));
}

void TFormCheckVeltoOrgDbf::StepStarted(int step) {
    FlushLog();
    QLabel* label = LabelChecks[static_cast<size_t>(step - 1)];
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

void TFormCheckVeltoOrgDbf::StepFinished(int step) {
    FlushLog();
    QLabel* label = LabelChecks[static_cast<size_t>(step - 1)];
    QFont f = label->font();
    f.setBold(false);
    label->setFont(f);
    // Shows what Check holds at this moment, so the result has to be stored there before the step
    // is reported as finished.
    ShowStep(step);
}

void TFormCheckVeltoOrgDbf::ProgressVisible(bool visible) { ProgressBar1->setVisible(visible); }

// Divides by tens until the maximum is at most 1000000. For 25000000 the scale goes 1, 10, 100 and
// the bar runs to 250000; position 12345678 then shows as 123456. A maximum of 0 gives the range 0
// to 0, which Qt draws as a busy bar.
void TFormCheckVeltoOrgDbf::ProgressRange(int64_t maximum) {
    // The bar counts in int; big tables are shown in steps.
    progressScale_ = 1;
    while (maximum / progressScale_ > 1000000) progressScale_ *= 10;
    ProgressBar1->setRange(0, static_cast<int>(maximum / progressScale_));
    ProgressBar1->setValue(0);
}

// Needs the scale from the last ProgressRange. Processing events lets the window repaint; user
// input is held back, so no click arrives in the middle of a step.
void TFormCheckVeltoOrgDbf::ProgressPosition(int64_t position) {
    FlushLog();
    ProgressBar1->setValue(static_cast<int>(position / progressScale_));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
// stays.
void TFormCheckVeltoOrgDbf::Busy(bool busy) {
    FlushLog();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// A save dialog, so a name that does not exist yet can be given. The path passed in is the
// starting point and is left unchanged on cancel.
bool TFormCheckVeltoOrgDbf::ChooseFileName(std::string& path) {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QString(), Q(path), QStringLiteral("ZEV database (*.dbf);;All (*)"));
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    return true;
}

bool TFormCheckVeltoOrgDbf::event(QEvent* e) {
    if (activation_.Activated(e)) FormActivate();
    return QDialog::event(e);
}

void TFormCheckVeltoOrgDbf::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Resetting then would wipe the results on display.
    if (!e->spontaneous()) FormShow();
}
