/*
 * Reads pictures for the album grids, and makes and writes the stills kept beside videos. Both
 * readers open the file through openRegularFile, hand the descriptor to a QFile and turn the
 * picture upright from its orientation data. videoStill converts a decoded frame and soundStill
 * paints a still with a file's name; writeThumbnail stores either as JPEG through an AtomicFile.
 */
#include "core/albums/albumpictures.h"

#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include <unistd.h>

namespace Gorvane::Albums {

namespace {

// Opens PATH for a reader only when it is a regular file, so a FIFO never holds a thread.
bool openRegular(const QString &path, QFile &file)
{
    const Result<int> fd = TextFile::openRegularFile(path);
    if (!fd)
        return false;
    // The QFile takes over the descriptor only once it has opened, so after a failed open the
    // descriptor is closed here.
    if (!file.open(*fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(*fd);
        return false;
    }
    return true;
}

} // namespace

QImage readScaledPicture(const QString &path, const QSize &box)
{
    QFile file;
    if (!openRegular(path, file))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // size() reads only the header, so the scale is set before any pixels are decoded.
    QSize size = reader.size();
    if (size.isValid() && !box.isEmpty()) {
        // The scaled size applies before the picture is turned upright.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        QSize upright = turned ? size.transposed() : size;
        // Pictures are only shrunk. A 4000 x 3000 picture marked to turn 90 degrees is 3000 x 4000
        // upright and scales to 150 x 200 in a 200 x 200 box. The reader is then given 200 x 150,
        // which turns into 150 x 200. expandedTo keeps a very thin picture at least one pixel
        // wide.
        if (upright.width() > box.width() || upright.height() > box.height()) {
            upright = upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? upright.transposed() : upright);
        }
    }
    return reader.read();
}

Result<QImage> readPicture(const QString &path)
{
    const Result<int> fd = TextFile::openRegularFile(path);
    if (!fd)
        return fd.status();
    QFile file;
    if (!file.open(*fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(*fd);
        return Status::failure(QStringLiteral("Cannot open %1").arg(QDir::toNativeSeparators(path)));
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Status::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reader.errorString()));
    return image;
}

QImage videoStill(const QImage &frame, const QString &ext)
{
    if (frame.isNull())
        return {};
    // Only ".mp4" frames are stretched to a VideoStillSide square, ignoring their proportions;
    // other frames keep their size.
    if (ext == QLatin1String(".mp4"))
        return frame.scaled(VideoStillSide, VideoStillSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    return frame.convertToFormat(QImage::Format_RGB32);
}

QImage soundStill(const QString &fileName)
{
    QImage still(VideoStillSide, VideoStillSide, QImage::Format_RGB32);
    still.fill(QColor(0x26, 0x32, 0x38));
    QPainter p(&still);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xc0, 0x40));
    // A pair of quavers: two heads, two stems and the beam.
    p.drawEllipse(QRectF(68, 128, 44, 32));
    p.drawEllipse(QRectF(148, 112, 44, 32));
    p.drawRect(QRectF(104, 52, 8, 92));
    p.drawRect(QRectF(184, 36, 8, 92));
    p.drawPolygon(QPolygonF({QPointF(104, 52), QPointF(192, 36), QPointF(192, 56), QPointF(104, 72)}));
    QFont font;
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString name = QFontMetrics(font).elidedText(fileName, Qt::ElideMiddle, VideoStillSide - 16);
    p.drawText(QRect(8, 184, VideoStillSide - 16, 48), Qt::AlignHCenter | Qt::AlignTop, name);
    p.end();
    return still;
}

Status writeThumbnail(const QString &path, const QImage &still)
{
    AtomicFile file(path);
    if (Status opened = file.open(); !opened)
        return opened;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(ThumbnailQuality);
    // A failed write cancels the file only while the file reports no error of its own; otherwise
    // the outcome is left to commit().
    if (!writer.write(still) && file.status()) {
        file.cancel();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), writer.errorString()));
    }
    return file.commit();
}

} // namespace Gorvane::Albums
