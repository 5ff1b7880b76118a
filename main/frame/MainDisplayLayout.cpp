// The controls of the display page "Display": station, today, indoor, outdoor, pressure, wind,
// sun and moon, the rain bars, the hints under the pages, and the offline groups that wait on
// the offline page. The live groups and the rain bars lie in rows 1 and 2 of the first two
// columns, where the offline groups take their place while the program works offline.
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "UnitVelto_Main.h"
#include "main/chart/MiniBarChart.h"
#include "main/chart/MiniLineChart.h"
#include "main/chart/MiniWindRose.h"
#include "main/window/DialogControls.h"
#include "main/window/DisplayPictures.h"

namespace {

// The rain bars belong to the live layout: they follow the pressure group when the station
// road shows or hides the live groups.
class TFollowVisibility : public QObject {
  public:
    // The leader becomes the QObject parent, so the object needs no other owner: it lives as long
    // as the leader and is deleted with it. It must be created in the leader's thread, as Qt
    // requires for an event filter.
    TFollowVisibility(QWidget* leader, QWidget* follower) : QObject(leader), follower_(follower) {
        leader->installEventFilter(this);
    }
    // Runs before the leader handles the event. It only copies the leader's state to the follower
    // and then hands on the base class result, which is false, so the event still reaches the
    // leader.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            auto* leader = static_cast<QWidget*>(watched);
            // isHidden() tells whether the leader itself was hidden, while isVisible() also turns
            // false when a parent disappears. Switching to another tab page sends a Hide event to
            // the leader too, but isHidden() stays false then, so the follower is not marked
            // hidden and comes back together with the page.
            follower_->setVisible(!leader->isHidden());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Not owned. The pointer is used on each Show or Hide of the leader, so the follower has to
    // live as long as the leader keeps getting these events.
    QWidget* follower_;
};

// Passing the parent to the constructor installs the grid as that widget's layout. A widget can
// hold only one layout, so call this once per group and before anything else sets one.
QGridLayout* TightGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

// A bare QTabBar has no pages: it only holds a current index, and other code has to react when it
// changes. The first tab added becomes the current one, so the order of the list also decides the
// initial choice.
QTabBar* SmallTabs(QWidget* parent, const char* name, std::initializer_list<const char*> tabs) {
    auto* bar = new QTabBar(parent);
    bar->setObjectName(name);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    // The captions contain characters such as the degree sign, so they are decoded explicitly as
    // UTF-8.
    for (const char* t : tabs) bar->addTab(QString::fromUtf8(t));
    return bar;
}

}  // namespace

