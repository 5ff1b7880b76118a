/*
 * Shows minima and maxima as a table of six channels, with the wind maxima and a hint below. The
 * constructor lays everything out with German captions and empty values. The values arrive later
 * as finished texts through ShowChannelTexts and ShowWindTexts; nothing is calculated or converted
 * here. Each activation fetches the unit captions again through the three callbacks and, outside
 * German, replaces the captions by English ones.
 */
#include "UnitFormStationMinMax.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogControls.h"
#include "LanguageFile.h"
#include "platform/LanguageSelect.h"

TFormStationMinMax* FormStationMinMax = nullptr;

namespace {

// A value text of the display page's kind, empty until the station's values come.
QLabel* Value(QWidget* parent, const QString& name) {
    // The converted name lives only until the end of this statement, so the pointer is good for
    // the call alone.
    QLabel* label = DisplayValue(parent, name.toUtf8().constData());
    label->clear();
    return label;
}

}  // namespace

TFormStationMinMax::TFormStationMinMax(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormStationMinMax");
    setWindowTitle(QString::fromUtf8("Stationswerte Minima/Maxima"));
    auto* outer = new QVBoxLayout(this);

    LabelSensorMinMax =
        MakeDialogLabel(this, "LabelSensorMinMax", "Minima/Maxima seit dem letzten Min/Max- oder Geräte-Reset");
    // A bold copy of the label's own font, used again for the wind heading further down.
    QFont bold = LabelSensorMinMax->font();
    bold.setBold(true);
    LabelSensorMinMax->setFont(bold);
    outer->addWidget(LabelSensorMinMax);
    // Columns: 0 channel caption, 1 and 2 temperature minimum and maximum, 3 its unit, 4 and 5 the
    // same for humidity, 6 its unit. Rows 0 and 1 hold the headings, so channel c stands in row 2
    // + c.
    auto* g = new QGridLayout;
    LabelTemperature = MakeDialogLabel(this, "LabelTemperature", "Temperatur");
    LabelHumidity = MakeDialogLabel(this, "LabelHumidity", "Feuchte");
    LabelUnitTemp = MakeDialogLabel(this, "LabelUnitTemp", "°C");
    LabelUnitHumidity = MakeDialogLabel(this, "LabelUnitHumidity", "%r.F.");
    g->addWidget(LabelTemperature, 0, 1, 1, 2, Qt::AlignCenter);
    g->addWidget(LabelUnitTemp, 0, 3);
    g->addWidget(LabelHumidity, 0, 4, 1, 2, Qt::AlignCenter);
    g->addWidget(LabelUnitHumidity, 0, 6);
    g->addWidget(MakeDialogLabel(this, "LabelMin", "Min"), 1, 1, Qt::AlignCenter);
    g->addWidget(MakeDialogLabel(this, "LabelMax", "Max"), 1, 2, Qt::AlignCenter);
    g->addWidget(MakeDialogLabel(this, "Label2", "Min"), 1, 4, Qt::AlignCenter);
    g->addWidget(MakeDialogLabel(this, "Label1", "Max"), 1, 5, Qt::AlignCenter);
    // The index is also the channel number and the end of the object names. For c = 3 the labels
    // are LabelOut3 with the caption Chn3 and StaticTextOutCelsMin3, all in row 5. Channel 0 is
    // the indoor one, whose names have no number.
    for (int c = 0; c < 6; ++c) {
        const QString suffix = c == 0 ? QString() : QString::number(c);
        const QString kind = c == 0 ? "Indoor" : "Out";
        QLabel* caption = c == 0 ? MakeDialogLabel(this, "LabelIndoor", "Innen")
                                 : MakeDialogLabel(this, ("LabelOut" + suffix).toUtf8().constData(),
                                                   ("Chn" + std::to_string(c)).c_str());
        // LabelOut has no indoor entry, so channel 1 goes to index 0 and channel 5 to index 4.
        if (c == 0)
            LabelIndoor = caption;
        else
            LabelOut[c - 1] = caption;
        CelsMin[c] = Value(this, "StaticText" + kind + "CelsMin" + suffix);
        CelsMax[c] = Value(this, "StaticText" + kind + "CelsMax" + suffix);
        HumidityMin[c] = Value(this, "StaticText" + kind + "HumidityMin" + suffix);
        HumidityMax[c] = Value(this, "StaticText" + kind + "HumidityMax" + suffix);
        g->addWidget(caption, 2 + c, 0);
        g->addWidget(CelsMin[c], 2 + c, 1);
        g->addWidget(CelsMax[c], 2 + c, 2);
        g->addWidget(HumidityMin[c], 2 + c, 4);
        g->addWidget(HumidityMax[c], 2 + c, 5);
    }
    g->setColumnMinimumWidth(3, 40);
    // Column 7 is empty and takes up spare width, which keeps the values together on the left.
    g->setColumnStretch(7, 1);
    outer->addLayout(g);

    LabelWindsensorMinMax = MakeDialogLabel(this, "LabelWindsensorMinMax", "Tägliche Maxima des Windsensors");
    LabelWindsensorMinMax->setFont(bold);
    outer->addSpacing(6);
    outer->addWidget(LabelWindsensorMinMax);
    auto* w = new QGridLayout;
    LabelWindspeed = MakeDialogLabel(this, "LabelWindspeed", "Windgeschwindigkeit");
    LabelWind = MakeDialogLabel(this, "LabelWind", "Wind");
    LabelGust = MakeDialogLabel(this, "LabelGust", "Böen");
    LabelUnitWind = MakeDialogLabel(this, "LabelUnitWind", "km/h");
    StaticTextMaxWindSpeed = Value(this, "StaticTextMaxWindSpeed");
    StaticTextMaxGustSpeed = Value(this, "StaticTextMaxGustSpeed");
    w->addWidget(LabelWindspeed, 0, 0, 1, 3);
    w->addWidget(MakeDialogLabel(this, "Label4", "Max"), 1, 1, 1, 2, Qt::AlignCenter);
    w->addWidget(LabelWind, 2, 0);
    w->addWidget(StaticTextMaxWindSpeed, 2, 1);
    w->addWidget(LabelGust, 3, 0);
    w->addWidget(StaticTextMaxGustSpeed, 3, 1);
    // One unit label serves both wind and gust.
    w->addWidget(LabelUnitWind, 2, 2);
    w->setColumnStretch(3, 1);
    outer->addLayout(w);

    LabelMinMaxHint = MakeDialogLabel(this, "LabelMinMaxHint",
                              "Diese Min/Max-Werte müssen nicht mit Werten identisch sein, die in den "
                              "Aufzeichnungen zu finden sind. Bedingt durch das schnellere "
                              "Abtastintervall werden die Maximalwerte größer und die Minimalwerte "
                              "kleiner sein als irgendeiner der aufgezeichneten Werte.  ");
    // The window is fixed to the size its layout asks for. Without wrapping, this long text would
    // stretch it to the width of a single line.
    LabelMinMaxHint->setWordWrap(true);
    LabelMinMaxHint->setMinimumWidth(380);
    outer->addSpacing(6);
    outer->addWidget(LabelMinMaxHint);

    ListView1 = new QListWidget(this);
    ListView1->setObjectName("ListView1");
    // These three controls are in no layout and stay hidden, but as children of the window they
    // are destroyed with it.
    ListView1->hide();
    Button1 = new QPushButton("Button1", this);
    Button1->setObjectName("Button1");
    Button1->hide();
    Button2 = new QPushButton("Button2", this);
    Button2->setObjectName("Button2");
    Button2->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { ListView1->clear(); });
    // Appends "Kanal 0" to "Kanal 5" without clearing, so two clicks leave twelve entries; Button1
    // empties the list.
    connect(Button2, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 6; ++i) ListView1->addItem(QString("Kanal %1").arg(i));
    });

    ButtonClose = new QPushButton(QString::fromUtf8("Schließen"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    outer->addLayout(buttons);
    // Single border.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Writes only the channels asked for and leaves the other rows as they are. The range is cut to
// the arrays: -1 to 9 becomes 0 to 5, and a range with from above to writes nothing.
void TFormStationMinMax::ShowChannelTexts(const TStationMinMaxTexts& t, int from, int to) {
    for (int c = std::max(0, from); c <= std::min(5, to); ++c) {
        SetLabelText(CelsMax[c], t.CelsMax[c]);
        SetLabelText(CelsMin[c], t.CelsMin[c]);
        SetLabelText(HumidityMax[c], t.HumidityMax[c]);
        SetLabelText(HumidityMin[c], t.HumidityMin[c]);
    }
}

void TFormStationMinMax::ShowWindTexts(const std::string& windMax, const std::string& gustMax) {
    SetLabelText(StaticTextMaxWindSpeed, windMax);
    SetLabelText(StaticTextMaxGustSpeed, gustMax);
}

// A callback that is not set leaves its caption alone, so the constructor's °C, %r.F. or km/h
// stays. Asking at each activation lets a unit changed in the meantime appear when the window is
// next activated.
void TFormStationMinMax::FormActivate() {
    if (TemperatureUnitText) SetLabelText(LabelUnitTemp, TemperatureUnitText());
    if (HumidityUnitText) SetLabelText(LabelUnitHumidity, HumidityUnitText());
    if (WindUnitText) SetLabelText(LabelUnitWind, WindUnitText());
    if (!GermanTexts) LoadLanguageTexts();
}

void TFormStationMinMax::LoadLanguageTexts() {
    // Held until the method returns, so it is alive during both ReadLanguageText calls below.
    TLanguageIniScope language;
    // Most captions are fixed texts here; only the close button and the hint are read by key. The
    // Min, Max and Chn captions are the same in both languages and are not touched.
    setWindowTitle("Min/Max values, hold by the station");
    SetLabelText(LabelIndoor, "Indoor");
    SetLabelText(LabelSensorMinMax, "Min/Max since last reset of Min/Max values or station");
    SetLabelText(LabelTemperature, "Temperature");
    SetLabelText(LabelHumidity, "Humidity");
    SetLabelText(LabelWindspeed, "Wind/Gust Velocity");
    SetLabelText(LabelWindsensorMinMax, "Daily refreshed Max values of the windsensor");
    SetLabelText(LabelWind, "Wind");
    SetLabelText(LabelGust, "Gust");
    ButtonClose->setText(QString::fromStdString(ReadLanguageText("ButtonClose")));
    SetLabelText(LabelMinMaxHint, ReadLanguageText("LabelMinMaxHint"));
}

// Closes the dialog with the result Accepted; there is nothing to save.
void TFormStationMinMax::ButtonCloseClick() { accept(); }

TFormStationMinMax::~TFormStationMinMax() {
    // The global never outlives the window it points to.
    if (FormStationMinMax == this) FormStationMinMax = nullptr;
}
