#pragma once

#include "core/register/animalregister.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

namespace Gorvane {

// The printed list of animals: one band 128 printer pixels high per animal, as many bands a
// page as fit between a top and bottom margin of 128 pixels, the bands 64 pixels right of a
// side margin of a fifth of the page width (the icon stands in those 64 pixels).
namespace ListPrint {

inline constexpr int BandHeight = 128;
// The band's text size in points; the page is drawn as a picture of 96 dots per inch, so this is
// 24 picture pixels whatever the printer.
inline constexpr int BandFontPointSize = 18;

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double value);

// The page arithmetic for a printable area of WIDTH x HEIGHT printer pixels and ANIMALS rows.
struct PageLayout
{
    int width = 0;
    int height = 0;
    int animals = 0;
    int margin = 0;       // width div 5
    int bandsPerPage = 1; // (height - 256) / 128 rounded half to even; at least 1
    int pages = 0;        // animals / bandsPerPage rounded half to even: the gauge's maximum

    // The pages that are printed: enough for every animal, and never more than pages + 1.
    int pagesPrinted() const;
    int firstRow(int page) const { return page * bandsPerPage; }
    // The number of bands on PAGE (0 past the last printed page).
    int bandsOn(int page) const;
    // Band E of a page: from (margin + 64, 128 + 128 E) to (width - margin, 128 + 128 (E + 1)).
    QRect bandRect(int band) const;
};

PageLayout Layout(int width, int height, int animals);

// Draws the band of ROW into RECT: the icon left of the band, the band coloured by sex (magenta
// for "M", cyan for "F", white otherwise), the bold name centred by an estimate from the width
// of "A", the birth date at the left and the death date towards the right in italics, the
// father and the mother below. LISTFONT gives the face and style; the size is 18 points.
void DrawBand(QPainter &painter, const QRect &rect, const TAnimalRegister &reg, int row,
              const QImage &icon, const QFont &listFont);

// The picture of PAGE: white, width x height, with its bands. ICONOF gives a row's icon.
QImage RenderPage(const TAnimalRegister &reg, const PageLayout &layout, int page,
                  const std::function<QImage(int row)> &iconOf, const QFont &listFont);

} // namespace ListPrint

} // namespace Gorvane
