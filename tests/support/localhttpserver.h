#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace Gorvane::Testing {

// A small HTTP server on 127.0.0.1 for the tests of the program's downloads: it answers each
// GET of a path with the status and body set for it (404 for any other path), on a thread of
// its own, one connection at a time.
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // "http://127.0.0.1:PORT/"
    QString url() const;
    // Answers GET PATH ("/zip/gorvane.ver") with STATUS and BODY, after DELAYMS milliseconds.
    void answer(const QString &path, int status, const QByteArray &body, int delayMs = 0);
    // How many requests for PATH came in.
    int requests(const QString &path) const;

    // An address on 127.0.0.1 where nothing listens: a connection is refused.
    static QString refusingUrl();

private:
    struct Answer
    {
        int status = 404;
        QByteArray body;
        int delayMs = 0;
    };
    void serve();
    void handle(int connection);

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_requests;
    std::thread m_thread;
};

} // namespace Gorvane::Testing
