#include "support/localhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Gorvane::Testing {

namespace {

// A socket listening on 127.0.0.1 at a port the system chooses; -1 on failure.
int listenOnLoopback(int &port)
{
    // SOCK_CLOEXEC keeps the socket out of processes the tests start.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets bind pick a free port, and getsockname then tells which one, so several servers
    // never collide.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(s, 8) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        ::close(s);
        return -1;
    }
    port = ntohs(address.sin_port);
    return s;
}

// Other statuses get a generic word; clients go by the number.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    m_socket = listenOnLoopback(m_port);
    if (m_socket >= 0)
        m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // serve() wakes every 20 ms and the delay loop in handle() every 10 ms, so the join ends soon
    // after this flag is set.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

QString LocalHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void LocalHttpServer::answer(const QString &path, int status, const QByteArray &body, int delayMs)
{
    std::lock_guard lock(m_mutex);
    // A later call for the same path replaces the earlier answer.
    m_answers.insert(path, {status, body, delayMs});
}

int LocalHttpServer::requests(const QString &path) const
{
    std::lock_guard lock(m_mutex);
    return m_requests.value(path);
}

QString LocalHttpServer::refusingUrl()
{
    // A port that was free a moment ago and has nobody listening now.
    int port = 0;
    // Closing at once frees the port, so connecting to it is refused unless something else has
    // taken it meanwhile.
    const int s = listenOnLoopback(port);
    if (s >= 0)
        ::close(s);
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

void LocalHttpServer::serve()
{
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        // The 20 ms timeout lets the loop see m_stop even when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Connections are served one by one, so a delayed answer holds up the next request.
        handle(connection);
        ::close(connection);
    }
}

void LocalHttpServer::handle(int connection)
{
    QByteArray request;
    char buffer[4096];
    // Only the headers are read, up to the blank line or 64 KiB; a client silent for 2 s is
    // dropped without a reply.
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, got);
    }
    // "GET /zip/gorvane.ver HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        answer = m_answers.value(path);
        // Counted even for a path with no answer set.
        ++m_requests[path];
    }
    for (int waited = 0; waited < answer.delayMs && !m_stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status)
                             + "\r\nContent-Type: text/plain\r\nContent-Length: "
                             + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
                             + answer.body;
    qsizetype sent = 0;
    while (sent < reply.size()) {
        // MSG_NOSIGNAL turns a client that hung up into an error here instead of SIGPIPE ending
        // the test process; partial sends loop.
        const ssize_t n = ::send(connection, reply.constData() + sent, size_t(reply.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace Gorvane::Testing
