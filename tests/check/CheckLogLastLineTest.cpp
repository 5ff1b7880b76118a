// After a check, a repair and the check of a join, the check window's log shows its last line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <memory>

#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "check/UnitFormConcatenateDbf.h"
#include "check/UnitFormShowTable.h"
#include "check_fixture.h"
#include "support/ScreenPath.h"
#include "support/TestApplication.h"

using namespace checktest;

namespace {

// The log's last line lies inside the part of the memo the user sees.
::testing::AssertionResult LastLineInView(QPlainTextEdit* memo) {
    QApplication::processEvents();
    const QTextBlock last = memo->document()->lastBlock();
    if (last.text().isEmpty() && memo->document()->blockCount() < 2)
        return ::testing::AssertionFailure() << "the log is empty";
    QTextCursor at(last);
    const QRect line = memo->cursorRect(at);
    if (memo->viewport()->rect().contains(line)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "last line \"" << last.text().toStdString() << "\" at y " << line.y()
           << ", the memo shows 0.." << memo->viewport()->height() << " (scroll bar "
           << memo->verticalScrollBar()->value() << " of " << memo->verticalScrollBar()->maximum()
           << ")";
}

// The user drags the log's thumb to the top while the check counts through the records, as he
// may while it runs (and as a change of the window's layout leaves it): the log then no longer
// follows its lines by itself.
void ScrollUpWhileRunning(TFormCheckVeltoOrgDbf& form) {
    QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged, form.MemoProcessing,
                     [memo = form.MemoProcessing] { memo->verticalScrollBar()->setValue(0); });
}

// The window as the tool shows it, with the table view it fills.
class CheckLog : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTestApplication();
        germanBefore_ = GermanTexts;
        GermanTexts = true;
        SetProgramFolder(dir_.Path());
        fs::create_directories(dir_ / "Data");
        table_ = std::make_unique<TFormShowTable>();
        form_ = std::make_unique<TFormCheckVeltoOrgDbf>();
        previousTable_ = FormShowTable;
        FormShowTable = table_.get();
        previousCheck_ = FormCheckVeltoOrgDbf;
        FormCheckVeltoOrgDbf = form_.get();
    }
    void TearDown() override {
        form_->hide();
        FormShowTable = previousTable_;
        FormCheckVeltoOrgDbf = previousCheck_;
        form_.reset();
        table_.reset();
        SetProgramFolder("");
        GermanTexts = germanBefore_;
    }
    std::string D(const std::string& name) const { return dir_ / ("Data/" + name); }

    TempFolder dir_;
    BoxRecorder boxes_;
    std::unique_ptr<TFormShowTable> table_;
    std::unique_ptr<TFormCheckVeltoOrgDbf> form_;
    TFormShowTable* previousTable_ = nullptr;
    TFormCheckVeltoOrgDbf* previousCheck_ = nullptr;
    bool germanBefore_ = true;
};

}  // namespace

TEST_F(CheckLog, ShowsItsLastLineAfterACheckAndARepair) {
    const std::string path = D("VeltoOrg.dbf");
    MakeTable(path, 40);
    Patch(path, RecordOffset(3), "#");  // a record start the repair mends
    form_->DbfFileName = path;
    form_->show();
    QApplication::processEvents();
    ScrollUpWhileRunning(*form_);

    form_->ButtonCheckDatabaseClick();
    EXPECT_GT(form_->MemoProcessing->verticalScrollBar()->maximum(), 0);  // more than fits
    EXPECT_TRUE(LastLineInView(form_->MemoProcessing));
    form_->grab().save(ScreenPath("zev_check_log_after_check.png"));

    form_->ButtonRepairClick();
    ASSERT_TRUE(boxes_.Shown("Reparatur erfolgreich abgeschlossen."));
    EXPECT_TRUE(LastLineInView(form_->MemoProcessing));
    form_->grab().save(ScreenPath("zev_check_log_after_repair.png"));
}

TEST_F(CheckLog, ShowsItsLastLineAfterTheCheckOfAJoin) {
    MakeTable(D("a.dbf"), 20);
    MakeTable(D("b.dbf"), 20);
    TFormConcatenateDbf join;
    join.SourceDirectory = D("");
    join.TargetFileName = D("VeltoOrg.dbf");
    join.FormActivate();
    join.ChooseFiles = [this](std::vector<std::string>& files) {
        files = {D("a.dbf"), D("b.dbf")};
        return true;
    };
    join.ButtonNewDirectoryClick();
    join.ButtonStartConcatenateClick();
    ASSERT_TRUE(fs::exists(D("Concat.db$")));
    ScrollUpWhileRunning(*form_);
    join.ButtonCheckConcatenateClick();
    EXPECT_EQ(form_->DbfFileName, D("Concat.db$"));
    EXPECT_TRUE(LastLineInView(form_->MemoProcessing));
}
