#include "DemoScreens.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QWidget>

std::vector<TDemoScreen>& DemoScreens() {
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
    for (const TDemoScreen& s : DemoScreens()) {
        if (s.Take) s.Take(shot);
    }
    return written;
}
