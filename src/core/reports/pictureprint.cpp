/*
 * Places a picture on a printed page and writes it to a printer or a PDF file. MulDiv supplies the
 * rounded integer scaling that FittedPictureRect uses to fit the picture to the device with its
 * aspect ratio kept. PrintPicture opens a QPainter on the device, hands that rectangle to the
 * supplied painting callback, and ends the painting. WritePicturePdf runs the same step through a
 * 300-dpi A4 QPdfWriter writing into an AtomicFile, committed only when printing succeeded.
 */
#include "core/reports/pictureprint.h"

#include "core/util/atomicfile.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <cstdlib>

namespace Gorvane {

int MulDiv(int number, int numerator, int denominator)
{
    // A zero denominator gives -1 instead of dividing.
    if (denominator == 0)
        return -1;
    // The product is taken in 64 bits, so the multiplication cannot overflow.
    const qint64 product = qint64(number) * numerator;
    const qint64 half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Half the divisor is added to the magnitude before the sign is restored, so halves round away
    // from zero. MulDiv(-3, 1, 2) gives (3 + 1) / 2 = 2, then -2.
    const qint64 q = (std::llabs(product) + half) / std::llabs(denominator);
    return int(negative ? -q : q);
}

QRect FittedPictureRect(const QSize &picture, const QSize &page, int percent)
{
    const int w = picture.width();
    const int h = picture.height();
    const int pw = page.width();
    const int ph = page.height();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return {};
    // A picture relatively wider than the page takes the page's full width: 1000 x 500 on 4000 x
    // 6000 gives 4000 x MulDiv(500, 4000, 1000) = 2000.
    QSize size = double(w) / h > double(pw) / ph ? QSize(pw, MulDiv(h, pw, w)) : QSize(MulDiv(w, ph, h), ph);
    // nearbyint follows the current rounding mode, which by default rounds halves to even.
    auto scale = [percent](int v) { return int(std::nearbyint(percent * double(v) / 100.0)); };
    return QRect(0, 0, scale(size.width()), scale(size.height()));
}

Status PrintPicture(QPaintDevice &device, const QSize &pictureSize, const PicturePainter &paint, int percent)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Status::failure(QStringLiteral("Cannot start printing"));
    const QRect target = FittedPictureRect(pictureSize, QSize(device.width(), device.height()), percent);
    // A percent of 0 or less gives an empty target: nothing is drawn, but the painter is still
    // ended.
    if (!target.isEmpty())
        paint(painter, target);
    if (!painter.end())
        return Status::failure(QStringLiteral("Printing failed"));
    return {};
}

Status PrintPicture(QPaintDevice &device, const QImage &picture, int percent)
{
    return PrintPicture(device, picture.size(),
                        [&picture](QPainter &painter, const QRect &target) { painter.drawImage(target, picture); },
                        percent);
}

QPageLayout::Orientation PictureOrientation(const QSize &picture)
{
    // A square picture counts as portrait.
    return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Status WritePicturePdf(const QString &path, const QSize &pictureSize, const PicturePainter &paint, int percent)
{
    AtomicFile file(path);
    if (const Status opened = file.open(); !opened)
        return opened;
    Status status;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), PictureOrientation(pictureSize), QMarginsF()));
        writer.setCreator(QStringLiteral("Gorvane"));
        status = PrintPicture(writer, pictureSize, paint, percent);
    }
    if (!status) {
        // On a printing failure the file is cancelled, and that failure is returned.
        file.cancel();
        return status;
    }
    return file.commit();
}

} // namespace Gorvane
