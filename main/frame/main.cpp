// Zev_Velto: the main program of the weather station.
#include <QApplication>
#include <QTimer>
#include <csignal>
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
    if (end == seconds || !(s >= 0 && s <= 86400)) return;  // NaN and absurd values: no timer
    const QString file = QString::fromLocal8Bit(path);
    QTimer::singleShot(static_cast<int>(s * 1000), &app, [file, &app] {
        if (FormVeltoMain != nullptr) FormVeltoMain->grab().save(file, "PNG");
        app.quit();
    });
}

void ShowException(const std::string& text) { ShowMessageBox(text, "ZEV_Weather", MsgIcon::Error); }

// An exception that escapes an event handler is shown and the program goes on, as the
// application's standard exception box does; nothing may unwind through the event loop.
class TZevApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            ShowException(e.what());
        } catch (...) {
            ShowException("");
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A file size limit must not kill the program halfway through a table write: the write
    // then fails with an error, which the writers report and undo.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        TZevApplication app(argc, argv);
        QApplication::setApplicationName("ZEV_Weather");
        QApplication::setApplicationDisplayName("ZEV_Weather");
        try {
            // The main window comes first: the others read the language its constructor sets.
            auto* mainWindow = new TFormVeltoMain();
            mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
            FormChangeCity = new TFormChangeCity(mainWindow);
            new TFormLegende(mainWindow);
            FormSolar = new TFormSolar(mainWindow);
            FormSelectProgUnits = new TFormSelectProgUnits(mainWindow);
            FormAbout = new TFormAbout(mainWindow);
            FormDevBasicSettings = new TFormDevBasicSettings(mainWindow);
            FormTimeSlice = new TFormTimeSlice(mainWindow);
            FormStationMinMax = new TFormStationMinMax(mainWindow);
            mainWindow->show();
            ArmDemoScreenshot(app);
            app.exec();
            delete mainWindow;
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
