// Zev_Velto: the main program of the weather station.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <exception>
#include <string>

#include "UnitVelto_Main.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormSolar.h"
#include "main/window/UnitFormStationMinMax.h"
#include "main/window/UnitFormTimeSlice.h"
#include "main/window/UnitSelectProgUnits.h"
#include "platform/MessageBox.h"

namespace {

// With ZEV_DEMO_SECONDS and ZEV_DEMO_SCREENSHOT set, the main window is saved as a picture
// after that many seconds and the program ends (for runs without a display).
void ArmDemoScreenshot(QApplication& app) {
    const char* seconds = std::getenv("ZEV_DEMO_SECONDS");
    const char* path = std::getenv("ZEV_DEMO_SCREENSHOT");
    if (seconds == nullptr || path == nullptr || *path == '\0') return;
    char* end = nullptr;
    const double s = std::strtod(seconds, &end);
    if (end == seconds || s < 0) return;
    const QString file = QString::fromLocal8Bit(path);
    QTimer::singleShot(static_cast<int>(s * 1000), &app, [file, &app] {
        if (FormVeltoMain != nullptr) FormVeltoMain->grab().save(file, "PNG");
        app.quit();
    });
}

void ShowException(const std::string& text) { ShowMessageBox(text, "ZEV_Weather", MsgIcon::Error); }

}  // namespace

int main(int argc, char** argv) {
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName("ZEV_Weather");
        QApplication::setApplicationDisplayName("ZEV_Weather");
        try {
            // The main window comes first: the others read the language its constructor sets.
            auto* main = new TFormVeltoMain();
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            FormChangeCity = new TFormChangeCity(main);
            new TFormLegende(main);
            FormSolar = new TFormSolar(main);
            FormSelectProgUnits = new TFormSelectProgUnits(main);
            FormAbout = new TFormAbout(main);
            FormDevBasicSettings = new TFormDevBasicSettings(main);
            FormTimeSlice = new TFormTimeSlice(main);
            FormStationMinMax = new TFormStationMinMax(main);
            main->show();
            ArmDemoScreenshot(app);
            app.exec();
            delete main;
        } catch (const std::exception& e) {
            ShowException(e.what());
        } catch (...) {
            ShowException("");
        }
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("");
    }
    return 0;
}
