/*
 * Keeps map tiles in three memory tiers and in a folder of PNG files. GetTile looks first in the
 * ready-bitmap cache, then in the decoded-picture cache, then in the raw-byte cache or the tile's
 * file. It decodes PNG bytes and adds the result to each faster cache on the way up. StoreTile
 * checks that a download decodes, writes it to its file when the file cache is writable, and fills
 * all three caches. forMemory splits one memory budget across the caches, and the two file-cache
 * switches decide whether files are read or written.
 */
#include "core/maps/tilestorage.h"

#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Gorvane::Maps {

namespace {

// Decodes only as PNG: any other format or broken data gives a null image, which both GetTile and
// StoreTile treat as no tile.
QImage decodePng(const QByteArray &bytes)
{
    return QImage::fromData(bytes, "PNG");
}

} // namespace

// The bitmap count stops at 750, reached once MEMORYSIZE is at least 2250 BitmapBytes. Pictures
// shrink as bitmaps grow: 750 bitmaps leave (3000 - 750) / 3 = 750 pictures. The raw share takes
// whatever the bitmaps' exact bytes and the pictures' third leave over, so the three byte limits
// add up to MEMORYSIZE.
TileCacheLimits TileCacheLimits::forMemory(qint64 memorySize)
{
    TileCacheLimits limits;
    // A third of the memory for ready bitmaps (at most 750 of them), a third for decoded
    // pictures, the rest for the bytes as they came.
    limits.bitmaps = qsizetype(std::min<qint64>(memorySize / (3 * TTileStorage::BitmapBytes), 750));
    limits.bitmapBytes = limits.bitmaps * TTileStorage::BitmapBytes;
    limits.pictures = (3000 - limits.bitmaps) / 3;
    limits.pictureBytes = memorySize / 3;
    limits.rawBytes = memorySize - limits.bitmapBytes - memorySize / 3;
    return limits;
}

TTileStorage::TTileStorage(qint64 memorySize, const QString &cacheFolder, const QString &pattern)
    : TTileStorage(TileCacheLimits::forMemory(memorySize), cacheFolder, pattern)
{
}

// The raw cache has no count limit, only a byte limit.
TTileStorage::TTileStorage(const TileCacheLimits &limits, const QString &cacheFolder, const QString &pattern)
    : m_folder(cacheFolder),
      m_pattern(pattern),
      m_bitmaps(limits.bitmaps, limits.bitmapBytes),
      m_pictures(limits.pictures, limits.pictureBytes),
      m_raw(TileCache<QByteArray>::Unlimited, limits.rawBytes)
{
    // Trailing slashes are stripped so tilePath adds exactly one: a folder "cache//" gives
    // "cache/5/17/11.png".
    while (m_folder.endsWith(QLatin1Char('/')))
        m_folder.chop(1);
}

// Each "%d" in turn takes zoom, x and y: zoom 5, x 17, y 11 with the default pattern give
// FOLDER/5/17/11.png. A pattern with fewer than three "%d" uses only the first values, and a
// fourth "%d" stays as written.
QString TTileStorage::tilePath(const Tile &tile) const
{
    QString name = m_pattern;
    for (int value : {tile.zoom, tile.x, tile.y}) {
        const qsizetype at = name.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        name.replace(at, 2, QString::number(value));
    }
    return m_folder + QLatin1Char('/') + name;
}

// Converts to premultiplied 32-bit pixels and charges the bitmap cache the fixed BitmapBytes,
// whatever the picture's real size.
QImage TTileStorage::readyBitmap(const Tile &tile, const QImage &picture)
{
    QImage bitmap = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_bitmaps.add(tile, bitmap, BitmapBytes);
    return bitmap;
}

QImage TTileStorage::GetTile(const Tile &tile)
{
    if (const QImage *bitmap = m_bitmaps.find(tile))
        return *bitmap;
    // A picture hit needs only the conversion, which also puts the tile back into the bitmap
    // cache.
    if (const QImage *picture = m_pictures.find(tile))
        return readyBitmap(tile, *picture);

    QByteArray bytes;
    if (const QByteArray *raw = m_raw.find(tile)) {
        bytes = *raw;
    } else {
        // With the file cache off, a tile that left the raw cache can only come back through
        // StoreTile.
        if (m_noFileCache)
            return {};
        const QString path = tilePath(tile);
        const QFileInfo file(path);
        if (!file.isFile())
            return {};
        // A download cut short may leave an empty file behind: it is no tile.
        if (file.size() == 0) {
            QFile::remove(path);
            return {};
        }
        // The size limit keeps a huge file from being loaded whole; a read failure counts as a
        // missing tile.
        Result<QByteArray> read = TextFile::readBytes(path, FileSizeLimit);
        if (!read)
            return {};
        bytes = std::move(read.value());
        // The bytes are cached before decoding and removed again below if they are no PNG.
        m_raw.add(tile, bytes, bytes.size());
    }

    const QImage picture = decodePng(bytes);
    if (picture.isNull()) {
        // Not kept: the bytes would shadow a good download of the same tile.
        m_raw.remove(tile);
        return {};
    }
    // The picture is charged at its compressed size, not at its decoded size.
    m_pictures.add(tile, picture, bytes.size());
    return readyBitmap(tile, picture);
}

TileStoreOutcome TTileStorage::StoreTile(const Tile &tile, const QByteArray &data)
{
    TileStoreOutcome outcome;
    const QImage picture = decodePng(data);
    if (picture.isNull()) {
        outcome.picture = Status::failure(QStringLiteral("Tile %1 is not a PNG picture (%2 bytes)")
                                              .arg(tileText(tile))
                                              .arg(data.size()));
        return outcome;
    }
    // The file is written before the memory caches are filled. A failed write shows only in
    // outcome.file; the tile is still kept in memory.
    if (!m_noFileCache && !m_readOnlyFileCache) {
        const QString path = tilePath(tile);
        const QString folder = QFileInfo(path).absolutePath();
        std::error_code error;
        // With an error_code, create_directories reports failure there instead of throwing; an
        // existing folder is no error.
        std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
        if (error)
            outcome.file = Status::failure(QStringLiteral("Cannot create the folder %1: %2")
                                               .arg(folder, QString::fromLocal8Bit(error.message())));
        else // tiles can be downloaded again: they are not synced one by one
            outcome.file = FileWrite::replaceFile(path, data, Durability::Unsynced);
    }
    m_raw.add(tile, data, data.size());
    m_pictures.add(tile, picture, data.size());
    // The converted bitmap is only cached here; the caller does not get it back.
    readyBitmap(tile, picture);
    return outcome;
}

void TTileStorage::ClearCache()
{
    // Tile files are left alone, so GetTile can refill the caches from them unless the file cache
    // is off.
    m_bitmaps.clear();
    m_pictures.clear();
    m_raw.clear();
}

} // namespace Gorvane::Maps
