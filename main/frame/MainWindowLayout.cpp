// The controls of the main window: pages, status bar, link indicator, timers and menus.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "StatusPanelFit.h"
#include "UnitVelto_Main.h"
#include "main/window/DialogControls.h"
#include "platform/QtText.h"

namespace {

// A sunken value text, as the layout's static texts show them.
QLabel* AddStaticText(QWidget* parent, const char* name, const char* text = "") {
    // The text is optional because a value field usually starts empty and is filled later; the
    // minimum width below keeps the sunken frame visible even with no text in it.
    QLabel* label = MakeDialogLabel(parent, name, text);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

// The object name is what findChild looks a control up by, so changing it breaks such lookups even
// though everything still compiles.
QPushButton* AddButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(Q(text), parent);
    button->setObjectName(name);
    return button;
}

// The action belongs to owner, not to the menu: QMenu::addAction takes no ownership of an existing
// action, so clearing or deleting the menu leaves it alive for as long as owner lives.
QAction* AddAction(QMenu* menu, QObject* owner, const char* name, const char* text) {
    auto* action = new QAction(Q(text), owner);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

}  // namespace

// Creates the empty pages first, then calls the builders that fill them. BuildTestPages, for
// instance, sets its grids directly on TabSheetInternal and TabSheetRain2, so those pointers must
// be set by then.
void TFormVeltoMain::BuildLayout() {
    setObjectName("FormVeltoMain");
    setWindowTitle("Wetterstation");
    // Single border without a maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(991, 720);
    // Minimum and maximum equal the size set above, which pins the window at 991 x 720; a change
    // of one of the three calls needs the same change in the other two.
    setMinimumSize(991, 720);
    setMaximumSize(991, 720);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    // Go by the titles here, since several member names say something else: TabSheetWind is the
    // page titled "EEprom", TabSheetRain2 is "Tests 2" and TabSheetHistory is "Offline".
    TabSheetDispNeu = MakeDialogPage(PageControl1, "TabSheetDispNeu", "Display");
    TabSheetDiagram = MakeDialogPage(PageControl1, "TabSheetDiagram", "Diagramme");
    TabSheetGrid = MakeDialogPage(PageControl1, "TabSheetGrid", "Tabelle");
    TabSheetDisplay = MakeDialogPage(PageControl1, "TabSheetDisplay", "z.Zt. frei");
    TabSheetInternal = MakeDialogPage(PageControl1, "TabSheetInternal", "Tests 1");
    TabSheetRain2 = MakeDialogPage(PageControl1, "TabSheetRain2", "Tests 2");
    TabSheetHistory = MakeDialogPage(PageControl1, "TabSheetHistory", "Offline");
    TabSheetWind = MakeDialogPage(PageControl1, "TabSheetWind", "EEprom");
    TabSheetUV = MakeDialogPage(PageControl1, "TabSheetUV", "UV-Index");
    layout->addWidget(PageControl1);
    setCentralWidget(central);

    BuildDisplayPage();
    BuildDiagramPage();
    BuildTestPages();
    BuildMenus();
    BuildStatusBar();
    BuildHistoryTablePage();
    BuildProgramSettingsActions();

    // Both timers are only prepared here with a period of 1000 ms; setting the interval does not
    // start them, so no timeout comes before start() is called elsewhere.
    TimerStartProgram = new QTimer(this);
    TimerStartProgram->setObjectName("TimerStartProgram");
    TimerStartProgram->setInterval(1000);
    TimerCheckRead = new QTimer(this);
    TimerCheckRead->setObjectName("TimerCheckRead");
    TimerCheckRead->setInterval(1000);
}

// BuildDisplayPage: MainDisplayLayout.cpp.

void TFormVeltoMain::BuildTestPages() {
    // "Tests 1": the log memo and the device console.
    auto* t1 = new QGridLayout(TabSheetInternal);
    MemoBoxLog = new QPlainTextEdit(TabSheetInternal);
    MemoBoxLog->setObjectName("MemoBoxLog");
    MemoBoxLog->setReadOnly(true);
    // The log runs for as long as the program does: the oldest lines go first.
    MemoBoxLog->setMaximumBlockCount(kLogMemoLines);
    CheckBoxLog = new QCheckBox("Ablauf loggen", TabSheetInternal);
    CheckBoxLog->setObjectName("CheckBoxLog");
    CheckBoxLog->setChecked(true);
    CheckBoxShowEEpromContents = new QCheckBox("Tabellen aktualisieren", TabSheetInternal);
    CheckBoxShowEEpromContents->setObjectName("CheckBoxShowEEpromContents");
    CheckBoxShowEEpromContents->setChecked(true);
    ButtonClearList = AddButton(TabSheetInternal, "ButtonClearList", "Liste löschen");
    StaticTextPreviousPos = AddStaticText(TabSheetInternal, "StaticTextPreviousPos");
    ButtonDevconDisable = AddButton(TabSheetInternal, "ButtonDevconDisable", "Devcon disable");
    ButtonDevconEnable = AddButton(TabSheetInternal, "ButtonDevconEnable", "Devcon enable");
    ButtonDevconRestart = AddButton(TabSheetInternal, "ButtonDevconRestart", "Devcon restart");
    // The memo spans the eight rows 0 to 7 that the controls in column 1 occupy one by one. A
    // ninth control there needs a larger span, or the memo ends above it.
    t1->addWidget(MemoBoxLog, 0, 0, 8, 1);
    t1->addWidget(CheckBoxLog, 0, 1);
    t1->addWidget(CheckBoxShowEEpromContents, 1, 1);
    t1->addWidget(ButtonClearList, 2, 1);
    t1->addWidget(MakeDialogLabel(TabSheetInternal, "LabelPreviousPos", "Letzte Position"), 3, 1);
    t1->addWidget(StaticTextPreviousPos, 4, 1);
    t1->addWidget(ButtonDevconDisable, 5, 1);
    t1->addWidget(ButtonDevconEnable, 6, 1);
    t1->addWidget(ButtonDevconRestart, 7, 1);
    // Only the memo's column stretches, so it takes the spare width and the controls keep their
    // natural one.
    t1->setColumnStretch(0, 1);

    // "Tests 2": the USB status texts, the transfer counters and the read timer switch.
    auto* t2 = new QGridLayout(TabSheetRain2);
    auto* usb = MakeDialogGroup(TabSheetRain2, "GroupBoxUsbConnection", " USB-Verbindung ");
    auto* usbGrid = new QGridLayout(usb);
    StaticTextUsbDLL = AddStaticText(usb, "StaticTextUsbDLL");
    StaticTextUsbDriver = AddStaticText(usb, "StaticTextUsbDriver");
    StaticTextUsbCable = AddStaticText(usb, "StaticTextUsbCable");
    StaticTextUsbDevice = AddStaticText(usb, "StaticTextUsbDevice");
    usbGrid->addWidget(MakeDialogLabel(usb, "LabelUsbDll", "USB.DLL"), 0, 0);
    usbGrid->addWidget(StaticTextUsbDLL, 0, 1);
    usbGrid->addWidget(MakeDialogLabel(usb, "LabelUsbDriver", "Treiber"), 1, 0);
    usbGrid->addWidget(StaticTextUsbDriver, 1, 1);
    usbGrid->addWidget(MakeDialogLabel(usb, "LabelUsbPort", "USB-Kabel"), 2, 0);
    usbGrid->addWidget(StaticTextUsbCable, 2, 1);
    usbGrid->addWidget(MakeDialogLabel(usb, "LabelUsbDevice", "USB-Gerät"), 3, 0);
    usbGrid->addWidget(StaticTextUsbDevice, 3, 1);

    auto* counters = MakeDialogGroup(TabSheetRain2, "GroupBoxCounters", " Zähler ");
    auto* cGrid = new QGridLayout(counters);
    // Despite their names, the Label... members here are the value fields, not captions; they
    // start at "0" so that the group reads sensibly before the first count arrives.
    LabelReadcycles = AddStaticText(counters, "LabelReadcycles", "0");
    LabelWriteTrials = AddStaticText(counters, "LabelWriteTrials", "0");
    LabelReadTrials = AddStaticText(counters, "LabelReadTrials", "0");
    LabelWrongCheckSum = AddStaticText(counters, "LabelWrongCheckSum", "0");
    StaticTextBytesCounter = AddStaticText(counters, "StaticTextBytesCounter", "0");
    // Pairs each caption with its value field, and the order of the pairs is the order of the
    // rows. A further counter needs just one more entry.
    const std::pair<const char*, QLabel*> rows[] = {{"Lesezyklen", LabelReadcycles},
                                                    {"Schreibversuche", LabelWriteTrials},
                                                    {"Leseversuche", LabelReadTrials},
                                                    {"Prüfsummenfehler", LabelWrongCheckSum},
                                                    {"Bytes", StaticTextBytesCounter}};
    int r = 0;
    for (const auto& [caption, value] : rows) {
        // These captions get no object name, so a lookup by name cannot find them.
        cGrid->addWidget(new QLabel(Q(caption), counters), r, 0);
        // The row advances only here, after the caption has used it: "Prüfsummenfehler", the
        // fourth pair, puts both its labels in row 3 and leaves r at 4 for "Bytes".
        cGrid->addWidget(value, r++, 1);
    }
    auto* timer = MakeDialogGroup(TabSheetRain2, "GroupBoxTimer", " Timer aus-/einschalten ");
    auto* timerLayout = new QHBoxLayout(timer);
    // The names do not tell the two apart: Button3 is the one that reads "aus" (off), Button4 the
    // one that reads "ein" (on).
    Button3 = AddButton(timer, "Button3", "aus");
    Button4 = AddButton(timer, "Button4", "ein");
    timerLayout->addWidget(Button3);
    timerLayout->addWidget(Button4);

    t2->addWidget(usb, 0, 0);
    t2->addWidget(counters, 0, 1);
    t2->addWidget(timer, 1, 0);
    // Row 2 holds nothing and takes all the spare height, which keeps the groups together at the
    // top of the page.
    t2->setRowStretch(2, 1);
}

void TFormVeltoMain::BuildMenus() {
    mnuFile = menuBar()->addMenu("Datei");
    mnuFile->setObjectName("mnuFile");
    NeueDatenLesen = AddAction(mnuFile, this, "NeueDatenLesen", "Neue Daten lesen");
    // Needs mnuFile to be set already. A menu shows its entries in the order they are added, so
    // whatever this call appends to mnuFile lands between the read command and the separator.
    BuildDeviceSettingsMenu();
    mnuFile->addSeparator();
    FileQuit = AddAction(mnuFile, this, "FileQuit", "&Beenden");

    mnuLanguage = menuBar()->addMenu("Sprache");
    mnuLanguage->setObjectName("mnuLanguage");
    FileLanguageGerman = AddAction(mnuLanguage, this, "FileLanguageGerman", "Deutsch");
    FileLanguageEnglish = AddAction(mnuLanguage, this, "FileLanguageEnglish", "English");
    // An action group is exclusive by default, so checking one language unchecks the other.
    // Neither is checked here; the menu shows no tick until other code sets the one in use.
    auto* group = new QActionGroup(this);
    for (QAction* a : {FileLanguageGerman, FileLanguageEnglish}) {
        a->setCheckable(true);
        group->addAction(a);
    }

    mnuHelp = menuBar()->addMenu("&Hilfe");
    mnuHelp->setObjectName("mnuHelp");
    HelpContentsPage = AddAction(mnuHelp, this, "HelpContentsPage", "Inhaltsverzeichnis");
    // The key works wherever the focus is in this window, without the menu being open.
    HelpContentsPage->setShortcut(QKeySequence(Qt::Key_F1));
    HelpContents = AddAction(mnuHelp, this, "HelpContents", "Hilfe-Kapitel");
    HelpIndex = AddAction(mnuHelp, this, "HelpIndex", "Hilfe-Index");
    HelpTopicSearch = AddAction(mnuHelp, this, "HelpTopicSearch", "Suche über Schlüssel&wort");
    mnuHelp->addSeparator();
    HelpAbout = AddAction(mnuHelp, this, "HelpAbout", "... über ZEV-&Velto");
}

void TFormVeltoMain::BuildStatusBar() {
    StatusBarVelto = new QStatusBar(this);
    StatusBarVelto->setObjectName("StatusBarVelto");
    // The window has a fixed size, so a grip would offer a resize that cannot happen.
    StatusBarVelto->setSizeGripEnabled(false);
    QFont font("MS Sans Serif");
    StatusBarVelto->setFont(font);
    const char* texts[4] = {"warten ...", "0:00", "", "Noch keine USB.DLL geladen!"};
    // A width of 0 marks the panel that gets no fixed width and a stretch factor of 1 instead:
    // panel 3 takes whatever room the others leave, which suits its longer messages.
    const int widths[4] = {90, 60, 200, 0};
    // What panels 0 to 2 show, in both languages: each is sized for the widest.
    const QStringList shown[3] = {
        {"warten ...", "lesen ...", "N.C.", "waiting ...", "reading ..."},
        {"0:00", "59:59"},
        {"Letzte Aufzeichnung: 31.12. 23:59", "Latest record: 31.12. 23:59"}};
    for (int i = 0; i < 4; ++i) {
        StatusBarPanel[i] = new QLabel(Q(texts[i]), StatusBarVelto);
        StatusBarPanel[i]->setObjectName(QString("StatusPanel%1").arg(i));
        StatusBarPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Set before the fitting below, so that a measurement with the label's own font already
        // uses the final one.
        StatusBarPanel[i]->setFont(font);
        if (widths[i] > 0) StatusBarPanel[i]->setFixedWidth(widths[i]);
        // The check guards the array as well: shown has entries for panels 0 to 2 only, and index
        // 3 would read past its end.
        if (i < 3) FitStatusPanel(StatusBarPanel[i], shown[i]);
        StatusBarVelto->addWidget(StatusBarPanel[i], widths[i] > 0 ? 0 : 1);
        // Keeps the text beside the label, so that the stored copy and the display start out
        // equal.
        StatusPanels[i] = texts[i];
    }
    // The progress of a read sits where the user looks while waiting for it, beside the link
    // indicator; it is shown only while a read runs.
    ProgressBarDownload = new QProgressBar(StatusBarVelto);
    ProgressBarDownload->setObjectName("ProgressBarDownload");
    // The bar expects plain values up to 131104, not percentages: 65552 shows as 50%. QProgressBar
    // ignores a value outside the range, so a larger one leaves the bar where it was.
    ProgressBarDownload->setRange(0, 131104);
    ProgressBarDownload->setFixedWidth(160);
    // Limits the bar to the height of a text line plus 4 pixels, so that showing it does not make
    // the status bar taller.
    ProgressBarDownload->setMaximumHeight(QFontMetrics(font).height() + 4);
    ProgressBarDownload->setFont(font);
    ProgressBarDownload->setVisible(false);
    // Permanent widgets sit at the right end and stay visible during a temporary showMessage text,
    // which hides the ordinary panels. They line up in the order added, so the bar comes to the
    // left of the indicator.
    StatusBarVelto->addPermanentWidget(ProgressBarDownload);
    PanelLED = new QLabel("USB", StatusBarVelto);
    PanelLED->setObjectName("PanelLED");
    PanelLED->setAlignment(Qt::AlignCenter);
    PanelLED->setFixedWidth(40);
    // A label does not fill its own background by default, so a background colour set in its
    // palette would not show without this.
    PanelLED->setAutoFillBackground(true);
    StatusBarVelto->addPermanentWidget(PanelLED);
    // The window takes ownership of the bar here, and statusBar() returns this one from now on.
    setStatusBar(StatusBarVelto);
    // The qualifier is needed because the plain name PanelLED means the label in this class, while
    // TVeltoCore has a value of the same name. The call comes last because the label must exist
    // before it is painted.
    PaintPanelLED(static_cast<uint32_t>(TVeltoCore::PanelLED));
}
