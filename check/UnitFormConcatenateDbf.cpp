/*
 * Lets the user pick tables, joins the ticked ones into one file in their folder, has it checked
 * and puts it in place of the original. The buttons follow that order: choosing fills the list,
 * Concatenate() sets ConcatFileName, and the check and the replacement work on that file.
 * SourceDirectory and TargetFileName are set by whoever opens the window; choosing files moves
 * SourceDirectory to the folder of the first file. The joining and replacing are done by free
 * functions that return a status, which this code turns into messages in the active language.
 */
#include "check/UnitFormConcatenateDbf.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "check/CheckLanguage.h"
#include "check/TableJoin.h"
#include "check/TextFill.h"
#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Wait.h"

namespace fs = std::filesystem;

TFormConcatenateDbf* FormConcatenateDbf = nullptr;

namespace {

// The name is fixed, and its ending does not match the "*.dbf" filter of the file dialog, so an
// earlier result is not offered there as a source. The window texts spell the name out as well and
// have to change with it.
const char* const kConcatName = "Concat.db$";

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h,
                  bool wrap = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, h);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, y, w, h);
    // Buttons in a QDialog react to Enter by default when they have the focus. Without that, Enter
    // goes to ButtonClose, the default button, and does not start a join or a replacement by
    // accident.
    button->setAutoDefault(false);
    return button;
}

// Gives the folder with its closing slash, as file names are appended to it directly:
// "/data/a.dbf" gives "/data/". For "/a.dbf" the parent is already "/" and gets no second slash.
std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

TFormConcatenateDbf::TFormConcatenateDbf(QWidget* parent) : QDialog(parent) {
    setObjectName("FormConcatenateDbf");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // All widgets have fixed positions, so the window has a fixed size and the font is given in
    // pixels; a text that grows with the screen's resolution setting would not fit its rectangle.
    setFixedSize(511, 616);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);

    LabelSelectFilesList = MakeLabel(this, "LabelSelectFilesList", 8, 8, 495, 16);
    LabelSelectFilesNotice = MakeLabel(this, "LabelSelectFilesNotice", 8, 28, 380, 44, true);
    ButtonNewDirectory = MakeButton(this, "ButtonNewDirectory", 400, 32, 103, 25);

    CheckListBoxFileSummary = new QListWidget(this);
    CheckListBoxFileSummary->setObjectName("CheckListBoxFileSummary");
    CheckListBoxFileSummary->setGeometry(8, 78, 495, 200);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(12);
    CheckListBoxFileSummary->setFont(courier);

    LabelFilesTakenFrom = MakeLabel(this, "LabelFilesTakenFrom", 8, 286, 495, 16);
    StaticText1 = MakeLabel(this, "StaticText1", 8, 304, 495, 20);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    LabelMarkSelectedFiles = MakeLabel(this, "LabelMarkSelectedFiles", 8, 334, 380, 30, true);
    ButtonStartConcatenate = MakeButton(this, "ButtonStartConcatenate", 400, 334, 103, 25);

    ProgressBarFiles = new QProgressBar(this);
    ProgressBarFiles->setObjectName("ProgressBarFiles");
    ProgressBarFiles->setGeometry(8, 370, 495, 14);
    ProgressBarFiles->setTextVisible(false);
    ProgressBarFiles->setValue(0);
    ProgressBarRecords = new QProgressBar(this);
    ProgressBarRecords->setObjectName("ProgressBarRecords");
    ProgressBarRecords->setGeometry(8, 388, 495, 14);
    ProgressBarRecords->setTextVisible(false);
    ProgressBarRecords->setValue(0);

    LabelConcatFileNotice = MakeLabel(this, "LabelConcatFileNotice", 8, 410, 495, 30, true);
    LabelCheckConcatenated = MakeLabel(this, "LabelCheckConcatenated", 8, 448, 380, 30, true);
    ButtonCheckConcatenate = MakeButton(this, "ButtonCheckConcatenate", 400, 448, 103, 25);
    LabelConcatRenameAdvice = MakeLabel(this, "LabelConcatRenameAdvice", 8, 486, 495, 56, true);
    LabelRenameConcatenated = MakeLabel(this, "LabelRenameConcatenated", 8, 546, 380, 30, true);
    ButtonRename = MakeButton(this, "ButtonRename", 400, 546, 103, 25);
    ButtonClose = MakeButton(this, "ButtonClose", 400, 583, 103, 25);
    ButtonClose->setDefault(true);

    // The choice goes through a function member, so another source of file names can be put in
    // place of the dialog. It has to keep the same contract: false for no choice, and at least one
    // file with true.
    ChooseFiles = [this](std::vector<std::string>& files) { return OpenDialogDirectory(files); };

    connect(ButtonNewDirectory, &QPushButton::clicked, this, [this] { ButtonNewDirectoryClick(); });
    connect(ButtonStartConcatenate, &QPushButton::clicked, this,
            [this] { ButtonStartConcatenateClick(); });
    connect(ButtonCheckConcatenate, &QPushButton::clicked, this,
            [this] { ButtonCheckConcatenateClick(); });
    connect(ButtonRename, &QPushButton::clicked, this, [this] { ButtonRenameClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { reject(); });

    SetGermanTexts();
    ButtonStartConcatenate->setEnabled(false);
    ButtonCheckConcatenate->setEnabled(false);
    ButtonRename->setEnabled(false);
}

