/*
 * Draws symbols and logos in code instead of loading image files. Each picture starts as a
 * transparent Canvas, is painted by QPainter or, for the moon, pixel by pixel, and ends as a
 * QPixmap. Weather, trend and moon pictures are kept in one TLazyPictures list each, while the
 * logos and the about picture are drawn anew at every call. QPixmap needs a running
 * QGuiApplication, so no picture may be asked for earlier. MoonLightOfPicture goes the other way
 * and measures a finished picture.
 */
#include "DisplayPictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

QImage Canvas(int w, int h) {
    // A new QImage holds undefined pixels, so the transparent fill has to come before any
    // painting.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Twelve rays, 30 degrees apart, run from 1.25 r to 1.7 r around the disc. With the round pen caps
// the figure reaches 1.76 r from c: for r = 30 that is about 53 pixels, which fits the 124-pixel
// height of a weather symbol when centred.
void DrawSun(QPainter& p, QPointF c, double r) {
    p.save();
    p.setPen(QPen(QColor(240, 160, 0), r * 0.12, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        p.drawLine(QPointF(c.x() + std::cos(a) * r * 1.25, c.y() + std::sin(a) * r * 1.25),
                   QPointF(c.x() + std::cos(a) * r * 1.7, c.y() + std::sin(a) * r * 1.7));
    }
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(255, 240, 120));
    g.setColorAt(1, QColor(255, 190, 0));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 150, 0), 1.5));
    p.drawEllipse(c, r, r);
    p.restore();
}

// A cloud in the rectangle, light or dark.
void DrawCloud(QPainter& p, QRectF r, QColor top, QColor bottom) {
    QPainterPath path;
    const double w = r.width(), h = r.height();
    path.addEllipse(QRectF(r.left(), r.top() + h * 0.40, w * 0.40, h * 0.60));
    path.addEllipse(QRectF(r.left() + w * 0.18, r.top() + h * 0.12, w * 0.42, h * 0.70));
    path.addEllipse(QRectF(r.left() + w * 0.45, r.top(), w * 0.38, h * 0.72));
    path.addEllipse(QRectF(r.left() + w * 0.62, r.top() + h * 0.35, w * 0.38, h * 0.65));
    path.addRoundedRect(QRectF(r.left() + w * 0.15, r.top() + h * 0.55, w * 0.7, h * 0.45), h * 0.2,
                        h * 0.2);
    // The shapes overlap, and the default odd-even rule would leave holes there, so the rule is
    // set before simplified merges them. Without the merging, the pen would also trace the edges
    // inside the cloud.
    path.setFillRule(Qt::WindingFill);
    path = path.simplified();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.save();
    p.setBrush(g);
    p.setPen(QPen(bottom.darker(140), 2));
    p.drawPath(path);
    p.restore();
}

