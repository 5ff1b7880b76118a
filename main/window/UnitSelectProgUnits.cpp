/*
 * Builds a settings dialog with pages for display units, sensor channels and table columns, and
 * handles the clicks and drags that its plain widgets do not report themselves. The constructor
 * builds the pages first, then loads the texts and then fills the unit lists, because each step
 * uses what the one before has made. Channel colours live as numbers in a property of their
 * panels, and the palette merely displays them. Mouse and drag events of the panels and of the
 * column list pass through eventFilter, which turns them into panel numbers or row numbers for the
 * handler methods. Accepted tells how the last showing ended.
 */
#include "UnitSelectProgUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LanguageFile.h"
#include "main/chart/ChartView.h"
#include "main/views/ChannelColors.h"
#include "main/views/UnitChoices.h"
#include "platform/LanguageSelect.h"
#include "platform/QtText.h"

TFormSelectProgUnits* FormSelectProgUnits = nullptr;

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Creates a titled box with one combo box in it. The combo comes back through the reference to the
// pointer, which is how the ComboBoxUnit members get their values. The group belongs to the parent
// and the combo to the group, so Qt deletes both.
QGroupBox* UnitGroup(QWidget* parent, const char* name, const char* title, QComboBox*& combo,
                     const char* comboName) {
    auto* group = Named(new QGroupBox(Q(title), parent), name);
    combo = Named(new QComboBox(group), comboName);
    // A drop-down combo whose text can be typed over; typing never adds an item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(250);
    (new QVBoxLayout(group))->addWidget(combo);
    return group;
}

// Packs a colour with red in the lowest byte, then green, then blue. Red 255, green 210, blue 0
// gives 255 + 210 * 256 = 54015. The shifts bind tighter than the bars, so no brackets are needed.
// Transparency is dropped.
int ToWindowsColor(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

// Marks drags that start in the column list. The event filter leaves drags without this format
// alone.
const char* const kDragFormat = "application/x-zev-column-item";

}  // namespace