// Fills the widgets and the message members together. LoadEnglishTexts has to set the same ones,
// because a text left out there would stay German.
void TFormConcatenateDbf::SetGermanTexts() {
    setWindowTitle("Zusammenpacken mehrerer .dbf-Dateien in eine einzige");
    LabelSelectFilesList->setText(
        "Wählen Sie die Dateien zum Zusammenpacken in eine einzige Datei (Concat.db$):");
    LabelSelectFilesNotice->setText(
        "Drücken Sie die Taste \"Auswählen\" und markieren Sie alle Dateien (mehrere bei "
        "festgehaltener Strg-Taste), die in die Liste aufgenommen werden sollen.");
    LabelFilesTakenFrom->setText("Dateien aus dem folgenden Verzeichnis werden verwendet:");
    LabelMarkSelectedFiles->setText(
        "Markieren Sie die Dateien, die zusammengebunden werden sollen und starten Sie den "
        "Vorgang ...");
    LabelConcatFileNotice->setText(
        "Der Name der neuen Datei lautet \"Concat.db$\" im gleichen Verzeichnis wie die "
        "Quelldateien.");
    LabelCheckConcatenated->setText(
        "Um die neu erstellte Datei zu überprüfen, drücken Sie \"Datei überprüfen\" --->");
    LabelConcatRenameAdvice->setText(
        "Um die Datei als neue Standard-Datei zu verwenden, erstellen Sie ein Backup ihrer "
        "Original-Datei (z.B. von \"VeltoOrg.dbf\") und benennen \"Concat.db$\" in den "
        "Originalnamen um. Oder verwenden Sie die Taste \"Ausführen\", um dies zu erledigen.");
    LabelRenameConcatenated->setText(
        "Zum Umbenennen in den Originaldateinamen, drücken Sie die Taste \"Ausführen\" --->");
    StaticText1->setText("... noch keine Dateien ausgewählt ...");
    ButtonNewDirectory->setText("Auswählen ...");
    ButtonStartConcatenate->setText("Start");
    ButtonCheckConcatenate->setText("Datei prüfen");
    ButtonRename->setText("Ausführen");
    ButtonClose->setText("Schließen");

    msgFewerThanTwoFiles = "Wählen Sie wenigstens zwei Dateien zum Zusammenbinden ...";
    msgConcatenateFinished =
        "Zusammenbinden beendet - Prüfen Sie die Datei mit der Reparaturprüfung";
    // The places are filled from left to right: first the joined file, then the original file it
    // was saved as. A translation has to keep that order, since the places carry no number.
    msgReplaced =
        "%s wurde als %s gespeichert.\r\n\r\nDie neu angelegte Datei wird nun von der "
        "ZEV-Software als Original-Datei weiter verwendet.";
    msgNoAction = "Keine Aktion. %s wurde nicht gefunden!";
    msgReplaceFailed = "Fehlgeschlagen! %s wurde nicht gefunden!";
    msgReplaceQuestion =
        "Möchten Sie jetzt die Originaldatei durch die neu zusammengebundene ersetzen?";
    msgReplaceCaption = "Die Originaldatei %s wirklich ersetzen?";
    msgTakenBehindCount =
        "%s Datensätze standen hinter dem Datensatzzähler ihrer Datei (nach einem Absturz) und "
        "wurden mit übernommen:";
    msgNotInTimeOrder =
        "%s wird nicht an die Stelle der Originaldatei gesetzt: Datensatz %s ist nicht später "
        "als der Datensatz vor ihm oder hat kein Datum. Die ZEV-Software würde sonst "
        "Datensätze ein zweites Mal speichern.\r\n\r\nPrüfen Sie die Datei mit \"Datei "
        "prüfen\" und reparieren Sie sie dann mit \"Reparieren\": die Reparatur sortiert die "
        "Datensätze und entfernt doppelte. Drücken Sie danach wieder \"Ausführen\".";
    msgLeftOut.Heading =
        "%s Datensätze, die ihre Dateien hinter ihrem Datensatzzähler enthalten, wurden nicht "
        "übernommen:";
    msgLeftOut.NotNewer = "%s: %s ab Datensatz %s, ein wiederholter oder älterer Datensatz";
    msgLeftOut.StrayMarker =
        "%s: %s ab Datensatz %s, hinter einer fremden EOF-Markierung (0x1A) innerhalb der "
        "gezählten Datensätze";
    msgLeftOut.NotContinuing = "%s: %s ab Datensatz %s, sie setzen die Datei nicht fort";
    msgLeftOut.BlankDate = "%s: %s ab Datensatz %s, Datensatz %s ohne Datum (DATE_TIME leer)";
    msgLeftOut.Repair =
        "Reparieren Sie diese Dateien mit der Reparaturprüfung (Datei prüfen, dann "
        "\"Reparieren\"): die Reparatur behält von ihren Datensätzen jeden mit einem Datum, "
        "einen je Zeitpunkt. Binden Sie sie danach erneut zusammen.";
    msgRefusal.NotOpened = "kann nicht geöffnet werden";
    msgRefusal.NoHeader = "kein gültiger dBase-III-Dateikopf";
    msgRefusal.Layout = "%s Felder, Datensatzlänge %s";
    msgRefusal.Field = "Feld %s ist nicht %s";
    msgRefusal.IsTarget = "ist die zusammengebundene Datei selbst";
}

