// The tile store: its three memory caches and the file cache with its two options.

#include "core/maps/tilestorage.h"
#include "support/tileserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Maps;
using Gorvane::Testing::TileServer;

namespace {

// Memory budget handed both to TileCacheLimits::forMemory and to every store; counts asserted
// below, such as the 63 bitmaps, follow from it.
constexpr qint64 WindowMemory = 50000000;

// Creates any missing parent folders first, so a tile file can sit three levels deep in a fresh
// temporary folder. ASSERT_TRUE inside a void helper ends only this helper, not the calling test.
void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Samples one fixed point, so two images can be compared through a single colour value.
QRgb pixel(const QImage &image)
{
    return image.pixel(40, 10);
}

// Each test gets its own temporary directory. folder() only names a Map subfolder inside it and
// does not create it.
class TileStore : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.path() + QStringLiteral("/Map"); }
    QTemporaryDir m_dir;
};

// The expected figures fit together: 63 bitmaps at 262144 bytes make 16515072, and pictures get
// 16666666, which is 50000000 / 3 rounded down. rawBytes is the rest, 50000000 - 16515072 -
// 16666666 = 16818262. With 2 GiB both counts stop at 750.
TEST(TileCacheLimits, ShareOutTheWindowsMemory)
{
    const TileCacheLimits limits = TileCacheLimits::forMemory(WindowMemory);
    EXPECT_EQ(limits.bitmaps, 63);
    EXPECT_EQ(limits.bitmapBytes, 63 * 262144);
    EXPECT_EQ(limits.pictures, 979);
    EXPECT_EQ(limits.pictureBytes, 16666666);
    EXPECT_EQ(limits.rawBytes, 16818262);
    // Much memory: at most 750 bitmaps.
    EXPECT_EQ(TileCacheLimits::forMemory(qint64(2) << 30).bitmaps, 750);
    EXPECT_EQ(TileCacheLimits::forMemory(qint64(2) << 30).pictures, 750);
}

// With the file cache off and no folder, tiles live only in memory, so nothing evicted can quietly
// come back from disk.
TEST(TileCache, DropsTheOldestWhenFull)
{
    TTileStorage store(WindowMemory, QString());
    store.setNoFileCache(true);
    const QByteArray png = TileServer::tilePng(5, 0, 0);
    // Fills the bitmap cache exactly to its 63-tile limit; one PNG serves every key since only the
    // keys matter here.
    for (int i = 0; i < 63; ++i)
        ASSERT_TRUE(store.StoreTile({5, i, 0}, png).picture.ok());
    EXPECT_EQ(store.bitmaps().count(), 63);
    EXPECT_TRUE(store.bitmaps().contains({5, 0, 0}));

    // The 64th bitmap pushes out the first.
    ASSERT_TRUE(store.StoreTile({5, 63, 0}, png).picture.ok());
    EXPECT_EQ(store.bitmaps().count(), 63);
    EXPECT_FALSE(store.bitmaps().contains({5, 0, 0}));
    EXPECT_TRUE(store.bitmaps().contains({5, 1, 0}));
    EXPECT_TRUE(store.bitmaps().contains({5, 63, 0}));
    // The byte total stays at count times the fixed per-bitmap size, so eviction subtracts what it
    // drops.
    EXPECT_EQ(store.bitmaps().bytes(), 63 * TTileStorage::BitmapBytes);
    // The picture and raw caches still hold the first tile: it comes back without a file.
    EXPECT_TRUE(store.pictures().contains({5, 0, 0}));
    // Without a file cache this can only succeed by rebuilding the bitmap from the picture cache.
    EXPECT_FALSE(store.GetTile({5, 0, 0}).isNull());
    // tiles() runs from oldest to newest, so the restored tile, now last, is the last to be
    // evicted.
    EXPECT_EQ(store.bitmaps().tiles().last(), (Tile{5, 0, 0}));
}

