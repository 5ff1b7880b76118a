// The pictures drawn for the display page and the small windows that show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "main/window/DisplayPictures.h"
#include "main/window/UnitFormLegend.h"
#include "main/window/UnitFormStationMinMax.h"
#include "platform/LanguageSelect.h"
#include "support/TestApplication.h"

namespace {

struct TInk {
    int Count = 0;
    double X = 0, Y = 0;  // centre of the opaque pixels
    int Blue = 0, Yellow = 0;
};

TInk InkOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            ++ink.Count;
            ink.X += x;
            ink.Y += y;
            if (c.blue() > 150 && c.red() < 100) ++ink.Blue;
            if (c.red() > 220 && c.green() > 150 && c.blue() < 90) ++ink.Yellow;
        }
    if (ink.Count > 0) {
        ink.X /= ink.Count;
        ink.Y /= ink.Count;
    }
    return ink;
}

class DisplayPictures : public ::testing::Test {
  protected:
    void SetUp() override { EnsureTestApplication(); }
};

// Runs before the lists are drawn whole: single pictures drawn on their own are the lists'
// pictures, and an index outside a list gives none.
TEST_F(DisplayPictures, SinglePicturesAreTheListsPictures) {
    const QImage moon = MoonPhasePicture(7).toImage();
    const QImage weather = WeatherSymbolPicture(3).toImage();
    const QImage trend = TrendSymbolPicture(5).toImage();
    EXPECT_EQ(moon, ImageListMoonPhases()[7].toImage());
    EXPECT_EQ(weather, ImageListWeatherSymbols()[3].toImage());
    EXPECT_EQ(trend, ImageListTrendSymbols()[5].toImage());
    EXPECT_NE(MoonPhasePicture(8).toImage(), moon);
    for (int outside : {-1, 30}) EXPECT_TRUE(MoonPhasePicture(outside).isNull()) << outside;
    EXPECT_TRUE(WeatherSymbolPicture(8).isNull());
    EXPECT_TRUE(TrendSymbolPicture(6).isNull());
}

TEST_F(DisplayPictures, ListsAndSizes) {
    ASSERT_EQ(ImageListWeatherSymbols().size(), 8u);
    ASSERT_EQ(ImageListTrendSymbols().size(), 6u);
    ASSERT_EQ(ImageListMoonPhases().size(), 30u);
    for (const QPixmap& p : ImageListWeatherSymbols()) EXPECT_EQ(p.size(), QSize(242, 124));
    for (const QPixmap& p : ImageListTrendSymbols()) EXPECT_EQ(p.size(), QSize(16, 16));
    for (const QPixmap& p : ImageListMoonPhases()) EXPECT_EQ(p.size(), QSize(75, 75));
    EXPECT_TRUE(ListPicture(ImageListTrendSymbols(), 6).isNull());
    EXPECT_TRUE(ListPicture(ImageListTrendSymbols(), -1).isNull());
    EXPECT_FALSE(VeltoLogo().isNull());
    EXPECT_FALSE(KavraLogo().isNull());
    // Every picture of a list differs from the others.
    for (const auto* list : {&ImageListWeatherSymbols(), &ImageListTrendSymbols()})
        for (size_t i = 0; i < list->size(); ++i)
            for (size_t j = i + 1; j < list->size(); ++j)
                EXPECT_NE((*list)[i].toImage(), (*list)[j].toImage()) << i << " " << j;
    const QString folder = QString(ZEV_BIN_DIR) + "/../screens";
    QDir().mkpath(folder);
    // All pictures on one sheet, to be looked at.
    QImage sheet(4 * 242, 2 * 124 + 2 * 80 + 24 + 60, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < 8; ++i)
        p.drawPixmap((i % 4) * 242, (i / 4) * 124,
                     ImageListWeatherSymbols()[static_cast<size_t>(i)]);
    for (int i = 0; i < 30; ++i)
        p.drawPixmap((i % 15) * 64, 248 + (i / 15) * 80,
                     ImageListMoonPhases()[static_cast<size_t>(i)].scaled(60, 60));
    for (int i = 0; i < 6; ++i)
        p.drawPixmap(i * 24, 412, ImageListTrendSymbols()[static_cast<size_t>(i)]);
    p.drawPixmap(200, 410, VeltoLogo());
    p.drawPixmap(400, 410, KavraLogo());
    p.end();
    sheet.save(folder + "/pictures.png");
}

