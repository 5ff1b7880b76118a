// The toolkit's own buttons and dialogs speak the program's language: the first-start question
// (which asks for "(Ja)" or "(Nein)") and the print preview of a diagram, each as the main
// window with the station emulator brings them up, in German and in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "support/EventWait.h"
#include "support/ScreenPath.h"
#include "support/WhenShown.h"

namespace {

struct TLanguageCase {
    const char* name;  // of the pictures
    int language;      // the settings file's value
    bool german;
};
const TLanguageCase kLanguages[] = {{"de", 0, true}, {"en", 1, false}};

class ToolkitTextsTest : public ::testing::TestWithParam<TLanguageCase> {
  protected:
    void SetUp() override {
        EnsureFrameApplication();
        std::filesystem::copy_file(ZEV_EMULATOR_PATH, dir.File("USB.DLL"));
        std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                                   dir.File("Language_E.ini"));
        dir.WriteAnsi("StationEmulator.ini",
                      "[Station]\nModel=Kavra\nSeed=5\nStoredRecords=40\nIntervalCode=1\n"
                      "StartTime=2025-09-09 09:00\nClock=fixed\nSpeed=0\n[Faults]\n"
                      "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n");
        std::ofstream(ProgramSettingsFileName(), std::ios::binary)
            << "[Language]\r\nLanguage=" << GetParam().language << "\r\n";
        // The first-start question is built as the program shows it, photographed, and
        // answered "No" (start with the current record).
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            if (r.buttons != MsgButtons::YesNo) return MsgResult::Ok;
            const std::unique_ptr<QMessageBox> box = MakeMessageBox(r);
            box->show();
            QApplication::processEvents();
            box->grab().save(ScreenPath(Picture("first_start_question").c_str()));
            questionText = r.text;
            for (QAbstractButton* b : box->buttons()) questionButtons << b->text();
            return MsgResult::No;
        });
    }
    void TearDown() override { window.reset(); }

    std::string Picture(const std::string& what) const {
        return "toolkit_" + what + "_" + GetParam().name + ".png";
    }

    FrameFolder dir;
    std::unique_ptr<TFormVeltoMain> window;
    std::string questionText;
    QStringList questionButtons;
};

TEST_P(ToolkitTextsTest, FirstStartQuestionAndPrintPreviewSpeakTheProgramsLanguage) {
    const bool german = GetParam().german;
    window = std::make_unique<TFormVeltoMain>();
    window->show();
    ASSERT_TRUE(RunEventsUntil([this] { return !questionButtons.isEmpty(); }));
    ASSERT_TRUE(RunEventsUntil([this] { return !window->ReadBusy && window->LinkIdle; }));

    // The question names its buttons, and the buttons carry those names.
    questionButtons.sort();
    if (german) {
        EXPECT_NE(questionText.find("(Ja)"), std::string::npos);
        EXPECT_NE(questionText.find("(Nein)"), std::string::npos);
        EXPECT_EQ(questionButtons.join(" | ").toStdString(), "&Ja | &Nein");
    } else {
        EXPECT_NE(questionText.find("(Yes)"), std::string::npos);
        EXPECT_EQ(questionButtons.join(" | ").toStdString(), "&No | &Yes");
    }

    // "Drucken" on the temperature diagram: the toolkit's preview, its tool buttons named in
    // the program's language.
    window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
    window->PageControl2->setCurrentWidget(window->TabSheetTemperature);
    QApplication::processEvents();
    QStringList previewActions;
    TWhenShown open(TWhenShown::AnyWindow<QPrintPreviewDialog>(), [&](QWidget* shown) {
        auto* preview = static_cast<QPrintPreviewDialog*>(shown);
        preview->resize(900, 600);
        QApplication::processEvents();
        preview->grab().save(ScreenPath(Picture("print_preview").c_str()));
        for (QToolBar* bar : preview->findChildren<QToolBar*>()) {
            for (QAction* a : bar->actions())
                if (!a->isSeparator() && !a->text().isEmpty()) previewActions << a->text();
            // The tool buttons show icons; a second picture shows their names as well.
            bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        }
        preview->resize(2000, 400);
        QApplication::processEvents();
        preview->grab().save(ScreenPath(Picture("print_preview_named").c_str()));
        preview->reject();
    });
    window->FilePrint->trigger();
    ASSERT_TRUE(open.shown);
    const QStringList expected =
        german ? QStringList{"Drucken", "Seite einrichten", "Seite anpassen", "Nächste Seite",
                             "Querformat"}
               : QStringList{"Print", "Page setup", "Fit page", "Next page", "Landscape"};
    for (const QString& text : expected)
        EXPECT_TRUE(previewActions.contains(text))
            << text.toStdString() << " not in: " << previewActions.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolkitTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<TLanguageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