TFormSelectProgUnits::TFormSelectProgUnits(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormSelectProgUnits");
    setWindowTitle(Q("Programm-Grundeinstellungen"));
    QFont font("Tahoma");
    // A size in pixels does not grow with the screen's dots per inch, in keeping with the fixed
    // client area set below.
    font.setPixelSize(11);
    setFont(font);
    SetFixedClientSize(621, 374);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheetSetProgUnits = Named(new QWidget(PageControl1), "TabSheetSetProgUnits");
    TabSheetSetChannels = Named(new QWidget(PageControl1), "TabSheetSetChannels");
    TabSheetSetTableColumns = Named(new QWidget(PageControl1), "TabSheetSetTableColumns");
    PageControl1->addTab(TabSheetSetProgUnits, Q("Einheiten einstellen"));
    PageControl1->addTab(TabSheetSetChannels, Q("Sensoren festlegen"));
    PageControl1->addTab(TabSheetSetTableColumns, Q("Tabellenspalten"));
    // Hides the tab of the columns page without removing it. The page is still built, gets its
    // texts and keeps its index 2.
    PageControl1->setTabVisible(2, false);
    layout->addWidget(PageControl1, 1);
    // The three build methods create the widgets that LoadLanguageTexts and FillUnitCombos use
    // without testing for null, so they have to come first.
    BuildUnitsPage();
    BuildChannelsPage();
    BuildColumnsPage();

    GroupBoxTrenn = Named(new QGroupBox(this), "GroupBoxTrenn");
    // At a height of 2 pixels the empty group box is no more than a dividing line above the
    // buttons.
    GroupBoxTrenn->setFixedHeight(2);
    layout->addWidget(GroupBoxTrenn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonCancel = Named(new QPushButton(Q("&Abbrechen"), this), "ButtonCancel");
    ButtonAccept = Named(new QPushButton(Q("&Übernehmen"), this), "ButtonAccept");
    // Enter accepts the dialog. In a QDialog a focused button with auto-default takes over the
    // Enter key; switching that off for ButtonCancel keeps Enter on ButtonAccept even when the
    // focus is on cancel.
    ButtonAccept->setDefault(true);
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonAccept);
    layout->addLayout(buttons);
    connect(ButtonAccept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
    // Whoever replaces this function must keep its contract: the colour passed in is the starting
    // choice, true means it now holds the new one, and false means it was left as it was.
    ChooseColor = [this](QColor& color) {
        ColorDialog1->setCurrentColor(color);
        // The class name is needed here, because the member Accepted hides the dialog result of
        // the same name.
        if (ColorDialog1->exec() != QDialog::Accepted) return false;
        color = ColorDialog1->currentColor();
        return true;
    };

    // Must come before FillUnitCombos, which copies the unit texts into the lists. A later call of
    // LoadLanguageTexts alone would change captions but not the entries already in the combo
    // boxes.
    if (!GermanTexts) LoadLanguageTexts();
    FillUnitCombos();
}

TFormSelectProgUnits::~TFormSelectProgUnits() {
    // The global never outlives the window it points to.
    if (FormSelectProgUnits == this) FormSelectProgUnits = nullptr;
}

// Lays the page out as a grid of two columns: the hint across row 0, the six unit groups in pairs
// in rows 1 to 3, and an empty row 4 that takes the spare height so the groups stay together at
// the top.
void TFormSelectProgUnits::BuildUnitsPage() {
    auto* page = new QVBoxLayout(TabSheetSetProgUnits);
    LabelSetProgUnits = Named(new QLabel(TabSheetSetProgUnits), "LabelSetProgUnits");
    QFont bold = LabelSetProgUnits->font();
    bold.setBold(true);
    LabelSetProgUnits->setFont(bold);
    LabelSetProgUnits->setWordWrap(true);
    page->addWidget(LabelSetProgUnits);

    GroupBoxSetProgUnits = Named(
        new QGroupBox(Q(" Einstellen der Einheiten zur Verwendung im Programm "), TabSheetSetProgUnits),
        "GroupBoxSetProgUnits");
    page->addWidget(GroupBoxSetProgUnits, 1);
    auto* grid = new QGridLayout(GroupBoxSetProgUnits);
    LabelSetDevUnits1 = Named(
        new QLabel(Q("Bitte beachten! Diese Einstellungen gelten ausschließlich für die Software!"),
                   GroupBoxSetProgUnits),
        "LabelSetDevUnits1");
    LabelSetDevUnits1->setFont(bold);
    LabelSetDevUnits1->setWordWrap(true);
    ImageWarning = Named(new QLabel(GroupBoxSetProgUnits), "ImageWarning");
    ImageWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    LabelSetDevUnits2 = Named(new QLabel(Q("Die Auswahl der Einheiten zur Anzeige an der Wetterstation "
                                           "muss direkt an der Wetterstation erfolgen."),
                                         GroupBoxSetProgUnits),
                              "LabelSetDevUnits2");
    LabelSetDevUnits2->setWordWrap(true);
    auto* hint = new QGridLayout;
    // The picture spans both text rows and is held at the top, so it stays beside the first line
    // when the texts wrap.
    hint->addWidget(ImageWarning, 0, 0, 2, 1, Qt::AlignTop);
    hint->addWidget(LabelSetDevUnits1, 0, 1);
    hint->addWidget(LabelSetDevUnits2, 1, 1);
    hint->setColumnStretch(1, 1);
    grid->addLayout(hint, 0, 0, 1, 2);

    // Each call sets two members: the group through the return value and the combo box through the
    // reference argument.
    GroupBoxUnitAltitude = UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitAltitude", " Stationshöhe ",
                                     ComboBoxUnitHeight, "ComboBoxUnitHeight");
    GroupBoxUnitPressure = UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitPressure", " Luftdruck ",
                                     ComboBoxUnitPressure, "ComboBoxUnitPressure");
    GroupBoxUnitTemperature =
        UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitTemperature", " Temperatur / Taupunkt ",
                  ComboBoxUnitTemperature, "ComboBoxUnitTemperature");
    GroupBoxUnitHumidity = UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitHumidity", " Feuchte ",
                                     ComboBoxUnitHumidity, "ComboBoxUnitHumidity");
    GroupBoxUnitRain = UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitRain", " Regenmenge ",
                                 ComboBoxUnitRain, "ComboBoxUnitRain");
    GroupBoxUnitWind = UnitGroup(GroupBoxSetProgUnits, "GroupBoxUnitWind", " Windgeschwindigkeit ",
                                 ComboBoxUnitWind, "ComboBoxUnitWind");
    grid->addWidget(GroupBoxUnitAltitude, 1, 0);
    grid->addWidget(GroupBoxUnitPressure, 1, 1);
    grid->addWidget(GroupBoxUnitTemperature, 2, 0);
    grid->addWidget(GroupBoxUnitHumidity, 2, 1);
    grid->addWidget(GroupBoxUnitRain, 3, 0);
    grid->addWidget(GroupBoxUnitWind, 3, 1);
    grid->setRowStretch(4, 1);
}

