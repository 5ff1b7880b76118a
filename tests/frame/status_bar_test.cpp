// The status bar's panels are wide enough for their texts in both languages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "support/ScreenPath.h"

namespace {

// Room for text inside the panel: its frame and the label's indent of half an "x" per side.
bool Fits(const QLabel* panel, const QString& text) {
    const QFontMetrics metrics = panel->fontMetrics();
    const int room = panel->contentsRect().width() - metrics.horizontalAdvance(QChar('x'));
    return metrics.horizontalAdvance(text) <= room;
}

class StatusBarTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { EnsureFrameApplication(); }
    void TearDown() override {
        window.reset();
        GermanTexts = true;
    }
    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
};

TEST_P(StatusBarTest, PanelsHoldTheirLongestTexts) {
    const bool german = GetParam() == 0;
    std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                               dir.File("Language_E.ini"));
    std::ofstream(ProgramSettingsFileName(), std::ios::binary)
        << "[Language]\r\nLanguage=" << GetParam() << "\r\n";
    window = std::make_unique<TFormVeltoMain>();
    window->show();
    const std::string latest = german ? "Letzte Aufzeichnung: 28.12. 20:58" : "Latest record: 28.12. 20:58";
    window->SetStatusPanel(0, german ? "warten ..." : "waiting ...");
    window->SetStatusPanel(1, "4:58");
    window->SetStatusPanel(2, latest);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        const QLabel* panel = window->StatusBarPanel[i];
        EXPECT_TRUE(Fits(panel, panel->text())) << panel->text().toStdString();
    }
    // A text longer than any foreseen one widens its panel instead of being cut.
    const std::string longer = latest + " (" + latest + ")";
    window->SetStatusPanel(2, longer);
    QApplication::processEvents();
    EXPECT_TRUE(Fits(window->StatusBarPanel[2], QString::fromStdString(longer)));
    window->SetStatusPanel(2, latest);
    QApplication::processEvents();
    window->statusBar()->grab().save(ScreenPath(german ? "status_bar_de.png" : "status_bar_en.png"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StatusBarTest, ::testing::Values(0, 1));

}  // namespace
