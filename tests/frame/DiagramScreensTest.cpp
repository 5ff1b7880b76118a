// Pictures of every diagram page after a complete read from the station emulator, for a day of
// 5-minute records and for a year of 3-hour records, with German and with English texts. They
// are written under the build folder (screens/diagrams/<language>/<day|year>/) to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "main/chart/ChartView.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/window/DemoScreens.h"
#include "main/window/UnitFormTimeSlice.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/EventWait.h"
#include "support/TestApplication.h"

namespace {

namespace fs = std::filesystem;

// One station history to photograph. The stored records must cover the slice shown: 864 records of
// 5 minutes are three days, 3000 of 3 hours are 375 days.
struct TShotCase {
    const char* Name;  // day or year
    // Written unchanged into the emulator's settings; it is a code, not a number of minutes.
    int IntervalCode;
    int StoredRecords;
    bool YearSlice;
};

// Builds a program folder of its own, lets the window read the emulated station, photographs the
// pages flat and in 3D, then puts the global settings back for the next call.
void ShootDiagrams(bool german, const TShotCase& c) {
    EnsureTestApplication();
    // The random number keeps runs at the same time out of each other's folders.
    const fs::path dir =
        fs::temp_directory_path() / ("zev_diagram_shots_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::copy_file(ZEV_EMULATOR_PATH, dir / "USB.DLL");
    fs::copy_file(fs::path(ZEV_SOURCE_DIR) / "resources/Language_E.ini", dir / "Language_E.ini");
    SetProgramFolder(dir.string());
    // Nobody is there to click. Yes to the first-start question reads the whole station memory; No
    // would fetch the newest record alone.
    SetMessageBoxAnswerer([](const MessageBoxRequest& r) {
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // window is made.
    std::ofstream(dir / "StationEmulator.ini")
        << "[Station]\nModel=Velto\nSeed=5\nStoredRecords=" << c.StoredRecords
        << "\nIntervalCode=" << c.IntervalCode
        << "\nStartTime=2026-12-01 12:00\nClock=fixed\nSpeed=0\n[Faults]\n"
           "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    std::ofstream(ProgramSettingsFileName(), std::ios::binary)
        << "[Language]\r\nLanguage=" << (german ? 0 : 1) << "\r\n";
    {
        auto window = std::make_unique<TFormVeltoMain>();
        // The window is the Qt parent and deletes the dialog with itself, which is why
        // FormTimeSlice is cleared after the window is gone.
        auto* dialog = new TFormTimeSlice(window.get());
        FormTimeSlice = dialog;
        window->show();
        // The record count is part of the condition so that no pictures are taken of an empty
        // slice.
        ASSERT_TRUE(RunEventsUntil([&] {
            return window->FirstPaintDone && !window->ReadBusy && window->LinkIdle &&
                   window->DiagramTimeSlice.RecordCount > 0;
        }));
        if (c.YearSlice) {
            // Queued before the click below, because that call returns only once the dialog is
            // closed; the timer fires inside the dialog's own event loop.
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->RadioButtonSliceNumbers->click();
                dialog->UpDownSliceNumbers->setValue(1);
                dialog->ComboBoxSliceUnit->setCurrentIndex(5);
                dialog->ButtonAccept->click();
            });
            window->ButtonTimeSliceClick();
            // A year of 3-hour records is 365 * 8 = 2920, just above this limit and within the
            // 3000 stored.
            EXPECT_GT(window->DiagramTimeSlice.RecordCount, 2900u);
        }
        window->PageControl1->setCurrentWidget(window->TabSheetDiagram);
        // Flat, then in 3D (the folder's name ends in _3d).
        for (const char* depth : {"", "_3d"}) {
            // The click toggles the box, so the flat pass has to come first; the empty string
            // skips it there.
            if (*depth) window->CheckBox3D->click();
            const QString folder =
                QString::fromStdString(std::string(ZEV_BIN_DIR) + "/../screens/diagrams/" +
                                       (german ? "de/" : "en/") + c.Name + depth);
            QDir().mkpath(folder);
            int shots = 0;
            ShootPages("Diagram", window.get(), window->PageControl2,
                       [&](const std::string& name, QWidget* w) {
                           // Only saved pictures count, so a failed save shows up in the total as
                           // a missing page does.
                           if (w->grab().save(
                                   QDir(folder).filePath(QString::fromStdString(name) + ".png")))
                               ++shots;
                       });
            EXPECT_EQ(shots, 9);
        }
        // Guards against nine well-saved pictures of empty charts.
        EXPECT_FALSE(window->ChartTemperature->Series()[1].Points.empty());
        EXPECT_FALSE(window->SeriesWindSpeedhist.Points.empty());
        // The window goes while its folder and the message answerer are still in place.
        window.reset();
    }
    FormTimeSlice = nullptr;
    SetMessageBoxAnswerer({});
    SetProgramFolder("");
    GermanTexts = true;
    // With an error code, a file that can't be removed doesn't throw and fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

// Two languages, two histories and two depths of nine pages each make 72 pictures.
TEST(DiagramScreens, DayAndYearInBothLanguages) {
    const TShotCase cases[] = {{"day", 1, 864, false}, {"year", 8, 3000, true}};
    for (bool german : {true, false})
        for (const TShotCase& c : cases) ShootDiagrams(german, c);
}