TEST(TileCache, KeepsWithinItsBytesAndReplacesATileHeldAlready)
{
    // An unlimited count with a 100-byte cap isolates the byte rule; add takes the size as a
    // separate argument.
    TileCache<QByteArray> cache(TileCache<QByteArray>::Unlimited, 100);
    cache.add({1, 0, 0}, QByteArray(40, 'a'), 40);
    cache.add({1, 1, 0}, QByteArray(40, 'b'), 40);
    cache.add({1, 0, 1}, QByteArray(40, 'c'), 40); // 120 bytes would not fit: the first goes
    // Eviction starts at the oldest entry and stops once the newcomer fits: 40 + 40 + 40 = 120 >
    // 100, so dropping one tile leaves 80.
    EXPECT_EQ(cache.tiles(), (QList<Tile>{{1, 1, 0}, {1, 0, 1}}));
    EXPECT_EQ(cache.bytes(), 80);

    cache.add({1, 1, 0}, QByteArray(10, 'd'), 10); // the same tile again: replaced, now newest
    EXPECT_EQ(cache.tiles(), (QList<Tile>{{1, 0, 1}, {1, 1, 0}}));
    EXPECT_EQ(*cache.find({1, 1, 0}), QByteArray(10, 'd'));
    // Replacing subtracts the old size before adding the new: 80 - 40 + 10 = 50.
    EXPECT_EQ(cache.bytes(), 50);

    cache.add({1, 1, 1}, QByteArray(101, 'e'), 101); // larger than the whole cache: not kept
    EXPECT_FALSE(cache.contains({1, 1, 1}));
    // A value that can never fit is refused without evicting anything, so both earlier tiles
    // remain.
    EXPECT_EQ(cache.count(), 2);
}

// One row of the option table: the two switches set on the store, then whether a tile file should
// appear after storing and whether an existing file should be read.
struct FileCacheCase
{
    const char *name;
    bool noFileCache;
    bool readOnly;
    bool writes;
    bool reads;
};

class FileCacheOptions : public TileStore, public ::testing::WithParamInterface<FileCacheCase> {};

