// Zev_Velto: the main program of the weather station.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <utility>
#include <vector>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "ProgramFolderLock.h"
#include "UnitVelto_Main.h"
#include "main/window/DemoPageCycle.h"
#include "main/window/DemoScreens.h"
#include "main/window/UnitAbout.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormSolar.h"
#include "main/window/UnitFormStationMinMax.h"
#include "main/window/UnitFormTimeSlice.h"
#include "main/window/UnitSelectProgUnits.h"
#include "platform/FolderLock.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"

namespace {

// The pictures the headless demo takes: every page of the main window and of its diagram page,
// and every dialog as it is, unless the dialog's own code registered a filled picture.
void RegisterStandardDemoScreens(TFormVeltoMain* main, const std::vector<std::pair<std::string, QWidget*>>& dialogs) {
    RegisterDemoScreen("FormVeltoMain", [main](const TDemoShot& shot) {
        ShootPages("FormVeltoMain", main, main->PageControl1, shot);
        const int before = main->PageControl1->currentIndex();
        main->PageControl1->setCurrentWidget(main->TabSheetDiagram);
        ShootPages("FormVeltoMain_TabSheetDiagram", main, main->PageControl2, shot);
        main->PageControl1->setCurrentIndex(before);
    });
    for (const auto& [name, dialog] : dialogs) {
        QWidget* d = dialog;
        const std::string n = name;
        RegisterDefaultDemoScreen(n, [n, d](const TDemoShot& shot) {
            ShootDialog(n, d, d->findChild<QTabWidget*>(), shot);
        });
    }
}

// The eight dialogs, in their fixed order after the main window, whose constructor chose the
// language they read. They are built right after the main window's first paint (so the window
// shows without waiting for them) and before the first connection start that paint queues; a
// dialog the window built earlier for its own use is kept.
void CreateDialogs(TFormVeltoMain* main) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    if (FormChangeCity == nullptr) FormChangeCity = new TFormChangeCity(main);
    if (FormLegende == nullptr) FormLegende = new TFormLegende(main);
    if (FormSolar == nullptr) FormSolar = new TFormSolar(main);
    if (FormSelectProgUnits == nullptr) FormSelectProgUnits = new TFormSelectProgUnits(main);
    if (FormAbout == nullptr) FormAbout = new TFormAbout(main);
    if (FormDevBasicSettings == nullptr) FormDevBasicSettings = new TFormDevBasicSettings(main);
    if (FormTimeSlice == nullptr) FormTimeSlice = new TFormTimeSlice(main);
    if (FormStationMinMax == nullptr) FormStationMinMax = new TFormStationMinMax(main);
    RegisterStandardDemoScreens(
        main, {{"FormChangeCity", FormChangeCity}, {"FormLegende", FormLegende}, {"FormSolar", FormSolar},
               {"FormSelectProgUnits", FormSelectProgUnits}, {"FormAbout", FormAbout},
               {"FormDevBasicSettings", FormDevBasicSettings},
               {"FormTimeSlice", FormTimeSlice}, {"FormStationMinMax", FormStationMinMax}});
    // What the main window gives the dialogs once they exist: the unit captions of the
    // minima/maxima window and, when the first paint filled the sun and moon panel without the
    // calculator window, that panel again through the window, whose inputs then show the date.
    main->ConnectStationMinMaxUnits();
    if (main->FirstPaintDone) main->UpdateSunMoonPanel();
}

