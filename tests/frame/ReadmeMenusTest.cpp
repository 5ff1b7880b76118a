// The README says what the menus offer as built: the print item is there, the export item is
// hidden and has no short cut, so the README's file menu offers printing and no export.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"

namespace {

// Whether the user can reach an action: a visible item of a visible menu of the menu bar (or of
// one of their submenus), or a short cut the window hears.
bool Reachable(QWidget* window, QMenuBar* bar, const QAction* wanted) {
    std::function<bool(const QMenu*)> inMenu = [&](const QMenu* menu) {
        for (const QAction* a : menu->actions()) {
            if (!a->isVisible()) continue;
            if (a == wanted) return true;
            if (a->menu() != nullptr && inMenu(a->menu())) return true;
        }
        return false;
    };
    for (const QAction* a : bar->actions())
        if (a->isVisible() && a->menu() != nullptr && inMenu(a->menu())) return true;
    for (const QAction* a : window->actions())
        if (a == wanted && !a->shortcut().isEmpty()) return true;
    return false;
}

// The README's words on the file menu: from "The file menu" to the end of that clause.
std::string ReadmeFileMenuClause() {
    std::ifstream in(std::string(ZEV_SOURCE_DIR) + "/README.md");
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    for (char& c : text)
        if (c == '\n') c = ' ';
    const size_t start = text.find("The file menu");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find(';', start) - start);
}

TEST(ReadmeMenus, TheFileMenuOffersWhatTheReadmeSays) {
    EnsureFrameApplication();
    FrameFolder dir;
    std::ofstream(ProgramSettingsFileName(), std::ios::binary) << "[Language]\r\nLanguage=0\r\n";
    TFormVeltoMain window;
    EXPECT_TRUE(Reachable(&window, window.menuBar(), window.FilePrint));
    EXPECT_FALSE(Reachable(&window, window.menuBar(), window.FileExport));

    const std::string clause = ReadmeFileMenuClause();
    ASSERT_FALSE(clause.empty());
    EXPECT_NE(clause.find("print"), std::string::npos) << clause;
    EXPECT_EQ(clause.find("export"), std::string::npos) << clause;
}

}  // namespace
