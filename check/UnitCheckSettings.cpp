/*
 * Builds the tool's main window with German texts in its widgets and leads from its buttons to the
 * other windows. The constructor takes the table path and the language from the command line; the
 * path then lives in DbfFileName, is changed by the file dialog and is handed to the check and
 * joining windows each time they are opened. Those windows are reached through global pointers,
 * and a button whose window does not exist does nothing. When the window becomes active and the
 * language is not German, the texts are replaced, nearly all of them from the language file.
 */
#include "check/UnitCheckSettings.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "check/CheckCommandLine.h"
#include "check/CheckLanguage.h"
#include "check/CheckPictures.h"
#include "check/PathShortening.h"
#include "check/UnitFormCheckVeltoOrgDbf.h"
#include "check/UnitFormConcatenateDbf.h"
#include "check/UnitFormGetUserDefaultLCID.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "shared/dbf/Unitdbf3.h"

TFormCheckLanguageSettings* FormCheckLanguageSettings = nullptr;

namespace {

QPushButton* Button(const char* text, QWidget* parent) {
    return new QPushButton(QString::fromUtf8(text), parent);
}

}  // namespace

TFormCheckLanguageSettings::TFormCheckLanguageSettings(const std::vector<std::string>& arguments,
                                                       QWidget* parent)
    : QWidget(parent) {
    // The command line fixes the language before any other window is built.
    const CheckCommandLine line = ParseCheckCommandLine(arguments, ProgramFolder());
    DbfFileName = line.DbfFileName;
    GermanTexts = line.GermanTexts;
    SetDbfGermanTexts(GermanTexts);

    setWindowTitle(QString::fromUtf8("ZEV Software - Daten prüfen und bearbeiten"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(382, 363);

    // The captions start out German. FormActivate leaves them alone in German and otherwise
    // overwrites them, so a new widget with a text also needs a line in LoadEnglishTexts.
    GroupBoxLanguageSettings =
        new QGroupBox(QString::fromUtf8(" Einstellungen der gewählten Landessprache "), this);
    LabelLanguageHint =
        new QLabel(QString::fromUtf8("zeigt die momentan gültigen Ländereinstellungen ..."),
                   GroupBoxLanguageSettings);
    ButtonCheckLanguageSettings = Button("Anzeigen", GroupBoxLanguageSettings);
    LabelLanguageHint->setWordWrap(true);
    auto* g1 = new QHBoxLayout(GroupBoxLanguageSettings);
    g1->addWidget(LabelLanguageHint, 1);
    g1->addWidget(ButtonCheckLanguageSettings);

    GroupBoxCheckMirrorMem =
        new QGroupBox(QString::fromUtf8(" Prüfen der EEprom-Spielegdatei Mirror.mem "), this);
    LabelCheckMirrorMemFile = new QLabel(
        QString::fromUtf8("Die Datei \"Mirror.mem\" im Programmverzeichnis ...\\Mirror prüfen"),
        GroupBoxCheckMirrorMem);
    ButtonCheckMirrorFile = Button("Start", GroupBoxCheckMirrorMem);
    auto* g2 = new QHBoxLayout(GroupBoxCheckMirrorMem);
    g2->addWidget(LabelCheckMirrorMemFile, 1);
    g2->addWidget(ButtonCheckMirrorFile);
    GroupBoxCheckMirrorMem->hide();  // the mirror check is not offered

    GroupBoxCheckOrgDbf =
        new QGroupBox(QString::fromUtf8(" Prüfen der Datenbank-Datei *.dbf "), this);
    LabelCheckOrgDbfFile =
        new QLabel(QString::fromUtf8("Die folgende, mit der ZEV-Software erstellte Datei prüfen:"),
                   GroupBoxCheckOrgDbf);
    StaticTextFilename = new QLabel(GroupBoxCheckOrgDbf);
    StaticTextFilename->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A fixed width makes width() valid at once: ShowFileName measures with it at the end of this
    // constructor, before any layout has run.
    StaticTextFilename->setFixedWidth(225);
    ButtonNewFilename = Button("...", GroupBoxCheckOrgDbf);
    ButtonNewFilename->setFixedWidth(24);
    ButtonCheckVeltoOrg = Button("Start", GroupBoxCheckOrgDbf);
    auto* g3 = new QGridLayout(GroupBoxCheckOrgDbf);
    g3->addWidget(LabelCheckOrgDbfFile, 0, 0, 1, 3);
    g3->addWidget(StaticTextFilename, 1, 0);
    g3->addWidget(ButtonNewFilename, 1, 1);
    g3->addWidget(ButtonCheckVeltoOrg, 1, 2);
    g3->setColumnStretch(2, 1);

    GroupBoxConcatenate = new QGroupBox(
        QString::fromUtf8(" Zusammenpacken zu einer einzigen Original-Datenbank (.dbf) "), this);
    Image1 = new QLabel(GroupBoxConcatenate);
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(TableSymbolPicture());
    LabelConcatenateNotice = new QLabel(
        QString::fromUtf8("Stellen Sie sicher, dass jede der Datenbanken vor dem Zusammenpacken "
                          "geprüft wurde und legen Sie eine Sicherungskopie Ihrer Original-Datei "
                          "(z.B. von VeltoOrg.dbf) an."),
        GroupBoxConcatenate);
    LabelConcatenateNotice->setWordWrap(true);
    ButtonConcatenate = Button("Start", GroupBoxConcatenate);
    auto* g4 = new QGridLayout(GroupBoxConcatenate);
    g4->addWidget(Image1, 0, 0, Qt::AlignTop);
    g4->addWidget(LabelConcatenateNotice, 0, 1, 1, 2);
    g4->addWidget(ButtonConcatenate, 1, 2, Qt::AlignRight);
    g4->setColumnStretch(1, 1);

    ButtonCloseAndStart = Button("Schließen und das ZEV-Programm starten", this);
    ButtonClose = Button("Schließen", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ButtonCloseAndStart);
    bottom->addStretch(1);
    bottom->addWidget(ButtonClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addWidget(GroupBoxLanguageSettings);
    layout->addWidget(GroupBoxCheckMirrorMem);
    layout->addWidget(GroupBoxCheckOrgDbf);
    layout->addWidget(GroupBoxConcatenate);
    layout->addStretch(1);
    layout->addLayout(bottom);

    connect(ButtonCheckLanguageSettings, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonCheckLanguageSettingsClick);
    connect(ButtonNewFilename, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonNewFilenameClick);
    connect(ButtonCheckVeltoOrg, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonCheckVeltoOrgClick);
    connect(ButtonConcatenate, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonConcatenateClick);
    connect(ButtonCloseAndStart, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonCloseAndStartClick);
    connect(ButtonClose, &QPushButton::clicked, this,
            &TFormCheckLanguageSettings::ButtonCloseClick);

    ShowFileName();
}

// Fits the path to the inside of the label: its width less the frame on both sides and 4 pixels of
// room. With a frame one pixel wide that is 225 - 2 - 4 = 219 pixels. The label's own font is
// measured, so the result matches what is drawn.
void TFormCheckLanguageSettings::ShowFileName() {
    const QFontMetrics metrics(StaticTextFilename->font());
    const int width = StaticTextFilename->width() - 2 * StaticTextFilename->frameWidth() - 4;
    StaticTextFilename->setText(Q(ShortenPath(DbfFileName, width, [&](const std::string& s) {
        return metrics.horizontalAdvance(Q(s));
    })));
    // The shortened text may have lost parts of the path, so the tooltip carries all of it.
    StaticTextFilename->setToolTip(Q(DbfFileName));
}

// Runs at each activation that activation_ reports. In German the texts from the constructor are
// still in place, so only the application name is set; otherwise the texts are loaded again.
void TFormCheckLanguageSettings::FormActivate() {
    if (GermanTexts) {
        QApplication::setApplicationName(QString::fromUtf8("Dateien und Einstellungen prüfen ..."));
        return;
    }
    LoadEnglishTexts();
}

// Overwrites the texts in place. The keys equal the member names except for the window title, and
// LabelLanguageHint has its English text here instead of a key.
void TFormCheckLanguageSettings::LoadEnglishTexts() {
    TLanguagePass pass;
    QApplication::setApplicationName(QStringLiteral("Quorvex ..."));
    auto text = [](const char* key) { return Q(ReadLanguageText(key)); };
    setWindowTitle(text("FormCheckSettings"));
    GroupBoxLanguageSettings->setTitle(text("GroupBoxLanguageSettings"));
    GroupBoxCheckOrgDbf->setTitle(text("GroupBoxCheckOrgDbf"));
    GroupBoxCheckMirrorMem->setTitle(text("GroupBoxCheckMirrorMem"));
    GroupBoxConcatenate->setTitle(text("GroupBoxConcatenate"));
    ButtonCheckLanguageSettings->setText(text("ButtonCheckLanguageSettings"));
    ButtonCheckVeltoOrg->setText(text("ButtonCheckVeltoOrg"));
    ButtonCheckMirrorFile->setText(text("ButtonCheckMirrorFile"));
    ButtonConcatenate->setText(text("ButtonConcatenate"));
    ButtonCloseAndStart->setText(text("ButtonCloseAndStart"));
    ButtonClose->setText(text("ButtonClose"));
    LabelCheckOrgDbfFile->setText(text("LabelCheckOrgDbfFile"));
    LabelCheckMirrorMemFile->setText(text("LabelCheckMirrorMemFile"));
    LabelConcatenateNotice->setText(text("LabelConcatenateNotice"));
    LabelLanguageHint->setText(QStringLiteral("Displays the current language settings ..."));
}

void TFormCheckLanguageSettings::ButtonCheckLanguageSettingsClick() {
    if (FormGetUserDefaultLCID != nullptr) FormGetUserDefaultLCID->exec();
}

// The dialog opens at the current table. A cancelled dialog returns an empty string, and returning
// early then keeps the old path, so DbfFileName does not become empty.
void TFormCheckLanguageSettings::ButtonNewFilenameClick() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), Q(DbfFileName), QStringLiteral("ZEV database (*.dbf);;All (*)"));
    if (chosen.isEmpty()) return;
    DbfFileName = chosen.toStdString();
    ShowFileName();
}

