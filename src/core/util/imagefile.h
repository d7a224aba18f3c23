#pragma once

#include "core/util/result.h"

#include <QImage>
#include <QString>

// Pictures read from and written to files, through the checked reader and writer.
namespace Gorvane::ImageFile {

// The largest picture file the program reads (a portrait, an album photo).
inline constexpr qint64 PictureSizeLimit = 50LL * 1024 * 1024;

// Writes IMAGE to PATH in FORMAT ("jpg", "bmp", "png"), QUALITY 0..100 or -1 for the format's
// default, through an AtomicFile: on any failure the old file stays and the reason is given.
[[nodiscard]] Status write(const QImage &image, const QString &path, const char *format, int quality = -1);

// Reads the picture at PATH: only a regular file of at most SIZELIMIT bytes, which must decode
// as a picture.
[[nodiscard]] Result<QImage> read(const QString &path, qint64 sizeLimit = PictureSizeLimit);

// Whether the regular file at PATH, of at most SIZELIMIT bytes, is a picture the program can
// read (its header is checked, not the whole picture decoded).
[[nodiscard]] Status checkPicture(const QString &path, qint64 sizeLimit = PictureSizeLimit);

} // namespace Gorvane::ImageFile
