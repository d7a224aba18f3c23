#pragma once

#include "core/register/animalregister.h"
#include "core/reports/chartpaint.h"
#include "core/reports/treelayout.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Gorvane {

// The organisation's lines at the top of a pedigree.
struct PedigreeHeading
{
    QString title;
    QString address;
    QString phone;

    // The organisation of the settings in force.
    static PedigreeHeading fromSettings();
};

// The pedigree picture is always an A4 page at 200 pixels per inch.
inline constexpr QSize PedigreeSize(1654, 2339);
inline constexpr int PedigreeColumnWidth = 256;
inline constexpr int PedigreeTop = 285;

// The pedigree chart of the animal in row ROW: the organisation's band, the animal's card, then
// one column per generation of ancestors (up to six), each entry as high as the two entries of
// its parents in the next column. Columns below the picture's bottom edge are cut off: from the
// fourth generation on, the lower part of the chart is lost.
QImage DrawPedigreeChart(const TAnimalRegister &reg, int row, const ChartPaint::ThumbnailSource &thumbnails,
                         const PedigreeHeading &heading);

} // namespace Gorvane
