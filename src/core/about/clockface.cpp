/*
 * Draws the About window's analogue clock into a small picture. The three angle functions turn a
 * time into directions, ClockPoint turns a direction and a length into a pixel, and DrawClockFace
 * uses both to paint the marks and, through drawHand, the hands. The picture is painted in full
 * colour without smoothing and then reduced to an indexed picture over the sixteen-entry table,
 * keeping its transparent background.
 */
#include "core/about/clockface.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace Gorvane::About {

namespace {

// Transparent, then the standard sixteen colours but white, which the clock never uses.
QList<QRgb> sixteenColours()
{
    return {qRgba(0, 0, 0, 0),     qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
            qRgb(128, 128, 0),     qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
            qRgb(192, 192, 192),   qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
            qRgb(255, 255, 0),     qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255)};
}

void drawHand(QPainter &painter, double degrees, int length, int width, QColor colour)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPoint(ClockCentre, ClockCentre), ClockPoint(degrees, length));
}

} // namespace

QPoint ClockPoint(double degrees, int length)
{
    const double radians = qDegreesToRadians(degrees);
    // The vertical part is subtracted because picture rows grow downwards: at 90 degrees and
    // length 50 the point is (60, 10), straight above the centre.
    return QPoint(ClockCentre + int(std::lround(length * std::cos(radians))),
                  ClockCentre - int(std::lround(length * std::sin(radians))));
}

double HourHandAngle(const QTime &time)
{
    // The hour is not reduced to 0..11: 15:48 gives 90 - 450 - 24 = -384, which cosine and sine
    // treat like -24. Since minute / 12 is integer division, the hand steps once every 12 minutes.
    return 90 - 30 * time.hour() - 6 * (time.minute() / 12);
}

double MinuteHandAngle(const QTime &time)
{
    return 90 - 6 * time.minute();
}

double SecondHandAngle(const QTime &time)
{
    return 90 - 6 * time.second();
}

QImage DrawClockFace(const QTime &time)
{
    QImage picture(ClockSize, ClockSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int a = 0; a < 360; a += 6) {
        const QPoint p = ClockPoint(a, ClockRadius);
        if (a % 30 == 0)
            painter.drawEllipse(QRect(p.x() - 2, p.y() - 2, 5, 5));
        else
            painter.drawRect(QRect(p.x() - 1, p.y() - 1, 2, 2));
    }
    painter.setBrush(Qt::NoBrush);
    drawHand(painter, HourHandAngle(time), HourHandLength, 3, Qt::black);
    drawHand(painter, MinuteHandAngle(time), MinuteHandLength, 2, Qt::black);
    drawHand(painter, SecondHandAngle(time), SecondHandLength, 1, Qt::red);
    painter.end();
    // With smoothing off, every painted pixel is transparent, black or red, all of them in the
    // table, and the dither flags map each pixel to an entry without spreading errors to its
    // neighbours.
    return picture.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace Gorvane::About
