// The download queue against a real HTTP server on 127.0.0.1: one download per tile, workers
// started as the queue grows, failures reported, and an end that does not wait for the server.

#include "core/maps/networkrequestqueue.h"
#include "core/maps/tiledownload.h"
#include "core/net/httpget.h"
#include "core/prefs/settings.h"
#include "core/prefs/settingsfile.h"
#include "support/tempdatafolder.h"
#include "support/tileserver.h"

#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>

using namespace Gorvane;
using namespace Gorvane::Maps;
using Gorvane::Testing::TileServer;

namespace {

// What the got-tile callback was told, from whichever worker thread told it.
class Deliveries
{
public:
    // Workers call this from their own threads, so it takes the same mutex as the readers and
    // wakes any waitFor.
    GotTileCallback callback()
    {
        return [this](const Tile &tile, const Result<QByteArray> &download) {
            const std::lock_guard lock(m_lock);
            m_got.push_back({tile, download});
            m_changed.notify_all();
        };
    }

    // Waits up to ms milliseconds for at least count deliveries and returns false on timeout, so a
    // lost tile fails the test instead of hanging it.
    bool waitFor(size_t count, int ms = 15000)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_got.size() >= count; });
    }

    size_t count()
    {
        const std::lock_guard lock(m_lock);
        return m_got.size();
    }

    // Returns a copy under the lock, since a worker may append while the test reads.
    std::pair<Tile, Result<QByteArray>> at(size_t i)
    {
        const std::lock_guard lock(m_lock);
        return m_got.at(i);
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<Tile, Result<QByteArray>>> m_got;
};

// The path the server sees for a tile: zoom, x, y.
QString pathOf(const Tile &tile)
{
    return QStringLiteral("/%1/%2/%3.png").arg(tile.zoom).arg(tile.x).arg(tile.y);
}

TEST(RequestQueue, DownloadsATileAndNamesItsAddress)
{
    TileServer server;
    Deliveries got;
    TNetworkRequestQueue queue(server.baseUrl(), RequestFunc, got.callback());
    // tileUrl appends "zoom/x/y.png" to the base address.
    EXPECT_EQ(queue.tileUrl({3, 4, 2}), server.baseUrl() + QStringLiteral("3/4/2.png"));

    queue.RequestTile({3, 4, 2});
    ASSERT_TRUE(got.waitFor(1));
    const auto [tile, download] = got.at(0);
    EXPECT_EQ(tile, (Tile{3, 4, 2}));
    ASSERT_TRUE(download.ok()) << download.message().toStdString();
    EXPECT_EQ(*download, TileServer::tilePng(3, 4, 2));
    EXPECT_EQ(server.requestCount(QStringLiteral("/3/4/2.png")), 1);
    // Public tile servers turn away requests that do not say which program makes them.
    EXPECT_EQ(server.lastUserAgent(), Net::programUserAgent());
    EXPECT_TRUE(server.lastUserAgent().startsWith(QLatin1String("Gorvane/")));
}

TEST(RequestQueue, ATileAskedForAgainWhileQueuedOrFetchedIsDownloadedOnce)
{
    TileServer server;
    // hold keeps every answer back until release, so tiles stay in flight while the test asks for
    // them again.
    server.hold();
    Deliveries got;
    TNetworkRequestQueue queue(server.baseUrl(), RequestFunc, got.callback());

    const Tile fetched{3, 1, 1};
    const Tile queued{3, 2, 2};
    queue.RequestTile(fetched);
    // Waiting until the server holds the request makes sure the first tile is being fetched, not
    // just queued.
    ASSERT_TRUE(server.waitForHeld(1));
    EXPECT_EQ(queue.fetchingCount(), 1);
    queue.RequestTile(queued);        // one worker, one tile waiting: it stays queued
    EXPECT_EQ(queue.queuedCount(), 1);
    EXPECT_TRUE(queue.hasQueued());
    // Asking again for the tile in flight or the one waiting adds nothing: one tile still waits
    // and no second worker starts.
    queue.RequestTile(fetched);
    queue.RequestTile(queued);
    queue.RequestTile(fetched);
    EXPECT_EQ(queue.queuedCount(), 1);
    EXPECT_EQ(queue.threadCount(), 1);

    server.release();
    ASSERT_TRUE(got.waitFor(2));
    // A third delivery within 300 ms would mean a tile was downloaded twice.
    EXPECT_FALSE(got.waitFor(3, 300)) << "a tile was delivered twice";
    EXPECT_EQ(server.requestCount(pathOf(fetched)), 1);
    EXPECT_EQ(server.requestCount(pathOf(queued)), 1);
    EXPECT_FALSE(queue.hasQueued());

    // Once delivered, a tile may be asked for again.
    queue.RequestTile(fetched);
    ASSERT_TRUE(got.waitFor(3));
    EXPECT_EQ(server.requestCount(pathOf(fetched)), 2);
}

