#pragma once
// The check tool's joining window: the user chooses several history tables, ticks the ones to
// join, joins them into "Concat.db$" in their folder, checks the result in the check window and
// can put it in the place of the tool's table (which goes to "Backup/OrgBk{stamp}.dbf" first).
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "check/TableJoin.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class TFormConcatenateDbf : public QDialog {
    Q_OBJECT
  public:
    explicit TFormConcatenateDbf(QWidget* parent = nullptr);

    // Set by the opener before every opening.
    std::string SourceDirectory;  // folder of the chosen files, with a trailing '/'
    std::string TargetFileName;   // the table a joined table replaces
    // The joined table of this run; empty until the first join.
    std::string ConcatFileName;

    // The messages, in the active language.
    std::string msgFewerThanTwoFiles;
    std::string msgConcatenateFinished;
    std::string msgReplaced;       // %s joined table, %s table
    std::string msgNoAction;       // %s joined table
    std::string msgReplaceFailed;  // %s joined table
    std::string msgReplaceQuestion;
    std::string msgReplaceCaption;    // %s table
    std::string msgTakenBehindCount;  // %s records taken from behind a source's record count
    std::string msgNotInTimeOrder;    // %s joined table, %s the first record out of order

    // Why a table is refused for the join.
    JoinRefusalTexts msgRefusal;
    JoinLeftOutTexts msgLeftOut;

    // The full paths of the chosen files, index for index with CheckListBoxFileSummary.
    std::vector<std::string> CheckListBoxFilenames;

    // The file choice; the default opens the open-file dialog on SourceDirectory. Tests put
    // their own choice here. False when the user cancels.
    std::function<bool(std::vector<std::string>& files)> ChooseFiles;

    void FormActivate();
    void ButtonNewDirectoryClick();
    void ButtonStartConcatenateClick();
    void ButtonCheckConcatenateClick();
    void ButtonRenameClick();
    // Joins the ticked tables into SourceDirectory + "Concat.db$"; false when nothing was joined.
    bool Concatenate();

    QLabel* LabelSelectFilesList = nullptr;
    QLabel* LabelSelectFilesNotice = nullptr;
    QPushButton* ButtonNewDirectory = nullptr;
    QListWidget* CheckListBoxFileSummary = nullptr;
    QLabel* LabelFilesTakenFrom = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* LabelMarkSelectedFiles = nullptr;
    QPushButton* ButtonStartConcatenate = nullptr;
    QProgressBar* ProgressBarFiles = nullptr;
    QProgressBar* ProgressBarRecords = nullptr;
    QLabel* LabelConcatFileNotice = nullptr;
    QLabel* LabelCheckConcatenated = nullptr;
    QPushButton* ButtonCheckConcatenate = nullptr;
    QLabel* LabelConcatRenameAdvice = nullptr;
    QLabel* LabelRenameConcatenated = nullptr;
    QPushButton* ButtonRename = nullptr;
    QPushButton* ButtonClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool OpenDialogDirectory(std::vector<std::string>& files);
    void SetGermanTexts();
    void LoadEnglishTexts();
};

extern TFormConcatenateDbf* FormConcatenateDbf;
