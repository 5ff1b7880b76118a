// The English hints and warnings say what the German ones say: each keeps the facts of its
// German text (the date before which there are no data, that the station's extremes lie beyond
// the recorded values, that changing the altitude changes the recorded pressures, ...).
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "DialogTestSupport.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "main/window/UnitFormStationMinMax.h"
#include "main/window/UnitFormTimeSlice.h"
#include "main/window/UnitSelectProgUnits.h"
#include "support/ScreenPath.h"

namespace {

// A dialog in English, its texts loaded as the program loads them.
template <class TDialog>
std::unique_ptr<TDialog> English() {
    GermanTexts = false;
    auto dialog = std::make_unique<TDialog>();
    if constexpr (requires { dialog->FormActivate(); }) dialog->FormActivate();
    return dialog;
}

std::string LabelText(const QWidget* dialog, const char* name) {
    const auto* label = dialog->findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : "<no " + std::string(name) + ">";
}

struct THint {
    std::string name;
    std::string english;
    std::vector<std::string> says;  // what the German says, in English words
};

TEST(EnglishHints, SayWhatTheGermanSays) {
    DialogFolder folder;
    const auto slice = English<TFormTimeSlice>();
    const auto minMax = English<TFormStationMinMax>();
    const auto device = English<TFormDevBasicSettings>();
    const auto units = English<TFormSelectProgUnits>();
    const auto city = English<TFormChangeCity>();
    const QWidget* d = device.get();
    const QWidget* u = units.get();
    const THint hints[] = {
        // "Vor dem 01.01.2005 gibt's keine Daten"
        {"Image1", slice->Image1->toolTip().toStdString(), {"no data", "before 01.01.2005"}},
        // "... Bedingt durch das schnellere Abtastintervall werden die Maximalwerte größer und
        // die Minimalwerte kleiner sein als irgendeiner der aufgezeichneten Werte."
        {"LabelMinMaxHint",
         LabelText(minMax.get(), "LabelMinMaxHint"),
         {"records", "sampling", "maxima will be larger", "minima smaller", "recorded values"}},
        {"LabelAltitudeWarning",
         LabelText(d, "LabelAltitudeWarning"),
         {"Take care", "altitude also changes the recorded air pressure"}},
        {"LabelCityWarning",
         LabelText(d, "LabelCityWarning"),
         {"Take care", "local settings", "time zone", "date and time", "unexpectedly"}},
        {"LabelIntervalDescription",
         LabelText(d, "LabelIntervalDescription"),
         {"record interval", "memory", "uninterrupted", "about"}},
        {"LabelSetDevUnits1", LabelText(u, "LabelSetDevUnits1"), {"Please note", "software only"}},
        {"LabelSetDevUnits2",
         LabelText(u, "LabelSetDevUnits2"),
         {"units shown on the weather station", "on the weather station itself"}},
        {"LabelSetChannels", LabelText(u, "LabelSetChannels"), {"outdoor sensors", "connected"}},
        {"LabelSetUserCity", LabelText(city.get(), "LabelSetUserCity"), {"data", "your own"}},
    };
    for (const THint& hint : hints)
        for (const std::string& words : hint.says)
            EXPECT_NE(hint.english.find(words), std::string::npos)
                << hint.name << ": \"" << hint.english << "\" does not say \"" << words << "\"";
    // The German layout leaves this label empty; so does the English file.
    EXPECT_EQ(LabelText(u, "LabelSetProgUnits"), "");

    // As the user sees them: the longer English texts fit their dialogs.
    units->PageControl1->setCurrentWidget(units->TabSheetSetProgUnits);
    units->show();
    units->grab().save(ScreenPath("english_hints_units.png"));
    for (QWidget* page : {device->TabSheetStationAltitude, device->TabSheetSetInterval,
                          device->PageControl1->widget(0)}) {
        device->PageControl1->setCurrentWidget(page);
        device->show();
        device->grab().save(
            ScreenPath(("english_hints_" + page->objectName().toStdString() + ".png").c_str()));
    }
    minMax->show();
    minMax->grab().save(ScreenPath("english_hints_minmax.png"));
    GermanTexts = true;
}

}  // namespace
