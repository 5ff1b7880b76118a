/*
 * Shows the settings of one locale as a list of text lines and saves that list to a file on
 * request. The constructor builds the window with German texts and fixes the locale. Showing the
 * window then refills the list through FormShow, while activating it sets the texts through
 * FormActivate, so the language can change between two visits without a new window. The save
 * button works from the list's items, so the file gets the lines on display.
 */
#include "check/UnitFormGetUserDefaultLCID.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "check/CheckLanguage.h"
#include "check/RegionalSettingsReport.h"
#include "platform/LanguageSelect.h"
#include "platform/LocaleInfo.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"

TFormGetUserDefaultLCID* FormGetUserDefaultLCID = nullptr;

namespace {

const char* const kGermanCaption = "Benutzerdefinierte Ländereinstellungen";
const char* const kGermanNotice =
    "Die nachfolgende Liste enthält alle von der Ländereinstellung abhängigen, relevanten Daten. "
    "Vorne stehen jeweils die unter Windows verwalteten Konstantennamen, dahinter die jeweilige "
    "Einstellung, wie sie auch im Programm verwendet wird.";
const char* const kGermanSaveButton = "Die Daten in die Datei \"Lang_Set.txt\" schreiben";
const char* const kGermanSaved =
    "Die Datei 'Lang_Set.txt' wurde gespeichert. Sie kann bei einer Fehlersuche hilfreich sein.";

}  // namespace

// SavedMessage starts in German like the widgets' texts, so it is filled even before the first
// activation picks the language.
TFormGetUserDefaultLCID::TFormGetUserDefaultLCID(QWidget* parent)
    : QDialog(parent), LocaleId(UserDefaultLcid()), SavedMessage(kGermanSaved) {
    setObjectName("FormGetUserDefaultLCID");
    setWindowTitle(kGermanCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The size fits the fixed positions below: 8 + 337 + 8 gives the width 353, and the button's
    // top 465 plus its height 28 plus 8 gives the height 501. Change them together.
    setFixedSize(353, 501);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);

    LabelLanguageNotice = new QLabel(Q(kGermanNotice), this);
    LabelLanguageNotice->setObjectName("LabelLanguageNotice");
    LabelLanguageNotice->setWordWrap(true);
    LabelLanguageNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelLanguageNotice->setGeometry(8, 6, 337, 70);

    ListBoxUserItems = new QListWidget(this);
    ListBoxUserItems->setObjectName("ListBoxUserItems");
    // Keeps the lines in the report's order, which is also the order they are saved in.
    ListBoxUserItems->setSortingEnabled(false);
    ListBoxUserItems->setGeometry(8, 80, 337, 377);

    ButtonSaveLogFile = new QPushButton(Q(kGermanSaveButton), this);
    ButtonSaveLogFile->setObjectName("ButtonSaveLogFile");
    ButtonSaveLogFile->setGeometry(8, 465, 337, 28);
    connect(ButtonSaveLogFile, &QPushButton::clicked, this, [this] { ButtonSaveLogFileClick(); });
}

void TFormGetUserDefaultLCID::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TFormGetUserDefaultLCID::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

// Takes its own snapshot of the locale for this one line, unlike FormShow, which uses one for the
// whole list. The next FormShow clears a line added here.
void TFormGetUserDefaultLCID::AddLocaleItem(const std::string& name, uint32_t type) {
    const TLocaleInfo locale = TLocaleInfo::ForLcid(LocaleId);
    ListBoxUserItems->addItem(Q(RegionalReportLine(name, locale.Text(type))));
}

void TFormGetUserDefaultLCID::FormShow() {
    // Without this a second showing would append the whole report again.
    ListBoxUserItems->clear();
    // The settings are read anew at every showing, from one snapshot of the locale.
    const TLocaleInfo locale = TLocaleInfo::ForLcid(LocaleId);
    for (const std::string& line :
         BuildRegionalSettingsReport([&](uint32_t type) { return locale.Text(type); }))
        ListBoxUserItems->addItem(Q(line));
}

void TFormGetUserDefaultLCID::FormActivate() {
    // German has to set each text again, because an earlier activation may have put in the other
    // language.
    if (GermanTexts) {
        setWindowTitle(kGermanCaption);
        LabelLanguageNotice->setText(Q(kGermanNotice));
        ButtonSaveLogFile->setText(Q(kGermanSaveButton));
        SavedMessage = kGermanSaved;
        return;
    }
    TLanguagePass pass;
    setWindowTitle(Q(ReadLanguageText("FormLanguageSettings")));
    ButtonSaveLogFile->setText(Q(ReadLanguageText("ButtonSaveLogFile")));
    LabelLanguageNotice->setText(Q(ReadLanguageText("LabelLanguageNotice")));
    SavedMessage = ReadLanguageText("msgCheckLanguage");
}

void TFormGetUserDefaultLCID::ButtonSaveLogFileClick() {
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxUserItems->count(); ++i)
        lines.push_back(ListBoxUserItems->item(i)->text().toStdString());
    // A failed write ends here, so the error is not followed by the message that the file was
    // saved.
    if (!SaveRegionalSettingsReport(lines, kRegionalReportFileName)) {
        ShowMessageBox(
            SelectLanguageText("The file 'Lang_Set.txt' could not be written.",
                               "Die Datei 'Lang_Set.txt' konnte nicht geschrieben werden."),
            "", MsgIcon::Error);
        return;
    }
    ShowMessageBox(SavedMessage, "", MsgIcon::Information);
}
