/*
 * Turns the state of a set of controls into a from-to period and shows it as text, with a warning
 * picture when the period starts too early for data. Control values are gathered by Values() and
 * go with the current time into ComputeSlicePeriod, whose results land in SliceFrom and SliceTo.
 * Showing the dialog computes once and starts a one-second timer, and hiding it stops the timer.
 * Two things steer the date edits: the radio buttons decide whether they are enabled, SectionFlags
 * decides which parts are visible. Texts come from the German tables below or, in the other
 * language mode, from the language file, and replacing them keeps the chosen list positions.
 */
#include "UnitFormTimeSlice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "LanguageFile.h"
#include "platform/LanguageSelect.h"
#include "platform/QtText.h"

TFormTimeSlice* FormTimeSlice = nullptr;

namespace {

// The unit tables share one index, 0 for minutes to 5 for years: the combo box position,
// SliceUnitText and OneSliceUnitText rely on it. Reordering one table without the others pairs a
// unit with a wrong word.
const char* const kGermanUnits[6] = {"Minuten", "Stunden", "Tage", "Wochen", "Monate", "Jahre"};
const char* const kGermanSections[4] = {"Jahr", "Jahr/Monat", "Jahr/Monat/Tag",
                                        "Jahr/Monat/Tag/Uhrzeit"};
const char* const kGermanOneUnit[6] = {"letzte Minute", "letzte Stunde", "letzter Tag",
                                       "letzte Woche",  "letzter Monat", "letztes Jahr"};
const char* const kOneUnitKeys[6] = {"msgLatestMinute", "msgLatestHour",  "msgLatestDay",
                                     "msgLatestWeek",   "msgLatestMonth", "msgLatestYear"};
const char* const kUnitKeys[6] = {"ComboBoxSliceUnitMinutes", "ComboBoxSliceUnitHours",
                                  "ComboBoxSliceUnitDays",    "ComboBoxSliceUnitWeeks",
                                  "ComboBoxSliceUnitMonths",  "ComboBoxSliceUnitYears"};
const char* const kSectionKeys[4] = {"ComboBoxSliceSectionYear", "ComboBoxSliceSectionYearMonth",
                                     "ComboBoxSliceSectionYearMonthDay",
                                     "ComboBoxSliceSectionDateTime"};
const char* const kPartNames[5] = {"Year", "Month", "Day", "Hour", "Minute"};
// The limits hold for one part at a time, in the order year, month, day, hour, minute. The day
// goes up to 31 whatever month is set.
const int kPartMin[5] = {2000, 1, 1, 0, 0};
const int kPartMax[5] = {9999, 12, 31, 23, 59};
// Section flag of each date part (the year always shows in the from row).
const int kPartFlag[5] = {8, 4, 2, 1, 1};

// A small warning sign: a yellow triangle with an exclamation mark.
QPixmap WarningPicture() {
    QPixmap picture(22, 20);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the
    // triangle then let the window show through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF corners[3] = {{11, 1}, {21, 19}, {1, 19}};
    p.setPen(QPen(QColor(120, 90, 0), 1.2));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(corners, 3);
    p.setPen(QPen(Qt::black, 2.2));
    p.drawLine(QPointF(11, 7), QPointF(11, 13));
    p.drawPoint(QPointF(11, 16.3));
    return picture;
}

// A hidden control keeps its room, so the rows do not move as parts show and hide.
void KeepSizeWhenHidden(QWidget* widget) {
    // sizePolicy() returns a copy, so the changed policy has to be handed back to the widget to
    // take effect.
    QSizePolicy keep = widget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(keep);
}

QSpinBox* PartEdit(QWidget* parent, const QString& name, int part) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    // The range must be set before a value is: a spin box starts with 0 to 99 and would cut a year
    // such as 2024 down to 99.
    edit->setRange(kPartMin[part], kPartMax[part]);
    // Keeps a year readable as 2024, without a thousands separator.
    edit->setGroupSeparatorShown(false);
    edit->setAlignment(Qt::AlignRight);
    KeepSizeWhenHidden(edit);
    return edit;
}

}  // namespace

