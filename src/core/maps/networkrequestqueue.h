#pragma once

#include "core/maps/mercator.h"
#include "core/util/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Gorvane::Maps {

// Fetches the bytes at an address; blocks its worker thread and gives up when CANCEL turns true.
using DownloadFunction = std::function<Result<QByteArray>(const QString &url, const std::atomic<bool> *cancel)>;
// Told of every finished download, on the worker thread that made it: the bytes, or the reason
// there are none.
using GotTileCallback = std::function<void(const Tile &tile, const Result<QByteArray> &download)>;

// The tiles a map window still has to download, fetched by up to MAXTHREADS worker threads.
// A tile asked for while it is queued or being fetched is not asked for again. A new worker
// starts when more tiles wait than MAXTASKSPERTHREAD for each running worker; workers wait for
// work until the queue is destroyed. Destroying it cancels the downloads under way and waits for
// every worker; no callback comes after that.
class TNetworkRequestQueue
{
public:
    TNetworkRequestQueue(const QString &serverAddress, DownloadFunction download, GotTileCallback gotTile,
                         int maxTasksPerThread = 4, int maxThreads = 3);
    ~TNetworkRequestQueue();

    TNetworkRequestQueue(const TNetworkRequestQueue &) = delete;
    TNetworkRequestQueue &operator=(const TNetworkRequestQueue &) = delete;

    // Puts TILE at the end of the queue unless it is queued or being fetched already.
    void RequestTile(const Tile &tile);

    // The address of a tile: the server address followed by "zoom/x/y.png".
    QString tileUrl(const Tile &tile) const;

    int threadCount() const;
    int queuedCount() const;
    int fetchingCount() const;
    // Whether tiles wait in the queue.
    bool hasQueued() const;

private:
    void workerLoop();

    const QString m_server;
    const DownloadFunction m_download;
    const GotTileCallback m_gotTile;
    const int m_maxTasksPerThread;
    const int m_maxThreads;

    // One lock over the queue, the tiles being fetched and the workers.
    mutable std::mutex m_lock;
    std::condition_variable m_work;
    std::deque<Tile> m_queue;
    QList<Tile> m_fetching;
    std::vector<std::thread> m_workers;
    bool m_queued = false;
    std::atomic<bool> m_destroying = false;
};

} // namespace Gorvane::Maps
