/*
 * Downloads map tiles on a small pool of worker threads, with no duplicate requests. RequestTile
 * queues a tile and starts another worker when the queue grows long. Each worker moves a tile from
 * the queue to the being-fetched list, downloads it without holding the lock, and hands the result
 * to the callback. One mutex guards the queue, the fetching list, the worker list and the queued
 * flag. The destructor tells the downloads to cancel and joins each worker before the members go.
 */
#include "core/maps/networkrequestqueue.h"

#include <algorithm>

namespace Gorvane::Maps {

// The trailing slash is added here so that tileUrl only has to append the path. Limits below 1 are
// raised to 1, so at least one worker can start.
TNetworkRequestQueue::TNetworkRequestQueue(const QString &serverAddress, DownloadFunction download,
                                           GotTileCallback gotTile, int maxTasksPerThread, int maxThreads)
    : m_server(serverAddress.endsWith(QLatin1Char('/')) ? serverAddress : serverAddress + QLatin1Char('/')),
      m_download(std::move(download)),
      m_gotTile(std::move(gotTile)),
      m_maxTasksPerThread(std::max(1, maxTasksPerThread)),
      m_maxThreads(std::max(1, maxThreads))
{
}

TNetworkRequestQueue::~TNetworkRequestQueue()
{
    {
        // The flag is set and the queue is emptied under the lock, so a waiting worker's predicate
        // sees the flag when it wakes and takes no more tiles.
        const std::lock_guard lock(m_lock);
        m_destroying = true;
        m_queue.clear();
        m_queued = false;
    }
    m_work.notify_all();
    // The downloads under way see the flag through their cancel check and end within moments.
    for (std::thread &worker : m_workers)
        worker.join();
}

QString TNetworkRequestQueue::tileUrl(const Tile &tile) const
{
    return m_server + QStringLiteral("%1/%2/%3.png").arg(tile.zoom).arg(tile.x).arg(tile.y);
}

void TNetworkRequestQueue::RequestTile(const Tile &tile)
{
    {
        const std::lock_guard lock(m_lock);
        // The queue is searched item by item. A tile in the fetching list is also turned away, so
        // it is never downloaded twice at once.
        if (m_destroying || m_fetching.contains(tile) || std::find(m_queue.begin(), m_queue.end(), tile) != m_queue.end())
            return;
        m_queue.push_back(tile);
        m_queued = true;
        const auto running = qsizetype(m_workers.size());
        // With the defaults 4 and 3, the first tile starts a worker (1 > 0). A second worker
        // starts only when a fifth tile waits (5 > 4 * 1), and no more than three ever run.
        if (qsizetype(m_queue.size()) > m_maxTasksPerThread * running && running < m_maxThreads)
            m_workers.emplace_back([this] { workerLoop(); });
    }
    m_work.notify_one();
}

void TNetworkRequestQueue::workerLoop()
{
    for (;;) {
        Tile tile;
        {
            std::unique_lock lock(m_lock);
            // The predicate guards against spurious wakeups and against a notify that came before
            // this worker was waiting.
            m_work.wait(lock, [this] { return m_destroying || !m_queue.empty(); });
            if (m_destroying)
                return;
            tile = m_queue.front();
            m_queue.pop_front();
            // The tile goes into the fetching list in the same locked step that takes it off the
            // queue, so RequestTile never sees it in neither.
            m_fetching.append(tile);
            m_queued = !m_queue.empty();
        }

        // The download runs without the lock so other threads can request tiles meanwhile. The
        // flag is passed as the cancel signal.
        const Result<QByteArray> download = m_download(tileUrl(tile), &m_destroying);

        {
            const std::lock_guard lock(m_lock);
            // The tile is removed before the callback, so the callback may ask for the same tile
            // again.
            m_fetching.removeOne(tile);
        }
        // A queue being destroyed drops what came; its owner is going away.
        if (m_destroying)
            return;
        m_gotTile(tile, download);
    }
}

int TNetworkRequestQueue::threadCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_workers.size());
}

int TNetworkRequestQueue::queuedCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_queue.size());
}

int TNetworkRequestQueue::fetchingCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_fetching.size());
}

// m_queued is kept equal to "queue not empty" by RequestTile, the worker loop and the destructor.
bool TNetworkRequestQueue::hasQueued() const
{
    const std::lock_guard lock(m_lock);
    return m_queued;
}

} // namespace Gorvane::Maps
