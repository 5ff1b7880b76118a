// The wind-direction pie offline on a table of one record per sector: a slice of a few per cent
// whose text has room beside it shows it there (in both languages), while tiny slices crowded
// at the top leave their texts to the legend rather than overlap.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <filesystem>

#include "frame/DiagramWindowFixture.h"

namespace {

using namespace diagramwindow;

// Sector and summed speed (mph): shares of 1 % for sectors 15, 0 and 1, 3.5 % for sector 2.
constexpr std::pair<int, double> kSectors[] = {{15, 10}, {0, 10},  {1, 10},   {2, 35},  {4, 200},
                                               {6, 200}, {8, 200}, {10, 175}, {12, 160}};

class DirectionPieTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        const std::string path = folder->File("Data/VeltoOrg.dbf");
        std::filesystem::remove(path);
        CreateHistoryTable(path);
        dbftest::AppendRecords(path, static_cast<int>(std::size(kSectors)), [](TDBF& t, int k) {
            t.SetFieldValue(fiDATE_TIME, Start() + k * 5.0 / 1440);
            t.SetFieldValue(fiW_SPEED, kSectors[k].second);
            t.SetFieldValue(fiDIRECTION, 22.5 * kSectors[k].first);
        });
    }
    void ExpectLabels(const char* picture) {
        window->ApplyTimeSlice(1.0);
        Show(window->TabSheetWindHistoDir);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QPieSeries* pie = nullptr;
        for (QAbstractSeries* s : window->ChartWindDirPie->chart()->series())
            if (auto* p = qobject_cast<QPieSeries*>(s)) pie = p;
        ASSERT_NE(pie, nullptr);
        ASSERT_EQ(pie->count(), static_cast<int>(std::size(kSectors)));
        int tinyShown = 0;
        for (QPieSlice* slice : pie->slices()) {
            const std::string text = slice->label().toStdString();
            if (text.rfind("2: ", 0) == 0)
                EXPECT_TRUE(slice->isLabelVisible()) << text << ": room beside it";
            else if (slice->percentage() > 0.1)
                EXPECT_TRUE(slice->isLabelVisible()) << text;
            else
                tinyShown += slice->isLabelVisible() ? 1 : 0;
        }
        EXPECT_LT(tinyShown, 3) << "three tiny slices side by side at the top";
        Shot(picture);
    }
};

TEST_F(DirectionPieTest, ASliceWithRoomForItsTextShowsIt) {
    ExpectLabels("diagram_direction_pie_de.png");
}

class EnglishDirectionPieTest : public DirectionPieTest {
  protected:
    EnglishDirectionPieTest() { english = true; }
};

TEST_F(EnglishDirectionPieTest, ASliceWithRoomForItsTextShowsIt) {
    ExpectLabels("diagram_direction_pie_en.png");
}

}  // namespace