// Builds the controls, gives them their starting values and connects the signals after that, so no
// handler runs on a half-built window. What the handlers would have done for the starting values
// is therefore done by hand at the end.
TFormTimeSlice::TFormTimeSlice(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormTimeSlice");
    setWindowTitle("D_Zeitraum (Detail-Einstellungen)");
    auto* layout = new QVBoxLayout(this);
    // The window keeps one size, big enough for the texts of either language.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout;
    LabelDateFromTo = new QLabel(this);
    LabelDateFromTo->setObjectName("LabelDateFromTo");
    QFont bold = LabelDateFromTo->font();
    bold.setBold(true);
    LabelDateFromTo->setFont(bold);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(WarningPicture());
    Image1->setToolTip(Q("Vor dem 01.01.2005 gibt's keine Daten"));
    // The timer may switch the picture on and off while the user watches; the reserved room keeps
    // the header row still.
    KeepSizeWhenHidden(Image1);
    Image1->setVisible(false);
    top->addWidget(LabelDateFromTo);
    top->addStretch(1);
    top->addWidget(Image1);
    layout->addLayout(top);

    GroupBoxTimeSlice = new QGroupBox(Q(" D_Zeiträume "), this);
    GroupBoxTimeSlice->setObjectName("GroupBoxTimeSlice");
    auto* group = new QVBoxLayout(GroupBoxTimeSlice);
    RadioButtonSliceNumbers = new QRadioButton(
        Q("ab jetzt rückwärts die letzten ... (automatische Aktualisierung ein)"), GroupBoxTimeSlice);
    RadioButtonSliceNumbers->setObjectName("RadioButtonSliceNumbers");
    // Radio buttons with the same parent exclude each other, so this also leaves
    // RadioButtonSliceSection unchecked. Both must stay children of GroupBoxTimeSlice for that.
    RadioButtonSliceNumbers->setChecked(true);
    group->addWidget(RadioButtonSliceNumbers);
    auto* counts = new QHBoxLayout;
    EditSliceNumbers = new QSpinBox(GroupBoxTimeSlice);
    EditSliceNumbers->setObjectName("EditSliceNumbers");
    EditSliceNumbers->setRange(1, 100);
    EditSliceNumbers->setValue(24);
    UpDownSliceNumbers = EditSliceNumbers;
    ComboBoxSliceUnit = new QComboBox(GroupBoxTimeSlice);
    ComboBoxSliceUnit->setObjectName("ComboBoxSliceUnit");
    ComboBoxSliceUnit->setEditable(false);
    // The box is still empty, so SetCombo selects entry 0; the next line moves on to 1, the hours.
    // With the count of 24 the dialog starts as the last 24 hours.
    SetUnitItems(kGermanUnits);
    ComboBoxSliceUnit->setCurrentIndex(1);
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBoxTimeSlice);
    TrackBar1->setObjectName("TrackBar1");
    // Starting at 0 puts the ticks, one every 10, on 0, 10, 20 up to 100. The count itself starts
    // at 1, which the two change handlers allow for.
    TrackBar1->setRange(0, 100);
    TrackBar1->setValue(24);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(10);
    TrackBar1->setPageStep(10);
    counts->addSpacing(20);
    counts->addWidget(EditSliceNumbers);
    counts->addWidget(ComboBoxSliceUnit);
    counts->addWidget(TrackBar1, 1);
    group->addLayout(counts);

    RadioButtonSliceSection = new QRadioButton(
        Q("betrachteter Zeitraum (schaltet die automatische Aktualisierung aus)"), GroupBoxTimeSlice);
    RadioButtonSliceSection->setObjectName("RadioButtonSliceSection");
    group->addWidget(RadioButtonSliceSection);
    auto* sectionRow = new QHBoxLayout;
    ComboBoxSliceSection = new QComboBox(GroupBoxTimeSlice);
    ComboBoxSliceSection->setObjectName("ComboBoxSliceSection");
    ComboBoxSliceSection->setEditable(false);
    SetSectionItems(kGermanSections);
    // Entry 2 is year, month and day. The signal is not connected yet, so SectionFlags is set to
    // the matching 14 further down.
    ComboBoxSliceSection->setCurrentIndex(2);
    CheckBoxSliceTo = new QCheckBox(Q("Zeitspanne (Von ... Bis)"), GroupBoxTimeSlice);
    CheckBoxSliceTo->setObjectName("CheckBoxSliceTo");
    sectionRow->addSpacing(20);
    sectionRow->addWidget(ComboBoxSliceSection);
    sectionRow->addWidget(CheckBoxSliceTo);
    sectionRow->addStretch(1);
    group->addLayout(sectionRow);

    auto* dates = new QGridLayout;
    // Column 0 is the indent, columns 1 to 5 hold the date parts and column 6 takes the spare
    // width. Row 0 has the captions, row 1 the from edits and row 2 the to edits.
    dates->setColumnMinimumWidth(0, 20);
    LabelYear = new QLabel(Q("Jahr"), GroupBoxTimeSlice);
    LabelMonth = new QLabel(Q("Monat"), GroupBoxTimeSlice);
    LabelDay = new QLabel(Q("Tag"), GroupBoxTimeSlice);
    LabelHour = new QLabel(Q("Stunde"), GroupBoxTimeSlice);
    LabelMinute = new QLabel(Q("Minute"), GroupBoxTimeSlice);
    // PartLabels() copies the five pointers, so it can be called only after the labels have been
    // created.
    const std::array<QLabel*, 5> labels = PartLabels();
    for (int k = 0; k < 5; ++k) {
        labels[k]->setObjectName(QString("Label") + kPartNames[k]);
        KeepSizeWhenHidden(labels[k]);
        dates->addWidget(labels[k], 0, k + 1);
        EditFrom[k] = PartEdit(GroupBoxTimeSlice, QString("EditFrom") + kPartNames[k], k);
        EditTo[k] = PartEdit(GroupBoxTimeSlice, QString("EditTo") + kPartNames[k], k);
        dates->addWidget(EditFrom[k], 1, k + 1);
        dates->addWidget(EditTo[k], 2, k + 1);
    }
    dates->setColumnStretch(6, 1);
    group->addLayout(dates);
    CheckBoxShowEmptySections =
        new QCheckBox(Q("Auch leere Bereiche anzeigen (Zeitachse fest)"), GroupBoxTimeSlice);
    CheckBoxShowEmptySections->setObjectName("CheckBoxShowEmptySections");
    group->addWidget(CheckBoxShowEmptySections);
    layout->addWidget(GroupBoxTimeSlice);

    auto* buttons = new QHBoxLayout;
    ButtonAccept = new QPushButton(Q("&OK"), this);
    ButtonAccept->setObjectName("ButtonAccept");
    ButtonAccept->setDefault(true);
    ButtonCancel = new QPushButton(Q("&Abbrechen"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    buttons->addStretch(1);
    buttons->addWidget(ButtonAccept);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer is set up but not started here; FormShow does that.
    Timer1->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // clicked comes from a user's click, not from setChecked(). Code that switches a radio button
    // itself must also call the matching click handler, or the enabled state of the controls stays
    // behind.
    connect(RadioButtonSliceNumbers, &QRadioButton::clicked, this, [this] { RadioButtonSliceNumbersClick(); });
    connect(RadioButtonSliceSection, &QRadioButton::clicked, this, [this] { RadioButtonSliceSectionClick(); });
    // Unlike clicked, this signal also fires when code changes the index, unless signals are
    // blocked as in SetCombo.
    connect(ComboBoxSliceSection, &QComboBox::currentIndexChanged, this, [this] { ComboBoxSliceSectionChange(); });
    connect(CheckBoxSliceTo, &QCheckBox::clicked, this, [this] { CheckBoxSliceToClick(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(EditSliceNumbers, &QSpinBox::valueChanged, this, [this] { UpDownSliceNumbersChange(); });
    connect(ButtonAccept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    // Creation: relative mode, section "Jahr/Monat/Tag", both rows at the current time.
    SectionFlags = 14;
    // Must follow the line above, because the visible parts are worked out from SectionFlags. With
    // 14 = 8 + 4 + 2 the from row shows year, month and day; the to row is hidden, since
    // CheckBoxSliceTo starts unchecked.
    ShowSliceMode(false);
    int parts[5] = {};
    int second = 0, ms = 0;
    DecodeDate(Now(), parts[0], parts[1], parts[2]);
    DecodeTime(Now(), parts[3], parts[4], second, ms);
    for (int k = 0; k < 5; ++k) {
        // Hour and minute are filled too although they are hidden, so they hold the current time
        // when the user switches to a section that includes them.
        EditFrom[k]->setValue(parts[k]);
        EditTo[k]->setValue(parts[k]);
    }
    ComputePeriod();
    // Both period ends read as 0 until ComputePeriod runs again, at the latest when the dialog is
    // shown.
    SliceFrom = 0;
    SliceTo = 0;
}

TFormTimeSlice::~TFormTimeSlice() {
    // The global never outlives the window it points to.
    if (FormTimeSlice == this) FormTimeSlice = nullptr;
}

// An index outside 0 to 5, such as the -1 of an empty selection, gives an empty text. Outside
// German mode the word is looked up on every call, within a language scope that ends with the
// function.
std::string SliceUnitText(int index) {
    if (index < 0 || index >= 6) return "";
    if (GermanTexts) return kGermanUnits[index];
    TLanguageIniScope language;
    return ReadLanguageText(kUnitKeys[index]);
}

std::string OneSliceUnitText(int index) {
    if (index < 0 || index >= 6) return "";
    if (GermanTexts) return kGermanOneUnit[index];
    TLanguageIniScope language;
    return ReadLanguageText(kOneUnitKeys[index]);
}

// Compares the text with the six words in turn, exactly and with case. In German mode "Tage" gives
// 2 and "tage" gives -1. The result depends on the current language, so a word kept from one
// language may not be found in the other.
int SliceUnitIndex(const std::string& text) {
    for (int i = 0; i < 6; ++i)
        if (SliceUnitText(i) == text) return i;
    return -1;
}

// Swaps the texts of a combo box while keeping the selected position. The entries mean the same in
// either language, so position 3 stays the weeks whatever the word is. An empty box has position
// -1 and gets its first entry.
void TFormTimeSlice::SetCombo(QComboBox* box, const std::vector<std::string>& items) {
    const int index = box->currentIndex();
    // Clearing and refilling change the index, first to -1 and then to 0. Without the block
    // ComboBoxSliceSectionChange would run on these passing values and rework SectionFlags and the
    // visible edits.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& item : items) box->addItem(Q(item));
    box->setCurrentIndex(index < 0 ? 0 : index);
}

// The pointer carries no length, so the table passed must have at least six entries;
// SetSectionItems likewise needs four.
void TFormTimeSlice::SetUnitItems(const char* const* items) {
    SetCombo(ComboBoxSliceUnit, std::vector<std::string>(items, items + 6));
}

void TFormTimeSlice::SetSectionItems(const char* const* items) {
    SetCombo(ComboBoxSliceSection, std::vector<std::string>(items, items + 4));
}

// Runs again on later activations, which is harmless to the user's choices because SetCombo
// restores the selected positions.
void TFormTimeSlice::FormActivate() {
    if (GermanTexts) {
        SetUnitItems(kGermanUnits);
        SetSectionItems(kGermanSections);
    } else {
        LoadLanguageTexts();
    }
}

// One language scope spans all the reads. In the name loop the same string is both the object name
// of the control and the key of its text, so renaming a control here needs the same change in the
// language file.
void TFormTimeSlice::LoadLanguageTexts() {
    TLanguageIniScope language;
    setWindowTitle(Q(ReadLanguageText("FormTimeSlice")));
    for (const char* name : {"ButtonCancel", "ButtonAccept", "GroupBoxTimeSlice", "LabelYear",
                             "LabelMonth", "LabelDay", "LabelHour", "LabelMinute",
                             "RadioButtonSliceNumbers", "RadioButtonSliceSection",
                             "CheckBoxShowEmptySections", "CheckBoxSliceTo"})
        SetControlCaption(this, name, ReadLanguageText(name));
    std::vector<std::string> units, sections;
    for (const char* key : kUnitKeys) units.push_back(ReadLanguageText(key));
    for (const char* key : kSectionKeys) sections.push_back(ReadLanguageText(key));
    SetCombo(ComboBoxSliceUnit, units);
    SetCombo(ComboBoxSliceSection, sections);
    Image1->setToolTip(Q(ReadLanguageText("ImageWarningDateTime")));
}

// Copies the controls as they stand, including edits that are hidden or disabled. The mode, the
// section index and the span flag travel with them, so the receiver can tell which numbers apply.
TSliceDialogValues TFormTimeSlice::Values() const {
    TSliceDialogValues v;
    v.Relative = RadioButtonSliceNumbers->isChecked();
    v.Count = UpDownSliceNumbers->value();
    v.UnitIndex = ComboBoxSliceUnit->currentIndex();
    v.SectionIndex = ComboBoxSliceSection->currentIndex();
    v.Span = CheckBoxSliceTo->isChecked();
    for (int k = 0; k < 5; ++k) {
        v.From[k] = EditFrom[k]->value();
        v.To[k] = EditTo[k]->value();
    }
    return v;
}

// The clock is read anew on every call, so a relative period moves on although no control has
// changed.
void TFormTimeSlice::ComputePeriod() { ComputeSlicePeriod(Values(), Now(), SliceFrom, SliceTo); }

// Serves the timer and, through FormShow, the first display. The period has to be computed first,
// since the text and the warning both read it. Changed controls do not call this: the preview
// catches up at the next tick, at most about a second later.
void TFormTimeSlice::Timer1Timer() {
    ComputePeriod();
    LabelDateFromTo->setText(Q(SlicePeriodText(SliceFrom, SliceTo)));
    Image1->setVisible(BeforeFirstData(SliceFrom));
}

// Sets the from row and the captions, which serve both rows. Take flags 12 = 8 + 4: year and month
// show, day (2) and the two time parts (1) do not. Hour and minute share flag 1, so they come and
// go together.
void TFormTimeSlice::UpdateFromControls() {
    const bool section = RadioButtonSliceSection->isChecked();
    const std::array<QLabel*, 5> labels = PartLabels();
    for (int k = 0; k < 5; ++k) {
        EditFrom[k]->setEnabled(section);
        const bool shown = k == 0 || (SectionFlags & kPartFlag[k]) != 0;
        EditFrom[k]->setVisible(shown);
        labels[k]->setVisible(shown);
    }
}

// A to edit needs both the ticked span box and its section flag; here the year has no exception.
// In relative mode a ticked span leaves the row visible but disabled.
void TFormTimeSlice::UpdateToControls() {
    const bool section = RadioButtonSliceSection->isChecked();
    for (int k = 0; k < 5; ++k) {
        EditTo[k]->setEnabled(section);
        EditTo[k]->setVisible(CheckBoxSliceTo->isChecked() && (SectionFlags & kPartFlag[k]) != 0);
    }
}

// The flags must be renewed first, as both update methods read them.
void TFormTimeSlice::ComboBoxSliceSectionChange() {
    SectionFlags = SectionFlagsOf(ComboBoxSliceSection->currentIndex());
    UpdateFromControls();
    UpdateToControls();
}

void TFormTimeSlice::RadioButtonSliceSectionClick() { ShowSliceMode(true); }

void TFormTimeSlice::RadioButtonSliceNumbersClick() { ShowSliceMode(false); }

// The argument covers the controls set directly here, while UpdateFromControls and
// UpdateToControls ask RadioButtonSliceSection itself. The radio button must therefore already be
// in its new state, which holds for a clicked signal.
void TFormTimeSlice::ShowSliceMode(bool section) {
    for (QWidget* w : std::initializer_list<QWidget*>{TrackBar1, EditSliceNumbers, ComboBoxSliceUnit})
        w->setEnabled(!section);
    ComboBoxSliceSection->setEnabled(section);
    for (QLabel* l : PartLabels()) l->setEnabled(section);
    UpdateFromControls();
    CheckBoxSliceTo->setEnabled(section);
    UpdateToControls();
}

// The order is that of the kPart tables and of EditFrom and EditTo, so one index k addresses a
// caption, its edits and its flag.
std::array<QLabel*, 5> TFormTimeSlice::PartLabels() const {
    return {LabelYear, LabelMonth, LabelDay, LabelHour, LabelMinute};
}

void TFormTimeSlice::CheckBoxSliceToClick() { UpdateToControls(); }

void TFormTimeSlice::TrackBar1Change() {
    // The count is 1 to 100; the track bar's 0 is the smallest count.
    const QSignalBlocker block(UpDownSliceNumbers);
    UpDownSliceNumbers->setValue(TrackBar1->value());
}

// The counterpart of TrackBar1Change. Counts of 1 to 100 all fit the slider's range, so nothing is
// cut off in this direction.
void TFormTimeSlice::UpDownSliceNumbersChange() {
    const QSignalBlocker block(TrackBar1);
    TrackBar1->setValue(UpDownSliceNumbers->value());
}

void TFormTimeSlice::ButtonAcceptClick() {
    ButtonAccept->setEnabled(false);
    // Computes once more, so an edit made since the last tick still counts.
    ComputePeriod();
    // Set before accept(), so the result is already right when the dialog closes. Accepting hides
    // the window, which stops the timer and leaves the period as computed here.
    Cancelled = false;
    ButtonAccept->setEnabled(true);
    accept();
}

void TFormTimeSlice::ButtonCancelClick() { reject(); }

// QDialog sends Escape and the close box through this virtual method, and ButtonCancelClick calls
// it as well, so one override covers the three ways out.
void TFormTimeSlice::reject() {
    Cancelled = true;
    TActivatedDialog::reject();
}

// The timer's first tick comes a second after the start, so the preview is filled directly before
// that.
void TFormTimeSlice::FormShow() {
    Timer1Timer();
    Timer1->start();
}

// Once stopped, no later tick can replace the period that ButtonAcceptClick has fixed.
void TFormTimeSlice::FormClose() { Timer1->stop(); }

void TFormTimeSlice::showEvent(QShowEvent* event) {
    TActivatedDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFormTimeSlice::hideEvent(QHideEvent* event) {
    FormClose();
    TActivatedDialog::hideEvent(event);
}