void DrawRain(QPainter& p, QRectF area, int drops) {
    p.save();
    p.setPen(QPen(QColor(30, 100, 220), 4, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < drops; ++k) {
        // Each drop stands in the middle of its share of the width: 5 drops over 90 pixels are 18
        // apart, the first 9 from the left. Odd drops start 30 % lower and so end at 85 % of the
        // height. With no drops the division is never reached.
        const double x = area.left() + (k + 0.5) * area.width() / drops;
        const double y = area.top() + (k % 2) * area.height() * 0.3;
        p.drawLine(QPointF(x + 5, y), QPointF(x - 3, y + area.height() * 0.55));
    }
    p.restore();
}

void DrawSnowflake(QPainter& p, QPointF c, double r) {
    p.save();
    p.setPen(QPen(QColor(70, 140, 230), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 3; ++k) {
        // Three full diameters at 90, 150 and 210 degrees give six arms, two of them upright.
        const double a = k * kPi / 3 + kPi / 2;
        const QPointF d(std::cos(a) * r, std::sin(a) * r);
        p.drawLine(c - d, c + d);
    }
    p.restore();
}

void DrawSnow(QPainter& p, QRectF area, int flakes) {
    for (int k = 0; k < flakes; ++k) {
        const double x = area.left() + (k + 0.5) * area.width() / flakes;
        // The 8 equals the flake radius, so the top arm of an even flake just reaches the upper
        // edge of the area.
        const double y = area.top() + 8 + (k % 2) * area.height() * 0.35;
        DrawSnowflake(p, QPointF(x, y), 8);
    }
}

void DrawLightning(QPainter& p, QPointF top) {
    QPolygonF bolt;
    bolt << top << top + QPointF(-14, 24) << top + QPointF(-2, 24) << top + QPointF(-10, 46)
         << top + QPointF(14, 16) << top + QPointF(2, 16) << top + QPointF(10, 0);
    p.save();
    p.setBrush(QColor(255, 215, 0));
    p.setPen(QPen(QColor(200, 120, 0), 1.5));
    p.drawPolygon(bolt);
    p.restore();
}

const QColor kLightTop(255, 255, 255), kLightBottom(200, 210, 225);
const QColor kGreyTop(215, 220, 228), kGreyBottom(150, 160, 175);
const QColor kDarkTop(150, 155, 165), kDarkBottom(90, 95, 110);

// Later drawing covers earlier, so the sun comes before the cloud that hides part of it. An index
// without a case of its own gives the pale cloud.
QPixmap WeatherSymbol(int index) {
    QImage image = Canvas(242, 124);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0:
            DrawSun(p, QPointF(121, 62), 30);
            break;
        case 1:
            DrawSun(p, QPointF(95, 50), 26);
            DrawCloud(p, QRectF(112, 52, 100, 58), kLightTop, kLightBottom);
            break;
        case 2:
            DrawCloud(p, QRectF(40, 30, 110, 62), kGreyTop, kGreyBottom);
            DrawCloud(p, QRectF(100, 14, 100, 58), kLightTop, kLightBottom);
            break;
        case 3:
            DrawCloud(p, QRectF(66, 8, 110, 64), kGreyTop, kGreyBottom);
            DrawRain(p, QRectF(76, 78, 90, 42), 5);
            break;
        case 4:
            DrawCloud(p, QRectF(66, 8, 110, 64), kLightTop, kLightBottom);
            DrawSnow(p, QRectF(76, 76, 90, 44), 4);
            break;
        case 5:
            DrawSun(p, QPointF(90, 40), 22);
            DrawCloud(p, QRectF(100, 34, 100, 56), kGreyTop, kGreyBottom);
            DrawRain(p, QRectF(112, 94, 76, 28), 4);
            break;
        case 6:
            DrawCloud(p, QRectF(66, 6, 110, 64), kDarkTop, kDarkBottom);
            // The two strips leave x = 116 to 136 free for the bolt, which is painted last and
            // starts 4 pixels above the cloud's lower edge.
            DrawRain(p, QRectF(76, 76, 40, 44), 2);
            DrawRain(p, QRectF(136, 76, 40, 44), 2);
            DrawLightning(p, QPointF(124, 66));
            break;
        default: {
            // No forecast: a pale outline of a cloud.
            p.setOpacity(0.45);
            DrawCloud(p, QRectF(66, 26, 110, 64), kGreyTop, kGreyBottom);
            break;
        }
    }
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap TrendSymbol(int index) {
    QImage image = Canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto arrow = [&](double angleDegrees, QColor color, bool doubled) {
        p.save();
        p.translate(8, 8);
        // With y growing downwards, Qt turns clockwise on the screen: 90 points the arrow down,
        // -90 up.
        p.rotate(angleDegrees);  // 0 = pointing right
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPolygonF head;
        head << QPointF(7.5, 0) << QPointF(1, -6) << QPointF(1, 6);
        p.drawPolygon(head);
        // The shaft runs to x = 1.5, half a pixel into the head that begins at 1, so that the two
        // join without a gap.
        p.drawRect(QRectF(-7, -2, 8.5, 4));
        if (doubled) {
            QPolygonF second;
            second << QPointF(1.5, 0) << QPointF(-4.5, -6) << QPointF(-4.5, 6);
            p.setBrush(color.lighter(130));
            p.drawPolygon(second);
        }
        p.restore();
    };
    switch (index) {
        case 1:
            arrow(90, QColor(0, 80, 220), false);
            break;
        case 2:
            arrow(-90, QColor(220, 30, 30), false);
            break;
        case 3:
            arrow(0, QColor(0, 150, 40), false);
            break;
        case 4:
            arrow(90, QColor(0, 50, 170), true);
            break;
        case 5:
            arrow(-90, QColor(180, 0, 0), true);
            break;
        default:
            p.setPen(QPen(QColor(140, 140, 140), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(3, 3, 10, 10));
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
    }
    p.end();
    return QPixmap::fromImage(image);
}

// The lit part of the disc, by three-by-three samples per pixel.
QPixmap MoonPhase(int index) {
    const int size = 75;
    // 0 to 28 cover one full cycle, so both ends are new moon, 7 is the first quarter and 14 full
    // moon. From 29 on, the dark disc of index 0 is drawn.
    const double age = index >= 29 ? 0.0 : index / 28.0;
    const double phi = 2 * kPi * age;
    const double r = size / 2.0 - 2;
    const double terminator = std::cos(phi);  // the lit edge's x at the equator
    QImage image = Canvas(size, size);
    const QColor lit(250, 240, 190), dark(55, 60, 80);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0, bright = 0;
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    const double nx = (x + (sx + 0.5) / 3 - size / 2.0) / r;
                    const double ny = (y + (sy + 0.5) / 3 - size / 2.0) / r;
                    if (nx * nx + ny * ny > 1) continue;
                    ++inside;
                    // Half the width of the disc at this height; times terminator, it gives the
                    // edge of the light on this row.
                    const double w = std::sqrt(1 - ny * ny);
                    // The light lies right of its edge in the first half of the cycle and left of
                    // it in the second. At index 7 terminator is 0 and the right half is lit, at
                    // 21 the left half; at 14 it is -1, and nx > -w lights the whole disc.
                    const bool isLit = age <= 0.5 ? nx > w * terminator : nx < -w * terminator;
                    bright += isLit ? 1 : 0;
                }
            }
            // Pixels wholly outside the disc stay transparent, and the division below never meets
            // a zero.
            if (inside == 0) continue;
            // f mixes the colours by the samples within the disc, a is the share of samples that
            // lie within it. A rim pixel with 6 of 9 inside, all lit, gets the full light colour
            // at two thirds opacity.
            const double f = static_cast<double>(bright) / inside;
            const double a = inside / 9.0;
            const int red = static_cast<int>(dark.red() + (lit.red() - dark.red()) * f);
            const int green = static_cast<int>(dark.green() + (lit.green() - dark.green()) * f);
            const int blue = static_cast<int>(dark.blue() + (lit.blue() - dark.blue()) * f);
            image.setPixelColor(x, y, QColor(red, green, blue, static_cast<int>(255 * a)));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap ModelLogo(const char* model, QColor accent) {
    QImage image = Canvas(180, 56);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, accent.lighter(150));
    g.setColorAt(1, accent);
    p.setBrush(g);
    p.setPen(QPen(accent.darker(150), 2));
    p.drawRoundedRect(QRectF(1, 1, 178, 54), 10, 10);
    // A small station: a mast with a wind cup and a sun.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 46), QPointF(24, 16));
    p.drawLine(QPointF(14, 16), QPointF(34, 16));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14, 16), 4, 4);
    p.drawEllipse(QPointF(34, 16), 4, 4);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(46, 6, 130, 18), Qt::AlignLeft | Qt::AlignVCenter, "ZEV");
    font.setPixelSize(22);
    // The painter holds its own copy of the font, so the new size counts only once it is set
    // again.
    p.setFont(font);
    p.drawText(QRectF(46, 22, 130, 30), Qt::AlignLeft | Qt::AlignVCenter, model);
    p.end();
    return QPixmap::fromImage(image);
}