// Index 0 of PanelColor, EditChn and CheckBoxChn is the indoor channel, 1 to 5 are the outdoor
// ones. The two small functions below create the parts that an indoor and an outdoor row have in
// common.
void TFormSelectProgUnits::BuildChannelsPage() {
    auto* page = new QVBoxLayout(TabSheetSetChannels);
    GroupBoxSetChannels = Named(new QGroupBox(Q(" Temperatur- / Feuchte- Sensoren "), TabSheetSetChannels),
                                "GroupBoxSetChannels");
    page->addWidget(GroupBoxSetChannels, 1);
    auto* grid = new QGridLayout(GroupBoxSetChannels);
    grid->setHorizontalSpacing(12);

    auto colorPanel = [this](int n) {
        auto* panel = new QFrame(GroupBoxSetChannels);
        panel->setObjectName(QString("PanelColor%1").arg(n));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(2);
        panel->setFixedSize(60, 20);
        // Without this a plain child frame does not paint its own background, and the palette
        // colour set by SetPanelColor would not be seen.
        panel->setAutoFillBackground(true);
        panel->setCursor(Qt::PointingHandCursor);
        // A frame has no clicked signal, so the dialog watches its events and opens the colour
        // choice from eventFilter.
        panel->installEventFilter(this);
        PanelColor[n] = panel;
    };
    auto edit = [this](int n) {
        EditChn[n] = new QLineEdit(GroupBoxSetChannels);
        EditChn[n]->setObjectName(QString("EditChn%1").arg(n));
        EditChn[n]->setMinimumWidth(220);
    };

    // The indoor channel is always shown; its check box exists but is neither seen nor used.
    LabelIndoor = Named(new QLabel(Q("Innen"), GroupBoxSetChannels), "LabelIndoor");
    QFont bold = LabelIndoor->font();
    bold.setBold(true);
    LabelIndoor->setFont(bold);
    LabelReferenceIndoor =
        Named(new QLabel(Q("Aufstellungsort:"), GroupBoxSetChannels), "LabelReferenceIndoor");
    LabelColorIndoor = Named(new QLabel(Q("Linienfarbe"), GroupBoxSetChannels), "LabelColorIndoor");
    // Fills slot 0 so that the index of CheckBoxChn equals the channel number and no slot is null.
    // It is not put into the grid.
    CheckBoxChn[0] = Named(new QCheckBox(GroupBoxSetChannels), "CheckBoxChn0");
    CheckBoxChn[0]->setVisible(false);
    CheckBoxChn[0]->setEnabled(false);
    edit(0);
    colorPanel(0);
    grid->addWidget(LabelIndoor, 0, 0);
    grid->addWidget(LabelReferenceIndoor, 0, 1, Qt::AlignRight);
    grid->addWidget(EditChn[0], 0, 2);
    grid->addWidget(LabelColorIndoor, 0, 3, Qt::AlignRight);
    grid->addWidget(PanelColor[0], 0, 4);

    auto* line = new QFrame(GroupBoxSetChannels);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 5);
    LabelSetChannels = Named(new QLabel(Q("Diese Aussensensoren sind am Gerät angeschlossen:"),
                                        GroupBoxSetChannels),
                             "LabelSetChannels");
    LabelSetChannels->setFont(bold);
    grid->addWidget(LabelSetChannels, 2, 0, 1, 5);
    LabelChn = Named(new QLabel(Q("Kanal"), GroupBoxSetChannels), "LabelChn");
    LabelChnAvailable = Named(new QLabel(Q("Kanal anzeigen:"), GroupBoxSetChannels), "LabelChnAvailable");
    LabelReference = Named(new QLabel(Q("Aufstellungsort:"), GroupBoxSetChannels), "LabelReference");
    LabelColorOutdoor = Named(new QLabel(Q("Linienfarbe"), GroupBoxSetChannels), "LabelColorOutdoor");
    grid->addWidget(LabelChn, 3, 0);
    grid->addWidget(LabelChnAvailable, 3, 1, Qt::AlignRight);
    grid->addWidget(LabelReference, 3, 2);
    grid->addWidget(LabelColorOutdoor, 3, 4);
    // Channel n sits in grid row 3 + n: channel 1 in row 4, channel 5 in row 8. The reset button
    // follows in row 9, so more channels would also need the rows below moved.
    for (int n = 1; n < 6; ++n) {
        CheckBoxChn[n] = new QCheckBox(QString("Chn %1").arg(n), GroupBoxSetChannels);
        CheckBoxChn[n]->setObjectName(QString("CheckBoxChn%1").arg(n));
        CheckBoxChn[n]->setLayoutDirection(Qt::RightToLeft);  // the box right of the text
        edit(n);
        colorPanel(n);
        // The check box spans the first two columns. Since it is laid out from right to left, its
        // text and box end up towards the right, below the caption for showing a channel.
        grid->addWidget(CheckBoxChn[n], 3 + n, 0, 1, 2);
        grid->addWidget(EditChn[n], 3 + n, 2);
        grid->addWidget(PanelColor[n], 3 + n, 4);
    }
    ButtonResetColors =
        Named(new QPushButton(Q("Linienfarben zurücksetzen"), GroupBoxSetChannels), "ButtonResetColors");
    grid->addWidget(ButtonResetColors, 9, 2, 1, 3, Qt::AlignRight);
    // The location edits take the spare width, while the captions and colour panels keep theirs.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(10, 1);
    connect(ButtonResetColors, &QPushButton::clicked, this, [this] { ButtonResetColorsClick(); });
}