TEST(RequestQueue, AWorkerForEveryFourWaitingTilesAtMostThree)
{
    TileServer server;
    server.hold();
    Deliveries got;
    // With 4 and 3, a new worker starts for every four waiting tiles, up to three workers.
    TNetworkRequestQueue queue(server.baseUrl(), RequestFunc, got.callback(), 4, 3);
    int next = 0;
    auto request = [&] { queue.RequestTile({10, next++, 7}); };

    EXPECT_EQ(queue.threadCount(), 0);
    request();
    // The first tile goes straight to the first worker, leaving none waiting.
    ASSERT_TRUE(server.waitForHeld(1));
    EXPECT_EQ(queue.threadCount(), 1);
    for (int i = 0; i < 4; ++i) {
        request();
        EXPECT_EQ(queue.threadCount(), 1) << queue.queuedCount() << " waiting";
    }
    EXPECT_EQ(queue.queuedCount(), 4);
    // Five waiting tiles are more than four, so a second worker starts and takes one, and four are
    // waiting again once the server holds it.
    request(); // the 5th waiting tile
    EXPECT_EQ(queue.threadCount(), 2);
    ASSERT_TRUE(server.waitForHeld(2));
    EXPECT_EQ(queue.queuedCount(), 4);
    for (int i = 0; i < 4; ++i) {
        request();
        EXPECT_EQ(queue.threadCount(), 2) << queue.queuedCount() << " waiting";
    }
    request(); // the 9th waiting tile
    EXPECT_EQ(queue.threadCount(), 3);
    ASSERT_TRUE(server.waitForHeld(3));
    // With three workers all held, the 8 tiles already waiting plus 20 more make 28.
    for (int i = 0; i < 20; ++i)
        request();
    EXPECT_EQ(queue.threadCount(), 3);
    EXPECT_EQ(queue.queuedCount(), 28);
    EXPECT_EQ(queue.fetchingCount(), 3);

    server.release();
    // Every tile asked for is delivered once: next is 1 + 4 + 1 + 4 + 1 + 20 = 31.
    ASSERT_TRUE(got.waitFor(size_t(next)));
    EXPECT_EQ(server.requestCount(), next);
    // Workers stay alive after the queue has emptied.
    EXPECT_EQ(queue.threadCount(), 3);
}

TEST(RequestQueue, AFailedDownloadIsReportedWithTheReason)
{
    TileServer server;
    // Every answer the server gives is a 404.
    server.setFailStatus(404);
    Deliveries got;
    TNetworkRequestQueue queue(server.baseUrl(), RequestFunc, got.callback());
    queue.RequestTile({2, 1, 0});
    ASSERT_TRUE(got.waitFor(1));
    const Result<QByteArray> download = got.at(0).second;
    ASSERT_FALSE(download.ok());
    // The message names both the status and the tile's path.
    EXPECT_TRUE(download.message().contains(QLatin1String("404"))) << download.message().toStdString();
    EXPECT_TRUE(download.message().contains(QLatin1String("2/1/0.png"))) << download.message().toStdString();
}

TEST(TileDownload, NoServerAndEmptyAnswersAreFailures)
{
    int closedPort = 0;
    {
        TileServer gone;
        // The port of a server that has been started and stopped, so nothing listens there.
        closedPort = QUrl(gone.baseUrl()).port();
    }
    const Result<QByteArray> refused =
        RequestFunc(QStringLiteral("http://127.0.0.1:%1/1/0/0.png").arg(closedPort), nullptr);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.message().isEmpty());

    // An empty answer with a success status: the second download function wants a byte at least.
    TileServer server;
    server.setBody(QByteArray());
    const QString url = server.baseUrl() + QStringLiteral("1/0/0.png");
    const Result<QByteArray> empty = HttpRequestFunc(url, nullptr);
    ASSERT_FALSE(empty.ok());
    EXPECT_TRUE(empty.message().contains(QLatin1String("empty"))) << empty.message().toStdString();
    // RequestFunc accepts the same empty answer that HttpRequestFunc refuses.
    EXPECT_TRUE(RequestFunc(url, nullptr).ok());
}

TEST(RequestQueue, EndsAtOnceWhileDownloadsHang)
{
    TileServer server;
    // With every answer held, the queue's workers hang on their downloads.
    server.hold();
    Deliveries got;
    auto queue = std::make_unique<TNetworkRequestQueue>(server.baseUrl(), HttpRequestFunc, got.callback());
    for (int i = 0; i < 12; ++i)
        queue->RequestTile({6, i, 1});
    // The test goes on only once three requests are hanging at the server.
    ASSERT_TRUE(server.waitForHeld(3));

    // Destroyed on a helper thread, so that a queue waiting for the server shows as a failure
    // rather than a test that never ends.
    auto destroyed = std::async(std::launch::async, [&] { queue.reset(); });
    // The wait is capped at 30 seconds, and ended is read before release, so a queue that waited
    // for the server shows as false.
    const bool ended = destroyed.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // The server still holds all three answers: the queue did not wait for them.
    EXPECT_EQ(server.heldCount(), 3);
    // The release comes only after the check, so the helper thread can finish either way and
    // wait() returns.
    server.release();
    destroyed.wait();
    EXPECT_TRUE(ended) << "the queue waited for its hanging downloads";
    // Answers that arrive after release must not reach the callback of a queue being destroyed.
    EXPECT_EQ(got.count(), 0u) << "a tile was delivered by a queue being destroyed";
}

TEST(TileServerSetting, TheSettingsFileMayNameAnotherServer)
{
    Testing::TempDataFolder folder;
    ReadSettings();
    // With no settings file, the address is the public OpenStreetMap tile server.
    EXPECT_EQ(tileServerAddress(), QStringLiteral("https://tile.openstreetmap.org/"));

    folder.writeFile(QStringLiteral("Gorvane.ini"), "[MAP]\r\nTILESERVER = http://tiles.club.example/osm\r\n");
    ReadSettings();
    // The address read from the file gets a trailing "/" added.
    EXPECT_EQ(tileServerAddress(), QStringLiteral("http://tiles.club.example/osm/"));
    // Settings are reset so that later tests do not see the other server.
    settings() = Settings{};
}

} // namespace