// A list whose pictures are drawn when first asked for, each once: the display page shows one
// picture of a list at a time, so start-up does not pay for all of them.
class TLazyPictures {
  public:
    // The slots exist from the start as null pixmaps and the vector never grows, so the reference
    // from All stays valid as long as the list does.
    TLazyPictures(int count, QPixmap (*draw)(int)) : cache_(static_cast<size_t>(count)), draw_(draw) {}
    QPixmap At(int index) {
        // Outside the list the answer is a null pixmap, and draw_ is not called.
        if (index < 0 || static_cast<size_t>(index) >= cache_.size()) return QPixmap();
        QPixmap& picture = cache_[static_cast<size_t>(index)];
        if (picture.isNull()) picture = draw_(index);
        return picture;
    }
    const std::vector<QPixmap>& All() {
        for (int i = 0; i < static_cast<int>(cache_.size()); ++i) At(i);
        return cache_;
    }

  private:
    std::vector<QPixmap> cache_;  // a null picture is not drawn yet
    QPixmap (*draw_)(int);
};

TLazyPictures& WeatherSymbols() {
    static TLazyPictures list(kWeatherSymbolCount, WeatherSymbol);
    return list;
}

TLazyPictures& TrendSymbols() {
    static TLazyPictures list(kTrendSymbolCount, TrendSymbol);
    return list;
}