void TFormSelectProgUnits::BuildColumnsPage() {
    auto* page = new QVBoxLayout(TabSheetSetTableColumns);
    GroupBoxSetColumns = Named(new QGroupBox(Q(" Tabellenspalten und Anordnung "), TabSheetSetTableColumns),
                               "GroupBoxSetColumns");
    page->addWidget(GroupBoxSetColumns, 1);
    auto* box = new QVBoxLayout(GroupBoxSetColumns);
    CheckListBox1 = Named(new QListWidget(GroupBoxSetColumns), "CheckListBox1");
    CheckListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // In an item view the mouse and drag events go to the viewport, not to the list widget. Both
    // the permission to drop and the event filter therefore belong on the viewport.
    CheckListBox1->viewport()->setAcceptDrops(true);
    CheckListBox1->viewport()->installEventFilter(this);
    box->addWidget(CheckListBox1);
    // The layout's two labels are invisible; they carry no text the user sees.
    for (const char* name : {"LabelColumnsHint1", "LabelColumnsHint2"}) {
        auto* label = Named(new QLabel(GroupBoxSetColumns), name);
        label->setVisible(false);
    }
}

// Has two kinds of target: the unit texts, which FillUnitCombos reads afterwards, and the captions
// of widgets that already exist. One language scope covers all the reads.
void TFormSelectProgUnits::LoadLanguageTexts() {
    TLanguageIniScope language;
    const std::vector<std::string*> unitTexts = UnitTexts();
    const std::vector<std::string> keys = UnitChoiceKeys();
    // Text i belongs to key i, by position alone. The loop ends with the shorter list, so an extra
    // key or an extra text is left out instead of reaching past the end.
    for (size_t i = 0; i < keys.size() && i < unitTexts.size(); ++i)
        *unitTexts[i] = ReadLanguageText(keys[i]);
    setWindowTitle(Q(ReadLanguageText("CaptionProgUnits")));
    // The key is passed separately because it is not always the label's own name: both location
    // labels share one key, and so do both colour labels.
    auto set = [](QLabel* label, const char* key) { label->setText(Q(ReadLanguageText(key))); };
    set(LabelSetProgUnits, "LabelSetProgUnits");
    set(LabelSetDevUnits1, "LabelSetDevUnits1");
    set(LabelSetDevUnits2, "LabelSetDevUnits2");
    set(LabelIndoor, "msgIndoor");
    set(LabelChn, "LabelChn");
    set(LabelReference, "LabelReference");
    set(LabelReferenceIndoor, "LabelReference");
    set(LabelSetChannels, "LabelSetChannels");
    set(LabelChnAvailable, "LabelChnAvailable");
    set(LabelColorIndoor, "msgColor");
    set(LabelColorOutdoor, "msgColor");
    // Here the object name is the key, as it is for the buttons and the tabs below. Changing a
    // name given in the build methods changes which text is looked up.
    for (QGroupBox* group : {GroupBoxUnitAltitude, GroupBoxUnitPressure, GroupBoxUnitTemperature,
                             GroupBoxUnitHumidity, GroupBoxUnitRain, GroupBoxUnitWind,
                             GroupBoxSetProgUnits, GroupBoxSetChannels, GroupBoxSetColumns})
        group->setTitle(Q(ReadLanguageText(group->objectName().toStdString())));
    for (QPushButton* button : {ButtonCancel, ButtonAccept, ButtonResetColors})
        button->setText(Q(ReadLanguageText(button->objectName().toStdString())));
    // The tab is found by its page, so the order of this list does not matter and the hidden tab
    // is covered as well.
    for (QWidget* page : {TabSheetSetTableColumns, TabSheetSetChannels, TabSheetSetProgUnits})
        PageControl1->setTabText(PageControl1->indexOf(page),
                                 Q(ReadLanguageText(page->objectName().toStdString())));
}

