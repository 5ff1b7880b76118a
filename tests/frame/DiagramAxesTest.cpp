// The axes of the history charts in the main window offscreen, offline on three days of
// 5-minute records: the fixed value axes of the direction and pressure charts, a zoom that a
// read keeps and a unit change resets, a click that drifts by a pixel, and the period list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QValueAxis>
#include <cmath>

#include "frame/DiagramWindowFixture.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/TimeSliceArithmetic.h"
#include "main/window/UnitFormTimeSlice.h"

namespace {

using namespace diagramwindow;

class DiagramAxesTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        dialog = new TFormTimeSlice(window.get());
        FormTimeSlice = dialog;
    }
    void ChoosePeriod(int index) {
        window->ComboBoxDiagrams->setCurrentIndex(index);
        emit window->ComboBoxDiagrams->activated(index);
    }
    // A periodic read that brought count new records.
    void Read(int count) {
        Append(folder->File("Data/VeltoOrg.dbf"), records, count);
        records += count;
        window->ApplyTimeSlice(window->DiagramTimeSlice.SpanDays);
    }
    double Newest() const { return Start() + (records - 1) * 5.0 / 1440; }
    static std::vector<std::string> LeftLabels(TChartView* chart) {
        // The labels the value axis shows: from its tick anchor by its interval.
        std::vector<std::string> out;
        QValueAxis* axis = chart->LeftAxis();
        for (double v = axis->tickAnchor(); v <= axis->max() + 1e-9; v += axis->tickInterval())
            out.push_back(QString::number(v, 'g', 6).toStdString());
        return out;
    }

    TFormTimeSlice* dialog = nullptr;
    int records = 3 * 288;
};

TEST_F(DiagramAxesTest, DirectionAndPressureKeepTheirFixedAxesUntilTheDialog) {
    Show(window->TabSheetWindSpeedGust);
    TChartView* dir = window->ChartWindDir;
    TChartView* pressure = window->ChartPressure;
    EXPECT_EQ(Left(dir), std::make_pair(0.0, 360.0));
    EXPECT_FALSE(dir->LeftAutomatic());
    // Labels in compass steps: every 22.5 degrees where the chart has room, else on
    // multiples of it; all of them drawn.
    const double step = dir->LeftAxis()->tickInterval();
    EXPECT_DOUBLE_EQ(std::fmod(step, 22.5), 0.0) << step;
    EXPECT_DOUBLE_EQ(dir->LeftAxis()->tickAnchor(), 0.0);
    EXPECT_EQ(LeftLabels(dir).back(), "360");
    Shot("diagram_wind_fixed_axis.png");

    // A read keeps them; so does the direction chart's undo zoom (its axis goes home).
    Show(window->TabSheetPressure);
    EXPECT_EQ(Left(pressure), std::make_pair(940.0, 1060.0));
    Read(3);
    EXPECT_EQ(Left(pressure), std::make_pair(940.0, 1060.0));
    Show(window->TabSheetWindSpeedGust);
    Drag(dir, At(dir, 0.3, 0.2), At(dir, 0.6, 0.8), Qt::LeftButton);
    EXPECT_LT(Left(dir).second - Left(dir).first, 360.0);
    Drag(dir, At(dir, 0.6, 0.8), At(dir, 0.3, 0.2), Qt::LeftButton);
    EXPECT_EQ(Left(dir), std::make_pair(0.0, 360.0));

    // The pressure chart's undo zoom makes its axes automatic, for good.
    Show(window->TabSheetPressure);
    Drag(pressure, At(pressure, 0.6, 0.8), At(pressure, 0.3, 0.2), Qt::LeftButton);
    EXPECT_TRUE(pressure->LeftAutomatic());
    Read(1);
    EXPECT_TRUE(pressure->LeftAutomatic());
    EXPECT_GT(Left(pressure).first, 945.0);  // the data: 960 to 1014 hPa
    EXPECT_LT(Left(pressure).second, 1030.0);

    // The dialog makes the direction axis automatic too.
    QTimer::singleShot(0, dialog, [this] { dialog->ButtonAccept->click(); });
    window->ButtonTimeSliceClick();
    EXPECT_TRUE(dir->LeftAutomatic());
}

TEST_F(DiagramAxesTest, FixedPressureAxisIsTheSamePressuresInOtherUnits) {
    Show(window->TabSheetPressure);
    ConvertUnits->UnitPressure = 2;  // inHg
    window->RefreshAllViews();
    const auto left = Left(window->ChartPressure);
    EXPECT_NEAR(left.first, ConvertUnits->ConvertPressure(940), 1e-9);
    EXPECT_NEAR(left.second, ConvertUnits->ConvertPressure(1060), 1e-9);
    const auto& sea = window->ChartPressure->Series()[0].Points;
    ASSERT_FALSE(sea.empty());
    EXPECT_GT(sea.back().Y, left.first);
    EXPECT_LT(sea.back().Y, left.second);
}