TLazyPictures& MoonPhases() {
    static TLazyPictures list(kMoonPhaseCount, MoonPhase);
    return list;
}

}  // namespace

const std::vector<QPixmap>& ImageListWeatherSymbols() { return WeatherSymbols().All(); }
const std::vector<QPixmap>& ImageListTrendSymbols() { return TrendSymbols().All(); }
const std::vector<QPixmap>& ImageListMoonPhases() { return MoonPhases().All(); }

QPixmap WeatherSymbolPicture(int index) { return WeatherSymbols().At(index); }
QPixmap TrendSymbolPicture(int index) { return TrendSymbols().At(index); }
QPixmap MoonPhasePicture(int index) { return MoonPhases().At(index); }

QPixmap ListPicture(const std::vector<QPixmap>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return QPixmap();
    return list[static_cast<size_t>(index)];
}

QPixmap VeltoLogo() { return ModelLogo("Velto", QColor(20, 90, 170)); }
QPixmap KavraLogo() { return ModelLogo("Kavra", QColor(20, 130, 80)); }

QPixmap AboutPicture() {
    QImage image = Canvas(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(210, 235, 255));
    p.setBrush(sky);
    p.setPen(QPen(QColor(40, 90, 160), 2));
    p.drawRoundedRect(QRectF(1, 1, 94, 94), 14, 14);
    DrawSun(p, QPointF(36, 36), 14);
    DrawCloud(p, QRectF(38, 44, 50, 32), kLightTop, kLightBottom);
    p.end();
    return QPixmap::fromImage(image);
}

// Gives the share of lit pixels on either side of the middle column. The picture of MoonPhase(7)
// yields Left 0 and Right 1; a side without opaque pixels yields 0.
TMoonLight MoonLightOfPicture(const QImage& picture) {
    TMoonLight m;
    int left = 0, right = 0, litLeft = 0, litRight = 0;
    const int half = picture.width() / 2;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Rim pixels are left out, as even 8 of 9 samples inside give an alpha of only 226. So
            // is the middle column: at a width of 75 that is 37, with 37 columns on either side.
            if (c.alpha() < 250 || x == half) continue;
            // Red runs from 55 in the dark to 250 in the light. With 7 of 9 samples lit a pixel
            // has 206 and counts as lit; with 6 it has about 185 and does not.
            const bool isLit = c.red() > 200;
            if (x < half) {
                ++left;
                litLeft += isLit;
            } else {
                ++right;
                litRight += isLit;
            }
        }
    }
    m.Left = left > 0 ? static_cast<double>(litLeft) / left : 0;
    m.Right = right > 0 ? static_cast<double>(litRight) / right : 0;
    return m;
}
