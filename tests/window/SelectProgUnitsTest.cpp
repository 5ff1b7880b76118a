// The program-settings dialog on its own: unit items in both languages, typed-over combos,
// colour panels, the column list's swap, and how a showing ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <random>

#include "main/window/UnitSelectProgUnits.h"
#include "platform/LanguageSelect.h"
#include "platform/ProgramFolder.h"
#include "support/TestApplication.h"

namespace {

// Exercises the settings dialog mostly without showing it, by calling its handlers and reading its
// widgets directly. Language and program folder are settings of the whole process, so the teardown
// puts both back for the tests that follow. A test in English has to switch the language before it
// constructs the dialog, since the texts are already in place after construction. Colour choice is
// replaced by a callback, and only the last test runs the dialog modally.
class SelectProgUnitsTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureTestApplication(); }
    void TearDown() override {
        GermanTexts = true;
        SetProgramFolder("");
        std::error_code ec;
        // Empty unless the test switched to English. With the error code a failed removal does not
        // throw out of the teardown.
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // A program folder with the English language file of the repository.
    void English() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("zev_units_" + std::to_string(rd()));
        std::filesystem::create_directories(dir / "Data");
        std::filesystem::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/Language_E.ini",
                                   dir / "Language_E.ini");
        SetProgramFolder(dir.string());
        GermanTexts = false;
    }
    std::filesystem::path dir;
};

QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

TEST_F(SelectProgUnitsTest, GermanItemsAndTextsOfTheLayout) {
    TFormSelectProgUnits d;
    EXPECT_EQ(d.windowTitle(), "Programm-Grundeinstellungen");
    EXPECT_EQ(Items(d.ComboBoxUnitWind),
              QStringList({"mph (Meilen/Stunde)", "km/h (Kilometer/Stunde)", "kn (Knoten)",
                           "m/s (Meter/sec)", "ft/s (Fuss/sec)", "Bft (Beaufort)"}));
    EXPECT_EQ(d.ComboBoxUnitHeight->itemText(0), "m (Meter");
    EXPECT_EQ(d.ComboBoxUnitRain->itemText(2), QString::fromUtf8("l/m² (Liter/qm)"));
    EXPECT_EQ(d.ButtonAccept->text(), QString::fromUtf8("&Übernehmen"));
    EXPECT_FALSE(d.PageControl1->isTabVisible(2));  // the column page has no tab
    // Asks whether the box would be visible if the dialog were shown, so it works on a dialog that
    // is still hidden.
    EXPECT_FALSE(d.CheckBoxChn[0]->isVisibleTo(&d));
    EXPECT_EQ(d.LabelSetProgUnits->text(), "");
}

TEST_F(SelectProgUnitsTest, EnglishItemsAndCaptionsFromTheLanguageFile) {
    English();
    TFormSelectProgUnits d;
    EXPECT_EQ(d.windowTitle(), "Program settings");
    EXPECT_EQ(d.ComboBoxUnitWind->itemText(2), "knots");
    EXPECT_EQ(d.ComboBoxUnitTemperature->itemText(1), QString::fromUtf8("°F"));
    EXPECT_EQ(d.ButtonCancel->text(), "&Cancel");
    EXPECT_EQ(d.GroupBoxUnitRain->title(), " Rain ");
    EXPECT_EQ(d.LabelColorIndoor->text(), "Colour");
    EXPECT_EQ(d.PageControl1->tabText(1), "Sensors ...");
}

TEST_F(SelectProgUnitsTest, ATypedOverComboNamesNoItem) {
    TFormSelectProgUnits d;
    d.ComboBoxUnitWind->setCurrentIndex(2);
    EXPECT_EQ(TFormSelectProgUnits::SelectedItem(d.ComboBoxUnitWind), 2);
    // Setting the edit text leaves the combo's current index at 2, so the selected item has to be
    // found by comparing the text, with -1 for no match.
    d.ComboBoxUnitWind->setEditText("furlongs");
    EXPECT_EQ(TFormSelectProgUnits::SelectedItem(d.ComboBoxUnitWind), -1);
    d.ComboBoxUnitWind->setEditText("m/s (Meter/sec)");  // typed to another item's text
    EXPECT_EQ(TFormSelectProgUnits::SelectedItem(d.ComboBoxUnitWind), 3);
}

TEST_F(SelectProgUnitsTest, ColoursArePickedAndReset) {
    TFormSelectProgUnits d;
    QColor seen;
    // Stands in for the modal colour dialog: it receives the current colour, may change it, and
    // returns whether the choice was confirmed.
    d.ChooseColor = [&](QColor& c) {
        seen = c;
        c = QColor(0x12, 0x34, 0x56);
        return true;
    };
    d.SetPanelColor(2, 0x0000FF);
    d.PickPanelColor(2);
    EXPECT_EQ(seen, QColor(255, 0, 0));  // seeded with the panel's colour
    // Panel values hold red in the lowest byte and blue in the highest: red 0x12, green 0x34, blue
    // 0x56 give 0x563412. For the same reason 0x0000FF above arrives as pure red.
    EXPECT_EQ(d.PanelColorValue(2), 0x563412);
    d.ChooseColor = [](QColor&) { return false; };
    d.PickPanelColor(2);
    EXPECT_EQ(d.PanelColorValue(2), 0x563412);  // a cancelled choice changes nothing
    d.ButtonResetColorsClick();
    const int defaults[6] = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0xFF00FF, 0x00FFFF};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(d.PanelColorValue(n), defaults[n]);
}

TEST_F(SelectProgUnitsTest, ADropSwapsTwoColumnItems) {
    TFormSelectProgUnits d;
    for (const char* text : {"A", "B", "C"}) {
        auto* item = new QListWidgetItem(text, d.CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // B alone is unchecked, so the test can tell whether the check state travels with the
        // text.
        item->setCheckState(std::string(text) == "B" ? Qt::Unchecked : Qt::Checked);
    }
    // The handlers take row numbers and are called in the order of a real drag: the press
    // remembers row 0, hovering marks row 1 as current, and the drop exchanges the two.
    d.CheckListBox1MouseDown(0);
    d.CheckListBox1DragOver(1);
    EXPECT_EQ(d.CheckListBox1->currentRow(), 1);
    d.CheckListBox1DragDrop(1);
    EXPECT_EQ(d.CheckListBox1->item(0)->text(), "B");
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.CheckListBox1->item(1)->text(), "A");
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Checked);
    // The drop before has ended the drag. Were row 0 still remembered, B would now land in row 2.
    d.CheckListBox1DragDrop(2);  // no drag in progress: nothing
    EXPECT_EQ(d.CheckListBox1->item(2)->text(), "C");
}

TEST_F(SelectProgUnitsTest, OnlyTheAcceptButtonAcceptsAShowing) {
    TFormSelectProgUnits d;
    auto run = [&](std::function<void()> close) {
        // Queued before exec, which blocks until the dialog closes; the closing action then runs
        // inside the dialog's own event loop.
        QTimer::singleShot(0, &d, close);
        d.exec();
        return d.Accepted;
    };
    EXPECT_TRUE(run([&] { d.ButtonAccept->click(); }));
    // The same dialog is shown again after an accepted run, so this also checks that Accepted does
    // not carry over from the previous showing.
    EXPECT_FALSE(run([&] { d.ButtonCancel->click(); }));
    EXPECT_FALSE(run([&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
    }));
    EXPECT_FALSE(run([&] { d.close(); }));
}

}  // namespace