// Gives the addresses of the 17 unit texts, so a caller can write them as well as read them. The
// order is the link to UnitChoiceKeys and to the walk through UnitChoices in FillUnitCombos: a new
// unit has to go in at the same position in all three.
std::vector<std::string*> TFormSelectProgUnits::UnitTexts() {
    return {&msgComboMeter, &msgComboFeet,  &msgCombomBarhPa, &msgCombommHg, &msgComboInchHg,
            &msgComboDegC,  &msgComboDegF,  &msgComborH,      &msgCombomm,   &msgComboInch,
            &msgCombolpqm,  &msgCombomph,   &msgCombokmph,    &msgComboknots, &msgCombomps,
            &msgComboftps,  &msgComboBft};
}

// Fills the six lists from UnitChoices, taking the matching loaded text by a running number. Each
// list is emptied and set to its first entry, so earlier selections are lost and have to be set
// again after a call.
void TFormSelectProgUnits::FillUnitCombos() {
    const std::vector<std::string*> english = UnitTexts();
    // The position in this array is the number of the UnitKind, since k is used for both.
    QComboBox* combos[kUnitKinds] = {ComboBoxUnitHeight, ComboBoxUnitPressure, ComboBoxUnitTemperature,
                                     ComboBoxUnitHumidity, ComboBoxUnitRain, ComboBoxUnitWind};
    // Counts on across the lists and is not reset for the next one. If the first kind had two
    // choices, the second kind would start at text 2.
    size_t next = 0;
    for (int k = 0; k < kUnitKinds; ++k) {
        combos[k]->clear();
        for (const TUnitChoice& c : UnitChoices(static_cast<UnitKind>(k))) {
            // Past the end of the texts an empty string stands in, and SelectLanguageText gets it
            // together with the German word. The conditional makes a temporary string, which the
            // const reference keeps alive for the rest of the loop body.
            const std::string& loaded = next < english.size() ? *english[next] : std::string();
            combos[k]->addItem(Q(SelectLanguageText(loaded, c.German)));
            ++next;
        }
        combos[k]->setCurrentIndex(0);
    }
}

