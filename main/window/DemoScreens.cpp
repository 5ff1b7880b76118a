/*
 * Keeps a list of named picture takers and runs them to save PNG screenshots. Entries reach the
 * shared list through the two Register functions; SaveDemoScreens then passes each one a TDemoShot
 * that grabs and saves a widget, and an entry can use ShootPages or ShootDialog to walk through
 * tabs. ArmReadPicture works apart from the list, driven by a progress bar.
 */
#include "DemoScreens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <memory>

std::vector<TDemoScreen>& DemoScreens() {
    // Built on the first call, so static initialisers of other files may register entries.
    static std::vector<TDemoScreen> screens;
    return screens;
}

void RegisterDemoScreen(const std::string& name, std::function<void(const TDemoShot&)> take) {
    for (TDemoScreen& s : DemoScreens()) {
        if (s.Name == name) {
            s.Take = std::move(take);
            return;
        }
    }
    DemoScreens().push_back({name, std::move(take)});
}

void RegisterDefaultDemoScreen(const std::string& name, std::function<void(const TDemoShot&)> take) {
    for (const TDemoScreen& s : DemoScreens())
        if (s.Name == name) return;
    DemoScreens().push_back({name, std::move(take)});
}

void ShootPages(const std::string& name, QWidget* window, QTabWidget* tabs, const TDemoShot& shot) {
    if (window == nullptr) return;
    if (tabs == nullptr || tabs->count() == 0) {
        QApplication::processEvents();
        shot(name, window);
        return;
    }
    const int before = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        shot(name + "_" + tabs->widget(i)->objectName().toStdString(), window);
    }
    tabs->setCurrentIndex(before);
    QApplication::processEvents();
}

void ShootDialog(const std::string& name, QWidget* dialog, QTabWidget* tabs, const TDemoShot& shot) {
    if (dialog == nullptr) return;
    dialog->show();
    QApplication::processEvents();
    ShootPages(name, dialog, tabs, shot);
    dialog->hide();
    QApplication::processEvents();
}

int SaveDemoScreens(const QString& folder) {
    QDir().mkpath(folder);
    int written = 0;
    const TDemoShot shot = [&](const std::string& name, QWidget* widget) {
        if (widget == nullptr) return;
        const QString file = QDir(folder).filePath(QString::fromStdString(name) + ".png");
        if (widget->grab().save(file, "PNG")) ++written;
    };
    // An entry must not register a new name while it runs: push_back would invalidate this
    // iteration.
    for (const TDemoScreen& s : DemoScreens()) {
        if (s.Take) s.Take(shot);
    }
    return written;
}

// The connection lives with bar, so window must stay alive as long as pictures may still be taken.
void ArmReadPicture(const QString& folder, const std::string& name, QWidget* window,
                    QProgressBar* bar) {
    if (window == nullptr || bar == nullptr || folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QString::fromStdString(name) + ".png");
    // The lambda needs the connection that connect returns only afterwards, hence the shared
    // pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto taken = std::make_shared<QElapsedTimer>();
    *connection = QObject::connect(bar, &QProgressBar::valueChanged, bar, [=](int value) {
        if (!bar->isVisible()) return;
        // At most one picture a second, so the pictures do not slow the read down.
        if (taken->isValid() && taken->elapsed() < 1000) return;
        taken->start();
        window->grab().save(file, "PNG");
        // For a range of 0 to 100 third is 33, and a picture taken at 33 to 66 is the last. A step
        // there that falls within the one-second pause does not end the series.
        const int third = (bar->maximum() - bar->minimum()) / 3;
        const int done = value - bar->minimum();
        if (done >= third && done <= 2 * third) QObject::disconnect(*connection);
    });
}
