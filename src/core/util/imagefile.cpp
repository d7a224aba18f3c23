/*
 * Writes pictures through an AtomicFile that a QImageWriter fills, so a failed write leaves the
 * old file in place. read loads the whole file with the size and file-type checks of
 * TextFile::readBytes, then decodes it from memory. checkPicture runs the same open checks, closes
 * the descriptor again, and lets QImageReader look at the header by path.
 */
#include "core/util/imagefile.h"

#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>

#include <unistd.h>

namespace Gorvane::ImageFile {

Status write(const QImage &image, const QString &path, const char *format, int quality)
{
    AtomicFile file(path);
    if (Status s = file.open(); !s)
        return s;
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        // The file's own failure says more than the writer's "Unknown error".
        const QString reason = file.status().ok() ? writer.errorString() : file.status().message();
        // Removes the temporary file; the target stays as it was.
        file.cancel();
        return Status::failure(file.status().ok()
                                   ? QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason)
                                   : reason);
    }
    // A writer can report success while some write failed, so commit() gives the real outcome.
    return file.commit();
}

Result<QImage> read(const QString &path, qint64 sizeLimit)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path, sizeLimit);
    if (!bytes)
        return bytes.status();
    QBuffer buffer;
    // Decoding from memory means the decoder never opens the path, so only a checked regular file
    // within the limit reaches it.
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so a turned photo comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Status::failure(QStringLiteral("Cannot read the picture %1: %2")
                                   .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return image;
}

Status checkPicture(const QString &path, qint64 sizeLimit)
{
    qint64 size = 0;
    const Result<int> fd = TextFile::openRegularFile(path, sizeLimit, &size);
    if (!fd)
        return fd.status();
    ::close(*fd);
    QImageReader reader(path);
    // The size is read from the header, not from decoding the picture.
    if (!reader.canRead() || !reader.size().isValid())
        return Status::failure(QStringLiteral("%1 is not a picture").arg(QDir::toNativeSeparators(path)));
    return {};
}

} // namespace Gorvane::ImageFile