TEST_F(DiagramAxesTest, AReadKeepsTheUsersZoomAndPanWithAFixedTimeAxis) {
    // Relative 3 days with the time axis fixed to the slice.
    QTimer::singleShot(0, dialog, [this] {
        dialog->RadioButtonSliceNumbers->click();
        dialog->UpDownSliceNumbers->setValue(3);
        dialog->ComboBoxSliceUnit->setCurrentIndex(2);
        dialog->CheckBoxShowEmptySections->setChecked(true);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    TChartView* temp = window->ChartTemperature;
    Show(window->TabSheetTemperature);
    EXPECT_NEAR(Bottom(temp).second, Newest(), 1e-6);

    // Zoom to about half a day; a read keeps it, and its new records are in the series.
    Drag(temp, At(temp, 0.7, 0.1), At(temp, 0.85, 0.9), Qt::LeftButton);
    const auto zoomed = Bottom(temp);
    const auto zoomedLeft = Left(temp);
    ASSERT_LT(zoomed.second - zoomed.first, 1.0);
    Read(12);
    EXPECT_EQ(Bottom(temp), zoomed);
    EXPECT_EQ(Left(temp), zoomedLeft);
    EXPECT_NEAR(temp->Series()[0].Points.back().X, Newest(), 1e-6);
    // Charts the user did not touch move along with the slice.
    EXPECT_NEAR(Bottom(window->ChartPressure).second, Newest(), 1e-6);

    // A pan of the wind group holds all three time axes.
    Show(window->TabSheetWindSpeedGust);
    TChartView* gust = window->ChartWindGustSpeed;
    Drag(gust, At(gust, 0.5, 0.5), At(gust, 0.5, 0.5) + QPoint(90, 0), Qt::RightButton);
    const auto panned = Bottom(gust);
    Read(1);
    EXPECT_EQ(Bottom(gust), panned);
    EXPECT_EQ(Bottom(window->ChartWindDir), panned);
    EXPECT_EQ(Bottom(window->ChartWindChill), panned);

    // The user's undo zoom goes back to the slice, which ends at the newest record.
    Show(window->TabSheetTemperature);
    Drag(temp, At(temp, 0.8, 0.8), At(temp, 0.1, 0.1), Qt::LeftButton);
    EXPECT_NEAR(Bottom(temp).second, Newest(), 1e-6);
    EXPECT_NEAR(Bottom(temp).second - Bottom(temp).first, 3.0, 1e-6);
    Read(1);
    EXPECT_NEAR(Bottom(temp).second, Newest(), 1e-6);

    // A new slice from the period list ends every hold.
    ChoosePeriod(2);  // 24 hours
    EXPECT_NEAR(Bottom(gust).second, Newest(), 1e-6);
    EXPECT_NEAR(Bottom(gust).second - Bottom(gust).first, 1.0, 1e-6);
}

TEST_F(DiagramAxesTest, AUnitSwitchWhileZoomedShowsTheData) {
    TChartView* temp = window->ChartTemperature;
    Show(window->TabSheetTemperature);
    Drag(temp, At(temp, 0.2, 0.1), At(temp, 0.8, 0.9), Qt::LeftButton);
    ASSERT_FALSE(temp->LeftAutomatic());
    // What the program-settings dialog does after °F was chosen.
    ConvertUnits->UnitTemp = 1;
    window->RefreshAllViews();
    EXPECT_TRUE(temp->LeftAutomatic());
    EXPECT_TRUE(temp->BottomAutomatic());
    double lo = 1e9, hi = -1e9;
    for (const TChartPoint& p : temp->Series()[1].Points) {
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
    }
    EXPECT_LE(Left(temp).first, lo);
    EXPECT_GE(Left(temp).second, hi);
    EXPECT_GT(lo, 60.0);  // 20 °C and up, in °F
}

TEST_F(DiagramAxesTest, AClickThatDriftsByAPixelNeitherZoomsNorUndoes) {
    Show(window->TabSheetWindSpeedGust);
    TChartView* gust = window->ChartWindGustSpeed;
    TChartView* dir = window->ChartWindDir;
    Drag(gust, At(gust, 0.3, 0.2), At(gust, 0.6, 0.8), Qt::LeftButton);
    const auto zoomed = Bottom(gust);
    const auto zoomedLeft = Left(gust);
    ASSERT_EQ(Bottom(dir), zoomed);
    for (QPoint drift : {QPoint(-1, 0), QPoint(0, -1), QPoint(-2, -1), QPoint(1, 1)}) {
        const QPoint p = At(gust, 0.5, 0.5);
        Press(gust, p, Qt::LeftButton);
        DragTo(gust, p, p + drift, Qt::LeftButton);
        Release(gust, p + drift, Qt::LeftButton);
        EXPECT_EQ(Bottom(gust), zoomed) << drift.x() << "," << drift.y();
        EXPECT_EQ(Left(gust), zoomedLeft) << drift.x() << "," << drift.y();
        EXPECT_EQ(Bottom(dir), zoomed) << drift.x() << "," << drift.y();
    }
}

TEST_F(DiagramAxesTest, EachPeriodItemAppliesItsHoursAndTheListFollowsTheSlice) {
    struct Case {
        int index;
        const char* caption;
        double days;
    } cases[] = {
        {0, "(letzte Stunde)", 1.0 / 24}, {1, "(letzte 12 Stunden)", 0.5},
        {2, "(letzte 24 Stunden)", 1.0},  {3, "(letzte 7 Tage)", 7.0},
        {4, "(letzte 30 Tage)", 30.0},    {5, "(letzte 90 Tage)", 90.0},
        {6, "(letztes Jahr)", 365.0},     {7, "(Alle Daten)", 36500.0},
    };
    const int all = 3 * 288;
    for (const Case& c : cases) {
        ChoosePeriod(c.index);
        const TDiagramTimeSlice& s = window->DiagramTimeSlice;
        EXPECT_EQ(s.IsRelative, 1) << c.index;
        EXPECT_NEAR(s.SpanDays, c.days, 1e-9) << c.index;
        EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), c.caption);
        EXPECT_EQ(s.LastRecord, static_cast<uint32_t>(all - 1)) << c.index;
        const int expected = std::min(all, static_cast<int>(std::lround(c.days * 288)) + 1);
        EXPECT_EQ(s.RecordCount, static_cast<uint32_t>(expected)) << c.index;
        EXPECT_EQ(window->CheckBoxFullResolution->isVisibleTo(window.get()), c.days >= 7.0);
        EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), c.index);
        // The dialog opens on the same relative slice.
        EXPECT_TRUE(dialog->RadioButtonSliceNumbers->isChecked());
        EXPECT_NEAR(dialog->UpDownSliceNumbers->value() *
                        SliceUnitDays(dialog->ComboBoxSliceUnit->currentIndex()),
                    c.days, 1e-9);
    }
    ChoosePeriod(7);
    EXPECT_EQ(window->ChartTemperature->Series()[0].Points.front().X, Start());

    // A slice from the dialog that no item matches: no item; one that matches: that item.
    QTimer::singleShot(0, dialog, [this] {
        dialog->UpDownSliceNumbers->setValue(5);
        dialog->ComboBoxSliceUnit->setCurrentIndex(1);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), -1);
    // One unit from the dialog is named as one.
    QTimer::singleShot(0, dialog, [this] {
        dialog->UpDownSliceNumbers->setValue(1);
        dialog->ComboBoxSliceUnit->setCurrentIndex(2);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), "(letzter Tag)");
    QTimer::singleShot(0, dialog, [this] {
        dialog->UpDownSliceNumbers->setValue(7);
        dialog->ComboBoxSliceUnit->setCurrentIndex(2);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), 3);
    QTimer::singleShot(0, dialog, [this] {
        dialog->RadioButtonSliceSection->click();
        dialog->ComboBoxSliceSection->setCurrentIndex(2);
        const int from[5] = {2006, 3, 2, 0, 0};
        for (int k = 0; k < 5; ++k) dialog->EditFrom[k]->setValue(from[k]);
        dialog->ButtonAccept->click();
    });
    window->ButtonTimeSliceClick();
    EXPECT_EQ(window->ComboBoxDiagrams->currentIndex(), -1);  // an absolute slice
}

// In English the period list names its slice in English, also before the dialog was ever
// opened (its unit list is German until it is first shown); one unit and all data by name.
class EnglishDiagramAxesTest : public DiagramAxesTest {
  protected:
    EnglishDiagramAxesTest() { english = true; }
};

TEST_F(EnglishDiagramAxesTest, PeriodItemsNameTheirSliceInEnglish) {
    const std::pair<int, const char*> cases[] = {
        {0, "(last hour)"}, {3, "(latest 7 days)"}, {6, "(last year)"}, {7, "(All data)"}};
    for (const auto& [index, caption] : cases) {
        ChoosePeriod(index);
        EXPECT_EQ(window->StaticTextTimeSlice->text().toStdString(), caption) << index;
    }
}

}  // namespace
