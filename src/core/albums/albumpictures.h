#pragma once

#include "core/util/result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Gorvane::Albums {

// Decodes the picture file PATH (a photo or a video's thumbnail) at no more than the size of
// BOX, keeping its proportions: a 4000 x 3000 photo for a 200 x 200 cell comes as 200 x 150.
// The JPEG decoder then reads only what that size needs, which is what keeps an album of large
// photos quick to open. Safe in worker threads. A missing file, one that is not a regular file
// and one that cannot be decoded give a null picture.
QImage readScaledPicture(const QString &path, const QSize &box);

// The whole picture at its own size, for the photo viewer; a failure carries the decoder's
// reason.
Result<QImage> readPicture(const QString &path);

// The still a video's thumbnail is made of: for an ".mp4" file FRAME stretched to 256 x 256
// without keeping its proportions, for the others FRAME at its own size. EXT is the stored
// file's extension in lower case.
QImage videoStill(const QImage &frame, const QString &ext);

// The program's own still for a file that shows no picture (a sound file, or one the player
// cannot read): a note symbol and the file name FILENAME on 256 x 256.
QImage soundStill(const QString &fileName);

// Writes STILL as the JPEG thumbnail PATH at quality 80, replacing it whole.
Status writeThumbnail(const QString &path, const QImage &still);

inline constexpr int VideoStillSide = 256;
inline constexpr int ThumbnailQuality = 80;

} // namespace Gorvane::Albums
