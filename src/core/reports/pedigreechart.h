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
    // The animal's coefficient of inbreeding as the band shows it at its right ("COI 3.13 %, ..."),
    // or nothing.
    QString inbreeding;

    // The organisation of the settings in force.
    static PedigreeHeading fromSettings();
};

// The pedigree picture is at least an A4 page at 200 pixels per inch.
inline constexpr QSize PedigreeSize(1654, 2339);
inline constexpr int PedigreeColumnWidth = 256;
inline constexpr int PedigreeTop = 285;
// White below the columns of a pedigree taller than the page.
inline constexpr int PedigreeBottomMargin = 10;

// The size of a pedigree of MAXHOR generations: the A4 page while the columns fit on it (up to
// three generations: 285 + 256 x 8 = 2333 of its 2339 rows), else as tall as the columns plus a
// margin. Six generations give 1654 x 16679.
QSize PedigreePictureSize(int maxHor);

// The pedigree chart of the animal in row ROW: the organisation's band, the animal's card, then
// one column per generation of ancestors (up to six), each entry as high as the two entries of
// its parents in the next column. The picture grows to hold every column whole, so that the
// mother's side is never cut off.
// GENERATIONS cuts the columns shorter (a trial pedigree shows five).
QImage DrawPedigreeChart(const TAnimalRegister &reg, int row, const ChartPaint::ThumbnailSource &thumbnails,
                         const PedigreeHeading &heading, int generations = PedigreeGenerations);

} // namespace Gorvane
