/*
 * Runs a loopback HTTP server for the map tests. One thread accepts connections and starts a
 * thread for each one; that thread reads one request, records it, and answers with a drawn tile,
 * fixed bytes or an error status, then closes the socket. The settings and counters the test
 * changes all sit under one mutex. One condition variable wakes both the held requests and the
 * test's waits whenever a request arrives, a hold is released or the server stops.
 */
#include "support/tileserver.h"

#include <QBuffer>
#include <QImage>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Gorvane::Testing {

namespace {

bool sendAll(int socket, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE; send may take
        // only part of the buffer, hence the loop.
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The request line's path and the user agent, once the whole head has come; an empty path when
// the client gives up.
QString readRequest(int socket, QString *userAgent)
{
    QByteArray head;
    char buffer[1024];
    // Reads until the blank line that ends the head, or until 16384 bytes have come; each wait
    // lasts 5 seconds, and a timeout or a closed socket gives an empty path.
    while (!head.contains("\r\n\r\n") && head.size() < 16384) {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return {};
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        head.append(buffer, n);
    }
    for (const QByteArray &line : head.split('\n')) {
        if (line.toLower().startsWith("user-agent:"))
            *userAgent = QString::fromLatin1(line.mid(11).trimmed());
    }
    // "GET /1/2/3.png HTTP/1.1" splits into three words, and the second word is the path.
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    return words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
}

} // namespace

TileServer::TileServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_listener, 64) != 0)
        qFatal("The test tile server cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TileServer::~TileServer()
{
    {
        // Set under the lock so that serve(), waiting on the condition, sees it; the notify then
        // wakes the held and delayed requests.
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The acceptor is joined first, so no connection thread is added while the list below is being
    // joined.
    m_acceptor.join();
    ::close(m_listener);
    for (std::thread &connection : m_connections)
        connection.join();
}

QString TileServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void TileServer::acceptLoop()
{
    for (;;) {
        {
            const std::lock_guard lock(m_lock);
            if (m_stopping)
                return;
        }
        pollfd p{m_listener, POLLIN, 0};
        // The 50 ms wait lets the loop notice m_stopping soon after the destructor sets it.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        // Only this thread adds connections, and the destructor joins them after it.
        m_connections.emplace_back([this, socket] {
            serve(socket);
            ::close(socket);
        });
    }
}

void TileServer::serve(int socket)
{
    QString userAgent;
    const QString path = readRequest(socket, &userAgent);
    // A client that sent no full request is closed with no answer and no count.
    if (path.isEmpty())
        return;

    int failStatus = 0;
    std::optional<QByteArray> fixed;
    {
        std::unique_lock lock(m_lock);
        ++m_requests;
        ++m_perPath[path];
        m_userAgent = userAgent;
        m_changed.notify_all();
        if (m_held) {
            ++m_waiting;
            m_changed.notify_all();
            // m_waiting is raised before the wait, so waitForHeld() and heldCount() see the
            // request for as long as it is held.
            m_changed.wait(lock, [this] { return !m_held || m_stopping; });
            --m_waiting;
        }
        if (m_delayMs > 0)
            m_changed.wait_for(lock, std::chrono::milliseconds(m_delayMs), [this] { return m_stopping; });
        // A request woken by the server's end gets no answer.
        if (m_stopping)
            return;
        failStatus = m_failStatus;
        fixed = m_body;
    }

    QByteArray type = "image/png";
    int status = 200;
    QByteArray body;
    // A fail status wins over fixed bytes, which win over a drawn tile; fixed bytes keep the
    // image/png type.
    if (failStatus != 0) {
        status = failStatus;
        type = "text/plain";
        body = "The tile is not here.";
    } else if (fixed) {
        body = *fixed;
    } else {
        int z = 0, x = 0, y = 0;
        // "/3/4/5.png" becomes "3/4/5", so z=3, x=4, y=5; a path of any other shape draws the tile
        // for 0, 0, 0.
        const QStringList parts = path.mid(1).chopped(path.endsWith(QLatin1String(".png")) ? 4 : 0).split(QLatin1Char('/'));
        if (parts.size() == 3) {
            z = parts.at(0).toInt();
            x = parts.at(1).toInt();
            y = parts.at(2).toInt();
        }
        body = tilePng(z, x, y);
    }
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + type
                            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    (void)sendAll(socket, head + body);
}

void TileServer::setFailStatus(int status)
{
    const std::lock_guard lock(m_lock);
    m_failStatus = status;
}

void TileServer::setBody(const QByteArray &body)
{
    const std::lock_guard lock(m_lock);
    m_body = body;
}

void TileServer::serveTiles()
{
    const std::lock_guard lock(m_lock);
    m_body.reset();
}

void TileServer::setDelayMs(int ms)
{
    const std::lock_guard lock(m_lock);
    m_delayMs = ms;
}

void TileServer::hold()
{
    const std::lock_guard lock(m_lock);
    m_held = true;
}

void TileServer::release()
{
    {
        const std::lock_guard lock(m_lock);
        m_held = false;
    }
    // Notified outside the lock; held requests then wake, see m_held false and go on.
    m_changed.notify_all();
}

int TileServer::requestCount() const
{
    const std::lock_guard lock(m_lock);
    return m_requests;
}

int TileServer::requestCount(const QString &path) const
{
    const std::lock_guard lock(m_lock);
    return m_perPath.value(path);
}

QString TileServer::lastUserAgent() const
{
    const std::lock_guard lock(m_lock);
    return m_userAgent;
}

int TileServer::heldCount() const
{
    const std::lock_guard lock(m_lock);
    return m_waiting;
}

bool TileServer::waitForRequests(int count, int ms) const
{
    std::unique_lock lock(m_lock);
    // Returns false when COUNT requests have not come within MS milliseconds; each request wakes
    // this wait through the notify in serve().
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_requests >= count; });
}

bool TileServer::waitForHeld(int count, int ms) const
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_waiting >= count; });
}

QByteArray TileServer::tilePng(int z, int x, int y)
{
    // Pale land with a white road across and a thin grey edge, its colour changing from tile
    // to tile so that the tiles can be told apart on a picture.
    static const QRgb lands[] = {qRgb(242, 239, 233), qRgb(224, 236, 214), qRgb(236, 228, 210), qRgb(214, 230, 238)};
    // The tile for z 3, x 4, y 5 takes lands[(4 + 10 + 3) & 3], which is the second colour.
    const QRgb land = lands[(x + 2 * y + z) & 3];
    QImage image(256, 256, QImage::Format_RGB32);
    for (int row = 0; row < 256; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int column = 0; column < 256; ++column) {
            QRgb colour = land;
            // Draws a band within 2 pixels of the diagonal row == column and a line over columns
            // 127 to 129; the grey edge on row 0 and column 0 is drawn over both.
            if (std::abs(column - row) < 3 || std::abs(column - 128) < 2)
                colour = qRgb(255, 255, 255);
            if (row == 0 || column == 0)
                colour = qRgb(200, 200, 200);
            line[column] = colour;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace Gorvane::Testing
