/*
 * Lets the user pick a city from a table or enter a location, and writes the result to
 * PendingTarget. FormActivate prepares each showing: it loads texts, rereads the table and shows
 * the stored location. The position in the city combo serves as the city code, and the item
 * kUserCityCode opens the entry groups. Picking a table city fills the same entry controls even
 * while they are hidden, so ButtonTransmitClick reads one set of controls in either case.
 * TransmitRequested records whether the dialog was left to start a transfer.
 */
#include "UnitChangeCity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DialogControls.h"
#include "LanguageFile.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"

TFormChangeCity* FormChangeCity = nullptr;

namespace {

// The 17 zone items, in the order of the summer-time zone list; matched by their first two
// characters.
const std::vector<std::string> kDstModeItems = {
    "NO <Keine Sommerzeit>",     "SA Australien",          "SB Brasilien",
    "SC Chile",                  "SE Europa",              "SG Ägypten",
    "SH (div.) April bis Okt.",  "SI Irak und Syrien",     "SK (div.) März bis Okt,",
    "SM (div.) Sept. bis März.", "SN Namibia",             "SP Paraquay",
    "SQ Iran",                   "ST Tasmanien",           "SU Amerika (USA)",
    "SZ Neuseeland",             "ON <Immer Sommerzeit>"};

}  // namespace

