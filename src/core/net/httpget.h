#pragma once

#include "core/util/result.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace Gorvane::Net {

// What one GET asks for. The program has one HTTP stack, used from worker threads: each call
// blocks its thread until the answer, a failure, the time limit or a cancel request.
struct HttpRequest
{
    QString url;
    QString userAgent;                          // "Gorvane/0.1.0" unless a caller says otherwise
    int timeoutMs = 30000;                      // for the whole exchange
    const std::atomic<bool> *cancel = nullptr;  // checked while the transfer runs
};

struct HttpResponse
{
    int status = 0;   // the HTTP status code (200, 404 ...)
    QByteArray body;
};

// Fetches URL without a shared cache and without cookies. A failure to connect, a time-out or
// a cancel is a failure with the reason; any HTTP status is a response (the caller judges it).
[[nodiscard]] Result<HttpResponse> httpGet(const HttpRequest &request);

// The user agent the program names itself by: "Gorvane/VERSION".
QString programUserAgent();

} // namespace Gorvane::Net
