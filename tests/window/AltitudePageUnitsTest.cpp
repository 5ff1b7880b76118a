// The station-altitude page works in metres and hPa whatever units the program shows
// elsewhere: each altitude and pressure it shows or takes names its unit beside it, in both
// languages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "DialogTestSupport.h"
#include "main/window/UnitDevBasicSettings.h"
#include "support/ScreenPath.h"

TEST(AltitudePage, EveryValueNamesItsUnitBesideIt) {
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "German" : "English");
        DialogFolder folder;
        GermanTexts = german;
        // Units the page does not use: the page keeps to metres and hPa.
        ConvertUnits->UnitPressure = 2;
        ConvertUnits->UnitAltitude = 1;
        TFormDevBasicSettings d;
        d.FormActivate();
        StaticEEpromRange r;
        r.Altitude = 112;
        d.FillAltitude(r);
        d.FillPressures(1018.0);
        d.PageControl1->setCurrentWidget(d.TabSheetStationAltitude);
        d.RadioButtonSetBySeaPressure->setChecked(true);
        d.RadioButtonSetBySeaPressureClick();
        d.show();
        QApplication::processEvents();
        const struct {
            QWidget* value;
            const char* unitLabel;
            const char* unit;
        } cases[] = {{d.StaticTextAltitude, "LabelAltitudeUnit", "m"},
                     {d.UpDownSetAltitude, "LabelSetAltitudeUnit", "m"},
                     {d.EditDisplayedPressure, "LabelDisplayedPressureUnit", "hPa"},
                     {d.EditReferencePressure, "LabelReferencePressureUnit", "hPa"},
                     {d.StaticTextNewAltitude, "LabelNewAltitudeUnit", "m"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.unitLabel);
            auto* unit = d.findChild<QLabel*>(c.unitLabel);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text().toStdString(), c.unit);
            EXPECT_TRUE(unit->isVisible());
            EXPECT_EQ(unit->isEnabled(), c.value->isEnabled());
            // Right of its value, on its line.
            const QRect v(c.value->mapTo(&d, QPoint(0, 0)), c.value->size());
            const QRect u(unit->mapTo(&d, QPoint(0, 0)), unit->size());
            EXPECT_GE(u.left(), v.right());
            EXPECT_LT(u.left() - v.right(), 80);
            EXPECT_TRUE(v.contains(v.center().x(), u.center().y()));
        }
        d.grab().save(
            ScreenPath(german ? "altitude_page_units_de.png" : "altitude_page_units_en.png"));
        ConvertUnits->UnitPressure = 0;
        ConvertUnits->UnitAltitude = 0;
    }
}