// The captions given here are German and stay when GermanTexts is set. Otherwise LoadLanguageTexts
// replaces them through the object names, so a control renamed here must be renamed in the tables
// there too.
TFormChangeCity::TFormChangeCity(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormChangeCity");
    setWindowTitle(QString::fromUtf8("Lokale Einstellungen (Heimatort) ändern"));
    // Larger than the layout's 542 x 372: this toolkit's font needs the room.
    SetFixedClientSize(590, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    GroupBoxNewCitySettings =
        MakeDialogGroup(this, "GroupBoxNewCitySettings", " Neue Orts-Einstellung ");
    layout->addWidget(GroupBoxNewCitySettings, 1);
    auto* columns = new QHBoxLayout(GroupBoxNewCitySettings);
    columns->setContentsMargins(6, 6, 6, 6);
    // Fixed column widths, so the left texts keep their room while the right groups are hidden.
    auto* leftPane = new QWidget(GroupBoxNewCitySettings);
    leftPane->setFixedWidth(282);
    auto* rightPane = new QWidget(GroupBoxNewCitySettings);
    rightPane->setFixedWidth(274);
    columns->addWidget(leftPane, 0, Qt::AlignTop);
    columns->addWidget(rightPane, 0, Qt::AlignTop);
    QWidget* g = leftPane;

    // Left column: the chosen city.
    auto* left = new QGridLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(MakeDialogLabel(g, "LabelSelectCityName", "Cityname:"), 0, 0, 1, 2);
    ComboBoxCityNames = MakeDialogCombo(g, "ComboBoxCityNames", {});
    left->addWidget(ComboBoxCityNames, 1, 0, 1, 2);
    // target is the address of the member that receives the value label, so a single loop lays out
    // each row and sets the member pointer as well.
    struct Row {
        const char* label;
        const char* caption;
        const char* value;
        QLabel** target;
    };
    const Row rows[] = {
        {"LabelSelectCityCode", "City-Code:", "StaticTextSelectCityCode", &StaticTextSelectCityCode},
        {"LabelSelectCityCodeName", "Codename:", "StaticTextSelectCityCodeName",
         &StaticTextSelectCityCodeName},
        {"LabelSelectLatitude", "Geogr. Breite:", "StaticTextSelectLatitude",
         &StaticTextSelectLatitude},
        {"LabelSelectLongitude", "Geogr. Länge:", "StaticTextSelectLongitude",
         &StaticTextSelectLongitude},
        {"LabelSelectSwitchMode", "Umschaltung:", "StaticTextSelectSwitchMode",
         &StaticTextSelectSwitchMode},
        {"LabelSelectDSTSwitched", "Sommerzeit-Modus:", "StaticTextSelectDSTSwitched",
         &StaticTextSelectDSTSwitched},
        {"LabelSelectTimeOffset", "Offset/h:", "StaticTextSelectTimeOffset",
         &StaticTextSelectTimeOffset}};
    // Rows 0 and 1 hold the city label and its combo. The seven value rows take 2 to 8, which
    // leaves r at 9 for the note, 10 for the line and 11 for the button.
    int r = 2;
    for (const Row& row : rows) {
        left->addWidget(MakeDialogLabel(g, row.label, row.caption), r, 0);
        *row.target = MakeDialogStaticText(g, row.value);
        left->addWidget(*row.target, r, 1);
        ++r;
    }
    LabelSetUserCity =
        MakeDialogLabel(g, "LabelSetUserCity", "Daten für eigene Einstellungen übernehmen");
    LabelSetUserCity->setWordWrap(true);
    left->addWidget(LabelSetUserCity, r++, 0, 1, 2);
    Panel1 = new QFrame(g);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setFixedHeight(2);
    left->addWidget(Panel1, r++, 0, 1, 2);
    ButtonSetUserCity = MakeDialogButton(g, "ButtonSetUserCity", "Eigene Einstellungen (User/USR)");
    left->addWidget(ButtonSetUserCity, r++, 0, 1, 2);
    left->setRowStretch(r, 1);
    left->setColumnStretch(1, 1);

    // Right column: free entry of a user-defined location.
    g = rightPane;
    auto* right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    GroupBoxGeoData = MakeDialogGroup(g, "GroupBoxGeoData", " Geografische Daten ");
    auto* geo = new QGridLayout(GroupBoxGeoData);
    geo->setVerticalSpacing(3);
    QWidget* gd = GroupBoxGeoData;
    // A coordinate: its caption above degrees, minutes and the hemisphere.
    auto coordinate = [&](int row, const char* label, const char* caption, const char* degreesName,
                          int maxDegrees, const char* minutesName, const char* comboName,
                          QSpinBox*& degrees, QSpinBox*& minutes, QComboBox*& hemisphere) {
        QLabel* text = MakeDialogLabel(gd, label, caption);
        text->setWordWrap(true);
        geo->addWidget(text, row, 0, 1, 3);
        degrees = MakeDialogUpDown(gd, degreesName, 0, maxDegrees, 0);
        minutes = MakeDialogUpDown(gd, minutesName, 0, kMaxMinutes, 0);
        hemisphere = MakeDialogCombo(gd, comboName, {});
        for (QSpinBox* box : {degrees, minutes}) box->setMaximumWidth(52);
        geo->addWidget(degrees, row + 1, 0);
        geo->addWidget(minutes, row + 1, 1);
        geo->addWidget(hemisphere, row + 1, 2);
    };
    // Each call takes two grid rows, the caption and the controls below it, so longitude starts at
    // row 2. The hemisphere combos are created empty, as FormActivate fills them in the active
    // language.
    coordinate(0, "LabelLatitude", "Geographische Breite (Grad °/Minuten '):", "UpDownLatitudeGG",
               kMaxLatitudeDegrees, "UpDownLatitudeMM", "ComboBoxLatitude", UpDownLatitudeGG,
               UpDownLatitudeMM, ComboBoxLatitude);
    coordinate(2, "LabelLongitude", "Geographische Länge (Grad °/Minuten '):", "UpDownLongitudeGG",
               kMaxLongitudeDegrees, "UpDownLongitudeMM", "ComboBoxLongitude", UpDownLongitudeGG,
               UpDownLongitudeMM, ComboBoxLongitude);
    right->addWidget(GroupBoxGeoData);

    GroupBoxTimeZone = MakeDialogGroup(g, "GroupBoxTimeZone", " Zeitzone/Sommerzeit ");
    auto* tz = new QGridLayout(GroupBoxTimeZone);
    tz->setVerticalSpacing(3);
    QWidget* t = GroupBoxTimeZone;
    tz->addWidget(MakeDialogLabel(t, "LabelTimeZone", "Zeitzone (HH:MM):"), 0, 0, 1, 2);
    // The item position carries the sign: 0 is plus, 1 is minus. ComboBoxDstModeChange relies on
    // this order.
    ComboBoxTimeZonePlusMinus = MakeDialogCombo(t, "ComboBoxTimeZonePlusMinus", {"(+)", "(-)"});
    UpDownTimeZoneHours = MakeDialogUpDown(t, "UpDownTimeZoneHours", 0, kMaxTimeZoneHours, 0);
    UpDownTimeZoneMinutes = MakeDialogUpDown(t, "UpDownTimeZoneMinutes", 0, 30, 0);
    // The arrows move between 0 and 30 only, yet a number in between can still be typed;
    // EntryControls reduces it to one of the two.
    UpDownTimeZoneMinutes->setSingleStep(30);
    auto* zoneRow = new QHBoxLayout();
    zoneRow->addWidget(ComboBoxTimeZonePlusMinus);
    zoneRow->addWidget(UpDownTimeZoneHours);
    zoneRow->addWidget(UpDownTimeZoneMinutes);
    tz->addLayout(zoneRow, 1, 0, 1, 2);
    tz->addWidget(MakeDialogLabel(t, "LabelDstMode", "Sommerzeit-Modus:"), 2, 0, 1, 2);
    ComboBoxDstMode = MakeDialogCombo(t, "ComboBoxDstMode", kDstModeItems);
    tz->addWidget(ComboBoxDstMode, 3, 0, 1, 2);
    QLabel* start = MakeDialogLabel(t, "LabelDstStartDate", "Beginn der Sommerzeit:");
    QLabel* stop = MakeDialogLabel(t, "LabelDstStoppDate", "Ende der Sommerzeit:");
    StaticTextDstStartDate = MakeDialogLabel(t, "StaticTextDstStartDate", "");
    StaticTextDstStoppDate = MakeDialogLabel(t, "StaticTextDstStoppDate", "");
    // Each date under its label, so both fit the column in either language.
    for (QLabel* value : {StaticTextDstStartDate, StaticTextDstStoppDate})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tz->addWidget(start, 4, 0, 1, 2);
    tz->addWidget(StaticTextDstStartDate, 5, 0, 1, 2);
    tz->addWidget(stop, 6, 0, 1, 2);
    tz->addWidget(StaticTextDstStoppDate, 7, 0, 1, 2);
    LabelNowSummertime = MakeDialogLabel(t, "LabelNowSummertime", "");
    tz->addWidget(LabelNowSummertime, 8, 0, 1, 2);
    CheckBox1 = MakeDialogCheckBox(t, "CheckBox1", "Umschaltung aktiviert");
    CheckBox1->setVisible(false);
    right->addWidget(GroupBoxTimeZone);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout();
    ButtonCancel = MakeDialogButton(this, "ButtonCancel", "&Abbrechen");
    ButtonCancel->setDefault(true);  // Enter and Escape both cancel
    ButtonTransmit = MakeDialogButton(this, "ButtonTransmit", "Neue Einstellungen &übertragen");
    buttons->addStretch(1);
    buttons->addWidget(ButtonTransmit);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    // activated fires for a choice by the user, not for setCurrentIndex. Code that sets a combo
    // itself therefore has to call the matching handler when the dependent texts must follow, as
    // ShowStoredLocation does.
    connect(ComboBoxCityNames, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { ComboBoxCityNamesChange(); });
    connect(ComboBoxDstMode, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { ComboBoxDstModeChange(); });
    connect(ButtonSetUserCity, &QPushButton::clicked, this, [this] { ButtonSetUserCityClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonTransmit, &QPushButton::clicked, this, [this] { ButtonTransmitClick(); });
}

// Any kind other than "2nd" means the home location. The result may be null, which callers have to
// check.
const CityStructure* TFormChangeCity::EditedLocation() const {
    return LocationKind == "2nd" ? SecondSource : HomeSource;
}

// The order of steps matters. The language texts come first because the hemisphere items are made
// from them, and the combos are filled before ShowStoredLocation, since an index set on an empty
// combo would not select anything.
void TFormChangeCity::FormActivate() {
    // Only the transmit button of this showing asks for a transfer.
    TransmitRequested = false;
    if (!GermanTexts) LoadLanguageTexts();
    // Item positions are data here: EntryControls hands them on as numbers, so north must stay 0
    // and south 1, and for longitude west 0 and east 1. Clearing first keeps repeated showings
    // from adding the items again.
    ComboBoxLatitude->clear();
    ComboBoxLatitude->addItem(Q(SelectLanguageText(msgNorthLatitude, "nördlicher Breite")));
    ComboBoxLatitude->addItem(Q(SelectLanguageText(msgSouthLatitude, "südlicher Breite")));
    ComboBoxLongitude->clear();
    ComboBoxLongitude->addItem(Q(SelectLanguageText(msgWesternLongitude, "westlicher Länge")));
    ComboBoxLongitude->addItem(Q(SelectLanguageText(msgEasternLongitude, "östlicher Länge")));

    CityList = ReadCityTable(CityTablePath);
    if (CityList.empty() && !cityTableReported_) {
        // Told once a run; the dialog works on with an empty list.
        cityTableReported_ = true;
        ShowMessageBox(SelectLanguageText("The city table " + CityTablePath + " cannot be read.",
                                          "Die Städtetabelle " + CityTablePath +
                                              " kann nicht gelesen werden."));
    }
    {
        // Clearing and refilling move the current index by themselves; the block keeps those
        // passing states from being signalled.
        const QSignalBlocker block(ComboBoxCityNames);
        ComboBoxCityNames->clear();
        for (const CityTableLine& line : CityList) ComboBoxCityNames->addItem(Q(CityComboItem(line)));
        // A code beyond the table selects nothing: with 100 lines, 99 is the last that can be
        // preset and 100 gives -1. The transmit button then stays disabled until a city is chosen.
        ComboBoxCityNames->setCurrentIndex(PresetCityCode < CityList.size() ? PresetCityCode : -1);
    }
    // Remembers for the whole showing that the dialog opened on the user's own location.
    // ComboBoxCityNamesChange uses it to show the stored texts for that item instead of its table
    // line.
    UserCityMode = PresetCityCode == kUserCityCode;
    ButtonSetUserCity->setEnabled(true);
    ShowStoredLocation();
    ShowEntryGroups(UserCityMode);
    ButtonTransmit->setEnabled(ComboBoxCityNames->currentIndex() >= 0);
}

// The controls in the first list have a language key equal to their object name. The language
// scope is a local object, so it spans every read in this method.
void TFormChangeCity::LoadLanguageTexts() {
    TLanguageIniScope language;
    for (const char* name : {"ButtonCancel", "ButtonTransmit", "ButtonSetUserCity",
                             "GroupBoxNewCitySettings", "GroupBoxGeoData", "GroupBoxTimeZone",
                             "LabelSetUserCity"})
        SetControlCaption(this, name, ReadLanguageText(name));
    // Each pair is the language key, then the control that takes its text: the text under
    // LabelCityCode goes to LabelSelectCityCode. Swapping the two would look up the wrong key.
    const std::pair<const char*, const char*> renamed[] = {
        {"LabelLatitudeExtended", "LabelLatitude"},
        {"LabelLongitudeExtended", "LabelLongitude"},
        {"LabelTimeZoneExtended", "LabelTimeZone"},
        {"LabelDstMode", "LabelDstMode"},
        {"LabelDstStart", "LabelDstStartDate"},
        {"LabelDstStopp", "LabelDstStoppDate"},
        {"LabelCityName", "LabelSelectCityName"},
        {"LabelCityCode", "LabelSelectCityCode"},
        {"LabelCityCodeName", "LabelSelectCityCodeName"},
        {"LabelCityLatitude", "LabelSelectLatitude"},
        {"LabelCityLongitude", "LabelSelectLongitude"},
        {"LabelCitySwitchMode", "LabelSelectSwitchMode"},
        {"LabelCityDSTSwitched", "LabelSelectDSTSwitched"},
        {"LabelCityTimeOffset", "LabelSelectTimeOffset"}};
    for (const auto& [key, target] : renamed) SetControlCaption(this, target, ReadLanguageText(key));
    msgNowSummertime = ReadLanguageText("msgNowSummertime");
    msgNowWintertime = ReadLanguageText("msgNowWintertime");
    msgNorthLatitude = ReadLanguageText("msgNorthLatitude");
    msgSouthLatitude = ReadLanguageText("msgSouthLatitude");
    msgWesternLongitude = ReadLanguageText("msgWesternLongitude");
    msgEasternLongitude = ReadLanguageText("msgEasternLongitude");
}

void TFormChangeCity::ShowSelectTexts(const TCityTexts& t) {
    StaticTextSelectCityCode->setText(Q(t.CityCode));
    StaticTextSelectCityCodeName->setText(Q(t.CodeName));
    StaticTextSelectLatitude->setText(Q(t.Latitude));
    StaticTextSelectLongitude->setText(Q(t.Longitude));
    StaticTextSelectSwitchMode->setText(Q(t.SwitchMode));
    StaticTextSelectDSTSwitched->setText(Q(t.DstSwitched));
    StaticTextSelectTimeOffset->setText(Q(t.TimeOffset));
}

// The counterpart of EntryControls. A spin box limits what it is given to its range, so 45 zone
// minutes would show as 30. The summer-time texts are not refreshed here; callers run
// ComboBoxDstModeChange afterwards.
void TFormChangeCity::SetEntryControls(const TLocationControls& c) {
    UpDownLatitudeGG->setValue(c.LatitudeDegrees);
    UpDownLatitudeMM->setValue(c.LatitudeMinutes);
    ComboBoxLatitude->setCurrentIndex(c.LatitudeItem);
    UpDownLongitudeGG->setValue(c.LongitudeDegrees);
    UpDownLongitudeMM->setValue(c.LongitudeMinutes);
    ComboBoxLongitude->setCurrentIndex(c.LongitudeItem);
    ComboBoxTimeZonePlusMinus->setCurrentIndex(c.Zone.SignItem);
    UpDownTimeZoneHours->setValue(c.Zone.Hours);
    UpDownTimeZoneMinutes->setValue(c.Zone.Minutes);
}

// Reads the controls into values the conversions can use. A combo without a selection has index -1
// and counts as item 0, and zone minutes become a half-hour step: 29 gives 0, 30 gives 30.
TLocationControls TFormChangeCity::EntryControls() const {
    TLocationControls c;
    c.LatitudeDegrees = UpDownLatitudeGG->value();
    c.LatitudeMinutes = UpDownLatitudeMM->value();
    c.LatitudeItem = ComboBoxLatitude->currentIndex() == 1 ? 1 : 0;
    c.LongitudeDegrees = UpDownLongitudeGG->value();
    c.LongitudeMinutes = UpDownLongitudeMM->value();
    c.LongitudeItem = ComboBoxLongitude->currentIndex() == 1 ? 1 : 0;
    c.Zone.SignItem = ComboBoxTimeZonePlusMinus->currentIndex() == 1 ? 1 : 0;
    c.Zone.Hours = UpDownTimeZoneHours->value();
    c.Zone.Minutes = UpDownTimeZoneMinutes->value() >= 30 ? 30 : 0;
    return c;
}

// The texts on the left are shown even when there is no location; the entry controls then keep
// their values. The entry controls are set before the zone handler runs, because it computes its
// offset from them.
void TFormChangeCity::ShowStoredLocation() {
    ShowSelectTexts(EditedTexts);
    const CityStructure* location = EditedLocation();
    if (location == nullptr) return;
    SetEntryControls(StoredLocationToControls(*location));
    // The index found in DstZoneList is used directly as the combo item, so both lists must keep
    // the same order.
    const int zone = DstZoneIndex(DstZoneList, location->strSwitchMode);
    if (zone < 0) return;  // an unknown zone leaves the zone combo and its texts
    ComboBoxDstMode->setCurrentIndex(zone);
    ComboBoxDstModeChange();
}

// Recomputes the start, the end and the current state of summer time from the zone and the offset
// now in the controls. The zone is the first two characters of the item, so "SE Europa" gives
// "SE"; with no item selected it is empty.
void TFormChangeCity::ComboBoxDstModeChange() {
    const std::string zone = ComboBoxDstMode->currentText().toStdString().substr(0, 2);
    const TLocationControls c = EntryControls();
    // EntryControls leaves only 0 or 30 minutes, so anything but zero is half an hour: minus, 3
    // hours and 30 minutes give -3.5.
    const double offset =
        (c.Zone.SignItem == 1 ? -1.0 : 1.0) * (c.Zone.Hours + (c.Zone.Minutes ? 0.5 : 0.0));
    const TDstPeriodTexts p = DstPeriodTexts(zone, offset, Texts, NeverText);
    StaticTextDstStartDate->setText(Q(p.Begin));
    StaticTextDstStoppDate->setText(Q(p.End));
    LabelNowSummertime->setText(Q(p.State));
}

// Shows the table line at index code and copies its position into the entry controls. An index
// outside the list, such as -1 for no selection, changes nothing. The caller refreshes the
// summer-time texts afterwards.
void TFormChangeCity::ShowTableCity(int code) {
    if (code < 0 || code >= static_cast<int>(CityList.size())) return;
    const CityTableLine& line = CityList[static_cast<size_t>(code)];
    ShowSelectTexts(CityLineTexts(line, Texts, NeverText));
    const int zone = DstZoneIndex(DstZoneList, line[kCityFieldDstZone]);
    // A zone that is not in the list leaves the combo on its earlier item.
    if (zone >= 0) ComboBoxDstMode->setCurrentIndex(zone);
    TLocationControls controls;
    // The conversion works on a local object, so a line that fails cannot put half a position into
    // the dialog. Its texts, and its zone if known, are already shown by then, while the entry
    // controls keep their earlier values.
    if (CityLineToControls(line, controls)) {
        SetEntryControls(controls);
    } else {
        ShowMessageBox(SelectLanguageText(
            "Line " + std::to_string(code) + " of the city table is damaged; its position is "
            "not taken.",
            "Zeile " + std::to_string(code) + " der Städtetabelle ist fehlerhaft; ihre Position "
            "wird nicht übernommen."));
    }
}

// Swaps the two states of the dialog: either the entry groups on the right, or the note, line and
// button on the left that lead to them. ButtonSetUserCityClick shows the groups without this
// method and so leaves the left part in place.
void TFormChangeCity::ShowEntryGroups(bool entry) {
    GroupBoxGeoData->setVisible(entry);
    GroupBoxTimeZone->setVisible(entry);
    LabelSetUserCity->setVisible(!entry);
    Panel1->setVisible(!entry);
    ButtonSetUserCity->setVisible(!entry);
}

// Brings the dialog in line with the city just chosen: first which groups show, then the texts and
// entry values, and last the summer-time texts, which depend on the offset set before them.
void TFormChangeCity::ComboBoxCityNamesChange() {
    const int item = ComboBoxCityNames->currentIndex();
    if (item == kUserCityCode) {
        ShowEntryGroups(true);
        // The enabled state of this button doubles as a flag: disabled means its click has already
        // begun an entry of the user's own, so the stored location is not loaded over it at this
        // point.
        if (ButtonSetUserCity->isEnabled()) {
            ShowStoredLocation();
        } else {
            StaticTextSelectCityCode->setText("123");
            StaticTextSelectCityCodeName->setText("USR");
        }
    } else {
        ShowEntryGroups(false);
        // Leaving the user item ends that entry, so the button can start a new one from the city
        // now chosen.
        ButtonSetUserCity->setEnabled(true);
    }
    ButtonTransmit->setEnabled(item >= 0);
    // Only a dialog opened on the user's own location has stored texts for this item. Otherwise
    // the item is filled from its table line like any city.
    if (item == kUserCityCode && UserCityMode)
        ShowSelectTexts(EditedTexts);
    else
        ShowTableCity(item);
    ComboBoxDstModeChange();
}

// Turns the chosen city into the starting point of an own entry. The entry controls are not
// touched, so they still hold the position and zone of that city, ready to be changed; only the
// code and the code name on the left switch to the user's.
void TFormChangeCity::ButtonSetUserCityClick() {
    ButtonSetUserCity->setEnabled(false);
    GroupBoxGeoData->setVisible(true);
    GroupBoxTimeZone->setVisible(true);
    {
        const QSignalBlocker block(ComboBoxCityNames);
        // A table too short to hold the user item leaves the selection as it was.
        if (kUserCityCode < ComboBoxCityNames->count())
            ComboBoxCityNames->setCurrentIndex(kUserCityCode);
    }
    StaticTextSelectCityCode->setText("123");
    StaticTextSelectCityCodeName->setText("USR");
    ButtonTransmit->setEnabled(ComboBoxCityNames->currentIndex() >= 0);
}

// Writes the result before accept(), so the target is complete when the dialog closes. The present
// content of the target goes into PendingFromControls together with the new values. With a null
// target the dialog still closes with TransmitRequested set, but hands nothing over.
void TFormChangeCity::ButtonTransmitClick() {
    const int item = ComboBoxCityNames->currentIndex();
    if (item < 0) return;  // no city chosen: nothing to hand over
    TransmitRequested = true;
    ButtonSetUserCity->setEnabled(true);
    if (PendingTarget != nullptr)
        *PendingTarget = PendingFromControls(*PendingTarget, item, EntryControls(),
                                             ComboBoxDstMode->currentText().toStdString());
    accept();
}

// Escape can reach reject() without passing through here; TransmitRequested is then still false
// from FormActivate.
void TFormChangeCity::ButtonCancelClick() {
    TransmitRequested = false;
    ButtonSetUserCity->setEnabled(true);
    reject();
}

// Another window that FormChangeCity points to is left alone.
TFormChangeCity::~TFormChangeCity() {
    // The global never outlives the window it points to.
    if (FormChangeCity == this) FormChangeCity = nullptr;
}
