#pragma once

#include "core/maps/mercator.h"
#include "core/maps/tilecache.h"
#include "core/util/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Gorvane::Maps {

// What storing a downloaded tile came to: whether the store holds its picture now, and whether
// its file reached the file cache (success when the file cache is not to be written).
struct [[nodiscard]] TileStoreOutcome
{
    Status picture;
    Status file;
};

// How a tile store shares its memory out among its three caches.
struct TileCacheLimits
{
    qsizetype bitmaps = 0;
    qint64 bitmapBytes = 0;
    qsizetype pictures = 0;
    qint64 pictureBytes = 0;
    qint64 rawBytes = 0;

    // For 50000000 bytes: 63 bitmaps (16515072 bytes), 979 pictures (16666666 bytes) and
    // 16818262 bytes of raw data.
    static TileCacheLimits forMemory(qint64 memorySize);
};

// The tiles a map window has: decoded pictures ready to draw, decoded pictures as read, and the
// downloaded or read bytes, each in a first-in-first-out cache of its own, plus a file cache
// folder with one PNG file per tile (folder/zoom/x/y.png). Lives on the user-interface thread.
class TTileStorage
{
public:
    // Each ready bitmap counts this many bytes: 256 x 256 pixels of 4 bytes.
    static constexpr qint64 BitmapBytes = qint64(TileSize) * TileSize * 4;
    // A tile file larger than this is no tile.
    static constexpr qint64 FileSizeLimit = 16 * 1024 * 1024;

    // Keeps at most MEMORYSIZE bytes of tiles in memory; the tile files lie in CACHEFOLDER under
    // names made by PATTERN from zoom, x and y.
    TTileStorage(qint64 memorySize, const QString &cacheFolder,
                 const QString &pattern = QStringLiteral("%d/%d/%d.png"));

    // The tile ready to draw (32 bits per pixel), from memory or else from the file cache, or a
    // null image when the store does not have it. A tile file of length 0 is deleted.
    QImage GetTile(const Tile &tile);
    // Takes the downloaded bytes of a tile: a PNG picture is kept in memory and, unless the file
    // cache is off or read-only, written to its file; anything else is refused with the reason.
    TileStoreOutcome StoreTile(const Tile &tile, const QByteArray &data);
    // Empties the three memory caches; the files stay.
    void ClearCache();

    // The file of a tile: the folder, "/", and the pattern filled with zoom, x and y.
    QString tilePath(const Tile &tile) const;
    QString cacheFolder() const { return m_folder; }

    // No file cache: tile files are neither read nor written.
    void setNoFileCache(bool on) { m_noFileCache = on; }
    bool noFileCache() const { return m_noFileCache; }
    // Read-only file cache: tile files are read, not written.
    void setReadOnlyFileCache(bool on) { m_readOnlyFileCache = on; }
    bool readOnlyFileCache() const { return m_readOnlyFileCache; }

    const TileCache<QImage> &bitmaps() const { return m_bitmaps; }
    const TileCache<QImage> &pictures() const { return m_pictures; }
    const TileCache<QByteArray> &raw() const { return m_raw; }

private:
    TTileStorage(const TileCacheLimits &limits, const QString &cacheFolder, const QString &pattern);
    QImage readyBitmap(const Tile &tile, const QImage &picture);

    QString m_folder;
    QString m_pattern;
    TileCache<QImage> m_bitmaps;
    TileCache<QImage> m_pictures;
    TileCache<QByteArray> m_raw;
    bool m_noFileCache = false;
    bool m_readOnlyFileCache = false;
};

} // namespace Gorvane::Maps
