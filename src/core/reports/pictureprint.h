#pragma once

#include "core/util/result.h"

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;

namespace Gorvane {

// Multiplies, then divides with rounding to the nearest integer, halves away from zero:
// MulDiv(3, 1, 2) is 2.
int MulDiv(int number, int numerator, int denominator);

// Where a picture is printed on one page: at the top-left corner of the printable area PAGE (in
// device pixels), as large as fits with the aspect ratio kept, then scaled by PERCENT. A picture
// of 1000 x 500 on a page of 4000 x 6000 is printed 4000 x 2000 at 100 %, 2000 x 1000 at 50 %.
QRect FittedPictureRect(const QSize &picture, const QSize &page, int percent = 100);

// Draws a picture of the given size into the target rectangle it is fitted to.
using PicturePainter = std::function<void(QPainter &painter, const QRect &target)>;

// Prints one page on DEVICE (a printer or a PDF writer, whose painting starts the job): the
// picture fitted to the page. The same step serves the trees, the calendar and the photos.
Status PrintPicture(QPaintDevice &device, const QSize &pictureSize, const PicturePainter &paint,
                    int percent = 100);
Status PrintPicture(QPaintDevice &device, const QImage &picture, int percent = 100);

// The page's orientation for a picture: landscape for one wider than high, so that a wide chart
// is not squeezed into a strip of a portrait page.
QPageLayout::Orientation PictureOrientation(const QSize &picture);

// The printed page as a PDF file of one A4 page turned as PictureOrientation says, as the
// command-line tool writes it.
Status WritePicturePdf(const QString &path, const QSize &pictureSize, const PicturePainter &paint,
                       int percent = 100);

} // namespace Gorvane
