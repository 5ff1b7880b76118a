#pragma once
// Pictures of every page and dialog, taken by the headless demo after the first read so that a
// run without a display can still be looked at. Each window registers how it is shown for its
// picture (filled as a user would see it); registering a name again replaces the earlier entry.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QProgressBar;
class QTabWidget;
class QWidget;

// Saves the picture of widget under the given name.
using TDemoShot = std::function<void(const std::string& name, QWidget* widget)>;

struct TDemoScreen {
    std::string Name;
    std::function<void(const TDemoShot& shot)> Take;
};

std::vector<TDemoScreen>& DemoScreens();
void RegisterDemoScreen(const std::string& name, std::function<void(const TDemoShot&)> take);
// The plain picture of a window, used only when its own code registered none (in any order).
void RegisterDefaultDemoScreen(const std::string& name, std::function<void(const TDemoShot&)> take);

// One picture of window per visible page of tabs, named "<name>_<page object name>" (tabs null
// or empty: one picture named name); the page that was current is current again afterwards.
void ShootPages(const std::string& name, QWidget* window, QTabWidget* tabs, const TDemoShot& shot);

// Shows dialog (not modally), takes one picture per page of tabs (named "<name>_<page object
// name>"; tabs may be null for a dialog without pages, then one picture named name), hides it.
void ShootDialog(const std::string& name, QWidget* dialog, QTabWidget* tabs, const TDemoShot& shot);

// Runs every registered entry and saves its pictures as folder/<name>.png; returns how many
// pictures were written.
int SaveDemoScreens(const QString& folder);

// One picture of window while a read runs, as folder/<name>.png: it is taken anew at a step of
// bar while the bar is shown (at most once a second), until one shows the bar in the middle third
// of its range, so it shows the middle of a long read or a late step of a short one.
void ArmReadPicture(const QString& folder, const std::string& name, QWidget* window,
                    QProgressBar* bar);