// Sun, rain and snow where the forecast says so.
TEST_F(DisplayPictures, ForecastsReadAtAGlance) {
    const auto& w = ImageListWeatherSymbols();
    const TInk sunny = InkOf(w[0]), rain = InkOf(w[3]), snow = InkOf(w[4]), none = InkOf(w[7]);
    EXPECT_GT(sunny.Yellow, 1500);
    EXPECT_EQ(sunny.Blue, 0);
    EXPECT_GT(rain.Blue, 150);
    EXPECT_EQ(rain.Yellow, 0);
    EXPECT_GT(snow.Blue, 60);
    EXPECT_GT(InkOf(w[5]).Yellow, 500);  // showers: sun and rain
    EXPECT_GT(InkOf(w[5]).Blue, 60);
    EXPECT_EQ(none.Yellow + none.Blue, 0);  // a pale cloud only
    EXPECT_LT(none.Count, InkOf(w[2]).Count);
}

// The row (or column) of a 16 x 16 symbol with the most opaque pixels: where an arrow's head
// is widest.
int Widest(const QPixmap& pixmap, bool columns) {
    const QImage image = pixmap.toImage();
    int best = -1, bestCount = -1;
    for (int k = 0; k < 16; ++k) {
        int n = 0;
        for (int j = 0; j < 16; ++j)
            n += (columns ? image.pixelColor(k, j) : image.pixelColor(j, k)).alpha() >= 128;
        if (n > bestCount) {
            bestCount = n;
            best = k;
        }
    }
    return best;
}

// Arrows: rising points up, falling down, steady to the right.
TEST_F(DisplayPictures, TrendArrows) {
    const auto& t = ImageListTrendSymbols();
    EXPECT_LT(Widest(t[2], false), 8);
    EXPECT_GT(Widest(t[1], false), 8);
    EXPECT_GT(Widest(t[3], true), 8);
    EXPECT_LT(Widest(t[5], false), 8);
    EXPECT_GT(Widest(t[4], false), 8);
    EXPECT_GT(InkOf(t[0]).Count, 10);
    EXPECT_EQ(InkOf(t[0]).Blue + InkOf(t[0]).Yellow, 0);
}

// The northern moon: lit from the right while it waxes, from the left while it wanes.
TEST_F(DisplayPictures, MoonLitFromTheRightWhileWaxing) {
    struct Case {
        int index;
        double left, right;  // lit share of each half
    };
    const Case cases[] = {
        {0, 0.0, 0.0},  {7, 0.0, 1.0},  {14, 1.0, 1.0}, {21, 1.0, 0.0},
        {28, 0.0, 0.0}, {29, 0.0, 0.0}, {4, 0.0, 0.4},  {24, 0.4, 0.0},
    };
    for (const Case& c : cases) {
        const TMoonLight m = MoonLightOfPicture(ImageListMoonPhases()[c.index].toImage());
        EXPECT_NEAR(m.Left, c.left, 0.12) << c.index;
        EXPECT_NEAR(m.Right, c.right, 0.12) << c.index;
    }
}

TEST_F(DisplayPictures, LegendShowsTheTrendPictures) {
    TFormLegende legend;
    EXPECT_EQ(legend.Image1->pixmap().toImage(), ImageListTrendSymbols()[0].toImage());
    EXPECT_EQ(legend.Image2->pixmap().toImage(), ImageListTrendSymbols()[1].toImage());
    EXPECT_EQ(legend.Image3->pixmap().toImage(), ImageListTrendSymbols()[2].toImage());
    EXPECT_EQ(legend.Image4->pixmap().toImage(), ImageListTrendSymbols()[3].toImage());
    EXPECT_EQ(legend.LabelFalling->text().toStdString(), "fallend");
    legend.show();
    QApplication::processEvents();
    legend.grab().save(QString(ZEV_BIN_DIR) + "/../screens/legend_de.png");
}

// Before any read the window shows empty values with the current unit captions; the units are
// asked again at each activation.
TEST_F(DisplayPictures, StationMinMaxUnitsAtEveryActivation) {
    GermanTexts = true;
    TFormStationMinMax form;
    std::string wind = "km/h";
    form.TemperatureUnitText = [] { return std::string("°C"); };
    form.HumidityUnitText = [] { return std::string("%r.F."); };
    form.WindUnitText = [&] { return wind; };
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.LabelUnitWind->text().toStdString(), "km/h");
    EXPECT_TRUE(form.CelsMax[0]->text().isEmpty());
    EXPECT_EQ(form.windowTitle().toStdString(), "Stationswerte Minima/Maxima");
    form.grab().save(QString(ZEV_BIN_DIR) + "/../screens/minmax_de_empty.png");
    form.hide();
    wind = "mph";
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.LabelUnitWind->text().toStdString(), "mph");
    form.ButtonClose->click();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