TEST_P(FileCacheOptions, ReadAndWriteAsTheOptionsSay)
{
    const FileCacheCase &c = GetParam();
    const Tile stored{4, 3, 2};
    const Tile onDisk{4, 9, 9};
    const QByteArray png = TileServer::tilePng(4, 3, 2);
    {
        // Scoped so this store is gone before the second one opens the same folder; whatever that
        // one finds must come from disk.
        TTileStorage store(WindowMemory, folder());
        store.setNoFileCache(c.noFileCache);
        store.setReadOnlyFileCache(c.readOnly);
        const TileStoreOutcome outcome = store.StoreTile(stored, png);
        EXPECT_TRUE(outcome.picture.ok());
        // Skipping the write because of an option still counts as a successful file outcome.
        EXPECT_TRUE(outcome.file.ok());
        // tilePath is computed whatever the options say; the three tile numbers become two folders
        // and a .png name, in the order given.
        EXPECT_EQ(store.tilePath(stored), folder() + QStringLiteral("/4/3/2.png"));
        EXPECT_EQ(QFileInfo::exists(folder() + QStringLiteral("/4/3/2.png")), c.writes);
        if (c.writes) {
            QFile file(folder() + QStringLiteral("/4/3/2.png"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), png);
        }
    }

    // A store that starts empty finds a tile file only when it may read the file cache.
    putFile(folder() + QStringLiteral("/4/9/9.png"), TileServer::tilePng(4, 9, 9));
    // Asks for a tile never stored, so success can only come from the file placed just above.
    TTileStorage fresh(WindowMemory, folder());
    fresh.setNoFileCache(c.noFileCache);
    fresh.setReadOnlyFileCache(c.readOnly);
    const QImage tile = fresh.GetTile(onDisk);
    EXPECT_EQ(!tile.isNull(), c.reads);
    if (c.reads) {
        EXPECT_EQ(tile.size(), QSize(256, 256));
        // A loaded tile is converted to premultiplied ARGB32, whatever the PNG's own format.
        EXPECT_EQ(tile.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(fresh.raw().contains(onDisk));
        EXPECT_TRUE(fresh.pictures().contains(onDisk));
        EXPECT_TRUE(fresh.bitmaps().contains(onDisk));
    }
}

// noFileCache stops both reading and writing and outweighs readOnly; readOnly alone stops only
// writing.
const FileCacheCase fileCacheCases[] = {
    {"ReadAndWritten", false, false, true, true},
    {"SavingOffStillReads", false, true, false, true},
    {"FileCacheOffNeither", true, false, false, false},
    {"BothOptions", true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Options, FileCacheOptions, ::testing::ValuesIn(fileCacheCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TileStore, AnEmptyTileFileIsDeleted)
{
    const QString path = folder() + QStringLiteral("/2/1/1.png");
    putFile(path, QByteArray());
    TTileStorage store(WindowMemory, folder());
    EXPECT_TRUE(store.GetTile({2, 1, 1}).isNull());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(store.raw().count(), 0);
}

TEST_F(TileStore, ADownloadThatIsNoPictureIsRefused)
{
    TTileStorage store(WindowMemory, folder());
    const TileStoreOutcome outcome = store.StoreTile({2, 1, 1}, "<html>Too many requests</html>");
    ASSERT_FALSE(outcome.picture.ok());
    // The message writes the tile's first number, then the other two in brackets: {2, 1, 1} gives
    // "2 * [1 : 1]".
    EXPECT_TRUE(outcome.picture.message().contains(QLatin1String("2 * [1 : 1]"))) << outcome.picture.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(store.tilePath({2, 1, 1})));
    EXPECT_EQ(store.raw().count(), 0);
    EXPECT_TRUE(store.GetTile({2, 1, 1}).isNull());
}

TEST_F(TileStore, ABrokenTileFileGivesWayToADownload)
{
    putFile(folder() + QStringLiteral("/2/0/3.png"), "\x89PNG broken");
    TTileStorage store(WindowMemory, folder());
    EXPECT_TRUE(store.GetTile({2, 0, 3}).isNull());
    // A failed decode leaves nothing in the raw cache, so the bad bytes are not served again from
    // memory.
    EXPECT_FALSE(store.raw().contains({2, 0, 3}));

    const QByteArray png = TileServer::tilePng(2, 0, 3);
    ASSERT_TRUE(store.StoreTile({2, 0, 3}, png).picture.ok());
    // Emptying memory forces the next GetTile to read the file, showing StoreTile overwrote the
    // broken one.
    store.ClearCache();
    const QImage tile = store.GetTile({2, 0, 3});
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(pixel(tile), pixel(QImage::fromData(png)));
}

TEST_F(TileStore, AFileThatCannotBeWrittenIsReportedAndTheTileStillShows)
{
    // The cache folder's place is taken by a file: no tile file can be made under it.
    putFile(folder(), "not a folder");
    TTileStorage store(WindowMemory, folder());
    const TileStoreOutcome outcome = store.StoreTile({1, 1, 0}, TileServer::tilePng(1, 1, 0));
    EXPECT_TRUE(outcome.picture.ok());
    // The picture result and the file result are reported separately; a failed write does not undo
    // caching in memory.
    ASSERT_FALSE(outcome.file.ok());
    EXPECT_TRUE(outcome.file.message().contains(folder())) << outcome.file.message().toStdString();
    EXPECT_FALSE(store.GetTile({1, 1, 0}).isNull());
}

TEST_F(TileStore, ClearCacheEmptiesMemoryNotFiles)
{
    TTileStorage store(WindowMemory, folder());
    ASSERT_TRUE(store.StoreTile({3, 2, 1}, TileServer::tilePng(3, 2, 1)).picture.ok());
    store.ClearCache();
    // ClearCache empties all three memory caches together.
    EXPECT_EQ(store.bitmaps().count() + store.pictures().count() + store.raw().count(), 0);
    EXPECT_FALSE(store.GetTile({3, 2, 1}).isNull()); // read back from its file
}

} // namespace
