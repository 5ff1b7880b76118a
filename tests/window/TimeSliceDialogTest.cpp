// The time-slice dialog: count controls, the rows by mode and section, the preview with its
// warning, and how each way of closing ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include "main/window/UnitFormTimeSlice.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "support/TestApplication.h"

namespace {

// Runs the dialog modally; act runs once it is shown.
void RunModal(TFormTimeSlice& d, const std::function<void()>& act) {
    // A zero-delay timer fires only from a running event loop, so queuing it before exec() makes
    // act run inside the dialog's own modal loop.
    QTimer::singleShot(0, &d, act);
    // Blocks until act has ended the dialog; an act that leaves it open would hang the test.
    d.exec();
}

}  // namespace

TEST(TimeSliceDialog, CountControlsAndRows) {
    EnsureTestApplication();
    GermanTexts = true;
    TFormTimeSlice d;
    EXPECT_FALSE(d.ComboBoxSliceUnit->isEditable());
    EXPECT_FALSE(d.ComboBoxSliceSection->isEditable());
    EXPECT_EQ(d.ComboBoxSliceUnit->currentText().toStdString(), "Stunden");
    EXPECT_EQ(d.SectionFlags, 14);
    d.TrackBar1->setValue(60);
    EXPECT_EQ(d.UpDownSliceNumbers->value(), 60);
    d.UpDownSliceNumbers->setValue(7);
    EXPECT_EQ(d.TrackBar1->value(), 7);
    // Zero lies below the range, so the count has to come out as 1, not 0.
    d.TrackBar1->setValue(0);
    EXPECT_EQ(d.UpDownSliceNumbers->value(), 1);  // the count stays 1 to 100

    // isVisible() is true only when the parent window is shown too, so the row checks need the
    // dialog on screen.
    d.show();
    // Relative mode: the rows are disabled; the to row hidden without a span.
    EXPECT_FALSE(d.EditFrom[0]->isEnabled());
    EXPECT_FALSE(d.EditTo[0]->isVisible());
    d.RadioButtonSliceSection->click();
    EXPECT_TRUE(d.EditFrom[0]->isEnabled());
    EXPECT_FALSE(d.TrackBar1->isEnabled());
    EXPECT_TRUE(d.CheckBoxSliceTo->isEnabled());
    // Each section keeps the fields of the one before and adds finer ones: index 2 shows month and
    // day but not the time, index 3 shows all of them.
    struct Case {
        int section;
        bool month, day, time;
    } cases[] = {{0, false, false, false},
                 {1, true, false, false},
                 {2, true, true, false},
                 {3, true, true, true}};
    // Switches the span on before the loop, so the to row can be checked along with the from row.
    d.CheckBoxSliceTo->click();
    for (const Case& c : cases) {
        d.ComboBoxSliceSection->setCurrentIndex(c.section);
        EXPECT_EQ(d.EditFrom[1]->isVisible(), c.month) << c.section;
        EXPECT_EQ(d.EditFrom[2]->isVisible(), c.day) << c.section;
        EXPECT_EQ(d.EditFrom[3]->isVisible(), c.time) << c.section;
        EXPECT_EQ(d.EditTo[4]->isVisible(), c.time) << c.section;
        EXPECT_TRUE(d.EditTo[0]->isVisible());
    }
    d.CheckBoxSliceTo->click();
    EXPECT_FALSE(d.EditTo[0]->isVisible());
    d.RadioButtonSliceNumbers->click();
    EXPECT_FALSE(d.CheckBoxSliceTo->isEnabled());
    EXPECT_FALSE(d.EditFrom[0]->isEnabled());
    d.hide();
}

TEST(TimeSliceDialog, PreviewAndWarning) {
    EnsureTestApplication();
    TFormTimeSlice d;
    d.RadioButtonSliceSection->click();
    d.ComboBoxSliceSection->setCurrentIndex(2);
    const int from2004[5] = {2004, 12, 31, 0, 0};
    // The fields run year, month, day, hour, minute, giving 31.12.2004 00:00, one day before the
    // limit named in the warning.
    for (int k = 0; k < 5; ++k) d.EditFrom[k]->setValue(from2004[k]);
    d.show();
    EXPECT_TRUE(d.Timer1->isActive());
    // Calls the handler directly instead of waiting for the timer to elapse.
    d.Timer1Timer();
    EXPECT_EQ(d.LabelDateFromTo->text().toStdString(),
              FormatDateTime("dd.mm.yyyy hh':'nn", d.SliceFrom) + " ... " +
                  FormatDateTime("dd.mm.yyyy hh':'nn", d.SliceTo));
    EXPECT_TRUE(d.Image1->isVisible());
    EXPECT_EQ(d.Image1->toolTip().toStdString(), "Vor dem 01.01.2005 gibt's keine Daten");
    // No event loop runs between these three calls, so the timer never sees a half-changed date
    // such as 31.12.2005.
    d.EditFrom[0]->setValue(2005);
    d.EditFrom[1]->setValue(1);
    d.EditFrom[2]->setValue(1);
    d.Timer1Timer();
    EXPECT_FALSE(d.Image1->isVisible());  // 01.01.2005 00:00 itself has data
    d.hide();
    EXPECT_FALSE(d.Timer1->isActive());
}

TEST(TimeSliceDialog, OnlyOkAccepts) {
    EnsureTestApplication();
    TFormTimeSlice d;
    EXPECT_TRUE(d.Cancelled);
    RunModal(d, [&] { d.ButtonAccept->click(); });
    EXPECT_FALSE(d.Cancelled);
    // TDateTime counts in days, so 1.0 is a span of 24 hours; the tolerance absorbs rounding in
    // the subtraction.
    EXPECT_NEAR(d.SliceTo - d.SliceFrom, 1.0, 1e-9);
    // After an OK, the close box and Escape still count as cancelled.
    RunModal(d, [&] { d.close(); });
    EXPECT_TRUE(d.Cancelled);
    // Accepting again sets Cancelled back to false, so the check after Escape cannot pass on the
    // value left by the close box.
    RunModal(d, [&] { d.ButtonAccept->click(); });
    RunModal(d, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
    });
    EXPECT_TRUE(d.Cancelled);
    RunModal(d, [&] { d.ButtonCancel->click(); });
    EXPECT_TRUE(d.Cancelled);
}
