/*
 * Works out the crop square for a card icon and renders it. The side moves in steps of 5 within
 * two limits, and CropSquare centres the square on a point. PreviewIcon draws the square straight
 * onto a 64 x 64 white picture. CutIcon draws it at full size first and then reduces it with
 * BoxDownscale.
 */
#include "core/register/iconcut.h"

#include "core/text/boxdownscale.h"

#include <QPainter>

namespace Gorvane::Pictures {

int ShrinkCropSide(int side)
{
    // A side of 18 becomes 13, while 17 or less stays as it is.
    return side > CropSideShrinkLimit ? side - CropSideStep : side;
}

int GrowCropSide(int side)
{
    return side < CropSideGrowLimit ? side + CropSideStep : side;
}

QRect CropSquare(QPoint centre, int side)
{
    // Halving with integers places the extra pixel of an odd side at the right and bottom.
    return QRect(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

QImage WhitePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

namespace {

// Draws the part of the photo inside SQUARE onto TARGET, scaled so that the whole square fills
// the whole target; what lies beyond the photo keeps the target's white.
void drawSquare(QImage &target, const QImage &photo, const QRect &square)
{
    const QRect inside = square.intersected(photo.rect());
    if (inside.isEmpty())
        return;
    // A 256 square drawn onto 64 gives a factor of 0.25.
    const qreal sx = qreal(target.width()) / square.width();
    const qreal sy = qreal(target.height()) / square.height();
    // Offset by where the clipped part lies within the square, so the uncovered edges stay white.
    const QRectF to((inside.x() - square.x()) * sx, (inside.y() - square.y()) * sy,
                    inside.width() * sx, inside.height() * sy);
    QPainter painter(&target);
    painter.drawImage(to, photo, QRectF(inside));
}

} // namespace

QImage PreviewIcon(const QImage &photo, QPoint centre, int side)
{
    QImage icon = WhitePicture(IconSide, IconSide);
    // A side of zero or less leaves the preview plain white.
    if (side > 0)
        drawSquare(icon, photo, CropSquare(centre, side));
    return icon;
}

QImage CutIcon(const QImage &photo, QPoint centre, int side)
{
    if (side <= 0)
        return WhitePicture(IconSide, IconSide);
    QImage square = WhitePicture(side, side);
    drawSquare(square, photo, CropSquare(centre, side));
    return BoxDownscale(square, IconSide, IconSide);
}

} // namespace Gorvane::Pictures