// Finds the entry that matches what the combo box shows, since its text can be typed over while
// the index stays put. With entry 0 selected and the text of entry 2 typed in, the texts differ
// and the search gives 2. Text that is no entry gives -1, as does a null combo.
int TFormSelectProgUnits::SelectedItem(const QComboBox* combo) {
    if (combo == nullptr) return -1;
    const int index = combo->currentIndex();
    // Asking the current index first matters when two entries have the same text: the search below
    // would give the first of them, not the selected one.
    if (index >= 0 && combo->itemText(index) == combo->currentText()) return index;
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}

// A panel whose colour was never set has no such property and gives 0, which is black. A number
// outside 0 to 5 gives 0 too, so the result alone does not tell these cases apart.
int TFormSelectProgUnits::PanelColorValue(int n) const {
    if (n < 0 || n >= 6) return 0;
    return PanelColor[n]->property("windowsColor").toInt();
}

// Stores the number and recolours the panel. Both must change together: PanelColorValue reads the
// property, the user sees the palette. Setting the palette elsewhere would show a colour that is
// never read back.
void TFormSelectProgUnits::SetPanelColor(int n, int windowsColor) {
    if (n < 0 || n >= 6) return;
    PanelColor[n]->setProperty("windowsColor", windowsColor);
    QPalette palette = PanelColor[n]->palette();
    palette.setColor(QPalette::Window, WindowsColor(static_cast<uint32_t>(windowsColor)));
    PanelColor[n]->setPalette(palette);
}

// Offers the panel's present colour as the starting choice. The panel changes only if the choice
// was confirmed and is a valid colour. An empty ChooseColor makes this do nothing, where calling
// it would throw.
void TFormSelectProgUnits::PickPanelColor(int n) {
    if (n < 0 || n >= 6 || !ChooseColor) return;
    QColor color = WindowsColor(static_cast<uint32_t>(PanelColorValue(n)));
    if (ChooseColor(color) && color.isValid()) SetPanelColor(n, ToWindowsColor(color));
}

// Goes through SetPanelColor, so the stored numbers and the visible colours are both reset, the
// indoor panel included.
void TFormSelectProgUnits::ButtonResetColorsClick() {
    for (int n = 0; n < 6; ++n) SetPanelColor(n, DefaultChannelColor(n));
}

void TFormSelectProgUnits::ButtonAcceptClick() {
    // Set before accept() closes the dialog, so the flag is right for code that runs on closing.
    Accepted = true;
    accept();
}

void TFormSelectProgUnits::ButtonCancelClick() {
    Accepted = false;
    reject();
}

void TFormSelectProgUnits::FormActivate() {
    // Only the accept button makes a showing accepted; Escape and the close box do not.
    Accepted = false;
}

// Remembers the row where a drag may begin. A press beside the entries gives -1, and eventFilter
// then starts no drag. The target of an earlier drag is forgotten.
void TFormSelectProgUnits::CheckListBox1MouseDown(int item) {
    DragSourceItem = item;
    DragTargetItem = -1;
}

// Makes the row under the pointer current, so the user sees where the drop would go. The source is
// kept in DragSourceItem and is not affected by this change of the current row.
void TFormSelectProgUnits::CheckListBox1DragOver(int item) {
    if (item >= 0) {
        DragTargetItem = item;
        CheckListBox1->setCurrentRow(item);
        return;
    }
    // Over a point with no item the list scrolls up a line, unless it is at the top.
    QScrollBar* bar = CheckListBox1->verticalScrollBar();
    if (bar->value() > bar->minimum()) bar->setValue(bar->value() - 1);
}

