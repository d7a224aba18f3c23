/*
 * Turns a tree picture into pixels: a whole image, a scaled drawing, or a 24-bit bitmap file
 * written in bands. Each route calls the subclass's paint with an area in picture coordinates. The
 * bitmap writer draws bands from the bottom up, so each band's rows stream straight out in file
 * order.
 */
#include "core/reports/treepicture.h"

#include "core/util/atomicfile.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace Gorvane {

namespace {

// Returns null for an empty size or a failed allocation; otherwise the image is white, so parts
// paint does not cover come out white.
QImage allocate(const QSize &size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

template<typename T>
void put(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// The 54-byte header of a bottom-up, uncompressed 24-bit bitmap.
QByteArray bmpHeader(const QSize &size, quint32 rowBytes)
{
    QByteArray h(54, '\0');
    const quint32 imageBytes = rowBytes * quint32(size.height());
    h[0] = 'B';
    h[1] = 'M';
    put<quint32>(h, 2, 54 + imageBytes);
    put<quint32>(h, 10, 54);
    put<quint32>(h, 14, 40);
    put<qint32>(h, 18, size.width());
    put<qint32>(h, 22, size.height());
    put<quint16>(h, 26, 1);
    put<quint16>(h, 28, 24);
    put<quint32>(h, 34, imageBytes);
    return h;
}

} // namespace

QImage TreePicture::toImage() const
{
    QSize size = pictureSize();
    QImage image = allocate(size);
    // If the full image cannot be allocated, there is one retry 300 pixels smaller each way: 20000
    // x 15000 becomes 19700 x 14700, and the right and bottom edges are cut off.
    if (image.isNull() && size.width() > 300 && size.height() > 300) {
        size -= QSize(300, 300);
        image = allocate(size);
    }
    if (image.isNull())
        return {};
    QPainter p(&image);
    paint(p, QRect(QPoint(0, 0), size));
    return image;
}

void TreePicture::paintPicture(QPainter &painter, const QRect &target) const
{
    const QSize size = pictureSize();
    if (size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Each axis is scaled on its own, so the picture takes TARGET's aspect ratio.
    painter.scale(double(target.width()) / size.width(), double(target.height()) / size.height());
    paint(painter, QRect(QPoint(0, 0), size));
    painter.restore();
}

void ImageTreePicture::paint(QPainter &painter, const QRect &area, bool) const
{
    painter.drawImage(area.topLeft(), m_image, area);
}

Status SavePictureBmp(const TreePicture &picture, const QString &path, int bandRows)
{
    const QSize size = picture.pictureSize();
    if (size.isEmpty())
        return Status::failure(QStringLiteral("The picture is empty"));
    // Each row holds 3 bytes per pixel, padded to a multiple of 4: a width of 10 gives 30 bytes,
    // rounded up to 32.
    const quint32 rowBytes = (quint32(size.width()) * 3 + 3) & ~3u;
    if (quint64(rowBytes) * quint64(size.height()) + 54 > 0xFFFFFFFFull)
        return Status::failure(QStringLiteral("The picture is too large for a bitmap file"));

    AtomicFile file(path);
    if (Status s = file.open(); !s)
        return s;
    file.write(bmpHeader(size, rowBytes));

    // Bitmap rows run from the bottom up, so the bands are drawn from the bottom too; each band
    // is at most about 32 MB.
    if (bandRows <= 0)
        bandRows = int(std::min<qint64>((32 << 20) / (qint64(size.width()) * 4), size.height()));
    // By default a band is 32 MB divided by width times 4, so a width of 4000 gives 2097 rows; the
    // clamp keeps at least one row.
    bandRows = std::clamp(bandRows, 1, size.height());
    QImage band(size.width(), bandRows, QImage::Format_RGB32);
    if (band.isNull())
        return Status::failure(QStringLiteral("Not enough memory to draw the picture"));
    QByteArray row(int(rowBytes), '\0');
    for (int bottom = size.height(); bottom > 0; bottom -= bandRows) {
        const int top = std::max(0, bottom - bandRows);
        band.fill(Qt::white);
        {
            QPainter p(&band);
            // Shifting by -top lets paint draw in picture coordinates and still land inside the
            // band.
            p.translate(0, -top);
            const QRect area(0, top, size.width(), bottom - top);
            p.setClipRect(area);
            picture.paint(p, area);
        }
        // Rows are written bottom first, to match the bitmap's bottom-up order.
        for (int y = bottom - 1; y >= top; --y) {
            const QRgb *pixels = reinterpret_cast<const QRgb *>(band.constScanLine(y - top));
            char *out = row.data();
            for (int x = 0; x < size.width(); ++x) {
                *out++ = char(qBlue(pixels[x]));
                *out++ = char(qGreen(pixels[x]));
                *out++ = char(qRed(pixels[x]));
            }
            if (file.write(row) < 0)
                return file.status();
        }
    }
    return file.commit();
}

} // namespace Gorvane
