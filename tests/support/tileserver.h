#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Gorvane::Testing {

// A small HTTP server on 127.0.0.1 for the map tests, on a port the system picks. It answers
// "GET /zoom/x/y.png" with a 256 x 256 PNG tile it draws (a pale pattern that differs from tile
// to tile), counts the requests per path, and can be told to fail, to be slow, or to hold every
// answer until released. Each connection is served on a thread of its own.
class TileServer
{
public:
    TileServer();
    ~TileServer();

    TileServer(const TileServer &) = delete;
    TileServer &operator=(const TileServer &) = delete;

    // "http://127.0.0.1:PORT/"
    QString baseUrl() const;

    // Answer with this HTTP status and a short text instead of tiles (0: tiles again).
    void setFailStatus(int status);
    // Answer with these bytes (empty ones too) and status 200 instead of tiles, until
    // serveTiles().
    void setBody(const QByteArray &body);
    void serveTiles();
    // Wait this long before each answer.
    void setDelayMs(int ms);
    // While held, requests wait without an answer until release() or the server's end.
    void hold();
    void release();

    int requestCount() const;
    int requestCount(const QString &path) const;
    // The User-Agent of the last request.
    QString lastUserAgent() const;
    // Requests waiting in hold() right now.
    int heldCount() const;
    // Waits up to MS milliseconds until COUNT requests have come.
    bool waitForRequests(int count, int ms = 10000) const;
    // Waits up to MS milliseconds until COUNT requests are held.
    bool waitForHeld(int count, int ms = 10000) const;

    // The tile the server serves for zoom Z, column X and row Y.
    static QByteArray tilePng(int z, int x, int y);

private:
    void acceptLoop();
    void serve(int socket);

    int m_listener = -1;
    int m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_held = false;
    int m_failStatus = 0;
    int m_delayMs = 0;
    std::optional<QByteArray> m_body;
    int m_requests = 0;
    int m_waiting = 0;
    QHash<QString, int> m_perPath;
    QString m_userAgent;
};

} // namespace Gorvane::Testing