// Exchanges two rows; the rows between them stay where they are. With A, B, C, D, dropping row 0
// on row 2 gives C, B, A, D. A drop beside the entries, on the source itself or with a row number
// beyond the list changes nothing.
void TFormSelectProgUnits::CheckListBox1DragDrop(int item) {
    const int source = DragSourceItem;
    // Cleared before the checks, so a drop that is turned down also ends the drag.
    DragSourceItem = -1;
    if (item < 0 || source < 0 || item >= CheckListBox1->count() || source >= CheckListBox1->count() ||
        item == source)
        return;
    QListWidgetItem* a = CheckListBox1->item(source);
    QListWidgetItem* b = CheckListBox1->item(item);
    // Text and check mark are copied before they are overwritten. The item objects keep their
    // places and just these two properties move; any other data attached to an item would stay in
    // its old row.
    const QString text = a->text();
    const Qt::CheckState state = a->checkState();
    a->setText(b->text());
    a->setCheckState(b->checkState());
    b->setText(text);
    b->setCheckState(state);
}

// Returning true ends the handling of an event here, while leaving the switch with break lets the
// widget go on with it. Which of the two a case uses decides whether the list still reacts in its
// usual way.
bool TFormSelectProgUnits::eventFilter(QObject* watched, QEvent* event) {
    for (int n = 0; n < 6; ++n) {
        if (watched == PanelColor[n] && event->type() == QEvent::MouseButtonRelease) {
            PickPanelColor(n);
            return true;
        }
    }
    // The colour panels are watched before the list is created, so an event can arrive while
    // CheckListBox1 is not there yet.
    if (CheckListBox1 != nullptr && watched == CheckListBox1->viewport()) {
        auto rowAt = [this](const QPointF& p) {
            // The watched object is the viewport, so event positions are already in the
            // coordinates that itemAt expects. A point with no entry becomes row -1.
            QListWidgetItem* item = CheckListBox1->itemAt(p.toPoint());
            return item != nullptr ? CheckListBox1->row(item) : -1;
        };
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                pressedAt_ = mouse->position().toPoint();
                CheckListBox1MouseDown(rowAt(mouse->position()));
                // The press goes on to the list, which still needs it to select rows and toggle
                // check marks.
                break;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // A drag needs the left button held, a press that began on an entry and enough
                // movement. The distance is the sum of both directions: with a start distance of
                // 10, a move of 3 and 4 counts 7 and is still a click, while 6 and 5 count 11 and
                // start the drag.
                if ((mouse->buttons() & Qt::LeftButton) && DragSourceItem >= 0 &&
                    (mouse->position().toPoint() - pressedAt_).manhattanLength() >=
                        QApplication::startDragDistance()) {
                    auto* drag = new QDrag(CheckListBox1);
                    auto* data = new QMimeData;
                    // The row number is sent along, but the drop works with DragSourceItem and
                    // merely checks that the format is present.
                    data->setData(kDragFormat, QByteArray::number(DragSourceItem));
                    drag->setMimeData(data);
                    // Returns when the drag is over; the drag and drop events in between pass
                    // through this same filter. The drag object owns its data and is deleted by
                    // Qt, so neither is freed here.
                    drag->exec(Qt::MoveAction);
                    return true;
                }
                break;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // The drag-enter event class is derived from the drag-move one, so this cast fits
                // both cases.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (!drag->mimeData()->hasFormat(kDragFormat)) break;
                CheckListBox1DragOver(rowAt(drag->position()));
                // Qt delivers a drop only where the drag was accepted, so this must happen on
                // entering and on moving, also over a point with no entry.
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (!drop->mimeData()->hasFormat(kDragFormat)) break;
                // The row is taken from the drop position, not from DragTargetItem, so letting go
                // beside the entries counts as no target even after passing over one.
                CheckListBox1DragDrop(rowAt(drop->position()));
                drop->acceptProposedAction();
                return true;
            }
            default:
                break;
        }
    }
    // Events not used up above, from other watched objects too, go to the base class.
    return TActivatedDialog::eventFilter(watched, event);
}