// Fills the widget members of the form. Both tab sheets must already exist and have no layout, and
// the method may run only once, since it installs layouts on them. The groups are created first
// because the blocks below use them as parents. The logo part near the end relies on the panel
// made in the station block.
void TFormVeltoMain::BuildDisplayPage() {
    auto* grid = new QGridLayout(TabSheetDispNeu);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    GroupBoxStation = MakeDialogGroup(TabSheetDispNeu, "GroupBoxStation", " Station ");
    GroupBoxToday = MakeDialogGroup(TabSheetDispNeu, "GroupBoxToday", " Heute ");
    GroupBoxIndoor = MakeDialogGroup(TabSheetDispNeu, "GroupBoxIndoor", " Innen ");
    GroupBoxOut = MakeDialogGroup(TabSheetDispNeu, "GroupBoxOut", " Außen ");
    GroupBoxPressure = MakeDialogGroup(TabSheetDispNeu, "GroupBoxPressure", " Luftdruck ");
    GroupBoxWind = MakeDialogGroup(TabSheetDispNeu, "GroupBoxWind", " Wind ");
    GroupBoxSunMoon = MakeDialogGroup(TabSheetDispNeu, "GroupBoxSunMoon", " Sonne und Mond ");
    ChartRainHistory = new TMiniBarChart(TabSheetDispNeu);
    ChartRainHistory->setObjectName("ChartRainHistory");
    ChartRainHistory->SetAxisDecimals(1);
    // The result is not stored because the pressure group owns the filter object. Both widgets
    // must exist at this point, so the line has to stay below their creation.
    new TFollowVisibility(GroupBoxPressure, ChartRainHistory);
    grid->addWidget(GroupBoxStation, 0, 0);
    grid->addWidget(GroupBoxToday, 0, 1);
    grid->addWidget(GroupBoxIndoor, 1, 0);
    grid->addWidget(GroupBoxOut, 1, 1);
    grid->addWidget(GroupBoxPressure, 2, 0);
    grid->addWidget(GroupBoxWind, 2, 1);
    // Spans rows 0 and 1 of the third column, which leaves row 2 of that column for the rain bars
    // beside pressure and wind.
    grid->addWidget(GroupBoxSunMoon, 0, 2, 2, 1);
    grid->addWidget(ChartRainHistory, 2, 2);
    // The stretch values count only in relation to each other: 34, 34 and 30 add up to 98, so the
    // third column gets a little under a third of the width as long as the minimum sizes allow it.
    grid->setColumnStretch(0, 34);
    grid->setColumnStretch(1, 34);
    grid->setColumnStretch(2, 30);
    // Row 0 has no stretch and keeps its natural height; extra height is shared equally by rows 1
    // and 2.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Station: its place and the model logo.
    {
        auto* g = TightGrid(GroupBoxStation);
        g->addWidget(MakeDialogLabel(GroupBoxStation, "LabelLatitudeLocal", "Breite"), 0, 0);
        StaticTextLatitudeLocal =
            DisplayValue(GroupBoxStation, "StaticTextLatitudeLocal", 200, Qt::AlignLeft | Qt::AlignVCenter);
        StaticTextLatitudeLocal->setText("");
        g->addWidget(StaticTextLatitudeLocal, 0, 1);
        g->addWidget(MakeDialogLabel(GroupBoxStation, "LabelLongitudeLocal", "Länge"), 1, 0);
        StaticTextLongitudeLocal =
            DisplayValue(GroupBoxStation, "StaticTextLongitudeLocal", 200, Qt::AlignLeft | Qt::AlignVCenter);
        StaticTextLongitudeLocal->setText("");
        g->addWidget(StaticTextLongitudeLocal, 1, 1);
        PanelZEVLogo = new QWidget(GroupBoxStation);
        PanelZEVLogo->setObjectName("PanelZEVLogo");
        // The size follows from the logos: 184 less 2 pixels of margin on each side leaves 180,
        // and 60 less 2 above and below leaves 56, which is the 180 x 56 size of the logo
        // pictures. Change these numbers together.
        PanelZEVLogo->setFixedSize(184, 60);
        // The layout stays empty here; the logo is put in further down through
        // PanelZEVLogo->layout(), so the panel must have one by then.
        new QHBoxLayout(PanelZEVLogo);
        PanelZEVLogo->layout()->setContentsMargins(2, 2, 2, 2);
        g->addWidget(PanelZEVLogo, 2, 0, 1, 2, Qt::AlignCenter);
        g->setColumnStretch(1, 1);
    }

    // Today: the date, the UV index and the rain counter.
    {
        auto* g = TightGrid(GroupBoxToday);
        StaticTextToday = MakeDialogLabel(GroupBoxToday, "StaticTextToday", "");
        // A copy of the label's own font is changed, so family and size stay as they are and only
        // the weight differs.
        QFont bold = StaticTextToday->font();
        bold.setBold(true);
        StaticTextToday->setFont(bold);
        g->addWidget(StaticTextToday, 0, 0, 1, 2);
        g->addWidget(MakeDialogLabel(GroupBoxToday, "LabelUVIndex", "UV-Index"), 1, 0);
        StaticTextUVIndex = DisplayValue(GroupBoxToday, "StaticTextUVIndex");
        g->addWidget(StaticTextUVIndex, 1, 1);
        g->addWidget(MakeDialogLabel(GroupBoxToday, "LabelRainSum", "Gesamtmenge / mm"), 2, 0);
        StaticTextRainSum = DisplayValue(GroupBoxToday, "StaticTextRainSum");
        g->addWidget(StaticTextRainSum, 2, 1);
        g->setColumnStretch(0, 1);
        // Row 3 holds nothing. It takes the spare height, so the three filled rows stay together
        // at the top.
        g->setRowStretch(3, 1);
    }

    // Indoor and outdoor: value, trend, 24-hour min and max per kind, then the 24-hour chart.
    // Per row, names holds caption name and text, value, trend picture (none for the dew point),
    // min and max; targets the value, trend, min and max labels.
    auto sensorRows = [](QGroupBox* box, QGridLayout* g, int row0, const char* const names[],
                         QLabel** targets[], const char* minName, const char* maxName) {
        // The headings go into row0 and the three values into the rows after it. With row0 = 0 the
        // values use rows 1 to 3, with row0 = 1 they use rows 2 to 4. Either way row 5 stays free
        // for the tabs that sensorChart adds.
        g->addWidget(MakeDialogLabel(box, minName, "Min"), row0, 3, Qt::AlignCenter);
        g->addWidget(MakeDialogLabel(box, maxName, "Max"), row0, 4, Qt::AlignCenter);
        // Both tables are flat: six names and four targets per row. For r = 1 the names start at
        // index 6 and the targets at index 4, so names[8] is the value label's name and its
        // pointer goes to *targets[4]. A new entry per row means changing these factors and both
        // callers' tables.
        for (int r = 0; r < 3; ++r) {
            g->addWidget(MakeDialogLabel(box, names[r * 6], names[r * 6 + 1]), row0 + 1 + r, 0);
            *targets[r * 4] = DisplayValue(box, names[r * 6 + 2], 50);
            g->addWidget(*targets[r * 4], row0 + 1 + r, 1);
            // Without a picture name nothing is created, column 2 stays empty in this row and the
            // matching target is not written.
            if (names[r * 6 + 3] != nullptr) {
                *targets[r * 4 + 1] = DisplayPicture(box, names[r * 6 + 3], 16, 16);
                g->addWidget(*targets[r * 4 + 1], row0 + 1 + r, 2);
            }
            *targets[r * 4 + 2] = DisplayValue(box, names[r * 6 + 4], 44);
            *targets[r * 4 + 3] = DisplayValue(box, names[r * 6 + 5], 44);
            g->addWidget(*targets[r * 4 + 2], row0 + 1 + r, 3);
            g->addWidget(*targets[r * 4 + 3], row0 + 1 + r, 4);
        }
        g->setColumnStretch(0, 1);
    };
    // Under the rows: the value tabs with the caption of the shown value, then the chart.
    auto sensorChart = [](QGroupBox* box, QGridLayout* g, const char* tabsName, QTabBar*& tabs,
                          const char* captionName, QLabel*& caption, const char* chartName,
                          TMiniLineChart*& chart) {
        // tabs, caption and chart are references to the form's pointers, so the assignments here
        // set the members passed in by the caller.
        tabs = SmallTabs(box, tabsName, {"°C", "%r.F.", "td°C"});
        // The starting caption fits the first tab, which is the current one after construction.
        // Whoever switches the tab has to change this text as well.
        caption = MakeDialogLabel(box, captionName, "Temperatur/°C");
        auto* row = new QHBoxLayout;
        row->addWidget(tabs);
        row->addStretch(1);
        row->addWidget(caption);
        // Rows 5 and 6 are fixed, unlike the rows in sensorRows. Everything above must therefore
        // end at row 4, as the comfort text does indoors and the dew point does outdoors.
        g->addLayout(row, 5, 0, 1, 5);
        chart = new TMiniLineChart(box);
        chart->setObjectName(chartName);
        chart->setMinimumHeight(84);
        g->addWidget(chart, 6, 0, 1, 5);
        // Only the chart row stretches, so a taller window enlarges the chart and leaves the value
        // rows compact.
        g->setRowStretch(6, 1);
    };
    {
        auto* g = TightGrid(GroupBoxIndoor);
        static const char* const names[] = {
            "LabelIndoorTemp",     "Temperatur/°C", "StaticTextIndoorCels",     "ImageIndoorCelsTrend",     "StaticTextIndoorCelsMin",     "StaticTextIndoorCelsMax",
            "LabelIndoorHumidity", "Feuchte/%r.F.", "StaticTextIndoorHumidity", "ImageIndoorHumidityTrend", "StaticTextIndoorHumidityMin", "StaticTextIndoorHumidityMax",
            "LabelIndoorDewpoint", "Taupunkt/td°C", "StaticTextIndoorDewpoint", nullptr,                    "StaticTextIndoorDPMin",       "StaticTextIndoorDPMax"};
        // Fills the picture slot of the dew point row, so that each row keeps its four targets and
        // the index arithmetic holds. It stays null because that row names no picture.
        QLabel* unused = nullptr;
        // The labels do not exist yet, so the table holds the addresses of the member pointers and
        // sensorRows stores the new labels through them. The order must match names: value, trend,
        // min, max. The array is needed only during the call.
        QLabel** targets[] = {&StaticTextIndoorCels,     &ImageIndoorCelsTrend,     &StaticTextIndoorCelsMin,     &StaticTextIndoorCelsMax,
                              &StaticTextIndoorHumidity, &ImageIndoorHumidityTrend, &StaticTextIndoorHumidityMin, &StaticTextIndoorHumidityMax,
                              &StaticTextIndoorDewpoint, &unused,                   &StaticTextIndoorDPMin,       &StaticTextIndoorDPMax};
        sensorRows(GroupBoxIndoor, g, 0, names, targets, "LabelInMin", "LabelInMax");
        StaticTextComfort = DisplayValue(GroupBoxIndoor, "StaticTextComfort", 120, Qt::AlignCenter);
        // Row 4 is the first free row after the three value rows and the last one before the chart
        // tabs.
        g->addWidget(StaticTextComfort, 4, 0, 1, 5);
        sensorChart(GroupBoxIndoor, g, "TabControlChartInSense", TabControlChartInSense, "LabelSenseIn", LabelSenseIn, "ChartInSense24h", ChartInSense24h);
    }
    {
        auto* g = TightGrid(GroupBoxOut);
        TabControlOutSense = SmallTabs(GroupBoxOut, "TabControlOutSense", {"Chn1", "Chn2", "Chn3", "Chn4", "Chn5"});
        // The channel tabs take row 0, which is why the outdoor rows start one row lower than the
        // indoor ones.
        g->addWidget(TabControlOutSense, 0, 0, 1, 5);
        static const char* const names[] = {
            "LabelOutTemp",     "Temperatur/°C", "StaticTextOutCels",     "ImageOutCelsTrend",     "StaticTextOutCelsMin",     "StaticTextOutCelsMax",
            "LabelOutHumidity", "Feuchte/%r.F.", "StaticTextOutHumidity", "ImageOutHumidityTrend", "StaticTextOutHumidityMin", "StaticTextOutHumidityMax",
            "LabelOutDewpoint", "Taupunkt/td°C", "StaticTextOutDewpoint", nullptr,                 "StaticTextOutDPMin",       "StaticTextOutDPMax"};
        QLabel* unused = nullptr;
        QLabel** targets[] = {&StaticTextOutCels,     &ImageOutCelsTrend,     &StaticTextOutCelsMin,     &StaticTextOutCelsMax,
                              &StaticTextOutHumidity, &ImageOutHumidityTrend, &StaticTextOutHumidityMin, &StaticTextOutHumidityMax,
                              &StaticTextOutDewpoint, &unused,                &StaticTextOutDPMin,       &StaticTextOutDPMax};
        // With row0 = 1 the headings lie in row 1, temperature in row 2, humidity in row 3 and dew
        // point in row 4, directly above the chart tabs in row 5.
        sensorRows(GroupBoxOut, g, 1, names, targets, "LabelOutMin", "LabelOutMax");
        sensorChart(GroupBoxOut, g, "TabControlChartOutSense", TabControlChartOutSense, "LabelSenseOut", LabelSenseOut, "ChartOutSense24h", ChartOutSense24h);
    }

    // Pressure: the forecast picture with the two pressures beside it, then the last 24 hours.
    {
        auto* g = TightGrid(GroupBoxPressure);
        ImageWeatherForecast = DisplayPicture(GroupBoxPressure, "ImageWeatherForecast", 242, 124);
        // The picture spans rows 0 to 5 of column 0, matching the six entries stacked beside it in
        // column 1: caption and value twice, the unit with its trend, and the record time. A
        // further entry needs a larger span and a lower chart row.
        g->addWidget(ImageWeatherForecast, 0, 0, 6, 1);
        g->addWidget(MakeDialogLabel(GroupBoxPressure, "LabelSeaLevelPressure", "NN"), 0, 1);
        StaticTextPressure = DisplayValue(GroupBoxPressure, "StaticTextPressure", 60);
        g->addWidget(StaticTextPressure, 1, 1);
        g->addWidget(MakeDialogLabel(GroupBoxPressure, "LabelLocalPressure", "Lokal *)"), 2, 1);
        StaticTextLocalPressure = DisplayValue(GroupBoxPressure, "StaticTextLocalPressure", 60);
        g->addWidget(StaticTextLocalPressure, 3, 1);
        auto* unitRow = new QHBoxLayout;
        unitRow->addWidget(MakeDialogLabel(GroupBoxPressure, "LabelPressureUnit", "mBar/hPa"));
        ImagePressureTrend = DisplayPicture(GroupBoxPressure, "ImagePressureTrend", 16, 16);
        unitRow->addWidget(ImagePressureTrend);
        g->addLayout(unitRow, 4, 1);
        StaticTextPressureRecorded = MakeDialogLabel(GroupBoxPressure, "StaticTextPressureRecorded", "");
        g->addWidget(StaticTextPressureRecorded, 5, 1);
        ChartPressure24h = new TMiniBarChart(GroupBoxPressure);
        ChartPressure24h->setObjectName("ChartPressure24h");
        ChartPressure24h->setMinimumHeight(80);
        // Lies below the picture and the values across both columns, and takes all spare height
        // through the row stretch that follows.
        g->addWidget(ChartPressure24h, 6, 0, 1, 2);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
    }

    // Wind: direction, speeds, wind chill and the day's maxima; the wind rose beside them.
    {
        auto* g = TightGrid(GroupBoxWind);
        // Running row number. A caption uses r unchanged and the value beside it moves it on, so
        // each pair shares one row and a pair can be inserted without renumbering the rest.
        int r = 0;
        g->addWidget(MakeDialogLabel(GroupBoxWind, "LabelWindDirection", "Windrichtung"), r, 0);
        StaticTextWindDirection = DisplayValue(GroupBoxWind, "StaticTextWindDirection", 44);
        g->addWidget(StaticTextWindDirection, r++, 1);
        g->addWidget(MakeDialogLabel(GroupBoxWind, "LabelWindGrad", "Grad"), r, 0);
        StaticTextWindGrad = DisplayValue(GroupBoxWind, "StaticTextWindGrad", 44);
        g->addWidget(StaticTextWindGrad, r++, 1);
        // rows, values and valueNames are read with the same index k, so their order must agree
        // and the loop limit must equal their length. For k = 2 this pairs the wind chill caption
        // with StaticTextWindChill.
        const std::pair<const char*, const char*> rows[] = {
            {"LabelWindSpeed", "Windgeschw./km/h"}, {"LabelWindGust", "Böengeschw./km/h"},
            {"LabelWindChill", "Windchill/°C"},     {"LabelWindSensor", "Temperatur/°C *)"},
            {"LabelMaxWindSpeed24h", "Max. Wind 24h"}, {"LabelMaxGustSpeed24h", "Max. Böen 24h"}};
        QLabel** values[] = {&StaticTextWindSpeed, &StaticTextWindGust,     &StaticTextWindChill,
                             &StaticTextWindSensorTemp, &StaticTextMaxWindSpeed, &StaticTextMaxGustSpeed};
        const char* valueNames[] = {"StaticTextWindSpeed", "StaticTextWindGust", "StaticTextWindChill",
                                    "StaticTextWindSensorTemp", "StaticTextMaxWindSpeed", "StaticTextMaxGustSpeed"};
        for (int k = 0; k < 6; ++k) {
            g->addWidget(MakeDialogLabel(GroupBoxWind, rows[k].first, rows[k].second), r, 0);
            *values[k] = DisplayValue(GroupBoxWind, valueNames[k], 44);
            g->addWidget(*values[k], r++, 1);
        }
        // Two pairs before the loop and six inside it leave r at 8. This empty row takes the spare
        // height below the values.
        g->setRowStretch(r, 1);
        ChartWind = new TMiniWindRose(GroupBoxWind);
        ChartWind->setObjectName("ChartWind");
        ChartWind->setMinimumSize(140, 140);
        // The span of r + 1, here 9, covers rows 0 to 8 including the empty stretch row, so the
        // rose can use the full height of the group.
        g->addWidget(ChartWind, 0, 2, r + 1, 1);
        g->setColumnStretch(2, 1);
    }

    // Sun and moon.
    {
        auto* g = TightGrid(GroupBoxSunMoon);
        ImageSunrise = DisplayPicture(GroupBoxSunMoon, "ImageSunrise", 64, 48);
        ImageSunset = DisplayPicture(GroupBoxSunMoon, "ImageSunset", 64, 48);
        // The label scales its pixmap to its own size, so pictures of other dimensions still fill
        // the label; the aspect ratio is not kept.
        ImageSunrise->setScaledContents(true);
        ImageSunset->setScaledContents(true);
        int r = 0;
        // Each sun picture stands beside two text rows: sunrise covers rows 0 and 1, sunset rows 2
        // and 3, and the line then follows in row 4. The picture is placed before r moves on, so
        // that it starts level with its first text.
        g->addWidget(ImageSunrise, r, 0, 2, 1);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelSunrise", "Aufgang"), r, 1);
        StaticTextAufgang = DisplayValue(GroupBoxSunMoon, "StaticTextAufgang", 52, Qt::AlignCenter);
        g->addWidget(StaticTextAufgang, r++, 2);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelSunZenith", "Höchststand"), r, 1);
        StaticTextHoechstStand = DisplayValue(GroupBoxSunMoon, "StaticTextHoechstStand", 52, Qt::AlignCenter);
        g->addWidget(StaticTextHoechstStand, r++, 2);
        g->addWidget(ImageSunset, r, 0, 2, 1);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelSunset", "Untergang"), r, 1);
        StaticTextUntergang = DisplayValue(GroupBoxSunMoon, "StaticTextUntergang", 52, Qt::AlignCenter);
        g->addWidget(StaticTextUntergang, r++, 2);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelSunLength", "Tageslänge"), r, 1);
        StaticTextSunLength = DisplayValue(GroupBoxSunMoon, "StaticTextSunLength", 52, Qt::AlignCenter);
        g->addWidget(StaticTextSunLength, r++, 2);
        auto* line = new QFrame(GroupBoxSunMoon);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        g->addWidget(line, r++, 0, 1, 3);
        ImageMoonPhase = DisplayPicture(GroupBoxSunMoon, "ImageMoonPhase", 75, 75);
        // Here r is 5, and the moon picture covers rows 5 to 7: the phase in row 5, the caption in
        // row 6 and the state text in row 7.
        g->addWidget(ImageMoonPhase, r, 0, 3, 1);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelMoonPhase", "Mondphase"), r, 1);
        StaticTextMoonPhase = DisplayValue(GroupBoxSunMoon, "StaticTextMoonPhase", 52, Qt::AlignCenter);
        g->addWidget(StaticTextMoonPhase, r++, 2);
        g->addWidget(MakeDialogLabel(GroupBoxSunMoon, "LabelMoonState", "Mond"), r, 1);
        StaticTextMoonState = DisplayValue(GroupBoxSunMoon, "StaticTextMoonState", 110, Qt::AlignCenter);
        // The state text is wider than the other values, so it gets its own row below the caption
        // and spans both text columns.
        g->addWidget(StaticTextMoonState, r + 1, 1, 1, 2);
        // r is 6 at this point, as the caption did not move it on. Adding 3 gives 9, which lies
        // below the state text in row 7 and can take the spare height.
        r += 3;
        g->setRowStretch(r, 1);
        g->setColumnStretch(1, 1);
    }

    // Hints and the record time under the pages.
    if (auto* central = qobject_cast<QVBoxLayout*>(centralWidget() ? centralWidget()->layout() : nullptr)) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(4, 0, 4, 0);
        StaticTextArchivRecorded = DisplayValue(centralWidget(), "StaticTextArchivRecorded", 90, Qt::AlignCenter);
        StaticTextArchivRecorded->setText("");
        StaticTextRecalculatedValues =
            MakeDialogLabel(centralWidget(), "StaticTextRecalculatedValues", "*) zurückgerechnete Werte");
        StaticTextMinMax24h = MakeDialogLabel(centralWidget(), "StaticTextMinMax24h",
                                             "Min. Max. Werte entstammen den Datensätzen der letzten 24 Stunden");
        StaticTextTimeSlice = MakeDialogLabel(centralWidget(), "StaticTextTimeSlice", "");
        // Starts hidden, and a hidden widget takes no room in the row until it is shown.
        StaticTextTimeSlice->hide();
        row->addWidget(StaticTextArchivRecorded);
        row->addSpacing(12);
        row->addWidget(StaticTextRecalculatedValues);
        row->addSpacing(12);
        row->addWidget(StaticTextMinMax24h);
        row->addWidget(StaticTextTimeSlice);
        row->addStretch(1);
        // addLayout appends at the end, so the row appears below the pages only if they were put
        // into this layout before the method ran.
        central->addLayout(row);
    }

    // The model logos: the one not in use waits in its hidden box on the offline page.
    GroupBoxZEVVelto = MakeDialogGroup(TabSheetHistory, "GroupBoxZEVVelto", "");
    GroupBoxZEVKavra = MakeDialogGroup(TabSheetHistory, "GroupBoxZEVKavra", "");
    ImageZEVVelto = DisplayPicture(GroupBoxZEVVelto, "ImageZEVVelto", 180, 56);
    ImageZEVVelto->setPixmap(VeltoLogo());
    ImageZEVKavra = DisplayPicture(GroupBoxZEVKavra, "ImageZEVKavra", 180, 56);
    ImageZEVKavra->setPixmap(KavraLogo());
    // Both boxes need a layout before the logos are placed below. Their explicit hide() also keeps
    // them out of sight when the offline page itself is shown.
    for (QGroupBox* parking : {GroupBoxZEVVelto, GroupBoxZEVKavra}) {
        new QHBoxLayout(parking);
        parking->hide();
    }
    GroupBoxZEVKavra->layout()->addWidget(ImageZEVKavra);
    // Adding a widget to a layout also moves it to the widget that owns the layout. The Velto
    // logo, created in its parking box, thus becomes a child of the panel and is the one shown at
    // the start, while the Kavra logo stays in its hidden box.
    PanelZEVLogo->layout()->addWidget(ImageZEVVelto);

    // The offline groups wait on the offline page until the program goes offline.
    auto* offline = new QVBoxLayout(TabSheetHistory);
    GroupBoxOffline = MakeDialogGroup(TabSheetHistory, "GroupBoxOffline", "Offline-Betrieb");
    auto* offlineLayout = new QVBoxLayout(GroupBoxOffline);
    LabelConnection = MakeDialogLabel(GroupBoxOffline, "LabelConnection",
                                     "Zur Zeit besteht keine Verbindung zur Station. Bitte das Kabel "
                                     "prüfen. Ist es in Ordnung, kann über den Menüpunkt "
                                     "Datei->Neue Daten lesen erneut eine Verbindung aufgebaut werden.");
    // Without wrapping, the label would ask for the width of the whole text on one line and widen
    // the page accordingly.
    LabelConnection->setWordWrap(true);
    offlineLayout->addWidget(LabelConnection);
    GroupBoxReConnect = MakeDialogGroup(TabSheetHistory, "GroupBoxReConnect", "");
    auto* reconnect = new QHBoxLayout(GroupBoxReConnect);
    ButtonReConnect = new QPushButton(QString::fromUtf8("Neu verbinden ..."), GroupBoxReConnect);
    ButtonReConnect->setObjectName("ButtonReConnect");
    reconnect->addWidget(ButtonReConnect);
    reconnect->addStretch(1);
    // The order of these calls is the order from top to bottom. The hidden logo boxes take no
    // space, and the final stretch keeps the visible groups at the top.
    offline->addWidget(GroupBoxOffline);
    offline->addWidget(GroupBoxReConnect);
    offline->addWidget(GroupBoxZEVVelto);
    offline->addWidget(GroupBoxZEVKavra);
    offline->addStretch(1);

    BuildStationMemoryPage();
    BuildUVPage();
}