void TFormConcatenateDbf::LoadEnglishTexts() {
    TLanguagePass pass;
    setWindowTitle("Concatenate ZEV .dbf files to only one compatible .dbf file");
    StaticText1->setText("... no files selected ...");
    LabelFilesTakenFrom->setText(Q(ReadLanguageText("LabelFilesTakenFrom")));
    LabelSelectFilesList->setText(Q(ReadLanguageText("LabelSelectFilesList")));
    LabelSelectFilesNotice->setText(Q(ReadLanguageText("LabelSelectFilesNotice")));
    LabelMarkSelectedFiles->setText(Q(ReadLanguageText("LabelMarkSelectedFiles")));
    LabelConcatFileNotice->setText(Q(ReadLanguageText("LabelConcatFileNotice")));
    LabelConcatRenameAdvice->setText(Q(ReadLanguageText("LabelConcatRenameAdvice")));
    LabelCheckConcatenated->setText("To check the concatenated file, press \"Check file\" --->");
    LabelRenameConcatenated->setText(
        "To use the concatenated file as new Original file, press \"Execute\" --->");
    ButtonNewDirectory->setText(Q(ReadLanguageText("ButtonNewDirectory")));
    ButtonStartConcatenate->setText(Q(ReadLanguageText("ButtonStartConcatenate")));
    ButtonCheckConcatenate->setText(Q(ReadLanguageText("ButtonCheckConcatenate")));
    ButtonClose->setText(Q(ReadLanguageText("ButtonClose")));
    ButtonRename->setText(Q(ReadLanguageText("Execute")));

    msgFewerThanTwoFiles = "Select at least two files to concatenate ...";
    msgConcatenateFinished = "Concatenate finished - check the result using the repair tool";
    msgReplaced =
        "%s has been saved as %s.\r\n\r\nThe concatenated file will be used as the new original "
        "file by the ZEV-Software.";
    msgNoAction = "Nothing to do! %s could not be found!";
    msgReplaceFailed = "No success! %s could not be found!";
    msgReplaceQuestion = "Do you like to replace the original file by the new concatenated, now?";
    msgReplaceCaption = "Truely replace the original file %s ?";
    msgTakenBehindCount = ReadLanguageText("msgTakenBehindCount");
    msgNotInTimeOrder = ReadLanguageText("msgJoinNotInTimeOrder");
    msgLeftOut.Heading = ReadLanguageText("msgLeftOutHeading");
    msgLeftOut.NotNewer = ReadLanguageText("msgLeftOutNotNewer");
    msgLeftOut.StrayMarker = ReadLanguageText("msgLeftOutStrayMarker");
    msgLeftOut.NotContinuing = ReadLanguageText("msgLeftOutNotContinuing");
    msgLeftOut.BlankDate = ReadLanguageText("msgLeftOutBlankDate");
    msgLeftOut.Repair = ReadLanguageText("msgLeftOutRepair");
    msgRefusal.NotOpened = ReadLanguageText("msgJoinNotOpened");
    msgRefusal.NoHeader = ReadLanguageText("msgJoinNoHeader");
    msgRefusal.Layout = ReadLanguageText("msgJoinLayout");
    msgRefusal.Field = ReadLanguageText("msgJoinField");
    msgRefusal.IsTarget = ReadLanguageText("msgJoinIsTarget");
}