// The check window is reused from one opening to the next. A check switches its start button off
// and does not switch it on again, so each opening has to enable it here; the path is set first
// because the window shows it in its caption.
void TFormCheckLanguageSettings::ButtonCheckVeltoOrgClick() {
    if (FormCheckVeltoOrgDbf == nullptr) return;
    FormCheckVeltoOrgDbf->DbfFileName = DbfFileName;
    FormCheckVeltoOrgDbf->ButtonCheckDatabase->setEnabled(true);
    FormCheckVeltoOrgDbf->exec();
}

// Each opening starts again in the Data folder, whatever folder was used before, and takes the
// current table as the file to be replaced. The path is put together without a separator, so
// ProgramFolder() has to end in one.
void TFormCheckLanguageSettings::ButtonConcatenateClick() {
    if (FormConcatenateDbf == nullptr) return;
    FormConcatenateDbf->SourceDirectory = ProgramFolder() + "Data/";
    FormConcatenateDbf->TargetFileName = DbfFileName;
    FormConcatenateDbf->exec();
}

// The started program gets no arguments and the program folder as its working directory. The start
// comes before close(), because closing the main window may end this tool.
void TFormCheckLanguageSettings::ButtonCloseAndStartClick() {
    // The result of the start is not examined: the tool closes in any case.
    ShellStart(ProgramFolder() + "Zev_Velto", {}, ProgramFolder());
    close();
}

void TFormCheckLanguageSettings::ButtonCloseClick() { close(); }

// Texts are refreshed before the base class sees the event. The event is passed on in every case,
// since QWidget does its own work on activation and on other events.
bool TFormCheckLanguageSettings::event(QEvent* e) {
    if (activation_.Activated(e)) FormActivate();
    return QWidget::event(e);
}
