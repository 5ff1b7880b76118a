#pragma once
// The pictures of the display page, drawn by the program itself, each when first needed: the
// eight forecast pictures (242 x 124), the six trend symbols (16 x 16), the thirty moon
// phases (75 x 75, lit from the right while the moon waxes, as seen from the north), the two
// model logos and the picture of the program-information window.
#include <QPixmap>
#include <vector>

constexpr int kWeatherSymbolCount = 8;
constexpr int kTrendSymbolCount = 6;
constexpr int kMoonPhaseCount = 30;

// Forecast pictures: 0 sunny, 1 sunny with clouds, 2 cloudy, 3 rain, 4 snow, 5 showers,
// 6 thunderstorm, 7 no forecast.
const std::vector<QPixmap>& ImageListWeatherSymbols();
// Trend symbols: 0 no value, 1 falling, 2 rising, 3 steady, 4 falling fast, 5 rising fast.
const std::vector<QPixmap>& ImageListTrendSymbols();
// Moon picture i shows the moon at age i / 28 of the lunation (29 again the new moon).
const std::vector<QPixmap>& ImageListMoonPhases();

// A picture of a list, or an empty picture for an index outside it.
QPixmap ListPicture(const std::vector<QPixmap>& list, int index);
// One picture of a list, drawn only when first needed (the lists above draw them all); an
// empty picture for an index outside the list.
QPixmap WeatherSymbolPicture(int index);
QPixmap TrendSymbolPicture(int index);
QPixmap MoonPhasePicture(int index);

QPixmap VeltoLogo();
QPixmap KavraLogo();
QPixmap AboutPicture();

// The lit part of the moon at age (0..1) as the pixels of a size x size picture, for tests:
// fraction of the disc's pixels lit on the left and right half.
struct TMoonLight {
    double Left = 0, Right = 0;
};
TMoonLight MoonLightOfPicture(const QImage& picture);