// Builds the dialogs after the first paint of the main window: the filter sees the paint before
// the window does, so the dialogs are queued ahead of the connection start that paint queues.
class TDialogsAfterFirstPaint : public QObject {
  public:
    explicit TDialogsAfterFirstPaint(TFormVeltoMain* main) : QObject(main), main_(main) {
        main->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == main_ && event->type() == QEvent::Paint) {
            main_->removeEventFilter(this);
            TFormVeltoMain* main = main_;
            QTimer::singleShot(0, main, [main] { CreateDialogs(main); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TFormVeltoMain* main_;
};

// With ZEV_DEMO_SECONDS and ZEV_DEMO_SCREENSHOT set, the main window is saved as a picture
// after that many seconds and the program ends (for runs without a display). With
// ZEV_DEMO_SCREENS set as well, every registered page and dialog is saved into that folder first.
void ArmDemoScreenshot(QApplication& app) {
    const char* seconds = std::getenv("ZEV_DEMO_SECONDS");
    const char* path = std::getenv("ZEV_DEMO_SCREENSHOT");
    if (seconds == nullptr || path == nullptr || *path == '\0') return;
    double s = 0;
    if (!TryTextToFloat(seconds, s, '.') || !(s >= 0 && s <= 86400)) return;  // NaN and absurd values: no timer
    const QString file = QString::fromLocal8Bit(path);
    const char* screens = std::getenv("ZEV_DEMO_SCREENS");
    const QString screenFolder = screens != nullptr ? QString::fromLocal8Bit(screens) : QString();
    // One picture in the middle of the first read, with its progress in the status bar.
    if (!screenFolder.isEmpty() && FormVeltoMain != nullptr)
        ArmReadPicture(screenFolder, "FormVeltoMain_Reading", FormVeltoMain,
                       FormVeltoMain->ProgressBarDownload);
    // ZEV_DEMO_PERIOD: the item of the period list above the diagrams (0 = first) chosen before
    // the pictures are taken, as a user would choose it (for example a year of a long table).
    int period = -1;
    if (const char* p = std::getenv("ZEV_DEMO_PERIOD")) {
        double v = -1;
        if (TryTextToFloat(p, v, '.') && v >= 0 && v < 100) period = static_cast<int>(v);
    }
    // The pictures show the window after the read: a read that outlasts the time (a full ring
    // read from the start) is waited for, half a second at a time.
    auto shoot = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = shoot;
    *shoot = [file, screenFolder, period, &app, self] {
        if (FormVeltoMain != nullptr && FormVeltoMain->ReadBusy) {
            if (auto again = self.lock()) QTimer::singleShot(500, &app, [again] { (*again)(); });
            return;
        }
        if (period >= 0 && FormVeltoMain != nullptr && FormVeltoMain->ComboBoxDiagrams != nullptr &&
            period < FormVeltoMain->ComboBoxDiagrams->count()) {
            FormVeltoMain->ComboBoxDiagrams->setCurrentIndex(period);
            FormVeltoMain->ComboBoxDiagramsChange(period);
            QApplication::processEvents();
        }
        if (!screenFolder.isEmpty()) {
            if (FormVeltoMain != nullptr) CreateDialogs(FormVeltoMain);
            const int n = SaveDemoScreens(screenFolder);
            std::printf("demo: %d pictures of pages and dialogs in %s\n", n, screenFolder.toLocal8Bit().constData());
            std::fflush(stdout);
        }
        if (FormVeltoMain != nullptr) FormVeltoMain->grab().save(file, "PNG");
        app.quit();
    };
    QTimer::singleShot(static_cast<int>(s * 1000), &app, [shoot] { (*shoot)(); });
}

// With ZEV_DEMO_PAGE_SECONDS set, the visible page changes every that many seconds (long runs
// that keep every page in use).
void ArmDemoPageCycle(TFormVeltoMain* main) {
    const char* seconds = std::getenv("ZEV_DEMO_PAGE_SECONDS");
    double s = 0;
    if (seconds != nullptr && TryTextToFloat(seconds, s, '.') && s >= 0.05 && s <= 86400)
        CycleDemoPages(main, main->PageControl1, s);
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
        // Held until the process ends; a second start on this folder (or one whose lock file
        // is a link) says so and ends here, before it reads or writes anything of the folder,
        // with an exit code that tells a script it did not run.
        TFolderLock folderLock;
        if (!TakeProgramFolderLock(folderLock)) return EXIT_FAILURE;
        try {
            // The main window comes first: the others read the language its constructor sets.
            auto* mainWindow = new TFormVeltoMain();
            mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
            new TDialogsAfterFirstPaint(mainWindow);
            mainWindow->show();
            ArmDemoScreenshot(app);
            ArmDemoPageCycle(mainWindow);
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
