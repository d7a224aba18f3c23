#pragma once

#include <QImage>

namespace Gorvane::Pictures {

// Reduces (or enlarges) SOURCE to WIDTH x HEIGHT by averaging boxes of source pixels, the way
// the card editor makes an icon of the square cut out of a portrait. For target pixel (j, i) the
// box spans rows i*(H/height) to that plus H/height and columns j*(W/width) likewise, where W
// and H are the source's size; each end is clamped to the last source row or column and taken to
// the nearest whole pixel, halves upward, and both ends belong to the box. Red, green and blue
// are the box's averages, halves upward. A 4 x 4 source reduced to 2 x 2 thus averages rows and
// columns 0..2 for the first pixel and 2..3 for the last. The result is opaque (Format_RGB32);
// an empty source or size gives a null image.
QImage BoxDownscale(const QImage &source, int width, int height);

} // namespace Gorvane::Pictures
