#include "core/albums/albumpictures.h"

#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <unistd.h>

namespace Gorvane::Albums {

namespace {

// Opens PATH for a reader only when it is a regular file, so a FIFO never holds a thread.
bool openRegular(const QString &path, QFile &file)
{
    const Result<int> fd = TextFile::openRegularFile(path);
    if (!fd)
        return false;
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
    QSize size = reader.size();
    if (size.isValid() && !box.isEmpty()) {
        // The scaled size applies before the picture is turned upright.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        QSize upright = turned ? size.transposed() : size;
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

} // namespace Gorvane::Albums
