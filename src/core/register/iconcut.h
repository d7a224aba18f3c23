#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// The icon of a card, cut out of the portrait: a square of the photo around a point, its side
// the crop square chosen with the mouse wheel, reduced to 64 x 64.
namespace Gorvane::Pictures {

inline constexpr int IconSide = 64;
// The crop square at every opening of a card editor, and its steps.
inline constexpr int InitialCropSide = 256;
inline constexpr int CropSideStep = 5;
// The wheel shrinks the square only while it is above the one and grows it only while it is
// below the other, so it can end at 13 or 1504 (18 shrinks to 13, 1499 grows to 1504).
inline constexpr int CropSideShrinkLimit = 17;
inline constexpr int CropSideGrowLimit = 1500;

int ShrinkCropSide(int side);
int GrowCropSide(int side);

// The square of side SIDE centred on CENTRE, in photo pixels (side 256 around (300, 200) starts
// at (172, 72)). It may reach beyond the photo.
QRect CropSquare(QPoint centre, int side);

// A white picture, what the editors show where there is no photo or no icon.
QImage WhitePicture(int width, int height);

// The live preview while the mouse moves: the square stretched to 64 x 64 without smoothing.
// Parts of the square beyond the photo are white.
QImage PreviewIcon(const QImage &photo, QPoint centre, int side);

// The icon as it is kept: the square copied into a picture of its own (white beyond the photo)
// and reduced to 64 x 64 with BoxDownscale.
QImage CutIcon(const QImage &photo, QPoint centre, int side);

} // namespace Gorvane::Pictures
