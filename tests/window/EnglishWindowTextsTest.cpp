// Windows whose texts follow the run's language: in English no German text is left on them, in
// German they keep their German texts. The pictures are left under the build folder's screens/.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "DialogTestSupport.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitDevBasicSettings.h"
#include "support/ScreenPath.h"

namespace {

std::string Text(const QWidget* root, const char* name) {
    if (const auto* label = root->findChild<QLabel*>(name)) return label->text().toStdString();
    if (const auto* button = root->findChild<QPushButton*>(name))
        return button->text().toStdString();
    return "<no " + std::string(name) + ">";
}

TEST(WindowTexts, AboutAndAltitudePageInTheRunsLanguage) {
    DialogFolder folder;
    struct Case {
        bool german;
        const char* picture;
        std::vector<std::pair<const char*, const char*>> about;
        const char* reference;
    } cases[] = {
        {true, "About_de.png",
         {{"LabelAbout1", "Wetterstation für den PC"}, {"LabelAbout3", "Alle Rechte vorbehalten."},
          {"LabelAbout4", "Service und Hilfe:"}, {"ButtonClose", "&Schließen"}},
         "Referenz:"},
        {false, "About_en.png",
         {{"LabelAbout1", "Weather station for the PC"}, {"LabelAbout3", "All rights reserved."},
          {"LabelAbout4", "Service and help:"}, {"ButtonClose", "&Close"}},
         "Reference:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        GermanTexts = c.german;
        TFormAbout about;
        about.show();  // texts of the showing, as the menu item shows it
        QApplication::processEvents();
        for (const auto& [name, text] : c.about) EXPECT_EQ(Text(&about, name), text) << name;
        EXPECT_EQ(Text(&about, "LabelAbout2"), "ZEV Brannvik");
        EXPECT_TRUE(about.grab().save(ScreenPath(c.picture)));
        about.hide();

        TFormDevBasicSettings device;
        device.FormActivate();
        EXPECT_EQ(Text(&device, "LabelReferencePressure"), c.reference);
    }
}

}  // namespace