void TFormConcatenateDbf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // At every opening. Not at every activation: closing the file dialog or a message box
    // activates the window again, which would undo the button states of the step just taken.
    FormActivate();
}

// Puts the buttons into the state for a fresh start: joining waits for a new choice of files and
// checking for a new join. Replacing is possible at once if a joined file from an earlier use of
// the window is still there.
void TFormConcatenateDbf::FormActivate() {
    if (GermanTexts)
        SetGermanTexts();
    else
        LoadEnglishTexts();
    ButtonStartConcatenate->setEnabled(false);
    ButtonCheckConcatenate->setEnabled(false);
    std::error_code ec;
    ButtonRename->setEnabled(!ConcatFileName.empty() && fs::exists(ConcatFileName, ec));
}

// Returns true only with at least one file. On cancel the caller's vector is left as it was;
// otherwise it receives full paths in UTF-8.
bool TFormConcatenateDbf::OpenDialogDirectory(std::vector<std::string>& files) {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter("Velto dBase files (*.dbf)");
    dialog.setDirectory(Q(SourceDirectory));
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    files.clear();
    for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
    return !files.empty();
}

void TFormConcatenateDbf::ButtonNewDirectoryClick() {
    // Comes before the dialog, so a cancelled choice leaves an empty list.
    CheckListBoxFileSummary->clear();
    std::vector<std::string> files;
    if (!ChooseFiles || !ChooseFiles(files)) return;

    // Row i of the list and CheckListBoxFilenames[i] mean the same file; the row shows only the
    // name and summary, so the path is found by this index. The list must not be sorted or changed
    // by itself.
    CheckListBoxFilenames = files;
    for (const std::string& file : files) {
        const std::string line =
            FileSummaryLine(fs::path(file).filename().string(), GetFileSummary(file));
        auto* item = new QListWidgetItem(Q(line), CheckListBoxFileSummary);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    SourceDirectory = FolderOf(files.front());
    StaticText1->setText(Q(SourceDirectory));

    if (files.size() < 2) {
        ButtonStartConcatenate->setEnabled(false);
        ShowMessageBox(msgFewerThanTwoFiles, "", MsgIcon::Information);
    } else {
        ButtonStartConcatenate->setEnabled(true);
    }
    ButtonCheckConcatenate->setEnabled(false);
}

void TFormConcatenateDbf::ButtonStartConcatenateClick() {
    // The ticks are counted at the click, since they can change after the files were chosen. The
    // count is also the range of the file bar, which moves one step per source.
    int ticked = 0;
    for (int i = 0; i < CheckListBoxFileSummary->count(); ++i)
        if (CheckListBoxFileSummary->item(i)->checkState() == Qt::Checked) ++ticked;
    if (ticked == 0) {
        ShowMessageBox("No files selected", "", MsgIcon::Information);
        return;
    }
    ProgressBarFiles->setRange(0, ticked);
    ProgressBarFiles->setValue(0);
    if (!Concatenate()) return;  // the message said why; the user may untick and start again
    ButtonStartConcatenate->setEnabled(false);
    ButtonCheckConcatenate->setEnabled(true);
    ButtonRename->setEnabled(true);
}

// Sets ConcatFileName before the join, so the later steps and the error messages name the same
// file. Returns true only for a finished join, even if some records were left out.
bool TFormConcatenateDbf::Concatenate() {
    ConcatFileName = SourceDirectory + kConcatName;
    std::vector<std::string> sources;
    // The shorter of the two lengths bounds the index: after a cancelled choice the list has no
    // rows while the paths of the choice before are still kept.
    const int lines =
        std::min(CheckListBoxFileSummary->count(), static_cast<int>(CheckListBoxFilenames.size()));
    for (int i = 0; i < lines; ++i)
        if (CheckListBoxFileSummary->item(i)->checkState() == Qt::Checked)
            sources.push_back(CheckListBoxFilenames[static_cast<size_t>(i)]);

    JoinProgress progress;
    // The bar counts in int while the record count is uint32_t, so larger counts are cut to
    // INT32_MAX: 3000000000 becomes 2147483647. ProcessMessages() lets the window repaint during
    // the join.
    progress.SourceStarted = [this](size_t, uint32_t count) {
        ProgressBarFiles->setValue(ProgressBarFiles->value() + 1);
        ProgressBarRecords->setRange(0, static_cast<int>(std::min<uint32_t>(count, INT32_MAX)));
        ProgressBarRecords->setValue(0);
        ProcessMessages();
    };
    progress.RecordCopied = [this](uint32_t n) {
        // A redraw for each record would slow the join, so only each 64th one counts: 64, 128,
        // 192. Records 193 to 200 of a table of 200 do not move the bar.
        if (n % 64 != 0) return;
        ProgressBarRecords->setValue(static_cast<int>(std::min<uint32_t>(n, INT32_MAX)));
        ProcessMessages();
    };
    // The leading :: picks the free function; inside the class the plain name means this method,
    // which takes no arguments.
    const JoinResult result = ::Concatenate(sources, ConcatFileName, progress, msgRefusal);
    ProgressBarRecords->setValue(ProgressBarRecords->maximum());

    switch (result.Status) {
        case JoinStatus::Joined: {
            // Records left out do not make the join fail; a summary that is not empty is added to
            // the message and turns it into a warning.
            const std::string leftOut = LeftOutSummary(sources, result, msgLeftOut);
            ShowMessageBox(msgConcatenateFinished +
                               BehindCountSummary(sources, result, msgTakenBehindCount) + leftOut,
                           "", leftOut.empty() ? MsgIcon::Information : MsgIcon::Warning);
            return true;
        }
        case JoinStatus::LayoutRefused: {
            std::string list;
            for (const std::string& refused : result.RefusedSources) list += "\r\n" + refused;
            ShowMessageBox(
                SelectLanguageText("These files do not have the layout of a ZEV database and "
                                   "cannot be concatenated:\r\n",
                                   "Diese Dateien haben nicht den Aufbau einer ZEV-Datenbank und "
                                   "können nicht zusammengebunden werden:\r\n") +
                    list,
                "", MsgIcon::Warning);
            return false;
        }
        case JoinStatus::CreateFailed:
            ShowMessageBox(FillText(SelectLanguageText("%s could not be created.",
                                                       "%s konnte nicht angelegt werden."),
                                    {ConcatFileName}),
                           "", MsgIcon::Error);
            return false;
        case JoinStatus::WriteFailed:
            ShowMessageBox(
                FillText(SelectLanguageText(
                             "Error while writing %s. The incomplete file was deleted.",
                             "Fehler beim Schreiben von %s. Die unvollständige Datei wurde "
                             "gelöscht."),
                         {ConcatFileName}),
                "", MsgIcon::Error);
            return false;
    }
    return false;
}

void TFormConcatenateDbf::ButtonCheckConcatenateClick() {
    if (FormCheckVeltoOrgDbf == nullptr || ConcatFileName.empty()) return;
    // Set before show(), because the window puts the path into its caption when it becomes active,
    // and the check reads it.
    FormCheckVeltoOrgDbf->DbfFileName = ConcatFileName;
    // Shown without waiting for it; modal to the tool so that it takes input over this window.
    FormCheckVeltoOrgDbf->setWindowModality(Qt::ApplicationModal);
    FormCheckVeltoOrgDbf->ButtonCheckDatabase->setEnabled(true);
    // Has to come before the check: showing the window resets its display and would wipe the log
    // and results of a check that ran first. exec() would not return until the window is closed,
    // so the check could not be started from here.
    FormCheckVeltoOrgDbf->show();
    FormCheckVeltoOrgDbf->ButtonCheckDatabaseClick();
}

// Replaces the original in four stages: the joined file must exist, its records must rise in time,
// the user must agree, and then the files are moved. The button is off from the start so that a
// second click cannot come in between; the ways out that leave the joined file in place switch it
// on again.
void TFormConcatenateDbf::ButtonRenameClick() {
    ButtonRename->setEnabled(false);
    // With the source folder "/data/" this gives "/data/Backup/OrgBk", the time stamp and ".dbf".
    // It is built once, so the name used and the name shown in a message are the same, however
    // long the question stays open.
    const std::string backup = SourceDirectory + "Backup/OrgBk" + MakeBackupStamp(Now()) + ".dbf";
    std::error_code ec;
    if (ConcatFileName.empty() || !fs::exists(ConcatFileName, ec)) {
        // Before the first join ConcatFileName is empty, so the message gives the bare file name
        // instead. The button stays off because there is nothing to put in place.
        ShowMessageBox(
            FillText(msgNoAction, {ConcatFileName.empty() ? kConcatName : ConcatFileName}), "",
            MsgIcon::Information);
        return;
    }
    // The main program goes on behind a table's last record: in a table that does not rise in
    // time it would store the records after that one a second time.
    const int64_t outOfOrder = FirstRecordOutOfTimeOrder(ConcatFileName);
    if (outOfOrder != 0) {
        // 0 means the records rise in time; a positive number is the first record that does not. A
        // negative result has no record number to show and is reported as record 1: 17 gives "17",
        // -1 gives "1".
        const std::string first = outOfOrder > 0 ? std::to_string(outOfOrder) : "1";
        ShowMessageBox(FillText(msgNotInTimeOrder, {ConcatFileName, first}), "", MsgIcon::Warning);
        ButtonRename->setEnabled(true);  // again once the file is repaired
        return;
    }
    const MsgResult answer =
        ShowMessageBox(msgReplaceQuestion, FillText(msgReplaceCaption, {TargetFileName}),
                       MsgIcon::Warning, MsgButtons::YesNo);
    if (answer != MsgResult::Yes) {
        ButtonRename->setEnabled(true);  // the joined table is still there
        return;
    }
    switch (ReplaceWithJoinedTable(ConcatFileName, TargetFileName, backup)) {
        // The button stays off: the joined file now carries the original's name, so there is
        // nothing left to put in place.
        case ReplaceStatus::Replaced:
            ShowMessageBox(FillText(msgReplaced, {ConcatFileName, TargetFileName}), "",
                           MsgIcon::Information);
            return;
        // These three share one message, which names the joined file only. The case below adds the
        // backup path, because there the original is to be found under that name.
        case ReplaceStatus::JoinedMissing:
        case ReplaceStatus::BackupFailed:
        case ReplaceStatus::RenameFailedRestored:
            ShowMessageBox(FillText(msgReplaceFailed, {ConcatFileName}), "", MsgIcon::Warning);
            break;
        case ReplaceStatus::RenameFailedInBackup:
            ShowMessageBox(FillText(msgReplaceFailed, {ConcatFileName}) + "\r\n\r\n" +
                               FillText(SelectLanguageText("The original file is kept as %s.",
                                                           "Die Originaldatei liegt als %s vor."),
                                        {backup}),
                           "", MsgIcon::Warning);
            break;
    }
    // After a failure the joined file may or may not still be there; the button offers another try
    // only if it is.
    ButtonRename->setEnabled(fs::exists(ConcatFileName, ec));
}
